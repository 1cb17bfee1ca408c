/*
 * Implements the in-memory window system behind the tests. Input methods such as MoveTo, Press,
 * Click, Type and ForeignDragTo update the pointer and key state at once and queue closures;
 * DispatchPending runs one closure per call, and each calls a Route method that picks its target
 * from the grab, the pressed window, the active window or InputWindowAt. FWindows keeps the
 * windows bottom first, and Stack orders the shown forms under the shown popups for hit tests,
 * Compose and Describe. Wait drives the virtual clock and throws HeadlessStall when nothing can
 * arrive. Forget and VisibilityChanged clear grab, pressed and active pointers that would
 * otherwise go stale.
 */
#include "toolkit/headless/HeadlessScreen.h"

#include <poll.h>

#include <algorithm>

#include "toolkit/Canvas.h"
#include "toolkit/PngWriter.h"
#include "toolkit/headless/HeadlessWindow.h"

namespace tk {

namespace {

// How long the loop may block on watched descriptors in real time before it counts as stuck.
constexpr int RealFdWaitMs = 5000;
// The colour of every screen pixel that no window or overlay covers in Compose.
constexpr TColor DesktopColor = RGB(0x40, 0x40, 0x40);

// Whether the gesture still has a button down; the release and Forget paths use it to decide when
// a press is over.
bool AnyButton(TShiftState s) {
  return s.Contains(ssLeft) || s.Contains(ssRight) || s.Contains(ssMiddle);
}

// The character PressKey queues after the key-down; 0 means the key makes no character, and no
// character event is queued.
char32_t CharOfKey(int key) {
  switch (key) {
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_TAB: return 9;
    case VK_SPACE: return 32;
    default: return 0;
  }
}

// Decodes UTF-8; a malformed byte stands for itself.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Length from the lead byte: 0xF0 and up takes 3 more bytes, 0xE0 takes 2, 0xC0 takes 1, and
    // anything lower, continuation bytes included, stands alone.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence that would run past the end keeps only its lead byte: "\xC3" alone yields 0xC3.
    if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The lead byte keeps its low bits: mask 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes; C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

// The work area starts as the whole screen and the pointer at its centre: 800 by 600 puts it at
// (400, 300).
HeadlessScreen::HeadlessScreen(int width, int height)
    : FSize{width, height}, FWorkArea{0, 0, width, height}, FPointer{width / 2, height / 2} {}

HeadlessScreen::~HeadlessScreen() = default;

// The caller owns the window; the screen keeps only a raw pointer in FWindows, on top of the
// z-order, until Forget removes it.
std::unique_ptr<NativeWindow> HeadlessScreen::CreateWindow(WindowKind kind, WindowEvents& events) {
  auto window = std::make_unique<HeadlessWindow>(*this, kind, events);
  FWindows.push_back(window.get());
  return window;
}

std::unique_ptr<Overlay> HeadlessScreen::CreateOverlay() {
  // The overlay is handed the screen as it is composed at this moment.
  auto overlay = std::make_unique<HeadlessOverlay>(*this, Compose());
  FOverlays.push_back(overlay.get());
  return overlay;
}

void HeadlessScreen::ForgetOverlay(HeadlessOverlay* o) { std::erase(FOverlays, o); }

// Event handlers may destroy windows, so a pointer is used again after a callback only when it is
// still listed in FWindows.
bool HeadlessScreen::Alive(const HeadlessWindow* w) const {
  return w != nullptr && std::find(FWindows.begin(), FWindows.end(), w) != FWindows.end();
}

// FActive is cleared before ActivateTopmost, so the destroyed window is never sent
// Activate(false). A window lost in mid-press with a button still down leaves FSwallowRelease set,
// so that release reaches no window.
void HeadlessScreen::Forget(HeadlessWindow* w) {
  std::erase(FWindows, w);
  if (FGrab == w) FGrab = nullptr;
  if (FForeignTarget == w) FForeignTarget = nullptr;
  if (FPressed == w) {
    FPressed = nullptr;
    FSizing = Sizing::None;
    if (AnyButton(ShiftNow())) FSwallowRelease = true;
  }
  if (FActive == w) {
    FActive = nullptr;
    ActivateTopmost(w);
  }
}

// Only hiding matters. The hidden window is still alive, so FActive stays until ActivateTopmost,
// which sends it Activate(false).
void HeadlessScreen::VisibilityChanged(HeadlessWindow* w) {
  if (w->Visible()) return;
  if (FGrab == w) FGrab = nullptr;
  if (FPressed == w) {
    FPressed = nullptr;
    FSizing = Sizing::None;
  }
  if (FActive == w) ActivateTopmost(w);
}

// Searches from the top; popups, hidden and disabled windows are skipped, and with none left
// nothing is active.
void HeadlessScreen::ActivateTopmost(const HeadlessWindow* except) {
  for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it) {
    HeadlessWindow* w = *it;
    if (w != except && w->Kind() == WindowKind::Form && w->Visible() && w->Enabled()) {
      Activate(w);
      return;
    }
  }
  Activate(nullptr);
}

void HeadlessScreen::Raise(HeadlessWindow* w) {
  std::erase(FWindows, w);
  // A desktop window goes no higher than the bottom.
  if (w->Desktop())
    FWindows.insert(FWindows.begin(), w);
  else
    FWindows.push_back(w);
}

// FActive is set before the callbacks. The FActive == w check stops the activation when the old
// window's deactivate handler has activated another window meanwhile.
void HeadlessScreen::Activate(HeadlessWindow* w) {
  if (w == FActive) return;
  HeadlessWindow* old = FActive;
  FActive = w;
  if (old != nullptr && Alive(old)) old->Events().Activate(false);
  if (w != nullptr && FActive == w && Alive(w)) w->Events().Activate(true);
}

// Two passes, forms then popups, each in FWindows order, so every shown popup lies above every
// shown form whatever order they were raised in.
std::vector<const HeadlessWindow*> HeadlessScreen::Stack() const {
  std::vector<const HeadlessWindow*> stack;
  for (WindowKind kind : {WindowKind::Form, WindowKind::Popup})
    for (const HeadlessWindow* w : FWindows)
      if (w->Kind() == kind && w->Visible()) stack.push_back(w);
  return stack;
}

bool HeadlessScreen::ForeignAt(Point p) const {
  return std::any_of(FForeign.begin(), FForeign.end(),
                     [p](const ForeignWindow& w) { return w.Bounds.Contains(p); });
}

// A foreign window over the point hides ours. Otherwise the topmost shown window whose bounds
// contain the point is returned, without asking its hit test.
NativeWindow* HeadlessScreen::WindowAt(Point screen) const {
  if (ForeignAt(screen)) return nullptr;
  const auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->Bounds().Contains(screen)) return const_cast<HeadlessWindow*>(*it);
  return nullptr;
}

