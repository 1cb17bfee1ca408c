#pragma once

#include "lookkit/APanel.h"

class TKSScreen;
class TKsWindow;

// With MENU=FULL the screen shows a "Trash" icon under the volumes. It behaves as a drawer: a
// double click (or "Open") opens the trash in a drawer window (TrashWindow.h), and icons dropped
// on it are deleted as "Delete..." deletes them. It names no file or drawer of its own, so the
// commands that work on items (rename, information, leave out, put away, delete) leave it alone.
class TTrashIcon : public TAPanel {
 public:
  using TAPanel::TAPanel;
};

// The icon's caption.
inline constexpr const char* TrashIconCaption = "Trash";

// Adds the Trash icon to the screen one slot under its lowest icon, in the volumes' column. Its
// picture is the icon set's "def_trash.bmp", or the drawer's in a set without one.
TTrashIcon* AddTrashIcon(TKSScreen& screen);

// Whether an icon is the screen's Trash icon.
bool IsTrashIcon(const tk::Control& icon);
