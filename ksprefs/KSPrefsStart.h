#pragma once

#include "lookkit/ProgramRunner.h"

// Loads the look from the base directory and, when a desktop runs, opens the screen
// preferences window. Without a desktop it shows the alert instead and, once it is over,
// raises an error saying why, which ends the program with a failure status.
void StartKSPrefs(TProgramRun& Run);
