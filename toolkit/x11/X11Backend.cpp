/*
 * Runs the toolkit on an X server through one Xlib connection and the helper objects built on it.
 * DispatchPending does one piece of work per call, alternating between an X event and a ready
 * watched descriptor. Wait sleeps until either may be ready. X events pass the keyboard filter,
 * drag and drop, the clipboard and the display notices before Handle gives input to the router and
 * window events to the registered window found by id. Every coordinate going to or coming from the
 * server is converted with the connection's scale.
 */
#include "toolkit/x11/X11Backend.h"

#include <X11/cursorfont.h>
#include <poll.h>

#include <algorithm>
#include <thread>

#include "toolkit/x11/X11NativeWindow.h"
#include "toolkit/x11/X11Overlay.h"
#include "toolkit/x11/X11ScreenCapture.h"

namespace tk {

namespace {

// Maps a toolkit cursor to an X cursor-font shape. crDefault, crArrow and any shape not listed get
// the left pointer.
unsigned int FontCursorOf(TCursor cursor) {
  switch (cursor) {
    case crIBeam: return XC_xterm;
    case crDrag: return XC_hand1;
    case crNoDrop: return XC_circle;
    case crSizeAll: return XC_fleur;
    case crSizeNWSE: return XC_bottom_right_corner;
    case crHandPoint: return XC_hand2;
    case crDefault:
    case crArrow: break;
  }
  return XC_left_ptr;
}

}  // namespace

// Members are built in declaration order, so the connection exists before the helpers that take
// it. The scale is set only in the body, once FDisplays exists, because FactorOf reads its
// monitors.
X11Backend::X11Backend(const std::string& display, ScaleChoice scale)
    : FConnection(display),
      FWait(FConnection.Display()),
      FKeyboard(FConnection),
      FActivation(FConnection),
      FGrabs(FConnection),
      FDesktops(FConnection),
      FDisplays(FConnection),
      FRouter(*this) {
  FConnection.SetScale(X11Scale(FactorOf(scale)));
}

// A fixed choice is returned as it stands. Otherwise the first monitor's resolution comes from its
// pixel and millimetre widths: 1920 pixels over 508 mm gives 1920 * 25.4 / 508 = 96 dpi. A monitor
// reporting zero width, or no monitor at all, leaves the resolution unknown.
int X11Backend::FactorOf(ScaleChoice choice) const {
  if (choice.How == ScaleChoice::Kind::Fixed) return choice.Factor;
  const char* resources = XResourceManagerString(FConnection.Display());
  std::optional<double> monitorDpi;
  if (!FDisplays.Monitors().empty()) {
    const X11Monitor& primary = FDisplays.Monitors().front();
    if (primary.WidthMm > 0) monitorDpi = primary.Area.Width() * 25.4 / primary.WidthMm;
  }
  return AutoScaleFactor(FontDpiOfResources(resources != nullptr ? resources : ""), monitorDpi);
}

// Frees the server cursors DefineCursor created, one per shape used.
X11Backend::~X11Backend() {
  for (auto& [shape, cursor] : FCursors) XFreeCursor(FConnection.Display(), cursor);
}

std::unique_ptr<NativeWindow> X11Backend::CreateWindow(WindowKind kind, WindowEvents& events) {
  return std::make_unique<X11NativeWindow>(*this, kind, events);
}

std::unique_ptr<Overlay> X11Backend::CreateOverlay() {
  return std::make_unique<X11Overlay>(*this);
}

// Converts server pixels to the toolkit's: with a factor of 2, a 3840 by 2160 server screen comes
// out as 1920 by 1080.
Size X11Backend::ScreenSize() const {
  const X11Scale& scale = FConnection.Scale();
  return {scale.FromServer(FConnection.ScreenWidth()),
          scale.FromServer(FConnection.ScreenHeight())};
}

Rect X11Backend::WorkArea() const {
  const X11Scale& scale = FConnection.Scale();
  const Rect work = FDesktops.WorkArea();
  return {scale.FromServer(work.Left), scale.FromServer(work.Top), scale.FromServer(work.Right),
          scale.FromServer(work.Bottom)};
}

// Each monitor's area is converted corner by corner. When the display reports no monitors, the
// base class's answer is used.
std::vector<Rect> X11Backend::Monitors() const {
  std::vector<Rect> monitors;
  const X11Scale& scale = FConnection.Scale();
  for (const X11Monitor& monitor : FDisplays.Monitors()) {
    const Rect area = monitor.Area;
    monitors.push_back({scale.FromServer(area.Left), scale.FromServer(area.Top),
                        scale.FromServer(area.Right), scale.FromServer(area.Bottom)});
  }
  return monitors.empty() ? Backend::Monitors() : monitors;
}

Bitmap X11Backend::CaptureScreen() {
  const Size size = ScreenSize();
  return CaptureScreenArea(FConnection, Rect::FromSize(0, 0, size.Width, size.Height));
}

void X11Backend::Beep() {
  XBell(FConnection.Display(), 0);
  XFlush(FConnection.Display());
}

NativeWindow* X11Backend::WindowAt(Point screen) const {
  // Asked at every motion of a drag: the server names the window under the point, and the one
  // under that inside a window manager's frame, one round trip each.
  ::Display* dpy = FConnection.Display();
  const ::Window root = FConnection.Root();
  const Point server = FConnection.Scale().ToServer(screen);
  ::Window at = root;
  // Descends at most three levels from the root, each step to the child holding the point. It
  // stops at the first child that is one of the program's windows, or when no child lies at the
  // point.
  for (int depth = 0; depth < 3; ++depth) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(dpy, root, at, server.X, server.Y, &x, &y, &child) || child == 0)
      break;
    if (X11NativeWindow* own = Find(child); own != nullptr) return own;
    at = child;
  }
  // Anything else (another program's window, a frame whose decoration is under the point, a
  // window that takes no input) is looked at as a whole.
  std::vector<::Window> stack = OwnWindowsAt(screen);
  // The topmost own window whose area holds the point, or null when none does.
  return stack.empty() ? nullptr : Find(stack.front());
}

