#include "toolkit/x11/X11Clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <vector>

#include "toolkit/x11/X11Connection.h"

namespace tk {

namespace {

// How long a read waits for the owner's answer.
constexpr int AnswerWaitMs = 1000;
// Room left in a request for what is not the property's data.
constexpr long RequestHeaderBytes = 64;

Atom Intern(::Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

// The most bytes of data one property change may carry on this server.
long LargestProperty(::Display* dpy) {
  long units = XExtendedMaxRequestSize(dpy);
  if (units == 0) units = XMaxRequestSize(dpy);
  return units * 4 - RequestHeaderBytes;
}

}  // namespace

X11Clipboard::X11Clipboard(X11Connection& connection)
    : FConnection(connection),
      FDisplay(connection.Display()),
      FClipboard(Intern(FDisplay, "CLIPBOARD")),
      FTargets(Intern(FDisplay, "TARGETS")),
      FTimestamp(Intern(FDisplay, "TIMESTAMP")),
      FIncr(Intern(FDisplay, "INCR")),
      FProperty(Intern(FDisplay, "KESTLEDESK_CLIPBOARD")) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  FWindow = XCreateWindow(FDisplay, connection.Root(), -10, -10, 1, 1, 0, 0, InputOnly,
                          CopyFromParent, CWOverrideRedirect, &attributes);
}

X11Clipboard::~X11Clipboard() { XDestroyWindow(FDisplay, FWindow); }

void X11Clipboard::Offer(ClipboardContent content) {
  FContent = std::move(content);
  FOwnedSince = FConnection.LastEventTime();
  XSetSelectionOwner(FDisplay, FClipboard, FWindow, FOwnedSince);
  if (XGetSelectionOwner(FDisplay, FClipboard) != FWindow) FContent.clear();
  XFlush(FDisplay);
}

std::optional<std::string> X11Clipboard::Read(const std::string& type) {
  const ::Window owner = XGetSelectionOwner(FDisplay, FClipboard);
  if (owner == None) return std::nullopt;
  if (owner == FWindow) {
    for (const ClipboardForm& form : FContent)
      if (form.Type == type) return form.Data;
    return std::nullopt;
  }
  const Atom target = Intern(FDisplay, type.c_str());
  XDeleteProperty(FDisplay, FWindow, FProperty);
  XConvertSelection(FDisplay, FClipboard, target, FProperty, FWindow,
                    FConnection.LastEventTime());
  XFlush(FDisplay);
  XEvent answer;
  if (!AwaitAnswer(answer) || answer.xselection.property == None) return std::nullopt;

  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> content;
  X11ErrorTrap trap(FDisplay);
  if (XGetWindowProperty(FDisplay, FWindow, FProperty, 0, LargestProperty(FDisplay) / 4, True,
                         AnyPropertyType, &actualType, &format, &count, &after,
                         &data) == Success) {
    // An answer in increments, or one cut short, is no content.
    if (actualType != FIncr && after == 0 && format == 8)
      content.emplace(data != nullptr ? reinterpret_cast<const char*>(data) : "", count);
    if (data != nullptr) XFree(data);
  }
  XDeleteProperty(FDisplay, FWindow, FProperty);
  return content;
}

bool X11Clipboard::AwaitAnswer(XEvent& answer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerWaitMs);
  for (;;) {
    if (XCheckTypedWindowEvent(FDisplay, FWindow, SelectionNotify, &answer) &&
        answer.xselection.selection == FClipboard)
      return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
    XEventsQueued(FDisplay, QueuedAfterReading);
  }
}

bool X11Clipboard::Answer(::Window requestor, Atom property, Atom target) {
  if (target == FTargets) {
    std::vector<Atom> targets{FTargets, FTimestamp};
    for (const ClipboardForm& form : FContent) targets.push_back(Intern(FDisplay, form.Type.c_str()));
    XChangeProperty(FDisplay, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()),
                    static_cast<int>(targets.size()));
    return true;
  }
  if (target == FTimestamp) {
    const long since = static_cast<long>(FOwnedSince);
    XChangeProperty(FDisplay, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&since), 1);
    return true;
  }
  for (const ClipboardForm& form : FContent) {
    if (Intern(FDisplay, form.Type.c_str()) != target) continue;
    if (static_cast<long>(form.Data.size()) > LargestProperty(FDisplay)) return false;
    XChangeProperty(FDisplay, requestor, property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(form.Data.data()),
                    static_cast<int>(form.Data.size()));
    return true;
  }
  return false;
}

void X11Clipboard::Serve(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = FDisplay;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  // An asker from the old days names no property: the target stands in for it.
  const Atom property = request.property != None ? request.property : request.target;
  X11ErrorTrap trap(FDisplay);
  const bool before = request.time != CurrentTime && request.time < FOwnedSince;
  if (!FContent.empty() && !before && Answer(request.requestor, property, request.target))
    reply.xselection.property = property;
  XSendEvent(FDisplay, request.requestor, False, NoEventMask, &reply);
  XFlush(FDisplay);
}

bool X11Clipboard::Handle(const XEvent& event) {
  if (event.type == SelectionRequest && event.xselectionrequest.selection == FClipboard &&
      event.xselectionrequest.owner == FWindow) {
    Serve(event.xselectionrequest);
    return true;
  }
  if (event.type == SelectionClear && event.xselectionclear.selection == FClipboard &&
      event.xselectionclear.window == FWindow) {
    // Another program took the clipboard.
    FContent.clear();
    return true;
  }
  return false;
}

}  // namespace tk
