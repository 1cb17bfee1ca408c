#include "toolkit/x11/X11Xdnd.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "toolkit/Input.h"
#include "toolkit/UriList.h"
#include "toolkit/x11/X11Backend.h"
#include "toolkit/x11/X11NativeWindow.h"
#include "toolkit/x11/X11SelectionRead.h"

namespace tk {

namespace {

constexpr long XdndVersion = 5;
// The oldest version whose messages we send and read.
constexpr long OldestVersion = 3;
// How long an offer waits for the other program's answer.
constexpr int StatusWaitMs = 200;
// How long a drop waits for the list, and for each increment of a long one.
constexpr int DataWaitMs = 2000;
// The longest the whole list may take, since it is read on the loop: a program that sends it in
// tiny increments just within the wait would hold the desktop for as long as it liked.
constexpr int DataTotalMs = 10000;
// The longest list a drop takes: a hundred thousand files, with room to spare.
constexpr size_t MaxListBytes = size_t{64} << 20;

Atom Intern(::Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

// Why the files another program dropped could not be taken, for the user.
std::string DropFailureText(SelectionReadProblem problem) {
  const std::string lead = "The files dropped by another program cannot be taken: ";
  switch (problem) {
    case SelectionReadProblem::OwnerGone:
      return lead + "the program went away before it had handed over the list of files.";
    case SelectionReadProblem::NoAnswer:
      return lead + "the program stopped answering before it had handed over the list of files.";
    case SelectionReadProblem::TooSlow:
      return lead + "the program took longer than " + std::to_string(DataTotalMs / 1000) +
             " seconds to hand over the list of files.";
    case SelectionReadProblem::TooLarge:
      return lead + "the list of files is larger than " + std::to_string(MaxListBytes >> 20) +
             " MB.";
    case SelectionReadProblem::NoOwner:
    case SelectionReadProblem::Refused:
    case SelectionReadProblem::NoProblem: break;
  }
  return lead + "the program handed over no list of files.";
}

}  // namespace

X11Xdnd::X11Xdnd(X11Backend& backend)
    : FBackend(backend), FDisplay(backend.Connection().Display()) {
  FAtoms = {Intern(FDisplay, "XdndAware"),       Intern(FDisplay, "XdndEnter"),
            Intern(FDisplay, "XdndPosition"),    Intern(FDisplay, "XdndStatus"),
            Intern(FDisplay, "XdndLeave"),       Intern(FDisplay, "XdndDrop"),
            Intern(FDisplay, "XdndFinished"),    Intern(FDisplay, "XdndSelection"),
            Intern(FDisplay, "XdndTypeList"),    Intern(FDisplay, "XdndActionCopy"),
            Intern(FDisplay, "XdndActionMove"),  Intern(FDisplay, "XdndActionList"),
            Intern(FDisplay, "text/uri-list"),   Intern(FDisplay, "TARGETS"),
            Intern(FDisplay, "KESTLEDESK_DROP")};
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // A long list dropped on us arrives in increments, each announced by a change of a property
  // of this window.
  attributes.event_mask = PropertyChangeMask;
  FSource = XCreateWindow(FDisplay, backend.Connection().Root(), -10, -10, 1, 1, 0, 0, InputOnly,
                          CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
}

X11Xdnd::~X11Xdnd() { XDestroyWindow(FDisplay, FSource); }

void X11Xdnd::MakeAware(::Window window) {
  const long version = XdndVersion;
  XChangeProperty(FDisplay, window, FAtoms.Aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
}

void X11Xdnd::Send(::Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = FDisplay;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  X11ErrorTrap trap(FDisplay);
  XSendEvent(FDisplay, to, False, NoEventMask, &event);
  XFlush(FDisplay);
}

::Window X11Xdnd::AwareWindowAt(Point screen, long& version) const {
  const ::Window root = FBackend.Connection().Root();
  ::Window parent = root;
  X11ErrorTrap trap(FDisplay);
  // Down from the root through the windows under the point; the first that announces XDND
  // takes the drag (a window manager's frame does not, the program's window inside it does).
  for (int depth = 0; depth < 16; ++depth) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(FDisplay, root, parent, screen.X, screen.Y, &x, &y, &child) ||
        child == 0)
      return 0;
    if (FBackend.Find(child) != nullptr || child == FSource) return 0;
    const std::vector<unsigned long> aware = ReadCardinals(FDisplay, child, FAtoms.Aware, XA_ATOM);
    if (!aware.empty()) {
      version = static_cast<long>(aware.front());
      return version >= OldestVersion ? child : 0;
    }
    parent = child;
  }
  return 0;
}

bool X11Xdnd::Offer(Point point, const std::vector<std::string>& files) {
  // Other programs speak the server's pixels.
  const Point screen = FBackend.Connection().Scale().ToServer(point);
  long version = 0;
  const ::Window target = AwareWindowAt(screen, version);
  if (target != FTarget) {
    Withdraw();
    if (target == 0) return false;
    FTarget = target;
    FTargetVersion = std::min(version, XdndVersion);
    FAccepted = false;
    FList = FileUriList(files);
    XSetSelectionOwner(FDisplay, FAtoms.Selection, FSource, FBackend.Connection().LastEventTime());
    // Every action the drag may ask for, so that a program that cannot move still takes a copy.
    const Atom actions[] = {FAtoms.ActionCopy, FAtoms.ActionMove};
    XChangeProperty(FDisplay, FSource, FAtoms.ActionList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(actions), FMovesAllowed ? 2 : 1);
    Send(FTarget, FAtoms.Enter, static_cast<long>(FSource), FTargetVersion << 24,
         static_cast<long>(FAtoms.UriList), 0, 0);
  }
  // Shift asks the other program to move the files, as it asks our own drops to.
  const Atom action =
      FMovesAllowed && FBackend.KeyState(VK_SHIFT) ? FAtoms.ActionMove : FAtoms.ActionCopy;
  Send(FTarget, FAtoms.Position, static_cast<long>(FSource), 0, (screen.X << 16) | screen.Y,
       static_cast<long>(FBackend.Connection().LastEventTime()), static_cast<long>(action));
  if (!AwaitStatus()) FAccepted = false;
  return FAccepted;
}

bool X11Xdnd::AwaitStatus() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StatusWaitMs);
  for (;;) {
    XEvent event;
    const auto isStatus = [](::Display*, XEvent* e, XPointer arg) -> Bool {
      const auto* self = reinterpret_cast<const X11Xdnd*>(arg);
      return e->type == ClientMessage && e->xclient.window == self->FSource &&
             e->xclient.message_type == self->FAtoms.Answer;
    };
    if (XCheckIfEvent(FDisplay, &event, isStatus, reinterpret_cast<XPointer>(this))) {
      TakeStatus(event.xclient);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
    XEventsQueued(FDisplay, QueuedAfterReading);
  }
}

void X11Xdnd::TakeStatus(const XClientMessageEvent& status) {
  if (static_cast<::Window>(status.data.l[0]) != FTarget) return;
  FAccepted = (status.data.l[1] & 1) != 0;
}

void X11Xdnd::Withdraw() {
  if (FTarget != 0) Send(FTarget, FAtoms.Leave, static_cast<long>(FSource), 0, 0, 0, 0);
  FTarget = 0;
  FAccepted = false;
}

void X11Xdnd::Drop() {
  if (FTarget == 0) return;
  if (!FAccepted) {
    Withdraw();
    return;
  }
  Send(FTarget, FAtoms.Drop, static_cast<long>(FSource), 0,
       static_cast<long>(FBackend.Connection().LastEventTime()), 0, 0);
  // The list stays on offer through the selection until the next drag.
  FTarget = 0;
  FAccepted = false;
}

void X11Xdnd::ServeSelection(const XSelectionRequestEvent& request) {
  XEvent answer{};
  answer.xselection.type = SelectionNotify;
  answer.xselection.display = FDisplay;
  answer.xselection.requestor = request.requestor;
  answer.xselection.selection = request.selection;
  answer.xselection.target = request.target;
  answer.xselection.time = request.time;
  const Atom property = request.property != None ? request.property : request.target;
  answer.xselection.property = None;
  X11ErrorTrap trap(FDisplay);
  if (request.target == FAtoms.UriList) {
    XChangeProperty(FDisplay, request.requestor, property, FAtoms.UriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(FList.data()),
                    static_cast<int>(FList.size()));
    answer.xselection.property = property;
  } else if (request.target == FAtoms.Targets) {
    const Atom targets[] = {FAtoms.Targets, FAtoms.UriList};
    XChangeProperty(FDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets), 2);
    answer.xselection.property = property;
  }
  XSendEvent(FDisplay, request.requestor, False, NoEventMask, &answer);
  XFlush(FDisplay);
}

