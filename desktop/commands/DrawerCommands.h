#pragma once

#include <string>
#include <string_view>

#include "desktop/drawer/DrawerList.h"

class TKSScreen;
class TKsWindow;

// The commands of the "Window" menu that work on a drawer window beyond the ones every desktop
// has: making a drawer, opening the parent, choosing which entries show.

// Brings the icons of every drawer window on show whose directory is dir (a Windows path, with
// or without a trailing backslash) in line with it: new entries at the next free places, the
// other icons where they are (SyncDrawerIcons).
void RefreshWindowsShowing(std::string_view dir);

// The first "Unnamed<n>" (n from 1) that nothing in the directory dir is called.
std::string FreeDrawerName(std::string_view dir);

// "New Drawer": asks for a name, proposing FreeDrawerName, and makes that directory in the
// window's directory; the windows showing it show it at their next free place. "Cancel", an
// empty name or one that would leave the directory changes nothing; a name in use is refused
// with a requester that says so.
void NewDrawer(TKsWindow& window);

// The message of the refusal of a name in use.
std::string NameTakenText(std::string_view name);

// "Open Parent": a new drawer window on the parent of the window's directory; nothing for a
// volume's root. Returns the new window, or nullptr.
TKsWindow* OpenParent(TKSScreen& screen, TKsWindow& window);

// "Show" > "Only Icons" (true) or "All Files" (false): the window lists only drawers and the
// files that have an info file, or everything; its icons are built again.
void ShowOnlyIcons(TKsWindow& window, bool onlyIcons);

// "View By": the window shows its directory as icons or as a list sorted by the key; its
// icons or rows are built again.
void SetViewBy(TKsWindow& window, TViewBy viewBy);
