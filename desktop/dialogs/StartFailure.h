#pragma once
// Programs the desktop starts that do not start. With the switch OPEN=SYSTEM the user is told
// in the error box which program, for which file, and the system's reason, and the text is kept
// for "Last Message"; without it a failed start stays silent.

#include <string>

#include "platform/apps/AppLaunch.h"

// The error box's text: Cannot start "view": No such file or directory, or with the file it
// was to open, Cannot start "view" for "/home/ann/a.txt": No such file or directory.
std::string StartFailureText(const platform::StartFailure& failure, const std::string& shownFile = "");

// Shows the failure in the error box when OPEN=SYSTEM is on.
void ReportStartFailure(const platform::StartFailure& failure, const std::string& shownFile = "");

// Starts a command line as the platform's simple program start does and reports a failure
// (the program is the line's first word). An empty line starts nothing and says nothing.
// shownFile names the file the program was to open, if any.
void StartCommandLine(const std::string& commandLine, const std::string& shownFile = "");
