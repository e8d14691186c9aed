/*
 * Loads the probe DLL into a running process and asks it for counts over a named pipe. Inject runs
 * LoadLibraryW there on a remote thread, then Connect starts ProbeServe in the loaded copy and
 * opens its pipe. After that each Call is one request and one answer, both moved by Transfer with
 * a time limit. A failed exchange closes the pipe for good, and later calls return -1.
 */
#include "tests/monkey/RemoteProbe.h"

#include <vector>

#include "tests/monkey/Probe.h"

namespace monkey {

// The result is wider than an exit code, so -1 (no thread, or no end in time) stays distinct from
// an exit code of 0xFFFFFFFF, which comes back as 4294967295.
long long RunRemoteThread(HANDLE process, ULONG_PTR routine, ULONG_PTR arg, DWORD timeoutMs) {
  HANDLE t = CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                                reinterpret_cast<void*>(arg), 0, nullptr);
  if (!t) return -1;
  long long result = -1;
  DWORD code = 0;
  if (WaitForSingleObject(t, timeoutMs) == WAIT_OBJECT_0 && GetExitCodeThread(t, &code)) result = code;
  CloseHandle(t);
  return result;
}

RemoteProbe::~RemoteProbe() {
  if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
  if (event_) CloseHandle(event_);
}

bool RemoteProbe::Inject(HANDLE process, const std::string& probePath) {
  std::vector<wchar_t> wide(probePath.size() + 1);
  MultiByteToWideChar(CP_ACP, 0, probePath.c_str(), -1, wide.data(), int(wide.size()));
  const SIZE_T bytes = wide.size() * sizeof(wchar_t);
  void* remotePath = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remotePath || !WriteProcessMemory(process, remotePath, wide.data(), bytes, nullptr)) {
    error_ = "cannot write the probe's path into the process";
    return false;
  }
  // kernel32 lies at the same address in every process of a session (on
  // Windows and under Wine), so the local LoadLibraryW is the remote one too.
  const auto loadLibrary =
      reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryW"));
  // The thread's exit code is LoadLibraryW's return value: the module's base, or 0 when loading
  // failed.
  const long long base =
      RunRemoteThread(process, loadLibrary, reinterpret_cast<ULONG_PTR>(remotePath), 20000);
  VirtualFreeEx(process, remotePath, 0, MEM_RELEASE);
  // On 32-bit Windows the module handle fits the 32-bit exit code whole.
  if (base <= 0) {
    error_ = "LoadLibraryW of the probe failed in the process";
    return false;
  }
  return Connect(process, probePath, ULONG_PTR(base));
}

bool RemoteProbe::Connect(HANDLE process, const std::string& probePath, ULONG_PTR remoteBase) {
  // The server's offset in the probe, learnt from a copy loaded here.
  HMODULE local = LoadLibraryA(probePath.c_str());
  if (!local) return error_ = "cannot load the probe here", false;
  const auto serve = reinterpret_cast<ULONG_PTR>(GetProcAddress(local, "ProbeServe"));
  // The offset is the same in both copies: ProbeServe at 0x10001234 in a local copy based at
  // 0x10000000 gives 0x1234, which is then added to remoteBase.
  const ULONG_PTR rva = serve ? serve - reinterpret_cast<ULONG_PTR>(local) : 0;
  FreeLibrary(local);
  if (!rva) return error_ = "the probe has no server", false;
  HANDLE t = CreateRemoteThread(
      process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(remoteBase + rva), nullptr, 0, nullptr);
  if (!t) return error_ = "cannot start the probe's server", false;
  CloseHandle(t);
  const std::wstring name = ProbePipeName(GetProcessId(process));
  // The server thread creates its pipe some time after it starts, so opening is retried every 20
  // ms for up to 10 seconds. The unsigned subtraction stays right when the tick count wraps.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
    pipe_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe_ != INVALID_HANDLE_VALUE) break;
  }
  if (pipe_ == INVALID_HANDLE_VALUE) return error_ = "the probe's pipe did not open", false;
  // A client's end opens in byte mode; message mode matches the server's one message per answer.
  DWORD mode = PIPE_READMODE_MESSAGE;
  SetNamedPipeHandleState(pipe_, &mode, nullptr, nullptr);
  event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event_ != nullptr;
}

bool RemoteProbe::Transfer(bool write, void* data, DWORD bytes, DWORD timeoutMs) const {
  OVERLAPPED ov{};
  ov.hEvent = event_;
  ResetEvent(event_);
  DWORD done = 0;
  const BOOL now =
      write ? WriteFile(pipe_, data, bytes, &done, &ov) : ReadFile(pipe_, data, bytes, &done, &ov);
  if (!now && GetLastError() != ERROR_IO_PENDING) return false;
  if (WaitForSingleObject(event_, timeoutMs) != WAIT_OBJECT_0) {
    CancelIo(pipe_);
    // Waits until the cancelled transfer has really ended, because the system may still write to
    // ov and the caller's buffer, which are gone once the callers return.
    GetOverlappedResult(pipe_, &ov, &done, TRUE);
    return false;
  }
  return GetOverlappedResult(pipe_, &ov, &done, FALSE) && done == bytes;
}

long long RemoteProbe::Call(const char* exportName, DWORD timeoutMs) const {
  if (pipe_ == INVALID_HANDLE_VALUE) return -1;
  std::string request = exportName;
  long long answer = -1;
  // The name goes without its terminator, which ProbeServe adds itself. The limit applies to each
  // half, so a call can take twice timeoutMs.
  if (Transfer(true, request.data(), DWORD(request.size()), timeoutMs) &&
      Transfer(false, &answer, sizeof answer, timeoutMs))
    return answer;
  // A late answer would be read as the next one's: no further questions.
  CloseHandle(pipe_);
  // Keeps the destructor from closing the handle again and makes the next Call return at once.
  pipe_ = INVALID_HANDLE_VALUE;
  return -1;
}

}  // namespace monkey
