#pragma once
// Starting a program from a command line, without waiting for it.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a command line into words: blanks and tabs separate, double quotes group (and are
// dropped), and "" inside quotes stands for one double quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the program named by the first word of a command line. A first word without a
// directory is looked up on PATH; one with a directory is a path like any other. Every word
// that is a Windows path on a mapped drive ("C:\Docs\a.txt") is passed as its host path; other
// words are passed as they stand. The program runs detached in its own session, in the current
// directory, with its input from /dev/null; it is not waited for and leaves no zombie.
// Returns 0 when the program was started, else an errno value (ENOENT when there is no such
// program, EACCES when it may not be run, EINVAL for an empty command line).
int StartProgram(std::string_view commandLine);

}  // namespace platform
