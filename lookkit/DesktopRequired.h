#pragma once

#include <string_view>

#include "lookkit/ProgramRunner.h"

// The start-up rule of the preference programs that work on a running desktop: without one they
// open no window, show this alert for this long and end with a failure.
inline constexpr std::string_view NoDesktopMessage =
    "Cannot find Kestledesk. Run Kestledesk first!";
inline constexpr int NoDesktopAlertMs = 8000;

// Shows the alert (taking the program's picture while it shows, under --screenshot) and, once it
// is over, raises an error with NoDesktopMessage, which ends the program with a failure status.
[[noreturn]] void RefuseStartWithoutDesktop(TProgramRun& Run);
