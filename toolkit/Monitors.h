#pragma once

#include <vector>

#include "toolkit/Geometry.h"

namespace tk {

// Choices of place among the monitors that show parts of one screen (screen coordinates). An
// empty list counts as no monitor at all: the answers are then the ones for a screen without
// monitors (the window or point as given, an empty rectangle).

// The monitor that holds p; the nearest one when p lies between or beyond them.
Rect MonitorAt(const std::vector<Rect>& monitors, Point p);

// The monitor a window belongs to: the only one it meets; of several it spreads over, the one
// that holds the pointer, else the one that shows most of it; the pointer's monitor when it
// meets none.
Rect MonitorOf(const std::vector<Rect>& monitors, const Rect& window, Point pointer);

// A window that meets no monitor is moved onto the nearest one: as far in as its size lets it,
// its top-left corner inside when it is larger than the monitor. A window that shows anywhere
// stays where it is.
Rect OntoNearestMonitor(const std::vector<Rect>& monitors, const Rect& window);

}  // namespace tk
