#pragma once
// A program a test starts beside it (a bus, a service), ended by its process id when the
// holder goes, whatever the test's outcome.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace kdtest {

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH) with the test's environment; with readOutput its
  // standard output comes to ReadLine.
  explicit ChildProcess(const std::vector<std::string>& argv, bool readOutput = false) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    if (readOutput && pipe2(out, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      FOut = out[0];
    }
    if (posix_spawnp(&FPid, args[0], &actions, nullptr, args.data(), environ) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) close(out[1]);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (FPid > 0 && !FDone) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
    if (FOut >= 0) close(FOut);
  }

  bool Started() const { return FPid > 0; }

  // The next line of its output, without the newline; "" when none comes within ms.
  std::string ReadLine(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::string line;
    while (FOut >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd fd{FOut, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "";
      char c = 0;
      if (read(FOut, &c, 1) != 1) return "";
      if (c == '\n') return line;
      line += c;
    }
    return "";
  }

  // Waits for it to end; its exit status, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    if (FPid <= 0 || waitpid(FPid, &status, 0) != FPid) return -1;
    FDone = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t FPid = -1;
  int FOut = -1;
  bool FDone = false;
};

}  // namespace kdtest
