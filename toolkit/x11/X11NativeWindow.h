#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/Backend.h"
#include "toolkit/x11/X11Presenter.h"
#include "toolkit/x11/X11Window.h"

namespace tk {

class X11Backend;

// A form's or a menu's window on the X server: the toolkit's NativeWindow over an X11Window and
// its presenter. Input for it is routed by the backend; this class keeps the window's own
// settings (enabled, minimum size, cursor) and carries out what the toolkit asks.
class X11NativeWindow : public NativeWindow {
public:
  X11NativeWindow(X11Backend& backend, WindowKind kind, WindowEvents& events);
  ~X11NativeWindow() override;

  // NativeWindow.
  void SetBounds(const Rect& screen) override;
  Rect Bounds() const override { return FWindow.Bounds(); }
  void SetVisible(bool visible) override;
  void Raise() override;
  void Activate() override;
  void SetEnabled(bool enabled) override;
  void SetTitle(const std::string& title) override;
  void SetIdentity(const WindowIdentity& identity) override;
  void SetMinSize(Size size) override;
  void SetCursor(TCursor cursor) override;
  void Present(const Bitmap& picture, const Rect& area) override;

  // Turns the window into the desktop: below every other window, ignored by task lists.
  void SetDesktopRole();

  ::Window Id() const { return FWindow.Id(); }
  WindowKind Kind() const { return FKind; }
  WindowEvents& Events() const { return FEvents; }
  X11Window& Window() { return FWindow; }
  bool Enabled() const { return FEnabled; }
  Size MinSize() const { return FMinSize; }

private:
  X11Backend& FBackend;
  WindowKind FKind;
  WindowEvents& FEvents;
  X11Window FWindow;
  X11Presenter FPresenter;
  bool FEnabled = true;
  Size FMinSize{1, 1};
};

}  // namespace tk