// Popups and disabled windows count as client without being asked. Any other window answers
// HitTest, and Transparent moves the search to the next window down. A window that destroys itself
// while answering yields nullptr.
HeadlessWindow* HeadlessScreen::InputWindowAt(Point p, tk::HitTest* answer) {
  if (ForeignAt(p)) return nullptr;
  const auto stack = Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    auto* w = const_cast<HeadlessWindow*>(*it);
    if (!w->Bounds().Contains(p)) continue;
    *answer = HitTest::Client;
    if (w->Kind() == WindowKind::Popup || !w->Enabled()) return w;
    *answer = w->Events().HitTest(p);
    if (!Alive(w)) return nullptr;
    if (*answer != HitTest::Transparent) return w;
  }
  return nullptr;
}

// Overlays are drawn at (0, 0) after all windows, in creation order.
Bitmap HeadlessScreen::Compose() const {
  Bitmap screen(FSize.Width, FSize.Height, DesktopColor);
  tk::Canvas canvas(screen);
  for (const HeadlessWindow* w : Stack()) canvas.Draw(w->Bounds().Left, w->Bounds().Top, w->Shown());
  for (const HeadlessOverlay* o : FOverlays) canvas.Draw(0, 0, o->Shown());
  return screen;
}

void HeadlessScreen::SavePng(const std::string& path) const { tk::SavePng(Compose(), path); }

// During a press the pressed window sets the cursor even after the pointer has left it.
TCursor HeadlessScreen::CurrentCursor() const {
  const NativeWindow* w = FPressed != nullptr ? FPressed : WindowAt(FPointer);
  return w != nullptr ? static_cast<const HeadlessWindow*>(w)->Cursor() : crDefault;
}

