#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "toolkit/Geometry.h"

namespace tk {

class X11Backend;

// Drag and drop with other programs by the XDND protocol (version 5): files travel as
// "text/uri-list" with the copy action, or the move action, both ways. A drag of ours asks for a
// move while Shift is held and leaves the moving to the program that takes it; a drag of another
// program that asks for a move is taken as a move by the window it is dropped on.
//
// Offering: while a drag of ours is over another program's window, Offer finds the window that
// announces XDND under the pointer, tells it of the drag and waits briefly for its answer; Drop
// hands it the drop, and the list is given out through the XDND selection when it asks.
// Taking: every form announces XDND; a drag of another program over one of them asks the
// form's events whether the point takes files, and a drop there fetches the list (whole or in
// increments, up to a bound, X11SelectionRead.h), turns it into local paths and hands them to
// the form; a list that cannot be fetched (its program went away or stopped answering midway,
// or it is too long) is told to the form as a failure.
class X11Xdnd {
public:
  explicit X11Xdnd(X11Backend& backend);
  ~X11Xdnd();
  X11Xdnd(const X11Xdnd&) = delete;
  X11Xdnd& operator=(const X11Xdnd&) = delete;

  // Announces that the window takes drops.
  void MakeAware(::Window window);

  // The files (host paths) offered at a screen point outside the program's windows: whether the
  // program there accepts them.
  bool Offer(Point screen, const std::vector<std::string>& files);
  // The drag left the other program, or ended there without a drop.
  void Withdraw();
  // Drops on the program that accepted the last offer.
  void Drop();
  // Whether files may move between programs (Backend::AllowFileMoves).
  void AllowMoves(bool allowed) { FMovesAllowed = allowed; }

  // Takes the events of the protocol (client messages, selection requests and answers); true
  // when the event was one of them.
  bool Handle(const XEvent& event);

private:
  struct Atoms {
    Atom Aware, Enter, Position, Answer, Leave, Drop, Finished, Selection, TypeList, ActionCopy,
        ActionMove, ActionList;
    Atom UriList, Targets, Data;
  };

  // The window under the point that announces XDND, and its version; 0 when none does.
  ::Window AwareWindowAt(Point screen, long& version) const;
  void Send(::Window to, Atom type, long l0, long l1, long l2, long l3, long l4);
  // Waits a little for the target's XdndStatus; false when none came.
  bool AwaitStatus();
  void TakeStatus(const XClientMessageEvent& status);
  void ServeSelection(const XSelectionRequestEvent& request);

  void IncomingEnter(const XClientMessageEvent& e);
  void IncomingPosition(const XClientMessageEvent& e);
  void IncomingDrop(const XClientMessageEvent& e);
  void FinishIncoming(bool accepted);
  // The action we take the incoming drag with.
  Atom IncomingAction() const;

  X11Backend& FBackend;
  ::Display* FDisplay;
  Atoms FAtoms{};
  // Sends our messages, owns the XDND selection and gets the answers of other programs.
  ::Window FSource = 0;

  bool FMovesAllowed = false;

  // Offering.
  ::Window FTarget = 0;
  long FTargetVersion = 0;
  bool FAccepted = false;
  std::string FList;

  // Taking.
  ::Window FIncomingSource = 0;
  ::Window FIncomingWindow = 0;
  bool FIncomingUris = false;
  bool FIncomingAccepted = false;
  bool FIncomingMove = false;
  Point FIncomingPoint;
};

}  // namespace tk
