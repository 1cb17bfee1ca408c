#pragma once

#include <string>

// The desktop's own switches, kept in "desktop.prefs" in the configuration directory as lines
// of NAME=VALUE (names without regard to letter case, the first line of a name counts, an empty
// value is no value). Without the file, or with any other value, the switches are off and the
// desktop behaves exactly as it always has.
//   MENU=FULL       the menu's placeholders become working commands
//   AUTOUPDATE=YES  drawer windows and the screen follow changes on disk
//   OPEN=SYSTEM     files open in the system's applications for their type, desktop entries
//                   start their applications, and a program that does not start says why
//   SCALE=2|3|AUTO  everything shows that many times larger (AUTO: from the display's density);
//                   read by all four programs when they open the display (lookkit/SwitchesFile)
struct TDesktopPrefs {
  bool FullMenu = false;
  bool AutoUpdate = false;
  bool OpenSystem = false;

  bool operator==(const TDesktopPrefs&) const = default;
};

// The switches in force: read at the start and at every rebuild of the desktop.
extern TDesktopPrefs DesktopPrefs;

// The path of the switches' file: the configuration directory + "desktop.prefs".
std::string DesktopPrefsFile();

// Reads the switches from their file into DesktopPrefs. A file that cannot be read counts as
// missing: the desktop must start whatever the file holds.
void LoadDesktopPrefs();
