#pragma once

#include "toolkit/Geometry.h"

// Where a requester's place counts from: the screen's corner; with more than one monitor, the
// corner of the monitor its owner (the active form, else whatever holds the pointer) is on, so
// that the question shows where the user looks.
tk::Point RequesterOrigin();
