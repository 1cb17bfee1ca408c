#pragma once

#include <string>
#include <string_view>

// What the four programs say about themselves on --version and, in part, on --help.

// The version of the system, the same for every program.
std::string_view ProgramVersion();

// The text --version prints: the program's name, the system's name and its version.
std::string VersionText(std::string_view programName);

// The end of every program's --help text: where the directories its files are named by lie,
// and how it answers on its command line. Goes after the program's own list of files.
std::string HelpWhereText();