Point X11Backend::PointerPos() const {
  ::Window root = 0;
  ::Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  XQueryPointer(FConnection.Display(), FConnection.Root(), &root, &child, &rootX, &rootY, &x, &y,
                &mask);
  // Only the root-relative position is used, converted back to toolkit pixels.
  return FConnection.Scale().FromServer(Point{rootX, rootY});
}

void X11Backend::SetPointerPos(Point p) { FGrabs.WarpPointer(FConnection.Scale().ToServer(p)); }

void X11Backend::ConfinePointer(const std::optional<Rect>& r) {
  if (r) {
    FGrabs.Confine(FConnection.Scale().ToServer(*r));
  } else {
    FGrabs.ReleaseConfinement();
  }
}

// A null window ends the popup grab and clears the router's grab window. Any other window must be
// one this backend created, since it is cast to X11NativeWindow.
void X11Backend::GrabPointer(NativeWindow* window) {
  if (window == nullptr) {
    FGrabs.ReleasePopup();
    FRouter.SetGrab(0);
    return;
  }
  auto* native = static_cast<X11NativeWindow*>(window);
  // Without the server's grab (another program holds one) the program's own windows still
  // route to the menu; only clicks elsewhere go unnoticed.
  FGrabs.GrabForPopup(native->Id());
  FRouter.SetGrab(native->Id());
}

