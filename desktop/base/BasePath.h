#pragma once

#include <string>

// The program's directory with a trailing separator: the base of the look's files. The program
// sets it once at start; it outlives every screen.
extern std::string BasePath;
