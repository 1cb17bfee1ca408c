#include "toolkit/x11/X11Clipboard.h"

#include <X11/Xatom.h>

#include <vector>

#include "toolkit/x11/X11Connection.h"
#include "toolkit/x11/X11SelectionRead.h"

namespace tk {

namespace {

// How long a read waits for the owner's answer, and for each increment of a large one.
constexpr int AnswerWaitMs = 1000;
// The longest a whole read may take: it runs on the loop. As long as a drop's list may take,
// so that a long list still comes whole while the machine is busy.
constexpr int TotalWaitMs = 10000;
// The most a read takes: a list of a hundred thousand files, with room to spare.
constexpr size_t MaxContentBytes = size_t{64} << 20;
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
      FProperty(Intern(FDisplay, "KESTLEDESK_CLIPBOARD")) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // Large content arrives in increments, each announced by a change of our property.
  attributes.event_mask = PropertyChangeMask;
  FWindow = XCreateWindow(FDisplay, connection.Root(), -10, -10, 1, 1, 0, 0, InputOnly,
                          CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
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
  SelectionQuery request;
  request.Selection = FClipboard;
  request.Target = Intern(FDisplay, type.c_str());
  request.Requestor = FWindow;
  request.Property = FProperty;
  request.When = FConnection.LastEventTime();
  request.MaxBytes = MaxContentBytes;
  request.WaitMs = AnswerWaitMs;
  request.TotalMs = TotalWaitMs;
  SelectionReadResult read = ReadSelection(FDisplay, request);
  if (!read.Ok()) return std::nullopt;
  return std::move(read.Data);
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
