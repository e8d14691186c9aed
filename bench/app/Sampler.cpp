/*
 * Collects instruction pointers of one thread on a worker thread, then turns the raw addresses
 * into percentages per module and per function. Start launches the worker, which appends to
 * samples_ without a lock; Stop joins it before the vector is read. Naming comes later, in
 * PrintProfile: it lists the process's modules, loads a sorted symbol table for each and looks up
 * every address. The process must therefore still be there and readable when PrintProfile runs.
 */
#include "bench/app/Sampler.h"

#include <cxxabi.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace probe {

// Call this only while no worker runs: it clears samples_, which a running worker appends to, and
// overwrites worker_.
void Sampler::Start() {
  samples_.clear();
  stop_ = false;
  worker_ = CreateThread(nullptr, 0, &Sampler::Run, this, 0, nullptr);
}

// May be called again, as the destructor does: with worker_ null it just returns the samples
// gathered so far, an empty list if the thread was not created.
std::vector<DWORD> Sampler::Stop() {
  if (worker_) {
    stop_ = true;
    WaitForSingleObject(worker_, INFINITE);
    CloseHandle(worker_);
    worker_ = nullptr;
  }
  return samples_;
}

DWORD WINAPI Sampler::Run(void* p) {
  auto* self = static_cast<Sampler*>(p);
  while (!self->stop_) {
    // Each successful suspend is paired with one resume below, even when the context can't be
    // read; a failed suspend must not be resumed, or the thread's suspend count would go out of
    // balance.
    if (SuspendThread(self->thread_) != DWORD(-1)) {
      CONTEXT ctx{};
      ctx.ContextFlags = CONTEXT_CONTROL;
      // The push_back may allocate while the thread is stopped. That needs a thread of another
      // process: one of this process could be holding the heap lock.
      if (GetThreadContext(self->thread_, &ctx)) self->samples_.push_back(ctx.Eip);
      ResumeThread(self->thread_);
    }
    Sleep(2);
  }
  return 0;
}