// First into the confinement, then onto the screen; right and bottom are exclusive, so an
// 800-pixel-wide screen allows X from 0 to 799. The max(0, ...) keeps the range valid on a
// zero-sized screen.
Point HeadlessScreen::Confine(Point p) const {
  if (FConfine) {
    p.X = std::clamp(p.X, FConfineArea.Left, FConfineArea.Right - 1);
    p.Y = std::clamp(p.Y, FConfineArea.Top, FConfineArea.Bottom - 1);
  }
  p.X = std::clamp(p.X, 0, std::max(0, FSize.Width - 1));
  p.Y = std::clamp(p.Y, 0, std::max(0, FSize.Height - 1));
  return p;
}

void HeadlessScreen::SetPointerPos(Point p) { MoveTo(p.X, p.Y); }

// nullopt frees the pointer. Example on 800 by 600: {900, 50, 1000, 100} meets nothing on the
// screen, so the area becomes the single pixel (799, 50).
void HeadlessScreen::ConfinePointer(const std::optional<Rect>& r) {
  FConfine = r;
  if (!FConfine) return;
  // As on a display: the pointer can only be kept on the screen, and a rectangle with nothing
  // on it holds the pointer at one point of the screen's edge.
  FConfineArea = FConfine->Intersect({0, 0, FSize.Width, FSize.Height});
  if (FConfineArea.IsEmpty()) {
    const int x = std::clamp(FConfine->Left, 0, std::max(0, FSize.Width - 1));
    const int y = std::clamp(FConfine->Top, 0, std::max(0, FSize.Height - 1));
    FConfineArea = Rect::FromSize(x, y, 1, 1);
  }
  // Being pulled into the area is a move the windows see, like a warp on a display.
  if (Confine(FPointer) != FPointer) MoveTo(FPointer.X, FPointer.Y);
}

// nullptr ends the grab. If the grabbing window holds the current press, its later release is
// swallowed.
void HeadlessScreen::GrabPointer(NativeWindow* window) {
  // A press that went to the grabbing window keeps its release when the grab ends.
  if (window == nullptr && FGrab != nullptr && FPressed == FGrab) FSwallowRelease = true;
  FGrab = static_cast<HeadlessWindow*>(window);
}

// Built from FKeysDown, which the input methods change at queue time, so each queued event carries
// the state as of its injection.
TShiftState HeadlessScreen::ShiftNow() const {
  TShiftState s;
  if (KeyState(VK_SHIFT)) s.Include(ssShift);
  if (KeyState(VK_CONTROL)) s.Include(ssCtrl);
  if (KeyState(VK_MENU)) s.Include(ssAlt);
  if (KeyState(VK_LBUTTON)) s.Include(ssLeft);
  if (KeyState(VK_RBUTTON)) s.Include(ssRight);
  if (KeyState(VK_MBUTTON)) s.Include(ssMiddle);
  return s;
}

// An empty FMonitors falls back to the Backend default.
std::vector<Rect> HeadlessScreen::Monitors() const {
  return FMonitors.empty() ? Backend::Monitors() : FMonitors;
}

// The pointer is clamped to the new size without a move event; only DisplayChanged reaches the
// program, through the queue.
void HeadlessScreen::ResizeScreen(int width, int height) {
  FSize = {width, height};
  FWorkArea = {0, 0, width, height};
  FPointer = Confine(FPointer);
  Enqueue([this] { DisplayChanged(); });
}

void HeadlessScreen::SetMonitors(std::vector<Rect> monitors) {
  FMonitors = std::move(monitors);
  Enqueue([this] { DisplayChanged(); });
}

// Every queued event counts as input, which restarts the stall limit that Wait checks.
void HeadlessScreen::Enqueue(std::function<void()> event) {
  FLastInputAt = FNow;
  FQueue.push_back(std::move(event));
}

// Descriptors are polled without blocking only when the queue is empty. The event is moved out
// before it runs, so it may queue more events.
bool HeadlessScreen::DispatchPending() {
  if (FQueue.empty()) PollFds(0);
  if (FQueue.empty()) return false;
  std::function<void()> event = std::move(FQueue.front());
  FQueue.pop_front();
  event();
  return true;
}

