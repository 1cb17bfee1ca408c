#pragma once

#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Input.h"

// The mouse wheel on a drawer window's icon area: each notch scrolls by one row of icons, or by
// one column where the area extends further sideways than downwards, counted in views (a
// filled drawer's columns break near the window's height and run on to the right). Shift with
// the wheel, and a sideways wheel, scroll by columns.
void ScrollIconAreaByWheel(TScrollBoxNew& area, tk::TShiftState Shift, tk::WheelAxis Axis,
                           int Notches);

// The pitch of the area's icons along an axis: the smallest distance between two different
// left (or top) edges, and never less than the largest icon's size. 0 without icons.
int IconPitch(const tk::WinControl& area, tk::WheelAxis Axis);
