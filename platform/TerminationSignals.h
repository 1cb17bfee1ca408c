#pragma once
// The signals with which a user or the session asks a program to end (SIGTERM, SIGINT, SIGHUP),
// turned into a file descriptor that the message loop watches, so that the program ends the
// normal way and undoes what it changed in the session.

#include "platform/HostFile.h"

namespace platform {

// While it lives, each of the signals makes ReadFd() readable instead of killing the process.
// The first one also restores the default disposition of all of them, so that a second signal
// while the program ends kills it at once. A signal that was ignored at installation stays
// ignored. The destructor restores the dispositions found at installation. At most one instance
// exists at a time.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int ReadFd() const { return FRead.Get(); }
  // Whether a signal arrived since the last call; empties the descriptor.
  bool Take();

 private:
  FileHandle FRead;
  FileHandle FWrite;
};

}  // namespace platform
