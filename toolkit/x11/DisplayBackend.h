#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/Backend.h"
#include "toolkit/DisplayScale.h"

namespace tk {

// Raised when a program that needs a screen has none to show itself on.
class ENoDisplay : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether the environment names an X display ($DISPLAY set and not empty).
bool DisplayConfigured();

// The backend for a program the user started: the X server named by $DISPLAY, showing the
// program at the scale chosen. Throws ENoDisplay, with a message for the user, when no display
// is named or it cannot be reached.
std::unique_ptr<Backend> CreateDisplayBackend(ScaleChoice scale = {});

// What a desktop shell asks of the window system beyond forms. On a backend without other
// programs' windows (the headless screen) these change nothing and find nothing.
//
// Makes the window the desktop: kept below every other window, left out of task lists (on the
// headless screen too).
void MakeDesktopWindow(NativeWindow& window);
// Hides the desktop windows of other programs (a file manager's icon view); returns how many.
int HideForeignDesktops(Backend& backend);
// Shows again what HideForeignDesktops hid.
void ShowForeignDesktops(Backend& backend);

}  // namespace tk
