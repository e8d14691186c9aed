// Loads monkey_probe.dll into another process, starts its server thread there
// and asks it for counts through a pipe.
//
// A thread per question would be simpler, but under Wine a thread made by
// CreateRemoteThread is set up from a signal handler on one of the target's
// threads: when that thread is inside malloc at the moment, the target
// deadlocks on the allocator's lock. So only two remote threads are made, both
// while the program idles: LoadLibraryW and the server.
#pragma once

#include <windows.h>

#include <string>

namespace monkey {

class RemoteProbe {
 public:
  RemoteProbe() = default;
  RemoteProbe(const RemoteProbe&) = delete;
  RemoteProbe& operator=(const RemoteProbe&) = delete;
  ~RemoteProbe();

  // Loads the probe (full path) into the process; false with Error() set on failure.
  bool Inject(HANDLE process, const std::string& probePath);
  // Runs the named counter in the process; its answer, or -1 when the probe
  // does not know it or did not answer within timeoutMs (after which the
  // pipe is closed and every later call answers -1).
  long long Call(const char* exportName, DWORD timeoutMs = 10000) const;
  const std::string& Error() const { return error_; }

 private:
  bool Connect(HANDLE process, const std::string& probePath, ULONG_PTR remoteBase);
  // One overlapped read or write, finished within timeoutMs.
  bool Transfer(bool write, void* data, DWORD bytes, DWORD timeoutMs) const;

  mutable HANDLE pipe_ = INVALID_HANDLE_VALUE;
  HANDLE event_ = nullptr;
  std::string error_;
};

// Runs LoadLibraryW/any routine at remote address with one argument in the
// process; the thread's exit code, or -1.
long long RunRemoteThread(HANDLE process, ULONG_PTR routine, ULONG_PTR arg, DWORD timeoutMs);

}  // namespace monkey
