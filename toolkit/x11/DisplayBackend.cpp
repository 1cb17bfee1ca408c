/*
 * Creates the X11 backend for a program the user started, and gives the desktop shell calls that
 * act only on the X11 kind of window or backend, or, for MakeDesktopWindow, also on the headless
 * window.
 */
#include "toolkit/x11/DisplayBackend.h"

#include <cstdlib>

#include "toolkit/headless/HeadlessWindow.h"
#include "toolkit/x11/X11Backend.h"
#include "toolkit/x11/X11NativeWindow.h"

namespace tk {

bool DisplayConfigured() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

std::unique_ptr<Backend> CreateDisplayBackend(ScaleChoice scale) {
  if (!DisplayConfigured()) {
    throw ENoDisplay("No X display to show the program on: the DISPLAY variable is not set");
  }
  try {
    // An empty display name means $DISPLAY. A connection failure surfaces as ENoDisplay carrying
    // the X error's message.
    return std::make_unique<X11Backend>(std::string(), scale);
  } catch (const X11Error& e) {
    throw ENoDisplay(e.what());
  }
}

// Any other kind of window is left unchanged.
void MakeDesktopWindow(NativeWindow& window) {
  if (auto* native = dynamic_cast<X11NativeWindow*>(&window); native != nullptr) {
    native->SetDesktopRole();
  } else if (auto* headless = dynamic_cast<HeadlessWindow*>(&window); headless != nullptr) {
    headless->SetDesktopRole();
  }
}

int HideForeignDesktops(Backend& backend) {
  auto* x11 = dynamic_cast<X11Backend*>(&backend);
  // A backend of another kind hides nothing and reports 0.
  return x11 != nullptr ? x11->HideForeignDesktops() : 0;
}

void ShowForeignDesktops(Backend& backend) {
  if (auto* x11 = dynamic_cast<X11Backend*>(&backend); x11 != nullptr) x11->ShowForeignDesktops();
}

}  // namespace tk
