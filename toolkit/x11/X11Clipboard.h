#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "toolkit/Backend.h"

namespace tk {

class X11Connection;

// The CLIPBOARD selection (ICCCM): the program owns it with the content it offers and gives
// each form to whoever asks, by the form's type name as the target; it reads another owner's
// content by converting the selection and waiting for the answer.
//
// Content we offer travels whole in one property: a form larger than the server takes in one
// request is refused to the asker (file lists, what the desktop puts there, stay far below it).
// Another owner's content is read whole or in increments (X11SelectionRead.h), up to a bound.
class X11Clipboard {
public:
  explicit X11Clipboard(X11Connection& connection);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  void Offer(ClipboardContent content);
  std::optional<std::string> Read(const std::string& type);

  // Takes the selection events of the clipboard; true when the event was one of them.
  bool Handle(const XEvent& event);

private:
  void Serve(const XSelectionRequestEvent& request);
  // Puts the form target asks for on the requestor's property; false when there is none.
  bool Answer(::Window requestor, Atom property, Atom target);

  X11Connection& FConnection;
  ::Display* FDisplay;
  ::Window FWindow = 0;
  Atom FClipboard, FTargets, FTimestamp, FProperty;
  ClipboardContent FContent;
  Time FOwnedSince = CurrentTime;
};

}  // namespace tk
