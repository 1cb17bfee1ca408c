#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/Backend.h"

namespace tk {

class HeadlessWindow;

// Thrown when the loop waits for input that nothing will ever deliver: no event pending, no
// idle step left, no timer or time limit to wait for (or only ticking timers for longer than
// StallLimitMs of virtual time). It is deliberately not a std::exception, so that the error
// box does not catch it and the test fails with the message.
struct HeadlessStall {
  std::string Message;
};

// A window system in memory, for tests and screenshots.
//
// A virtual screen of a given size holds the native windows in z-order (popups above forms,
// the overlay above all). Tests inject input at screen coordinates; it is queued and routed
// exactly like real input when the loop dispatches it: the topmost window under the pointer
// is asked its hit test (transparent passes to the window below), a left press on the caption
// moves the window and one on the sizing corner sizes it (not below its minimum size), a
// press in the client area activates and raises the window and is delivered; the window that
// got the press receives the moves and the release until every button is up. Disabled windows
// receive nothing.
//
// Time is virtual: NowMs starts at 100000 and only moves when the loop waits or sleeps, which
// advance it at once. When the loop waits with nothing to do, the next idle step (WhenIdle)
// runs; it usually injects input.
class HeadlessScreen : public Backend {
 public:
  HeadlessScreen(int width, int height);
  ~HeadlessScreen() override;

  // Backend.
  std::unique_ptr<NativeWindow> CreateWindow(WindowKind kind, WindowEvents& events) override;
  std::unique_ptr<Overlay> CreateOverlay() override;
  Size ScreenSize() const override { return FSize; }
  Rect WorkArea() const override { return FWorkArea; }
  std::vector<Rect> Monitors() const override;
  Bitmap CaptureScreen() override { return Compose(); }
  void Beep() override { ++FBeeps; }
  NativeWindow* WindowAt(Point screen) const override;
  Point PointerPos() const override { return FPointer; }
  void SetPointerPos(Point p) override;
  void ConfinePointer(const std::optional<Rect>& r) override;
  void GrabPointer(NativeWindow* window) override;
  bool KeyState(int key) const override { return FKeysDown.count(key) != 0; }
  uint64_t LeftPresses() const override { return FLeftPresses; }
  uint64_t NowMs() const override { return FNow; }
  bool DispatchPending() override;
  void Wait(std::optional<int> timeoutMs) override;
  void Sleep(int ms) override { FNow += static_cast<uint64_t>(ms < 0 ? 0 : ms); }
  int WatchFd(int fd, std::function<void()> onReadable) override;
  void UnwatchFd(int id) override;
  bool OfferFiles(Point screen, const std::vector<std::string>& files) override;
  void WithdrawFiles() override { FOffered.reset(); }
  void DropFiles() override;
  // The clipboard lives in memory: a test stands in for another program by offering content
  // itself, and reads what the program offered with ReadClipboard.
  void OfferClipboard(ClipboardContent content) override { FClipboard = std::move(content); }
  std::optional<std::string> ReadClipboard(const std::string& type) override;

  // Screen.
  void SetWorkArea(const Rect& r) { FWorkArea = r; }
  // The screen takes a new size, as when the user changes the resolution: the work area becomes
  // the whole screen, and the change reaches the program as an event.
  void ResizeScreen(int width, int height);
  // The monitors that show the screen from now on (none: one over the whole screen); the change
  // reaches the program as an event.
  void SetMonitors(std::vector<Rect> monitors);
  // Every shown window composed in z-order over the desktop colour, overlay on top.
  Bitmap Compose() const;
  void SavePng(const std::string& path) const;
  int Beeps() const { return FBeeps; }
  TCursor CurrentCursor() const;
  // The rectangle last given to ConfinePointer, as given; nullopt while the pointer is free.
  std::optional<Rect> Confinement() const { return FConfine; }

  // Input, queued in order; the async key state changes at once.
  void MoveTo(int x, int y);
  void Press(TMouseButton button = mbLeft);
  void Release(TMouseButton button = mbLeft);
  // Move, press and release at (x, y): always a single click, since the clock first moves
  // past the double-click time when the last press was more recent.
  void Click(int x, int y, TMouseButton button = mbLeft);
  void DoubleClick(int x, int y);
  // Press at from, move to to in steps, release there.
  void Drag(Point from, Point to, int steps = 4, TMouseButton button = mbLeft);
  // A turn of the wheel where the pointer is (notches positive down or to the right).
  void Wheel(int notches, WheelAxis axis = WheelAxis::Vertical);
  void KeyDown(int key);
  void KeyUp(int key);
  // KeyDown and KeyUp of a key, with the character it makes (Enter makes 13).
  void PressKey(int key);
  // Characters typed (UTF-8), each as a key press.
  void Type(const std::string& text);

