#pragma once
// Starting applications by their desktop entries: the Exec line with its field codes filled in
// for the files, a terminal for Terminal=true, the entry's own working directory. The program
// runs on its own and is not waited for; what could not start says why.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Why an application did not start: the program as the entry names it (the file name of the
// entry when not even that is known) and the system's reason ("No such file or directory").
struct StartFailure {
  std::string Program;
  std::string Reason;

  bool operator==(const StartFailure&) const = default;
};

// Starts the installed application appId ("org.example.Viewer.desktop") with the files (host
// paths). None when it started.
std::optional<StartFailure> LaunchApp(const std::string& appId,
                                      const std::vector<std::string>& hostFiles);

// Starts the application the desktop entry file at entryPath (host path) describes, with the
// files. An entry that cannot be started (not an application, its TryExec or Exec
// program missing or not runnable, not a readable entry at all) fails with the program it
// names and the reason.
std::optional<StartFailure> LaunchDesktopEntry(const std::string& entryPath,
                                               const std::vector<std::string>& hostFiles = {});

// Whether the file at hostPath carries its owner's execute permission: the mark by which a user
// says a desktop entry of theirs is a launcher to be trusted.
bool MarkedExecutable(const std::string& hostPath);

// The reason a program named by a command word cannot be run, as the system says it: "" when
// it can be, else the text of ENOENT (not there, on PATH or at its path) or EACCES (there but
// not runnable).
std::string ProgramMissingReason(const std::string& program);

}  // namespace platform
