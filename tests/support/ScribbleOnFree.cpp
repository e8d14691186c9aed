// Freed memory is filled with 0xDD and never given back, for the tests of
// objects freed inside their own handlers: a read of a freed object then
// finds pointers to nowhere (0xDDDDDDDD) and flags set, so code that touches
// it crashes at once instead of by chance. Linked only into such tests (the
// cross-compiled Windows build has no AddressSanitizer).
#include <malloc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
void* Allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void Scribble(void* p) noexcept {
  if (p) std::memset(p, 0xDD, _msize(p));
}

// A crash ends the process at once with exit code 3: Wine would start its
// debugger and wait for it (SEM_NOGPFAULTERRORBOX does not stop that).
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "crash: exception %08lx at %p (a freed object touched?)\n",
               e->ExceptionRecord->ExceptionCode, e->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}
struct TEndOnCrash {
  TEndOnCrash() { SetUnhandledExceptionFilter(&EndOnCrash); }
} g_endOnCrash;
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { Scribble(p); }
void operator delete[](void* p) noexcept { Scribble(p); }
void operator delete(void* p, std::size_t) noexcept { Scribble(p); }
void operator delete[](void* p, std::size_t) noexcept { Scribble(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Scribble(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Scribble(p); }
