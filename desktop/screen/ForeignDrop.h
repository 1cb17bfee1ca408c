#pragma once

#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Form.h"

// Drag and drop with other programs.
//
// Files dragged in from another program are copied exactly as a drop of our own icons copies
// (Copying.h): into a drawer or volume icon under the point, or else into the directory of the
// drawer window. The screen's icon area takes them only on a volume icon. With MENU=FULL the
// windows of the target show the copies at once, and files the program asks to move are moved
// (MoveItems.h).
//
// Icons dragged out of a drawer window onto another program offer the files selected in every
// drawer window, the same files a drop on one of our drawers copies.

// The icon area takes files dropped by other programs.
void TakeForeignFiles(TScrollBoxNew& area);
// The drawer window takes them anywhere outside its icon area too, into its directory.
void TakeForeignFiles(tk::Form& window, TScrollBoxNew& area);
// Drags of icons offer their files to other programs. With the full menu, Shift offers them for
// a move and a move asked by another program is made; without it, files only ever copy.
void OfferFilesToOtherPrograms();
