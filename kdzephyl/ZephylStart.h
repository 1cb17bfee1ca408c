#pragma once

#include <string>
#include <string_view>

#include "lookkit/ProgramRunner.h"

// The switch that lets the menu preferences start without a running desktop, for setting the
// menu look before the desktop is started.
inline constexpr std::string_view NoDesktopSwitch = "/NOKSWIN";

// The program's whole command line, its path included: the words joined by single blanks.
std::string WholeCommandLine(int argc, const char* const* argv);

// Whether the window may open: a desktop runs, or CommandLine holds NoDesktopSwitch anywhere
// (letter case counts).
bool ZephylMayStart(std::string_view CommandLine);

// Loads the look from the base directory and opens the menu preferences window. When the window
// may not open, shows the alert instead and, once it is over, raises an error saying why, which
// ends the program with a failure status.
void StartZephyl(TProgramRun& Run, std::string_view CommandLine);