namespace {

// Rva counts from the module's load address, so file symbols and exports compare alike wherever
// the module was loaded.
struct Symbol {
  DWORD Rva;
  std::string Name;
};

struct Module {
  DWORD Base = 0, Size = 0;
  std::string Name;
  std::vector<Symbol> Symbols;  // sorted by Rva
};

std::string BaseName(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

std::string Demangle(std::string name) {
  // i686 C names carry one leading underscore; C++ names start "__Z" then.
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  // A plain C name ends here with its underscore gone: "_main" gives "main".
  if (name.rfind("_Z", 0) != 0) return name;
  int status = 0;
  char* out = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (!out) return name;
  std::string s(out);
  free(out);
  // The argument list makes lines long and says little here.
  int depth = 0;
  // Cuts at the first '(' outside template brackets: "__ZN3foo3barEi" demangles to "foo::bar(int)"
  // and gives "foo::bar". A '(' at index 0 is passed over, so "(anonymous namespace)::f(int)" does
  // not become empty.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') ++depth;
    if (s[i] == '>') --depth;
    if (s[i] == '(' && depth == 0 && i > 0) return s.substr(0, i);
  }
  return s;
}

// The exported names of a module mapped in the other process.
void ReadExports(HANDLE process, Module& m) {
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS32 nt{};
  const auto at = [&](DWORD rva) { return reinterpret_cast<LPCVOID>(uintptr_t(m.Base) + rva); };
  if (!ReadProcessMemory(process, at(0), &dos, sizeof dos, nullptr) ||
      !ReadProcessMemory(process, at(DWORD(dos.e_lfanew)), &nt, sizeof nt, nullptr))
    return;
  const IMAGE_DATA_DIRECTORY dir = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (!dir.VirtualAddress || dir.Size < sizeof(IMAGE_EXPORT_DIRECTORY)) return;
  std::vector<char> buf(dir.Size);
  if (!ReadProcessMemory(process, at(dir.VirtualAddress), buf.data(), buf.size(), nullptr)) return;
  // The lower bound is tested first so that the unsigned subtraction can't wrap. With a directory
  // at 0x5000 of size 0x200, one byte at 0x51FF is inside and one at 0x5200 is not.
  const auto in = [&](DWORD rva, size_t n) {
    return rva >= dir.VirtualAddress && rva - dir.VirtualAddress + n <= dir.Size;
  };
  const auto ptr = [&](DWORD rva) { return buf.data() + (rva - dir.VirtualAddress); };
  IMAGE_EXPORT_DIRECTORY ed;
  memcpy(&ed, buf.data(), sizeof ed);
  std::vector<DWORD> funcs(ed.NumberOfFunctions);
  if (!ReadProcessMemory(process, at(ed.AddressOfFunctions), funcs.data(), funcs.size() * 4, nullptr)) return;
  std::vector<DWORD> names(ed.NumberOfNames);
  std::vector<WORD> ords(ed.NumberOfNames);
  // If the names can't be read, their entries stay 0, and in() drops them below because the
  // directory starts above RVA 0.
  ReadProcessMemory(process, at(ed.AddressOfNames), names.data(), names.size() * 4, nullptr);
  ReadProcessMemory(process, at(ed.AddressOfNameOrdinals), ords.data(), ords.size() * 2, nullptr);
  for (size_t i = 0; i < names.size(); ++i) {
    // The ordinal table holds direct indexes into funcs, so the directory's ordinal base is not
    // subtracted.
    if (ords[i] >= funcs.size() || !in(names[i], 1)) continue;
    const DWORD rva = funcs[ords[i]];
    if (in(rva, 0)) continue;  // a forwarder, not code
    m.Symbols.push_back(
        {rva,
         std::string(ptr(names[i]), strnlen(ptr(names[i]), dir.Size - (names[i] - dir.VirtualAddress)))});
  }
}

// The function symbols of the COFF symbol table of a PE file on disk (what
// MinGW leaves in an unstripped exe or DLL).
void ReadCoffSymbols(const std::string& path, Module& m) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return;
  std::vector<char> file;
  char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) file.insert(file.end(), chunk, chunk + n);
  fclose(f);
  if (file.size() < sizeof(IMAGE_DOS_HEADER)) return;
  IMAGE_DOS_HEADER dos;
  memcpy(&dos, file.data(), sizeof dos);
  if (size_t(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > file.size()) return;
  IMAGE_NT_HEADERS32 nt;
  memcpy(&nt, file.data() + dos.e_lfanew, sizeof nt);
  const IMAGE_FILE_HEADER& fh = nt.FileHeader;
  const size_t sections = size_t(dos.e_lfanew) + 4 + sizeof(IMAGE_FILE_HEADER) + fh.SizeOfOptionalHeader;
  const size_t symbols = fh.PointerToSymbolTable, count = fh.NumberOfSymbols;
  // The string table directly follows the symbol records of 18 bytes each; its first 4 bytes are
  // its size, and name offsets count from that size field.
  const size_t strings = symbols + count * 18;
  if (!symbols || strings + 4 > file.size() ||
      sections + fh.NumberOfSections * sizeof(IMAGE_SECTION_HEADER) > file.size())
    return;
  std::vector<IMAGE_SECTION_HEADER> sec(fh.NumberOfSections);
  memcpy(sec.data(), file.data() + sections, sec.size() * sizeof(IMAGE_SECTION_HEADER));
  for (size_t i = 0; i < count; ++i) {
    IMAGE_SYMBOL s;
    memcpy(&s, file.data() + symbols + i * 18, 18);
    const size_t aux = s.NumberOfAuxSymbols;
    // Section numbers start at 1; zero and negative ones mark undefined, absolute or debug
    // symbols, which have no address here.
    if (s.SectionNumber > 0 && size_t(s.SectionNumber) <= sec.size() &&
        (s.Type >> 4) == IMAGE_SYM_DTYPE_FUNCTION) {
      std::string name;
      // A name of up to 8 bytes is stored in the record, with no terminator when it fills all 8;
      // otherwise the first four bytes are zero and Long is an offset into the string table.
      if (s.N.Name.Short)
        name.assign(reinterpret_cast<const char*>(s.N.ShortName),
                    strnlen(reinterpret_cast<const char*>(s.N.ShortName), 8));
      else if (strings + s.N.Name.Long < file.size())
        name = file.data() + strings + s.N.Name.Long;
      m.Symbols.push_back({sec[size_t(s.SectionNumber) - 1].VirtualAddress + s.Value, Demangle(name)});
    }
    // Auxiliary records share the table but are not symbols: after a symbol at 5 with one of them,
    // the loop goes on at 7.
    i += aux;
  }
}

