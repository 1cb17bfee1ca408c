#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The handler can reach nothing else: the write end of the installed instance's pipe and the
// dispositions to put back. Set only while no handler is installed.
volatile sig_atomic_t GWriteFd = -1;
std::array<struct sigaction, kSignals.size()> GPrevious{};
std::array<bool, kSignals.size()> GCaught{};

void RestoreDefaults() {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (GCaught[i]) sigaction(kSignals[i], &action, nullptr);
}

// Async-signal-safe: only write, sigaction and errno.
void OnSignal(int) {
  const int savedErrno = errno;
  RestoreDefaults();
  const char byte = 1;
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = write(GWriteFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  if (GWriteFd >= 0) throw std::logic_error("Termination signals are watched already");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe2");
  FRead = FileHandle(fds[0]);
  FWrite = FileHandle(fds[1]);
  GWriteFd = FWrite.Get();
  struct sigaction action{};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &GPrevious[i]);
    GCaught[i] = GPrevious[i].sa_handler != SIG_IGN;
    if (GCaught[i]) sigaction(kSignals[i], &action, nullptr);
  }
}

TerminationSignals::~TerminationSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (GCaught[i]) sigaction(kSignals[i], &GPrevious[i], nullptr);
  GCaught = {};
  GWriteFd = -1;
}

bool TerminationSignals::Take() {
  bool arrived = false;
  char buffer[16];
  while (read(FRead.Get(), buffer, sizeof buffer) > 0) arrived = true;
  return arrived;
}

}  // namespace platform
