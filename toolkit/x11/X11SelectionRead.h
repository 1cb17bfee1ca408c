#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

namespace tk {

// What reading another program's selection came to.
enum class SelectionReadProblem {
  NoProblem,
  NoOwner,    // nobody owns the selection
  Refused,    // the owner has the content in no such form
  NoAnswer,   // the owner did not answer, or stopped sending, within the wait
  OwnerGone,  // the owner let the selection go before the content was complete
  TooLarge,   // the content is larger than the reader takes
  TooSlow,    // the whole content did not come within TotalMs
};

struct SelectionReadResult {
  SelectionReadProblem Problem = SelectionReadProblem::NoProblem;
  std::string Data;

  bool Ok() const { return Problem == SelectionReadProblem::NoProblem; }
};

// What a reader asks for: the selection in one form (the target, an 8-bit form such as
// "text/uri-list"), delivered to the requestor's property, which is the reader's own.
struct SelectionQuery {
  Atom Selection = None;
  Atom Target = None;
  ::Window Requestor = 0;
  Atom Property = None;
  Time When = CurrentTime;
  size_t MaxBytes = 0;  // more content than this is TooLarge and is not read further
  int WaitMs = 0;       // the longest wait for the answer and for each increment
  int TotalMs = 0;      // the longest the whole read may take, however the owner paces it; 0: no limit
};

// Reads a selection's content as ICCCM describes it: whole in one property, or in increments
// (INCR), as owners send what exceeds what the server takes at once. Only the events of the
// requestor's property and its selection answers are taken from the queue; every other event
// stays for the loop. Every wait is bounded, and so is the whole read: an owner that sends tiny
// increments just within the wait is TooSlow once TotalMs have passed. An owner that goes away
// mid-transfer ends the read at once. The requestor must select PropertyChangeMask for increments to arrive.
SelectionReadResult ReadSelection(::Display* display, const SelectionQuery& request);

}  // namespace tk