  // Other programs. A window of another program lies above every window of ours (input there
  // reaches none of ours); it takes dropped files or refuses them. The files dropped on each, in order, by index.
  int AddForeignWindow(const Rect& bounds, bool takesFiles);
  const std::vector<std::vector<std::string>>& ForeignDrops(int window) const {
    return FForeign.at(static_cast<size_t>(window)).Drops;
  }
  // Another program's drag of files: the pointer at p (the window there is asked whether it
  // takes files), then the drop of files at the last point, which reaches the window only when
  // it took them there.
  void ForeignDragTo(Point p);
  void ForeignDrop(std::vector<std::string> files, FileDropAction action = FileDropAction::Copy);
  // The answer of our window to the last ForeignDragTo.
  bool ForeignDragAccepted() const { return FForeignAccepted; }

  // Time.
  void Advance(int ms) { Sleep(ms); }
  // Runs when the loop waits with nothing pending, one step per wait, in order.
  void WhenIdle(std::function<void()> step) { FIdleSteps.push_back(std::move(step)); }
  size_t IdleStepsLeft() const { return FIdleSteps.size(); }
  int StallLimitMs = 10 * 60 * 1000;

  // Windows.
  // Shown windows from the bottom to the top.
  std::vector<const HeadlessWindow*> Stack() const;
  const HeadlessWindow* ActiveWindow() const { return FActive; }
  size_t PendingEvents() const { return FQueue.size(); }

  // Called by HeadlessWindow.
  void Raise(HeadlessWindow* w);
  void Activate(HeadlessWindow* w);
  void Forget(HeadlessWindow* w);
  void VisibilityChanged(HeadlessWindow* w);
  void ForgetOverlay(class HeadlessOverlay* o);

 private:
  void Enqueue(std::function<void()> event);
  TShiftState ShiftNow() const;
  void RoutePress(TMouseButton button, Point p, TShiftState shift, uint64_t time);
  void RouteMove(Point p, TShiftState shift, uint64_t time);
  void RouteRelease(TMouseButton button, Point p, TShiftState shift, uint64_t time);
  void RouteWheel(const WheelEvent& e);
  void RouteKey(int key, bool down, TShiftState shift);
  void RouteChar(char32_t ch);
  HeadlessWindow* InputWindowAt(Point p, tk::HitTest* answer);
  bool ForeignAt(Point p) const;
  bool Alive(const HeadlessWindow* w) const;
  Point Confine(Point p) const;
  bool PollFds(int timeoutMs);
  void ActivateTopmost(const HeadlessWindow* except);
  std::string Describe() const;

  Size FSize;
  Rect FWorkArea;
  std::vector<Rect> FMonitors;
  Point FPointer;
  std::optional<Rect> FConfine;
  // Where the pointer is kept: the confinement cut to the screen, or the screen pixel nearest to
  // its top-left corner when nothing of it lies on the screen.
  Rect FConfineArea{};
  std::set<int> FKeysDown;
  uint64_t FNow = 100000;
  uint64_t FLastInputAt = 100000;
  std::optional<uint64_t> FLastPressAt;
  int FBeeps = 0;
  std::vector<HeadlessWindow*> FWindows;  // z-order, bottom first
  HeadlessWindow* FActive = nullptr;
  HeadlessWindow* FGrab = nullptr;
  HeadlessWindow* FPressed = nullptr;  // the window that receives the pointer until release
  bool FSwallowRelease = false;        // its window went away: the release goes nowhere
  enum class Sizing { None, Move, Size } FSizing = Sizing::None;
  Point FSizingStart;
  Rect FSizingBounds;
  std::vector<class HeadlessOverlay*> FOverlays;
  std::deque<std::function<void()>> FQueue;
  std::deque<std::function<void()>> FIdleSteps;
  uint64_t FLeftPresses = 0;
  struct Watch {
    int Fd;
    std::function<void()> OnReadable;
  };
  std::map<int, Watch> FWatches;
  int FNextWatch = 1;
  struct ForeignWindow {
    Rect Bounds;
    bool TakesFiles;
    std::vector<std::vector<std::string>> Drops;
  };
  std::vector<ForeignWindow> FForeign;
  struct Offer {
    size_t Window;
    std::vector<std::string> Files;
  };
  std::optional<Offer> FOffered;
  Point FForeignPoint;
  HeadlessWindow* FForeignTarget = nullptr;
  bool FForeignAccepted = false;
  ClipboardContent FClipboard;
};

}  // namespace tk
