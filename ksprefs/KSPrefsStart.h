#pragma once

#include <string_view>

#include "lookkit/ProgramRunner.h"

// What the user is told, by the alert, when the program will not start.
inline constexpr std::string_view NoDesktopMessage =
    "Cannot find Kestledesk. Run Kestledesk first!";
inline constexpr int NoDesktopAlertMs = 8000;

// Loads the look from the base directory and, when a desktop runs, opens the screen
// preferences window. Without a desktop it shows the alert instead and, once it is over,
// raises an error saying why, which ends the program with a failure status.
void StartKSPrefs(TProgramRun& Run);
