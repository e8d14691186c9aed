#include "format/PicturePath.h"

#include <cstring>
#include <vector>

namespace rmc {

namespace {

// Windows takes both slashes; the native build (tests) joins with its own.
#ifdef _WIN32
constexpr char kSep = '\\';
#else
constexpr char kSep = '/';
#endif

bool IsSep(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// UTF-16 units of a UTF-8 text: what Windows counts in a name.
size_t Utf16Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
    if ((c & 0xF8) == 0xF0) ++n;  // a character past U+FFFF takes two
  }
  return n;
}

// A name Windows opens as a device in every folder: the part before the first dot,
// trailing spaces dropped, is CON, PRN, AUX, NUL, COM0-9, LPT0-9 (and COM or LPT
// with a superscript 1, 2 or 3), CONIN$, CONOUT$ or CLOCK$, in any case.
bool DeviceName(std::string_view part, std::string& device) {
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
    if (SameAscii(stem, d)) {
      device = d;
      return true;
    }
  if (stem.size() < 4 || !(SameAscii(stem.substr(0, 3), "COM") || SameAscii(stem.substr(0, 3), "LPT")))
    return false;
  const std::string_view digit = stem.substr(3);
  const bool plain = digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9';
  // U+00B9, U+00B2, U+00B3 in UTF-8.
  const bool superscript = digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
  if (!plain && !superscript) return false;
  device = std::string(stem);
  return true;
}

// The characters no Windows file name holds; '?' and '*' are wildcards, and ':'
// separates a drive or an alternate data stream.
std::string CharacterFault(std::string_view name) {
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return "holds a control character";
    if (c == ':') return "holds ':' (a drive or an alternate data stream)";
    if (std::strchr("<>\"|?*", c)) return std::string("holds '") + char(c) + "', which no file name holds";
  }
  return {};
}

// The folders and the file of a relative path, "." and ".." resolved, into parts;
// why not when a part is one Windows would read as another name or a device, or
// ".." climbs above the start.
std::string SplitParts(std::string_view path, std::vector<std::string_view>& parts) {
  size_t i = 0;
  for (;;) {
    size_t j = i;
    while (j < path.size() && !IsSep(path[j])) ++j;
    const std::string_view part = path.substr(i, j - i);
    const bool last = j >= path.size();
    std::string device;
    if (part.empty()) {
      if (last) return "names a folder, not a file";
    } else if (part == ".") {
    } else if (part == "..") {
      if (parts.empty()) return "climbs out of its folder with \"..\"";
      parts.pop_back();
    } else if (part.find_first_not_of('.') == std::string_view::npos) {
      return "has a name of dots only";
    } else if (part.back() == '.' || part.back() == ' ') {
      return "has a name that ends in a dot or a space (Windows drops them)";
    } else if (Utf16Length(part) > 255) {
      return "has a name longer than 255 characters";
    } else if (DeviceName(part, device)) {
      return "names the device " + device;
    } else {
      parts.push_back(part);
    }
    if (last) break;
    i = j + 1;
  }
  if (parts.empty()) return "names no file";
  return {};
}

std::string Joined(const std::vector<std::string_view>& parts) {
  std::string out;
  for (std::string_view p : parts) {
    if (!out.empty()) out += kSep;
    out += p;
  }
  return out;
}

// An absolute drive path ("C:\pics\a.png") that lies inside folder, itself an
// absolute drive path; ASCII letters compare in either case, others exactly (a
// name that differs only so is refused, never let out).
std::string TrustedAbsolute(std::string_view name, std::string_view folder, std::string* path) {
  const bool driveFolder = folder.size() >= 3 && IsLetter(folder[0]) && folder[1] == ':' && IsSep(folder[2]);
  if (!driveFolder || Upper(folder[0]) != Upper(name[0]))
    return "is an absolute path outside the picture folder";
  std::vector<std::string_view> inside, within;
  if (std::string why = SplitParts(name.substr(3), inside); !why.empty()) return why;
  std::string_view rest = folder.substr(3);
  while (!rest.empty() && IsSep(rest.back())) rest.remove_suffix(1);
  if (!rest.empty() && !SplitParts(rest, within).empty())
    return "is an absolute path outside the picture folder";
  bool prefix = inside.size() > within.size();
  for (size_t k = 0; prefix && k < within.size(); ++k) prefix = SameAscii(inside[k], within[k]);
  if (!prefix) return "is an absolute path outside the picture folder";
  if (path) *path = std::string(1, Upper(name[0])) + ":" + kSep + Joined(inside);
  return {};
}

}  // namespace

std::string PictureNameFault(std::string_view name, std::string_view trustedFolder, std::string* path) {
  if (name.size() >= 2 && IsSep(name[0]) && IsSep(name[1])) {
    const bool device =
        name.size() >= 3 && (name[2] == '?' || name[2] == '.') && (name.size() == 3 || IsSep(name[3]));
    return device ? "is a device path (\\\\?\\ or \\\\.\\)" : "is a network path (\\\\host\\share)";
  }
  if (!name.empty() && IsSep(name[0])) return "is an absolute path";
  const bool drive = name.size() >= 2 && IsLetter(name[0]) && name[1] == ':';
  if (drive && (name.size() < 3 || !IsSep(name[2]))) return "is a drive-relative path (C:name)";
  if (drive && trustedFolder.empty()) return "is an absolute path";
  if (std::string why = CharacterFault(drive ? name.substr(2) : name); !why.empty()) return why;
  if (drive) return TrustedAbsolute(name, trustedFolder, path);
  std::vector<std::string_view> parts;
  if (std::string why = SplitParts(name, parts); !why.empty()) return why;
  if (path) *path = Joined(parts);
  return {};
}

std::string FolderOf(std::string_view path) {
#ifdef _WIN32
  const size_t end = path.find_last_of("\\/:");
#else
  const size_t end = path.find_last_of('/');
#endif
  return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

std::string ResolvePicture(std::string_view name, const PictureBase& base) {
  std::string path;
  const std::string_view trusted = base.trusted ? std::string_view(base.folder) : std::string_view();
  if (name.empty() || !PictureNameFault(name, trusted, &path).empty()) return {};
  const bool relative = !(path.size() >= 2 && path[1] == ':');
  const std::string& folder = base.folder;
  if (!relative || folder.empty()) return path;
  const char last = folder.back();
  return IsSep(last) || last == ':' ? folder + path : folder + kSep + path;
}

std::string PictureFileOf(const Chart& c) { return c.pictureFile ? *c.pictureFile : c.picture; }

}  // namespace rmc