// Order: pending events or readable descriptors return at once, then one idle step runs, then a
// timed wait jumps the clock by the timeout. A stall is thrown after StallLimitMs of virtual time
// without input. An untimed wait blocks for real only while descriptors are watched.
void HeadlessScreen::Wait(std::optional<int> timeoutMs) {
  if (!FQueue.empty() || PollFds(0)) return;
  if (!FIdleSteps.empty()) {
    std::function<void()> step = std::move(FIdleSteps.front());
    FIdleSteps.pop_front();
    FLastInputAt = FNow;
    step();
    return;
  }
  if (timeoutMs) {
    if (FNow - FLastInputAt > static_cast<uint64_t>(StallLimitMs))
      throw HeadlessStall{"only timers have run for a long time; " + Describe()};
    FNow += static_cast<uint64_t>(std::max(0, *timeoutMs));
    return;
  }
  if (!FWatches.empty() && PollFds(RealFdWaitMs)) return;
  throw HeadlessStall{"the loop waits for input that no test sends; " + Describe()};
}

std::string HeadlessScreen::Describe() const {
  std::string text = "shown windows:";
  for (const HeadlessWindow* w : Stack()) text += " \"" + w->Title() + "\"";
  return text;
}

// Ids start at 1 and only grow, so an id is never reused after UnwatchFd.
int HeadlessScreen::WatchFd(int fd, std::function<void()> onReadable) {
  const int id = FNextWatch++;
  FWatches[id] = {fd, std::move(onReadable)};
  return id;
}

void HeadlessScreen::UnwatchFd(int id) { FWatches.erase(id); }

// POLLHUP and POLLERR count as readable, so the callback also runs at end of stream. The queued
// closure looks its id up again, so a watch removed in between does nothing. The callback is
// copied before the call, so UnwatchFd inside it cannot destroy the running function.
bool HeadlessScreen::PollFds(int timeoutMs) {
  if (FWatches.empty()) return false;
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (const auto& [id, watch] : FWatches) {
    fds.push_back({watch.Fd, POLLIN, 0});
    ids.push_back(id);
  }
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  bool any = false;
  for (size_t i = 0; i < fds.size(); ++i) {
    if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const int id = ids[i];
    FQueue.push_back([this, id] {
      if (auto it = FWatches.find(id); it != FWatches.end()) {
        const std::function<void()> callback = it->second.OnReadable;
        callback();
      }
    });
    any = true;
  }
  return any;
}

// A grab takes every press. While a press is held, further buttons go to the same window unless it
// is being moved or sized. A fresh press on a form raises and activates it first, and Alive is
// checked again because activation handlers may close it. Popups are neither raised nor activated.
void HeadlessScreen::RoutePress(TMouseButton button, Point p, TShiftState shift, uint64_t time) {
  const MouseEvent e{button, p, shift, time};
  if (FGrab != nullptr) {
    FPressed = FGrab;
    FGrab->Events().MouseDown(e);
    return;
  }
  if (FPressed != nullptr) {
    if (FSizing == Sizing::None && FPressed->Enabled()) FPressed->Events().MouseDown(e);
    return;
  }
  tk::HitTest answer = HitTest::Client;
  HeadlessWindow* w = InputWindowAt(p, &answer);
  if (w == nullptr || !w->Enabled()) return;
  if (w->Kind() == WindowKind::Form) {
    Raise(w);
    Activate(w);
    if (!Alive(w) || !w->Enabled()) return;
    if (answer != HitTest::Client) {
      // Only a left press on the caption or the sizing corner starts a move or size; non-client
      // presses anywhere else are dropped.
      if (button == mbLeft && (answer == HitTest::Caption || answer == HitTest::BottomRight)) {
        FSizing = answer == HitTest::Caption ? Sizing::Move : Sizing::Size;
        FSizingStart = p;
        FSizingBounds = w->Bounds();
        FPressed = w;
      }
      return;
    }
  }
  FPressed = w;
  w->Events().MouseDown(e);
}

// Bounds come from those at the press plus the offset. Sizing keeps at least the minimum size and
// 1 pixel: with {0, 0, 200, 100}, minimum width 150 and dx = -100, Right is max(150, 100) = 150.
void HeadlessScreen::RouteMove(Point p, TShiftState shift, uint64_t time) {
  if (FSizing != Sizing::None && FPressed != nullptr) {
    const int dx = p.X - FSizingStart.X;
    const int dy = p.Y - FSizingStart.Y;
    Rect r = FSizingBounds;
    if (FSizing == Sizing::Move) {
      r = r.Offset(dx, dy);
    } else {
      const Size min = FPressed->MinSize();
      r.Right = std::max(r.Left + std::max(1, min.Width), r.Right + dx);
      r.Bottom = std::max(r.Top + std::max(1, min.Height), r.Bottom + dy);
    }
    if (r == FPressed->Bounds()) return;
    FPressed->SetBounds(r);
    FPressed->Events().BoundsChanged(r);
    return;
  }
  HeadlessWindow* w = FGrab != nullptr ? FGrab : FPressed;
  if (w == nullptr) {
    tk::HitTest answer = HitTest::Client;
    w = InputWindowAt(p, &answer);
    // With no press or grab, moves are delivered only over a client area.
    if (w == nullptr || answer != HitTest::Client) return;
  }
  if (w->Enabled() || w == FGrab) w->Events().MouseMove({mbLeft, p, shift, time});
}

