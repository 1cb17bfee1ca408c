#include "toolkit/x11/X11SelectionRead.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "toolkit/x11/X11Connection.h"

namespace tk {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the owner still holds the selection.
constexpr int OwnerCheckMs = 100;

// The events a read takes from the queue: the answer to its conversion, and new values of its
// property.
struct Awaited {
  const SelectionQuery* Request;
  int Type;
};

Bool IsAwaited(::Display*, XEvent* event, XPointer arg) {
  const auto& awaited = *reinterpret_cast<const Awaited*>(arg);
  const SelectionQuery& request = *awaited.Request;
  if (event->type != awaited.Type) return False;
  if (event->type == SelectionNotify)
    return event->xselection.requestor == request.Requestor &&
           event->xselection.selection == request.Selection;
  return event->xproperty.window == request.Requestor && event->xproperty.atom == request.Property &&
         event->xproperty.state == PropertyNewValue;
}

// Drops the queued events of one type for this requestor: what an earlier read left, or the
// news of a value already taken.
void DropQueued(::Display* display, const SelectionQuery& request, int type) {
  XEvent stale;
  Awaited awaited{&request, type};
  while (XCheckIfEvent(display, &stale, IsAwaited, reinterpret_cast<XPointer>(&awaited))) {
  }
}

enum class Waited { Came, TimedOut, OwnerGone, TooLong };

Waited Await(::Display* display, const SelectionQuery& request, Clock::time_point end, int type,
             ::Window owner, XEvent& event) {
  const auto deadline = std::min(end, Clock::now() + std::chrono::milliseconds(request.WaitMs));
  Awaited awaited{&request, type};
  for (;;) {
    if (XCheckIfEvent(display, &event, IsAwaited, reinterpret_cast<XPointer>(&awaited)))
      return Waited::Came;
    if (XGetSelectionOwner(display, request.Selection) != owner) return Waited::OwnerGone;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Whole milliseconds: the last fraction of one counts as passed, so which limit ended the
    // wait is told by the deadline, not by the clock.
    if (left <= 0) return deadline == end ? Waited::TooLong : Waited::TimedOut;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long>(left, OwnerCheckMs)));
    XEventsQueued(display, QueuedAfterReading);
  }
}

// One value of the requestor's property, taken and deleted (which asks an owner sending in
// increments for the next one).
struct Value {
  bool Read = false;
  Atom Type = None;
  int Format = 0;
  std::string Bytes;
  bool Cut = false;  // more was there than the room left
};

Value Take(::Display* display, const SelectionQuery& request, size_t room) {
  Value value;
  unsigned char* data = nullptr;
  unsigned long count = 0;
  unsigned long after = 0;
  X11ErrorTrap trap(display);
  // Room for one more byte than allowed tells a value that does not fit.
  const long units = static_cast<long>(std::min<size_t>(room / 4 + 1, 1L << 28));
  if (XGetWindowProperty(display, request.Requestor, request.Property, 0, units, False,
                         AnyPropertyType, &value.Type, &value.Format, &count, &after,
                         &data) == Success) {
    value.Read = true;
    if (value.Format == 8 && data != nullptr) value.Bytes.assign(reinterpret_cast<char*>(data), count);
    value.Cut = after > 0 || value.Bytes.size() > room;
  }
  if (data != nullptr) XFree(data);
  XDeleteProperty(display, request.Requestor, request.Property);
  XFlush(display);
  return value;
}

SelectionReadProblem Failed(Waited waited) {
  switch (waited) {
    case Waited::OwnerGone: return SelectionReadProblem::OwnerGone;
    case Waited::TooLong: return SelectionReadProblem::TooSlow;
    case Waited::Came:
    case Waited::TimedOut: break;
  }
  return SelectionReadProblem::NoAnswer;
}

// The increments after the owner announced them, up to an empty one that ends them.
SelectionReadResult ReadIncrements(::Display* display, const SelectionQuery& request,
                                   Clock::time_point end, ::Window owner) {
  SelectionReadResult result;
  for (;;) {
    XEvent event;
    const Waited waited = Await(display, request, end, PropertyNotify, owner, event);
    if (waited != Waited::Came) return {Failed(waited), {}};
    const Value chunk = Take(display, request, request.MaxBytes - result.Data.size());
    if (!chunk.Read) return {SelectionReadProblem::Refused, {}};
    // News of a value that is gone already; the increment comes with news of its own.
    if (chunk.Type == None) continue;
    if (chunk.Format != 8) return {SelectionReadProblem::Refused, {}};
    if (chunk.Cut) return {SelectionReadProblem::TooLarge, {}};
    if (chunk.Bytes.empty()) return result;
    result.Data += chunk.Bytes;
  }
}

}  // namespace

SelectionReadResult ReadSelection(::Display* display, const SelectionQuery& request) {
  const Clock::time_point end = request.TotalMs > 0
                                    ? Clock::now() + std::chrono::milliseconds(request.TotalMs)
                                    : Clock::time_point::max();
  const ::Window owner = XGetSelectionOwner(display, request.Selection);
  if (owner == None) return {SelectionReadProblem::NoOwner, {}};
  DropQueued(display, request, SelectionNotify);
  DropQueued(display, request, PropertyNotify);
  XDeleteProperty(display, request.Requestor, request.Property);
  XConvertSelection(display, request.Selection, request.Target, request.Property,
                    request.Requestor, request.When);
  XFlush(display);
  XEvent answer;
  const Waited waited = Await(display, request, end, SelectionNotify, owner, answer);
  if (waited != Waited::Came) return {Failed(waited), {}};
  if (answer.xselection.property == None) return {SelectionReadProblem::Refused, {}};
  // The news of the answer's value came before the answer itself: only later news counts.
  DropQueued(display, request, PropertyNotify);
  const Atom incr = XInternAtom(display, "INCR", False);
  const Value first = Take(display, request, request.MaxBytes);
  if (!first.Read) return {SelectionReadProblem::Refused, {}};
  // Deleting the announcement above asked the owner for the first increment.
  if (first.Type == incr) return ReadIncrements(display, request, end, owner);
  if (first.Format != 8) return {SelectionReadProblem::Refused, {}};
  if (first.Cut) return {SelectionReadProblem::TooLarge, {}};
  return {SelectionReadProblem::NoProblem, first.Bytes};
}

}  // namespace tk
