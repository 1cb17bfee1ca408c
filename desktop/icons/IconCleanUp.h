#pragma once

#include "toolkit/WinControl.h"

// "Clean Up": lays the icons of an icon area out again as the icon factory lays out a fresh
// fill, in its order (volumes by letter; else drawers first, then files, each sorted as the
// user's language orders names; on the screen the volumes first, then what was left out
// there) and in columns that fit the area's height as it is now (IconColumns.h), whatever the
// icons' info files or the user's dragging placed them at. Nothing is written; the area's
// spacer follows the new last column.
void CleanUpIcons(tk::WinControl& area);
