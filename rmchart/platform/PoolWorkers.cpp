#include "platform/PoolWorkers.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace rmc {

namespace {

// One Run: the jobs are taken in turn by the caller and the pool's callbacks.
struct Batch {
  const std::function<void(size_t)>* job = nullptr;
  size_t count = 0;
  std::atomic<size_t> next{0};
  std::atomic<long> running{0};  // callbacks of the pool not yet done
  HANDLE done = nullptr;         // set by the last of them
  std::mutex failed;
  std::exception_ptr failure;  // the first job's exception, thrown by Run

  void Work() {
    for (size_t k; (k = next++) < count;) {
      try {
        (*job)(k);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failed);
        if (!failure) failure = std::current_exception();
      }
    }
  }
};

void CALLBACK PoolCallback(PTP_CALLBACK_INSTANCE, void* context) {
  Batch* b = static_cast<Batch*>(context);
  b->Work();
  // The batch lives on Run's stack until the event is set: nothing of it after that.
  if (--b->running == 0) SetEvent(b->done);
}

// The module this code is in (the DLL, or the program it is linked into).
HMODULE ThisModule() {
  HMODULE m = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&PoolCallback), &m);
  return m;
}

}  // namespace

PoolWorkers::PoolWorkers() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  count_ = std::clamp<size_t>(info.dwNumberOfProcessors, 1, 8);
}

void PoolWorkers::Run(size_t count, const std::function<void(size_t)>& job) {
  Batch b;
  b.job = &job;
  b.count = count;
  const long helpers = long(std::min(count_, count)) - 1;
  if (helpers > 0) b.done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (b.done) {
    // The pool holds the module while a callback runs: the last one's return, after
    // Run has returned, must not find the DLL unloaded.
    TP_CALLBACK_ENVIRON env;
    InitializeThreadpoolEnvironment(&env);
    SetThreadpoolCallbackLibrary(&env, ThisModule());
    b.running = helpers;
    long posted = 0;
    for (long i = 0; i < helpers; ++i) posted += TrySubmitThreadpoolCallback(PoolCallback, &b, &env) ? 1 : 0;
    DestroyThreadpoolEnvironment(&env);
    // Those the pool refused never count down; without any left, nobody sets the event.
    if (posted < helpers && (b.running -= helpers - posted) == 0) SetEvent(b.done);
  }
  b.Work();  // the caller's share, all of it when the pool took none
  if (b.done) {
    WaitForSingleObject(b.done, INFINITE);
    CloseHandle(b.done);
  }
  if (b.failure) std::rethrow_exception(b.failure);
}

}  // namespace rmc
