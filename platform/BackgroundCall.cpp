/*
 * Keeps a process-wide count of background calls whose work has not returned yet. Each answer gets
 * a pipe whose read end turns readable once one byte is written to it.
 */
#include "platform/BackgroundCall.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

namespace platform {
namespace {

std::atomic<int> running{0};

}  // namespace

int RunningBackgroundCalls() { return running.load(); }

namespace detail {
void BackgroundCallBegins() { ++running; }
void BackgroundCallEnds() { --running; }
}  // namespace detail

AnswerSignal::AnswerSignal() {
  int fds[2];
  // Non-blocking ends keep Raise from ever blocking. The pipe is never drained, so a raise on a
  // full pipe just fails quietly.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  FRead = fds[0];
  FWrite = fds[1];
}

AnswerSignal::~AnswerSignal() {
  close(FRead);
  close(FWrite);
}

void AnswerSignal::Raise() {
  // The descriptor stays readable from now on: one byte, never read back.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(FWrite, &byte, 1);
}

bool AnswerSignal::WaitFor(int ms) const {
  pollfd fd{FRead, POLLIN, 0};
  // A time-out, an error or an interrupted poll all give false.
  return poll(&fd, 1, ms) > 0;
}

}  // namespace platform
