#pragma once
// A call that runs on a thread of its own, beside the message loop, for the questions the
// system may not answer soon: listing a folder of a hundred thousand files, or anything on a
// network volume whose server has gone away.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

// How many calls have work that has not returned yet, abandoned ones included: a test ends
// when none is left, so that nothing it started runs on into the next.
int RunningBackgroundCalls();

namespace detail {
void BackgroundCallBegins();
void BackgroundCallEnds();
}  // namespace detail

// The descriptor side of an answer: readable once the answer is in. Shared between the caller
// and the thread, so that a thread that answers after its caller gave up writes to a pipe
// that still exists.
class AnswerSignal {
 public:
  AnswerSignal();
  ~AnswerSignal();
  AnswerSignal(const AnswerSignal&) = delete;
  AnswerSignal& operator=(const AnswerSignal&) = delete;

  int ReadFd() const { return FRead; }
  void Raise();
  // Waits up to ms milliseconds of real time for the signal; true when it came.
  bool WaitFor(int ms) const;

 private:
  int FRead = -1;
  int FWrite = -1;
};

// Runs work on a detached thread and keeps its answer (or its exception) for the caller. The
// caller watches ReadyFd() in its loop or waits a bounded while with WaitFor. Destroying the
// call before the answer abandons it: a call blocked in the kernel cannot be stopped, so the
// thread ends on its own when the call returns and its answer is dropped. work must therefore
// own everything it reads: values taken on the caller's thread, and the functions of
// HostQueries.h, never the drive map.
template <class T>
class BackgroundCall {
 public:
  explicit BackgroundCall(std::function<T()> work) : FState(std::make_shared<State>()) {
    detail::BackgroundCallBegins();
    try {
      std::thread([state = FState, work = std::move(work)] {
        std::optional<T> value;
        std::exception_ptr error;
        try {
          value.emplace(work());
        } catch (...) {
          error = std::current_exception();
        }
        {
          const std::lock_guard lock(state->Mutex);
          state->Value = std::move(value);
          state->Error = error;
          state->Done = true;
        }
        state->Signal.Raise();
        detail::BackgroundCallEnds();
      }).detach();
    } catch (...) {
      detail::BackgroundCallEnds();
      throw;
    }
  }

  int ReadyFd() const { return FState->Signal.ReadFd(); }
  bool Ready() const {
    const std::lock_guard lock(FState->Mutex);
    return FState->Done;
  }
  bool WaitFor(int ms) const { return Ready() || (FState->Signal.WaitFor(ms) && Ready()); }
  // The answer, once Ready; rethrows the exception the work raised.
  T Take() {
    const std::lock_guard lock(FState->Mutex);
    if (FState->Error) std::rethrow_exception(FState->Error);
    return std::move(*FState->Value);
  }

 private:
  struct State {
    std::mutex Mutex;
    bool Done = false;
    std::optional<T> Value;
    std::exception_ptr Error;
    AnswerSignal Signal;
  };
  std::shared_ptr<State> FState;
};

}  // namespace platform
