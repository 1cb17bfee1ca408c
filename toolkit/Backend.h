#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Geometry.h"
#include "toolkit/Input.h"

namespace tk {

// What a point of a top-level window is, as its form answers: ordinary content, the caption
// (a left drag there moves the window), the bottom-right sizing corner (a left drag there
// sizes it), or transparent (the point belongs to whatever window lies below).
enum class HitTest { Client, Caption, BottomRight, Transparent };

enum class WindowKind {
  Form,   // a top-level window that can be active and is moved and sized by its hit test
  Popup,  // a menu: never active, above every form, no hit test
};

struct MouseEvent {
  TMouseButton Button = mbLeft;  // the button pressed or released; unused for a move
  Point Screen;                  // pointer position in screen coordinates
  TShiftState Shift;             // modifiers and buttons held, as after the event
  uint64_t Time = 0;             // milliseconds on the backend's clock
};

struct WheelEvent {
  Point Screen;  // pointer position in screen coordinates
  TShiftState Shift;
  WheelAxis Axis = WheelAxis::Vertical;
  int Notches = 0;  // positive turns down (towards the user) or to the right
};

// The toolkit's side of a native window: the backend calls these from DispatchPending.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual tk::HitTest HitTest(Point screen) = 0;
  virtual void MouseDown(const MouseEvent& e) = 0;
  virtual void MouseMove(const MouseEvent& e) = 0;
  virtual void MouseUp(const MouseEvent& e) = 0;
  // The wheel turned while the pointer was over the window (or the window grabs the pointer).
  virtual void MouseWheel(const WheelEvent& e) = 0;
  virtual void KeyDown(int key, TShiftState shift) = 0;
  virtual void KeyUp(int key, TShiftState shift) = 0;
  // A character typed (after the key that made it); control characters included.
  virtual void KeyChar(char32_t ch) = 0;
  virtual void Activate(bool active) = 0;
  // The user moved or sized the window (through its hit test): its new screen rectangle.
  virtual void BoundsChanged(const Rect& screen) = 0;
  // The window system asks the window to close.
  virtual void CloseRequest() = 0;
  // Part of the window must be shown again from the toolkit's picture.
  virtual void Exposed(const Rect& area) = 0;
  // Another program drags files over the window: whether a drop at the point would take them.
  // A window that takes no files answers false.
  virtual bool FilesOver(Point screen) { return false; }
  // Another program dropped files (local host paths) at the point, to be copied or moved.
  virtual void FilesDropped(Point screen, const std::vector<std::string>& files,
                            FileDropAction action) {}
  // Another program dropped files at the point but their list could not be taken; why, for
  // the user.
  virtual void FilesDropFailed(Point screen, const std::string& why) {}
};

class NativeWindow;

// One form of what is put on the clipboard: a type name ("text/uri-list",
// "x-special/gnome-copied-files", "UTF8_STRING") and the bytes in that form.
struct ClipboardForm {
  std::string Type;
  std::string Data;

  friend bool operator==(const ClipboardForm&, const ClipboardForm&) = default;
};
// The same content in every form a reader may ask for.
using ClipboardContent = std::vector<ClipboardForm>;

// How a form's window introduces itself to other programs: window managers, task lists and
// tools that look windows up by their class.
struct WindowIdentity {
  std::string ClassName;    // the form's class ("TKsWindow"): what this window is
  std::string ProgramName;  // the program's class ("Kestledesk"): whose window it is
  enum class Type { Normal, Dialog } WindowType = Type::Normal;
  // The window a dialog belongs to, or none; it stays in front of its owner.
  const NativeWindow* Owner = nullptr;

  friend bool operator==(const WindowIdentity&, const WindowIdentity&) = default;
};

// A native window made by the backend for a form or a menu. It shows what is presented to it,
// nothing else.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual void SetBounds(const Rect& screen) = 0;
  virtual Rect Bounds() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // To the top of the z-order (of its kind).
  virtual void Raise() = 0;
  // Gives the window the activation (and the keyboard).
  virtual void Activate() = 0;
  // A disabled window receives no input (the forms behind a modal form).
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Set before the window is shown, and again whenever it is shown anew.
  virtual void SetIdentity(const WindowIdentity& identity) = 0;
  // Sizing by the hit test stops at this size.
  virtual void SetMinSize(Size size) = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  // Shows area (window coordinates) of picture, which has the window's size.
  virtual void Present(const Bitmap& picture, const Rect& area) = 0;
};

