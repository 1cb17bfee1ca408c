#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// What the screen shows inside `area` (program coordinates, clipped to the screen), every window
// included, as a bitmap of the clipped size. An area off the screen gives an empty bitmap.
Bitmap CaptureScreenArea(X11Connection& connection, Rect area);

}  // namespace tk