Atom X11Xdnd::IncomingAction() const { return FIncomingMove ? FAtoms.ActionMove : FAtoms.ActionCopy; }

void X11Xdnd::IncomingEnter(const XClientMessageEvent& e) {
  FIncomingSource = static_cast<::Window>(e.data.l[0]);
  FIncomingWindow = e.window;
  FIncomingAccepted = false;
  std::vector<unsigned long> types;
  if ((e.data.l[1] & 1) != 0) {
    types = ReadCardinals(FDisplay, FIncomingSource, FAtoms.TypeList, XA_ATOM);
  } else {
    for (int i = 2; i <= 4; ++i) types.push_back(static_cast<unsigned long>(e.data.l[i]));
  }
  FIncomingUris = std::find(types.begin(), types.end(), FAtoms.UriList) != types.end();
}

void X11Xdnd::IncomingPosition(const XClientMessageEvent& e) {
  if (static_cast<::Window>(e.data.l[0]) != FIncomingSource) return;
  FIncomingPoint = FBackend.Connection().Scale().FromServer(
      {static_cast<int>((e.data.l[2] >> 16) & 0xFFFF), static_cast<int>(e.data.l[2] & 0xFFFF)});
  X11NativeWindow* window = FBackend.Find(e.window);
  FIncomingAccepted =
      FIncomingUris && window != nullptr && window->Events().FilesOver(FIncomingPoint);
  // A move is taken as asked where moves are allowed; any other action becomes a copy.
  FIncomingMove = FMovesAllowed && static_cast<Atom>(e.data.l[4]) == FAtoms.ActionMove;
  // Bit 1: positions keep coming wherever the pointer goes, since every point may answer
  // differently.
  Send(FIncomingSource, FAtoms.Answer, static_cast<long>(e.window), (FIncomingAccepted ? 1 : 0) | 2,
       0, 0, FIncomingAccepted ? static_cast<long>(IncomingAction()) : None);
}

