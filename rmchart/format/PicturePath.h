// PicturePath: how far a chart file reaches for its picture. A chart file may come
// from anyone (rmcrender renders uploaded files), so the picture it names is read
// only from inside a base folder: the chart file's own, or one the caller chose
// (RMC_SETPICTUREFOLDER). The name is checked as text, before any file is touched:
// no absolute, drive-relative, network (UNC) or device path, no ".." that leaves the
// folder, no alternate data stream, no device name (CON, NUL.png, COM1, ...), and
// no name Windows would read as another (trailing dots and spaces, which it drops).
// Portable: no Windows header, so the rule runs under the sanitizers natively; the
// Windows side opens what it gives.
//
// Classes in this file: none.
#pragma once

#include <string>
#include <string_view>

#include "model/Model.h"

namespace rmc {

// Why a chart file may not name this picture (empty: it may). A relative name is
// kept to its base folder; trustedFolder (a caller's picture folder, "" = none)
// also lets an absolute drive path inside that folder through. On success path
// gets the name to open: a relative name with "." and ".." resolved and joined by
// the platform's separator (relative to the base folder), or the absolute name.
std::string PictureNameFault(std::string_view name, std::string_view trustedFolder = {},
                             std::string* path = nullptr);

// The folder part of a file's path, with its separator or drive colon ("" for a
// bare name, which lies in the working folder).
std::string FolderOf(std::string_view path);

// Where the picture of a chart file is read: the file's own folder ("" = the
// working folder), or a folder a trusting caller gave, which may hold absolute names.
struct PictureBase {
  std::string folder;
  bool trusted = false;
};

// The file to read for the picture name of a chart file in base; "" when the name
// is empty or may not be read (PictureNameFault says why).
std::string ResolvePicture(std::string_view name, const PictureBase& base);

// The file a chart's picture is read from: what its chart file's name resolved to
// (Chart::pictureFile), else the program's own path as it gave it.
std::string PictureFileOf(const Chart& c);

}  // namespace rmc