std::vector<Module> Modules(HANDLE process) {
  std::vector<Module> out;
  HMODULE mods[512];
  DWORD bytes = 0;
  if (!EnumProcessModules(process, mods, sizeof mods, &bytes)) return out;
  // bytes is the size needed for all modules and can exceed the array, hence the second limit.
  for (size_t i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
    MODULEINFO info{};
    char path[MAX_PATH] = {};
    if (!GetModuleInformation(process, mods[i], &info, sizeof info)) continue;
    GetModuleFileNameExA(process, mods[i], path, MAX_PATH);
    Module m;
    m.Base = DWORD(uintptr_t(info.lpBaseOfDll));
    m.Size = info.SizeOfImage;
    m.Name = BaseName(path);
    ReadCoffSymbols(path, m);
    // Exports are the fallback for files without usable COFF function symbols, such as stripped
    // ones.
    if (m.Symbols.empty()) ReadExports(process, m);
    // PrintProfile's binary search relies on this order.
    std::sort(m.Symbols.begin(), m.Symbols.end(),
              [](const Symbol& a, const Symbol& b) { return a.Rva < b.Rva; });
    out.push_back(std::move(m));
  }
  return out;
}

void PrintShares(const char* what, const std::map<std::string, int>& counts, size_t total, int top) {
  std::vector<std::pair<int, std::string>> v;
  for (const auto& [name, n] : counts) v.push_back({n, name});
  // Sorting through reverse iterators puts the largest count first. Shares are of total, so the
  // printed rows need not add up to 100%: 125 of 500 samples print as 25.0%.
  std::sort(v.rbegin(), v.rend());
  printf("  %s:\n", what);
  for (int i = 0; i < top && i < int(v.size()); ++i)
    printf("    %5.1f%%  %s\n", 100.0 * v[size_t(i)].first / double(total), v[size_t(i)].second.c_str());
}

}  // namespace

void PrintProfile(const std::string& title, HANDLE process, const std::vector<DWORD>& samples, int top) {
  printf("  profile of %s: %zu samples, about 2 ms apart\n", title.c_str(), samples.size());
  if (samples.empty()) return;
  const std::vector<Module> mods = Modules(process);
  std::map<std::string, int> byModule, bySymbol;
  for (DWORD ip : samples) {
    const Module* in = nullptr;
    for (const Module& m : mods)
      if (ip >= m.Base && ip - m.Base < m.Size) in = &m;
    if (!in) {
      ++byModule["(outside every module: Wine's Unix side)"];
      ++bySymbol["(Wine's Unix side)"];
      continue;
    }
    ++byModule[in->Name];
    const DWORD rva = ip - in->Base;
    // Finds the first symbol beyond the address and steps back one: with symbols at 0x1000 and
    // 0x1400, 0x1234 belongs to the one at 0x1000, while 0x0F00 has none before it and becomes
    // "?". Code of a function absent from the table is credited to the symbol before it.
    auto it = std::upper_bound(in->Symbols.begin(), in->Symbols.end(), rva,
                               [](DWORD r, const Symbol& s) { return r < s.Rva; });
    bySymbol[in->Name + "!" + (it == in->Symbols.begin() ? std::string("?") : std::prev(it)->Name)]++;
  }
  PrintShares("by module", byModule, samples.size(), top);
  PrintShares("by function (nearest symbol before the address)", bySymbol, samples.size(), top);
}

}  // namespace probe