void X11Xdnd::IncomingDrop(const XClientMessageEvent& e) {
  if (static_cast<::Window>(e.data.l[0]) != FIncomingSource) return;
  if (!FIncomingAccepted) {
    FinishIncoming(false);
    return;
  }
  SelectionQuery request;
  request.Selection = FAtoms.Selection;
  request.Target = FAtoms.UriList;
  request.Requestor = FSource;
  request.Property = FAtoms.Data;
  request.When = static_cast<Time>(e.data.l[2]);
  request.MaxBytes = MaxListBytes;
  request.WaitMs = DataWaitMs;
  request.TotalMs = DataTotalMs;
  const SelectionReadResult read = ReadSelection(FDisplay, request);
  const std::vector<std::string> files = LocalPathsOfUriList(read.Data);
  const ::Window windowId = FIncomingWindow;
  const Point at = FIncomingPoint;
  const FileDropAction action = FIncomingMove ? FileDropAction::Move : FileDropAction::Copy;
  FinishIncoming(!files.empty());
  // The copy runs the loop; the other program has its answer first.
  X11NativeWindow* window = FBackend.Find(windowId);
  if (window == nullptr) return;
  if (!read.Ok()) {
    window->Events().FilesDropFailed(at, DropFailureText(read.Problem));
  } else if (!files.empty()) {
    window->Events().FilesDropped(at, files, action);
  }
}

void X11Xdnd::FinishIncoming(bool accepted) {
  if (FIncomingSource != 0)
    Send(FIncomingSource, FAtoms.Finished, static_cast<long>(FIncomingWindow), accepted ? 1 : 0,
         accepted ? static_cast<long>(IncomingAction()) : None, 0, 0);
  FIncomingSource = 0;
  FIncomingMove = false;
  FIncomingWindow = 0;
  FIncomingAccepted = false;
}

bool X11Xdnd::Handle(const XEvent& event) {
  if (event.type == SelectionRequest) {
    if (event.xselectionrequest.selection != FAtoms.Selection) return false;
    ServeSelection(event.xselectionrequest);
    return true;
  }
  if (event.type == SelectionNotify) {
    // An answer that came after its drop gave up waiting: nothing takes it any more.
    if (event.xselection.selection != FAtoms.Selection) return false;
    if (event.xselection.requestor == FSource && event.xselection.property != None)
      XDeleteProperty(FDisplay, FSource, event.xselection.property);
    return true;
  }
  if (event.type != ClientMessage) return false;
  const XClientMessageEvent& e = event.xclient;
  const Atom type = e.message_type;
  if (type == FAtoms.Answer) {
    TakeStatus(e);
  } else if (type == FAtoms.Finished) {
    // The other program is done with the list; nothing waits for it.
  } else if (type == FAtoms.Enter) {
    IncomingEnter(e);
  } else if (type == FAtoms.Position) {
    IncomingPosition(e);
  } else if (type == FAtoms.Leave) {
    if (static_cast<::Window>(e.data.l[0]) == FIncomingSource) FIncomingSource = 0;
  } else if (type == FAtoms.Drop) {
    IncomingDrop(e);
  } else {
    return false;
  }
  return true;
}

}  // namespace tk