// held is read from the shift captured after this button was removed from FKeysDown, so it means
// another button is still down.
void HeadlessScreen::RouteRelease(TMouseButton button, Point p, TShiftState shift, uint64_t time) {
  const bool held = AnyButton(shift);
  if (FSwallowRelease) {
    if (!held) {
      FSwallowRelease = false;
      FPressed = nullptr;
    }
    return;
  }
  if (FSizing != Sizing::None) {
    if (!held) {
      FSizing = Sizing::None;
      FPressed = nullptr;
    }
    return;
  }
  HeadlessWindow* w = FGrab != nullptr ? FGrab : FPressed;
  if (w == nullptr) {
    tk::HitTest answer = HitTest::Client;
    w = InputWindowAt(p, &answer);
    if (answer != HitTest::Client) w = nullptr;
  }
  if (!held) FPressed = nullptr;
  if (w != nullptr && (w->Enabled() || w == FGrab)) w->Events().MouseUp({button, p, shift, time});
}

// Keys go to the grab or the active window; with neither they are dropped.
void HeadlessScreen::RouteKey(int key, bool down, TShiftState shift) {
  HeadlessWindow* w = FGrab != nullptr ? FGrab : FActive;
  if (w == nullptr || !w->Enabled()) return;
  if (down)
    w->Events().KeyDown(key, shift);
  else
    w->Events().KeyUp(key, shift);
}

void HeadlessScreen::RouteWheel(const WheelEvent& e) {
  HeadlessWindow* w = FGrab != nullptr ? FGrab : FPressed;
  if (w == nullptr) {
    tk::HitTest answer = HitTest::Client;
    w = InputWindowAt(e.Screen, &answer);
    if (answer != HitTest::Client) return;
  }
  if (w != nullptr && w->Enabled()) w->Events().MouseWheel(e);
}

void HeadlessScreen::RouteChar(char32_t ch) {
  HeadlessWindow* w = FGrab != nullptr ? FGrab : FActive;
  if (w != nullptr && w->Enabled()) w->Events().KeyChar(ch);
}

// The pointer moves at once, while the move event is stamped with the clock at injection.
void HeadlessScreen::MoveTo(int x, int y) {
  const Point p = Confine({x, y});
  FPointer = p;
  const TShiftState shift = ShiftNow();
  const uint64_t time = FNow;
  Enqueue([this, p, shift, time] { RouteMove(p, shift, time); });
}

// FLastPressAt is set at injection for Click, while FLeftPresses counts at dispatch.
void HeadlessScreen::Press(TMouseButton button) {
  FKeysDown.insert(VirtualKeyOf(button));
  FLastPressAt = FNow;
  const Point p = FPointer;
  const TShiftState shift = ShiftNow();
  const uint64_t time = FNow;
  Enqueue([this, button, p, shift, time] {
    if (button == mbLeft) ++FLeftPresses;
    RoutePress(button, p, shift, time);
  });
}

void HeadlessScreen::Release(TMouseButton button) {
  FKeysDown.erase(VirtualKeyOf(button));
  const Point p = FPointer;
  const TShiftState shift = ShiftNow();
  const uint64_t time = FNow;
  Enqueue([this, button, p, shift, time] { RouteRelease(button, p, shift, time); });
}

// The clock is pushed to FLastPressAt + DoubleClickTime + 1 when it is needed.
void HeadlessScreen::Click(int x, int y, TMouseButton button) {
  // A click is always a single click: one that would pair with the last press waits first.
  if (FLastPressAt && FNow - *FLastPressAt <= static_cast<uint64_t>(DoubleClickTime))
    FNow = *FLastPressAt + DoubleClickTime + 1;
  MoveTo(x, y);
  Press(button);
  Release(button);
}

// The second press comes at the same virtual time as the first, so it pairs with it.
void HeadlessScreen::DoubleClick(int x, int y) {
  Click(x, y);
  Press(mbLeft);
  Release(mbLeft);
}

