#pragma once

#include "toolkit/WinControl.h"

class TAPanel;

// The captions of an icon area's icons, drawn on the area under each icon by its paint hook.
//
// Captions stick out of their icons, so an area paints those of icons lying outside the painted
// part too. To keep the cost of a paint to what is in view, the area keeps an index of where the
// captions lie, sorted across the area; it is made again when icons come or go, and when
// IconLayoutChanged reports a move.

// The icon area's paint hook: every icon whose caption reaches the area's view draws it.
void PaintIconLabels(tk::WinControl& area);

// Icons of the area were moved (or came or went); the next paint looks at them afresh.
void IconLayoutChanged(const tk::WinControl& area);

// Where an icon and its caption lie together, in its area's client coordinates: what must be in
// view for a user to see the icon whole.
tk::Rect IconWithCaption(const TAPanel& icon);
