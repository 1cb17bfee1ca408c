#pragma once

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <string>

#include "toolkit/Input.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// Keys and text from the X server in the toolkit's terms: virtual key numbers, shift states
// and UTF-8 text through the input method (so composed and dead-key characters arrive), plus
// the state of keys and buttons read from the server at this moment.
class X11Keyboard {
public:
  explicit X11Keyboard(X11Connection& connection);
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // Each window that takes keys gets an input context, from the first key on (the input method
  // opens then); forget it before the window goes.
  void AddWindow(::Window window);
  void RemoveWindow(::Window window);
  // Gives the input method its look at an event first; true means the event was consumed by it.
  bool Filter(XEvent& event);

  // The virtual key of a key event, 0 for keys the toolkit has no number for.
  int VirtualKey(XKeyEvent& event) const;
  // The text a key press types, UTF-8, empty for keys that type nothing.
  std::string Text(XKeyEvent& event);

  // Whether a key or button (VK_...) is down right now, asked from the server.
  bool KeyState(int key) const;
  // Buttons (X button masks) that count as held while a press is being hit-tested. A quick
  // click can be released on the server before its press is read, and a form's hit test asks
  // which buttons are held to decide what the press means.
  void SetButtonsInPress(unsigned int mask) { FButtonsInPress = mask; }

private:
  void OpenInputMethod();
  void AddContext(::Window window);

  X11Connection& FConnection;
  unsigned int FButtonsInPress = 0;
  bool FInputMethodOpened = false;
  XIM FInputMethod = nullptr;
  std::set<::Window> FWindows;
  std::map<::Window, XIC> FContexts;
};

// The shift state of an X event state mask (modifiers and buttons held).
TShiftState ShiftStateOf(unsigned int state);

}  // namespace tk
