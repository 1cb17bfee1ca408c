#pragma once
// Debian's trash-cli, the session's other trash program, run against what a test deleted.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace kdtest {

// Whether trash-list and trash-restore are installed (scripts/setup.sh installs them).
inline bool HasTrashCli() {
  return std::system("command -v trash-list >/dev/null && command -v trash-restore >/dev/null") == 0;
}

// Runs a shell command line in dir with input on its standard input; its output, errors
// included. The test's environment (XDG_DATA_HOME among it) is the command's.
inline std::string RunInDir(const std::string& dir, const std::string& command,
                            const std::string& input = "") {
  const std::string line =
      "cd '" + dir + "' && printf '%s' '" + input + "' | " + command + " 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Restores the trashed item whose original path is original with trash-restore, run in the
// item's directory: it numbers the items trashed from there ("   0 <date> <path>") and asks
// for one. Returns what it said.
inline std::string TrashCliRestore(const std::string& original) {
  const std::string dir = original.substr(0, original.rfind('/'));
  const std::string offered = RunInDir(dir, "trash-restore", "\n");
  std::istringstream lines(offered);
  for (std::string line; std::getline(lines, line);) {
    const size_t path = line.find(' ' + original);
    if (path == std::string::npos || path + 1 + original.size() != line.size()) continue;
    const std::string index = line.substr(0, line.find_first_not_of(" 0123456789"));
    return offered + RunInDir(dir, "trash-restore", std::to_string(std::atoi(index.c_str())) + "\n");
  }
  return offered + "(not offered)";
}

}  // namespace kdtest
