#pragma once

#include <string>

#include "toolkit/DisplayScale.h"

// The system's own switches live in one file, "desktop.prefs" in the configuration
// directory, as lines of NAME=VALUE. The desktop reads most of them; the display's scale is read
// by all four programs, since each shows itself on the same display.

// The configuration directory + "desktop.prefs".
std::string SwitchesFile();

// SCALE from the switches file: 1 (the programs' own sizes) without the file, without the line,
// or when the file cannot be read; it is read once, before the program opens the display.
tk::ScaleChoice ReadScaleSwitch();
