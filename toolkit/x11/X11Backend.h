#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/Backend.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/x11/X11Activation.h"
#include "toolkit/x11/X11Clipboard.h"
#include "toolkit/x11/X11Connection.h"
#include "toolkit/x11/X11DesktopWindows.h"
#include "toolkit/x11/X11Displays.h"
#include "toolkit/x11/X11EventWait.h"
#include "toolkit/x11/X11Grabs.h"
#include "toolkit/x11/X11InputRouter.h"
#include "toolkit/x11/X11Keyboard.h"
#include "toolkit/x11/X11Xdnd.h"

namespace tk {

class X11NativeWindow;
class X11Overlay;

// The toolkit's window system on a real X server (plain Xlib, MIT-SHM where offered).
//
// One connection; every form and menu is a top-level X window without decorations. The loop
// sleeps in poll() on the connection, the watched descriptors and the next timer, so an idle
// program takes no processor time. Works under a window manager and on a bare server alike:
// moving, sizing, raising and activating are done by the program itself.
//
// With a scale above 1 every pixel the program draws shows as a square of scale x scale server
// pixels: the toolkit sees a screen that many times smaller, and every coordinate crosses the
// boundary to the server multiplied or divided.
class X11Backend : public Backend {
public:
  // Connects to `display`, or to $DISPLAY when empty; throws X11Error when that fails.
  explicit X11Backend(const std::string& display = {}, ScaleChoice scale = {});
  ~X11Backend() override;

  // Backend.
  std::unique_ptr<NativeWindow> CreateWindow(WindowKind kind, WindowEvents& events) override;
  std::unique_ptr<Overlay> CreateOverlay() override;
  Size ScreenSize() const override;
  Rect WorkArea() const override;
  std::vector<Rect> Monitors() const override;
  Bitmap CaptureScreen() override;
  void Beep() override;
  NativeWindow* WindowAt(Point screen) const override;
  Point PointerPos() const override;
  void SetPointerPos(Point p) override;
  void ConfinePointer(const std::optional<Rect>& r) override;
  void GrabPointer(NativeWindow* window) override;
  bool KeyState(int key) const override { return FKeyboard.KeyState(key); }
  uint64_t LeftPresses() const override { return FLeftPresses; }
  uint64_t NowMs() const override;
  bool DispatchPending() override;
  void Wait(std::optional<int> timeoutMs) override;
  void Sleep(int ms) override;
  int WatchFd(int fd, std::function<void()> onReadable) override;
  void UnwatchFd(int id) override;
  bool OfferFiles(Point screen, const std::vector<std::string>& files) override {
    return FXdnd.Offer(screen, files);
  }
  void WithdrawFiles() override { FXdnd.Withdraw(); }
  void DropFiles() override { FXdnd.Drop(); }
  void AllowFileMoves(bool allowed) override { FXdnd.AllowMoves(allowed); }
  void OfferClipboard(ClipboardContent content) override { FClipboard.Offer(std::move(content)); }
  std::optional<std::string> ReadClipboard(const std::string& type) override {
    return FClipboard.Read(type);
  }

  // The desktop shell's part: hiding the desktop windows of other programs (a file manager's
  // icon view) while this program is the desktop, and showing them again. They are shown again
  // at the latest when the backend goes.
  int HideForeignDesktops();
  void ShowForeignDesktops() { FDesktops.ShowForeignDesktops(); }

  // For the windows and the router.
  X11Connection& Connection() { return FConnection; }
  int ScaleFactor() const { return FConnection.Scale().Factor(); }
  X11Keyboard& Keyboard() { return FKeyboard; }
  X11NativeWindow* Find(::Window window) const;
  void Register(X11NativeWindow& window);
  void Unregister(X11NativeWindow& window);
  void Register(X11Overlay& overlay);
  void Unregister(X11Overlay& overlay);
  void Hidden(X11NativeWindow& window);
  void RequestActivation(X11NativeWindow& window);
  ::Window ActiveWindow() const { return FActivation.Active(); }
  void KeepOverlaysOnTop();
  void DefineCursor(::Window window, TCursor cursor);
  // The program's forms and menus at `screen`, topmost first.
  std::vector<::Window> OwnWindowsAt(Point screen) const;
  // How many requests the program has sent to the server so far.
  unsigned long RequestsSent() const { return NextRequest(FConnection.Display()) - 1; }

private:
  // The factor a choice comes to on this display: AUTO asks the fonts' resolution and the
  // primary monitor's size.
  int FactorOf(ScaleChoice choice) const;
  void Handle(XEvent& event);
  void HandleFocus(const XFocusChangeEvent& event);
  // Keys for a form mean that form has the keyboard: it is the active one.
  void HandleKeys(const XKeyEvent& event);
  // Tells the forms concerned of a change of activation.
  void Activated(const std::optional<X11Activation::Change>& change);
  // Replaces a motion event by the newest one directly behind it in the queue.
  void SkipStaleMotion(XEvent& event);
  bool RunReadyFd();

  X11Connection FConnection;
  X11EventWait FWait;
  X11Keyboard FKeyboard;
  X11Activation FActivation;
  X11Grabs FGrabs;
  X11DesktopWindows FDesktops;
  X11Displays FDisplays;
  X11InputRouter FRouter;
  std::unordered_map<::Window, X11NativeWindow*> FWindows;
  std::vector<X11Overlay*> FOverlays;
  std::map<TCursor, ::Cursor> FCursors;
  // The cursor each window of ours shows.
  std::unordered_map<::Window, TCursor> FShownCursors;
  struct Watch {
    int Fd;
    std::function<void()> OnReadable;
  };
  std::map<int, Watch> FWatches;
  int FNextWatch = 1;
  std::vector<int> FReadyFds;
  uint64_t FLeftPresses = 0;
  bool FFdsFirst = false;
  // Drag and drop with other programs; made last, as it asks the connection.
  X11Xdnd FXdnd{*this};
  X11Clipboard FClipboard{FConnection};
};

}  // namespace tk