// Integer steps end exactly on to: from (0, 0) to (10, 0) in 4 steps moves to X = 2, 5, 7 and 10.
void HeadlessScreen::Drag(Point from, Point to, int steps, TMouseButton button) {
  steps = std::max(1, steps);
  MoveTo(from.X, from.Y);
  Press(button);
  for (int i = 1; i <= steps; ++i)
    MoveTo(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
  Release(button);
}

// Returns the index ForeignDrops takes; later windows lie above earlier ones.
int HeadlessScreen::AddForeignWindow(const Rect& bounds, bool takesFiles) {
  FForeign.push_back({bounds, takesFiles, {}});
  return static_cast<int>(FForeign.size()) - 1;
}

// The topmost foreign window under the point decides. If it refuses files the search stops and
// nothing is offered. Any earlier offer is dropped first.
bool HeadlessScreen::OfferFiles(Point screen, const std::vector<std::string>& files) {
  FOffered.reset();
  for (size_t i = FForeign.size(); i-- > 0;) {
    if (!FForeign[i].Bounds.Contains(screen)) continue;
    if (FForeign[i].TakesFiles) FOffered = Offer{i, files};
    break;
  }
  return FOffered.has_value();
}

// The first form of the matching type answers.
std::optional<std::string> HeadlessScreen::ReadClipboard(const std::string& type) {
  for (const ClipboardForm& form : FClipboard)
    if (form.Type == type) return form.Data;
  return std::nullopt;
}

// Records the offered files on the foreign window that took them; the offer is then spent.
void HeadlessScreen::DropFiles() {
  if (FOffered) FForeign[FOffered->Window].Drops.push_back(FOffered->Files);
  FOffered.reset();
}

void HeadlessScreen::ForeignDragTo(Point p) {
  Enqueue([this, p] {
    tk::HitTest answer = HitTest::Client;
    HeadlessWindow* w = InputWindowAt(p, &answer);
    FForeignPoint = p;
    // A drag of another program is no press: a caption takes files as the rest of the window.
    FForeignTarget = w != nullptr && w->Enabled() ? w : nullptr;
    FForeignAccepted = FForeignTarget != nullptr && FForeignTarget->Events().FilesOver(p);
  });
}

// Target and answer are cleared before delivery, so a second drop without a new drag reaches
// nobody. Alive covers a window destroyed since the drag.
void HeadlessScreen::ForeignDrop(std::vector<std::string> files, FileDropAction action) {
  Enqueue([this, files = std::move(files), action] {
    HeadlessWindow* w = FForeignTarget;
    const bool accepted = FForeignAccepted;
    FForeignTarget = nullptr;
    FForeignAccepted = false;
    if (accepted && Alive(w) && w->Enabled()) w->Events().FilesDropped(FForeignPoint, files, action);
  });
}

// The wheel event carries the pointer position and button state at injection, not at dispatch.
void HeadlessScreen::Wheel(int notches, WheelAxis axis) {
  const WheelEvent e{FPointer, ShiftNow(), axis, notches};
  Enqueue([this, e] { RouteWheel(e); });
}

void HeadlessScreen::KeyDown(int key) {
  FKeysDown.insert(key);
  const TShiftState shift = ShiftNow();
  Enqueue([this, key, shift] { RouteKey(key, true, shift); });
}

void HeadlessScreen::KeyUp(int key) {
  FKeysDown.erase(key);
  const TShiftState shift = ShiftNow();
  Enqueue([this, key, shift] { RouteKey(key, false, shift); });
}

// Order: key-down, then the character when the key makes one, then key-up.
void HeadlessScreen::PressKey(int key) {
  KeyDown(key);
  if (const char32_t ch = CharOfKey(key); ch != 0) Enqueue([this, ch] { RouteChar(ch); });
  KeyUp(key);
}

// Both CR and LF press Enter, and each LF presses it again. Characters without a matching key
// arrive only as characters, with no key events.
void HeadlessScreen::Type(const std::string& text) {
  for (char32_t ch : CodePoints(text)) {
    if (ch == U'\r' || ch == U'\n')
      PressKey(VK_RETURN);
    else if (ch == U'\b')
      PressKey(VK_BACK);
    else if (ch == U'\t')
      PressKey(VK_TAB);
    else if (ch == 27)
      PressKey(VK_ESCAPE);
    else
      Enqueue([this, ch] { RouteChar(ch); });
  }
}

}  // namespace tk