// A surface over the whole screen, above every window, for alerts and flashes. It starts with
// a picture of the screen as it is; what is presented shows until the overlay is destroyed.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual Bitmap& Surface() = 0;
  virtual void Present(const Rect& area) = 0;
};

// The window system under the toolkit. Implementations: HeadlessScreen (tests, screenshots)
// and the X11 backend. Everything runs on the one user-interface thread.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::unique_ptr<NativeWindow> CreateWindow(WindowKind kind, WindowEvents& events) = 0;
  virtual std::unique_ptr<Overlay> CreateOverlay() = 0;

  virtual Size ScreenSize() const = 0;
  // The part of the screen not taken by panels and task bars.
  virtual Rect WorkArea() const = 0;
  // The monitors that show the screen, in screen coordinates, the first one the primary. One
  // monitor over the whole screen where the window system tells of none.
  virtual std::vector<Rect> Monitors() const {
    const Size size = ScreenSize();
    return {Rect::FromSize(0, 0, size.Width, size.Height)};
  }
  // Runs, as an event, after the screen's size, its work area or its monitors changed.
  void SetDisplayChanged(std::function<void()> handler) { FDisplayChanged = std::move(handler); }
  virtual Bitmap CaptureScreen() = 0;
  virtual void Beep() = 0;

  // The topmost shown window of this program at a screen point, or nullptr.
  virtual NativeWindow* WindowAt(Point screen) const = 0;

  virtual Point PointerPos() const = 0;
  virtual void SetPointerPos(Point p) = 0;
  // Keeps the pointer inside r (cut to the screen); nullopt frees it.
  virtual void ConfinePointer(const std::optional<Rect>& r) = 0;
  // While a window grabs the pointer every pointer and key event goes to it (menus); nullptr
  // ends the grab.
  virtual void GrabPointer(NativeWindow* window) = 0;
  // Whether a key or button (VK_LBUTTON, VK_SHIFT, ...) is down at this moment, ahead of the
  // events still queued.
  virtual bool KeyState(int key) const = 0;
  // How many presses of the left button have been dispatched so far, wherever they went: a
  // press and release too quick for KeyState to see still counts here.
  virtual uint64_t LeftPresses() const = 0;

  // Milliseconds on the backend's clock, counting up from an arbitrary start.
  virtual uint64_t NowMs() const = 0;
  // Runs one pending event (input for a window, a watched descriptor that became readable).
  // Returns false, without waiting, when nothing is pending.
  virtual bool DispatchPending() = 0;
  // Waits until an event is pending or timeoutMs has passed (nullopt: no limit).
  virtual void Wait(std::optional<int> timeoutMs) = 0;
  // Waits ms milliseconds without handling anything.
  virtual void Sleep(int ms) = 0;

  // Runs onReadable (as an event) whenever fd can be read; returns an id for UnwatchFd.
  virtual int WatchFd(int fd, std::function<void()> onReadable) = 0;
  virtual void UnwatchFd(int id) = 0;

  // Drag and drop with other programs. While a drag of ours is over no window of ours, the
  // drag manager offers files (host paths) to the other program's window at the point: true
  // when it accepts them. A backend without other programs accepts nothing.
  virtual bool OfferFiles(Point screen, const std::vector<std::string>& files) { return false; }
  // Whether files may move between this program and others. Off (the start), a drag of ours
  // offers a copy whatever keys are held, and a drop from another program that asks for a move
  // is answered and taken as a copy.
  virtual void AllowFileMoves(bool allowed) {}
  // The drag left the other program's window, or ended there without a drop.
  virtual void WithdrawFiles() {}
  // The drag ended over the other program that accepted the last offer.
  virtual void DropFiles() {}

  // The clipboard shared with other programs (X's CLIPBOARD selection). An offer makes this
  // program the clipboard's owner, giving content in each of its forms, until another program
  // or a later offer takes the clipboard. A backend without other programs keeps the content
  // for this program alone.
  virtual void OfferClipboard(ClipboardContent content) = 0;
  // The clipboard's content in the form type: this program's own offer, or what the owner gives
  // when asked; nullopt when the clipboard has no owner, the owner does not give that form or
  // does not answer within a second.
  virtual std::optional<std::string> ReadClipboard(const std::string& type) = 0;

 protected:
  void DisplayChanged() const {
    if (FDisplayChanged) FDisplayChanged();
  }

 private:
  std::function<void()> FDisplayChanged;
};

}  // namespace tk