// Milliseconds of the steady clock: it never goes back but counts from an arbitrary start, so only
// differences mean anything.
uint64_t X11Backend::NowMs() const {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Handles at most one X event or one descriptor handler per call and returns whether it handled
// anything. On one call FFdsFirst turns true and a ready descriptor runs before the queue is
// looked at. On the next it turns false, so a queued X event wins and descriptors are tried only
// when the queue is empty.
bool X11Backend::DispatchPending() {
  // Descriptors and X events take turns, so that a stream of either cannot starve the other.
  FFdsFirst = !FFdsFirst;
  if (FFdsFirst && RunReadyFd()) return true;
  ::Display* dpy = FConnection.Display();
  if (XPending(dpy) > 0) {
    XEvent event;
    XNextEvent(dpy, &event);
    // An event the keyboard filter takes goes no further.
    if (!FKeyboard.Filter(event)) Handle(event);
    return true;
  }
  return RunReadyFd();
}

// When nothing is left from the last wait, asks poll() with a zero timeout which watched
// descriptors are ready; any revents bit counts, error or hang-up included. Then it runs the
// handler of only the oldest ready descriptor, so each call does one piece of work and the rest
// wait for later calls.
bool X11Backend::RunReadyFd() {
  if (FReadyFds.empty() && !FWatches.empty()) {
    std::vector<pollfd> polled;
    for (const auto& [id, watch] : FWatches) polled.push_back({watch.Fd, POLLIN, 0});
    if (poll(polled.data(), polled.size(), 0) > 0) {
      for (const pollfd& p : polled) {
        if (p.revents != 0) FReadyFds.push_back(p.fd);
      }
    }
  }
  while (!FReadyFds.empty()) {
    int fd = FReadyFds.front();
    FReadyFds.erase(FReadyFds.begin());
    // The watch is looked up by descriptor, not by id: if two watches share a descriptor, only the
    // first in id order is run.
    auto watch = std::find_if(FWatches.begin(), FWatches.end(),
                              [fd](const auto& entry) { return entry.second.Fd == fd; });
    if (watch == FWatches.end()) continue;  // unwatched meanwhile
    // A copy: the handler may unwatch itself.
    std::function<void()> handler = watch->second.OnReadable;
    handler();
    return true;
  }
  return false;
}

// Does not sleep while ready descriptors are still queued. Otherwise the ready list is replaced by
// what the wait reports. No timeout is passed as -1, and a negative timeout is raised to 0.
void X11Backend::Wait(std::optional<int> timeoutMs) {
  if (!FReadyFds.empty()) return;
  std::vector<int> fds;
  for (const auto& [id, watch] : FWatches) fds.push_back(watch.Fd);
  FReadyFds = FWait.Wait(fds, std::chrono::milliseconds(timeoutMs ? std::max(0, *timeoutMs) : -1));
}

void X11Backend::Sleep(int ms) {
  // What was drawn before the pause must be on the screen during it.
  XFlush(FConnection.Display());
  // A negative pause is treated as none.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, ms)));
}

int X11Backend::WatchFd(int fd, std::function<void()> onReadable) {
  // Ids start at 1 and only grow, so no id is reused for a later watch.
  int id = FNextWatch++;
  FWatches[id] = Watch{fd, std::move(onReadable)};
  return id;
}

// An unknown id is ignored.
void X11Backend::UnwatchFd(int id) { FWatches.erase(id); }

int X11Backend::HideForeignDesktops() {
  std::vector<::Window> own;
  // The ids of all the program's windows are passed, so the helper can tell them apart from other
  // programs' windows.
  for (const auto& [id, window] : FWindows) own.push_back(id);
  return FDesktops.HideForeignDesktops(own);
}

X11NativeWindow* X11Backend::Find(::Window window) const {
  auto found = FWindows.find(window);
  return found == FWindows.end() ? nullptr : found->second;
}

void X11Backend::Register(X11NativeWindow& window) {
  FWindows[window.Id()] = &window;
  // Only forms take part in keyboard handling and drag and drop; other kinds are only entered in
  // the id map.
  if (window.Kind() == WindowKind::Form) {
    FKeyboard.AddWindow(window.Id());
    FXdnd.MakeAware(window.Id());
  }
}

// First releases any grab the window holds and drops it from the router, then removes it from
// every table keyed by its id. After that, no later event or lookup reaches the window.
void X11Backend::Unregister(X11NativeWindow& window) {
  Hidden(window);
  FKeyboard.RemoveWindow(window.Id());
  FActivation.Forget(window.Id());
  FWindows.erase(window.Id());
  FShownCursors.erase(window.Id());
}

void X11Backend::Register(X11Overlay& overlay) { FOverlays.push_back(&overlay); }

void X11Backend::Unregister(X11Overlay& overlay) {
  FOverlays.erase(std::remove(FOverlays.begin(), FOverlays.end(), &overlay), FOverlays.end());
}

// Also called when a window is hidden: a popup grab it holds is ended there.
void X11Backend::Hidden(X11NativeWindow& window) {
  if (FRouter.Grab() == window.Id()) GrabPointer(nullptr);
  FRouter.Forget(window.Id());
}

void X11Backend::RequestActivation(X11NativeWindow& window) {
  // Whether the window is viewable decides if the focus is asked for now or when its MapNotify
  // arrives.
  FActivation.Request(window.Id(), window.Window().Viewable());
}

void X11Backend::KeepOverlaysOnTop() {
  // Raises each overlay in registration order, so the last one registered ends on top.
  for (X11Overlay* overlay : FOverlays) overlay->Raise();
}

void X11Backend::DefineCursor(::Window window, TCursor cursor) {
  // A drag sets its cursor at every motion; the server hears only of changes.
  const auto shown = FShownCursors.find(window);
  if (shown != FShownCursors.end() && shown->second == cursor) return;
  FShownCursors[window] = cursor;
  ::Display* dpy = FConnection.Display();
  auto found = FCursors.find(cursor);
  // A server cursor is made once per shape and shared by all windows. The destructor frees it.
  if (found == FCursors.end()) {
    found = FCursors.emplace(cursor, XCreateFontCursor(dpy, FontCursorOf(cursor))).first;
  }
  XDefineCursor(dpy, window, found->second);
}

std::vector<::Window> X11Backend::OwnWindowsAt(Point screen) const {
  return FGrabs.OwnWindowsAt(FConnection.Scale().ToServer(screen),
                             [this](::Window window) { return Find(window) != nullptr; });
}

// Drops only motions for the same window that lie directly behind; any other event stops the
// skipping, so presses and releases keep their place between motions. QueuedAfterReading also
// reads what has already arrived on the connection.
void X11Backend::SkipStaleMotion(XEvent& event) {
  ::Display* dpy = FConnection.Display();
  XEvent next;
  while (XEventsQueued(dpy, QueuedAfterReading) > 0) {
    XPeekEvent(dpy, &next);
    if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) return;
    XNextEvent(dpy, &event);
  }
}

