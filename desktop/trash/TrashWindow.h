#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/WinControl.h"

class TKsWindow;

// The trash in a drawer window: a list with one row per item of every trash of the volumes
// (platform/TrashList.h), showing the name the item had, its size, when it was deleted and the
// drawer it came from. A row's caption is the item's name inside the trash (a drawer's ending
// in a backslash) and its directory the trash's "files" directory, so that opening a row and
// dragging it out reach the item itself. Nothing is made, copied, renamed or deleted inside a
// trash window: icons dropped on it are deleted into the trash as "Delete..." does.

// The window's title.
inline constexpr const char* TrashWindowTitle = "Trash";

// Makes a new drawer window a window on the trash: its directory is the home trash's "files"
// directory, and it is filled with the trash's rows now and whenever it is built again.
void ShowTrashIn(TKsWindow& window);

// Fills an empty area with the trash's rows, sorted by the names the items had (then by the
// paths they had), drawers first. An info file deleted with its item has no row of its own.
void FillTrashList(tk::WinControl& area);

// "Thu 17/12/2026 00:16:34" for a trash info file's "2026-12-17T00:16:34"; the text as it is
// when it is no such time.
std::string FormatDeletionDate(const std::string& recorded);

// Whether a control lies in a drawer window that shows the trash.
bool InTrashWindow(const tk::Control& control);
