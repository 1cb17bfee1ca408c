#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kdtest {

// Runs turn() until the child process ends, at most 5,000 times, about 2 ms apart: a child that
// talks to the program under test needs its loop turning meanwhile. Returns the child's wait
// status, or -1 when it was still running.
template <class Turn>
int WaitForChild(pid_t child, Turn turn) {
  int status = -1;
  for (int i = 0; i < 5000 && waitpid(child, &status, WNOHANG) == 0; ++i) {
    turn();
    usleep(2000);
  }
  return status;
}

}  // namespace kdtest