void X11Backend::HandleFocus(const XFocusChangeEvent& event) {
  // Focus events for windows that are not the program's are ignored.
  if (Find(event.window) == nullptr) return;
  Activated(FActivation.Note(event));
}

void X11Backend::HandleKeys(const XKeyEvent& event) {
  // While a menu holds the keyboard its keys say nothing about which form is active.
  if (FRouter.Grab() != 0) return;
  X11NativeWindow* window = Find(event.window);
  if (window == nullptr || window->Kind() != WindowKind::Form) return;
  Activated(FActivation.KeysFor(event.window));
}

// The window losing the activation is told before the one gaining it.
void X11Backend::Activated(const std::optional<X11Activation::Change>& change) {
  if (!change) return;
  // Each handler may free windows: look them up again.
  if (X11NativeWindow* lost = Find(change->Lost); lost != nullptr) lost->Events().Activate(false);
  if (X11NativeWindow* gained = Find(change->Gained); gained != nullptr) {
    gained->Events().Activate(true);
  }
}

void X11Backend::Handle(XEvent& event) {
  // The event's time is noted before any handler runs, since activation requests send the last
  // event time.
  FConnection.NoteEventTime(event);
  // Events taken by drag and drop or the clipboard are not seen by anything below.
  if (FXdnd.Handle(event) || FClipboard.Handle(event)) return;
  // Display changes and display notices that change nothing end here; every other event goes on.
  switch (FDisplays.Note(event)) {
    case X11Displays::Notice::Changed: DisplayChanged(); return;
    case X11Displays::Notice::Unchanged: return;
    case X11Displays::Notice::Other: break;
  }
  switch (event.type) {
    case MotionNotify:
      SkipStaleMotion(event);
      FRouter.Move(event.xmotion);
      return;
    case ButtonPress:
      // Only the first button counts toward LeftPresses, and it counts whatever the router then
      // does with the press.
      if (event.xbutton.button == Button1) ++FLeftPresses;
      FRouter.Press(event.xbutton);
      return;
    case ButtonRelease: FRouter.Release(event.xbutton); return;
    case KeyPress:
      // Activation is updated before the router delivers the key, so the form learns it is active
      // before it sees the key.
      HandleKeys(event.xkey);
      FRouter.Key(event.xkey);
      return;
    case KeyRelease: FRouter.Key(event.xkey); return;
    case FocusIn:
    case FocusOut: HandleFocus(event.xfocus); return;
    case MappingNotify:
      // Keys now make other symbols (a layout switch; xdotool borrows keys to type).
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    default: break;
  }

  ::Window id = event.xany.window;
  // What the server lost, as the program's pixels that show any part of it.
  auto exposed = [&] {
    // With a factor of 2, an exposed server strip at x 3 that is 2 pixels wide covers server
    // pixels 3 and 4. That touches program pixels 1 and 2, so both are redrawn.
    return FConnection.Scale().FromServerOutward(Rect::FromSize(
        event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
  };
  if (event.type == Expose) {
    const Rect area = exposed();
    // Overlays are checked first, by id, and redraw the area from what they hold instead of asking
    // a form.
    for (X11Overlay* overlay : FOverlays) {
      if (overlay->Id() == id) {
        overlay->Present(area);
        return;
      }
    }
  }
  X11NativeWindow* window = Find(id);
  if (window == nullptr) return;
  switch (event.type) {
    case Expose:
      window->Events().Exposed(exposed());
      return;
    case ConfigureNotify:
      // BoundsChanged is sent only when the window's state reports that the configure changed
      // something.
      if (window->Window().Note(event)) window->Events().BoundsChanged(window->Bounds());
      return;
    case MapNotify:
      window->Window().Note(event);
      // A focus request that waited for this window to appear is carried out now.
      FActivation.Mapped(id);
      return;
    case UnmapNotify: window->Window().Note(event); return;
    case ClientMessage:
      // Only the window manager's delete request is acted on; other client messages for the window
      // are dropped.
      if (event.xclient.message_type == FConnection.Atoms().WmProtocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == FConnection.Atoms().WmDeleteWindow) {
        window->Events().CloseRequest();
      }
      return;
    default: return;
  }
}

}  // namespace tk
