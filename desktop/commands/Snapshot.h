#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/WinControl.h"

class TKsWindow;
class TKSScreen;

// Snapshots: icons and drawer windows keep the places the user gave them in their info files.
// An icon's place is "X" and "Y" (the icon factory places the icon there); a drawer window's
// place and size are "WINX", "WINY", "WINW" and "WINH" in the info file of the directory it
// shows, used when that directory is opened again. Info files are written by the info writer,
// so every other line stays; an icon without one gets a new file holding its place.

// The info file of an icon: beside its file or drawer; for a volume, at the volume's root.
std::string IconInfoFile(const TAPanel& icon);

// Writes each icon's place in its area (unscrolled) into its info file; list rows keep none.
void SnapshotIcons(const std::vector<TAPanel*>& icons);
// Takes "X" and "Y" out of each icon's info file; an icon without one is left alone.
void UnSnapshotIcons(const std::vector<TAPanel*>& icons);

// Every icon of an icon area.
void SnapshotArea(const tk::WinControl& area);
// "Snapshot" > "Window": every icon of the window and the window's own place and size.
void SnapshotWindow(TKsWindow& window);
// The screen's volume icons; icons left out there keep no place (they line up under the
// volumes), and their info files hold their places in their own drawers.
void SnapshotScreen(TKSScreen& screen);
// "Snapshot" > "All": every drawer window on show but the trash's, and the screen's volume icons.
void SnapshotAll(TKSScreen& screen);

// Puts a drawer window just opened at the place and size kept for its directory; a window
// without all four keys stays where the cascade put it.
void PlaceFromSnapshot(TKsWindow& window);
