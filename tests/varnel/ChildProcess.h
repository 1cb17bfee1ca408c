#pragma once

// Runs a program to its end with a given environment, its input from /dev/null and its error
// output kept in a file, for tests of whole programs and scripts.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kdtest {

struct ChildResult {
  int ExitStatus = -1;  // -1 when the program could not be started or did not exit
  std::string Stderr;
};

// env holds NAME=VALUE entries, the child's whole environment; stderrFile is where its error
// output goes while it runs.
inline ChildResult RunChild(std::vector<std::string> argv, std::vector<std::string> env,
                            const std::string& stderrFile) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ChildResult result;
  if (spawned == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
  }
  std::ifstream in(stderrFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.Stderr = text.str();
  return result;
}

}  // namespace kdtest
