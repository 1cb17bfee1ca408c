/*
 * Writes the session's default switches and starts its autostart programs; both report failures as
 * lines starting "kestledesk: " on standard error rather than to the screen.
 */
#include "desktop/screen/SessionStart.h"

#include <cstdio>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/dialogs/StartFailure.h"
#include "platform/TextFile.h"
#include "platform/apps/Autostart.h"

std::string SessionSwitchesText() {
  return "# The Kestledesk session wrote these switches for you. Delete a line to switch it off.\n"
         "# The menu's placeholders become commands: New Drawer, Delete..., Snapshot, View By.\n"
         "MENU=FULL\n"
         "# Drawer windows and the screen follow changes on disk.\n"
         "AUTOUPDATE=YES\n"
         "# Files open in the applications of the system, and a failed start says why.\n"
         "OPEN=SYSTEM\n";
}

bool WriteSessionSwitches() {
  try {
    // Only platform::EFileError is caught and turned into false; the write's own result passes
    // through as is, and any other exception reaches the caller.
    return platform::WriteNewFileAtomic(DesktopPrefsFile(), SessionSwitchesText());
  } catch (const platform::EFileError& e) {
    std::fprintf(stderr, "kestledesk: %s\n", e.what());
    return false;
  }
}

void StartSessionPrograms() {
  for (const platform::StartFailure& failure : platform::StartAutostartEntries())
    std::fprintf(stderr, "kestledesk: %s\n", StartFailureText(failure).c_str());
}
