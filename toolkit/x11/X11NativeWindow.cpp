/*
 * Carries the toolkit's window requests to an X11Window and its presenter and keeps the backend
 * informed. Construction registers the window with the backend, and destruction unregisters it.
 * Showing and raising are followed by KeepOverlaysOnTop, and hiding is reported through Hidden.
 */
#include "toolkit/x11/X11NativeWindow.h"

#include <algorithm>

#include "toolkit/x11/X11Backend.h"

namespace tk {

namespace {

X11WindowRole RoleOf(WindowKind kind) {
  return kind == WindowKind::Popup ? X11WindowRole::Popup : X11WindowRole::Normal;
}

// Until the toolkit names the window's class, it carries the class of its kind.
const char* DefaultClassName(WindowKind kind) {
  return kind == WindowKind::Popup ? "TPopupMenu" : "TForm";
}

}  // namespace

// FWindow is declared before FPresenter, so it exists when the presenter takes its id; it starts 1
// by 1 at the origin until SetBounds.
X11NativeWindow::X11NativeWindow(X11Backend& backend, WindowKind kind, WindowEvents& events)
    : FBackend(backend),
      FKind(kind),
      FEvents(events),
      FWindow(backend.Connection(), RoleOf(kind), DefaultClassName(kind), Rect{0, 0, 1, 1}),
      FPresenter(backend.Connection(), FWindow.Id()) {
  FBackend.Register(*this);
}

X11NativeWindow::~X11NativeWindow() { FBackend.Unregister(*this); }

void X11NativeWindow::SetBounds(const Rect& screen) { FWindow.SetBounds(screen); }

void X11NativeWindow::SetVisible(bool visible) {
  if (visible) {
    FWindow.Show();
    FBackend.KeepOverlaysOnTop();
  } else {
    FWindow.Hide();
    FBackend.Hidden(*this);
  }
}

void X11NativeWindow::Raise() {
  FWindow.Raise();
  FBackend.KeepOverlaysOnTop();
}

void X11NativeWindow::Activate() {
  // A popup never asks for activation.
  if (FKind == WindowKind::Popup) return;
  FBackend.RequestActivation(*this);
}

void X11NativeWindow::SetEnabled(bool enabled) { FEnabled = enabled; }

void X11NativeWindow::SetTitle(const std::string& title) { FWindow.SetTitle(title); }

void X11NativeWindow::SetIdentity(const WindowIdentity& identity) {
  FWindow.SetClassName(identity.ClassName, identity.ProgramName);
  // An owner that is not an X11NativeWindow, or none at all, gives None; the dialog flag is passed
  // along with it.
  const auto* owner = dynamic_cast<const X11NativeWindow*>(identity.Owner);
  FWindow.SetOwner(owner != nullptr ? owner->Id() : None,
                   identity.WindowType == WindowIdentity::Type::Dialog);
}

void X11NativeWindow::SetMinSize(Size size) {
  // Each side is clamped to at least 1: {0, 50} becomes {1, 50}.
  Size minimum{std::max(1, size.Width), std::max(1, size.Height)};
  // Forms say it after every move: only a change is worth a property write.
  if (minimum == FMinSize) return;
  FMinSize = minimum;
  FWindow.SetMinSize(FMinSize.Width, FMinSize.Height);
}

void X11NativeWindow::SetCursor(TCursor cursor) { FBackend.DefineCursor(FWindow.Id(), cursor); }

void X11NativeWindow::Present(const Bitmap& picture, const Rect& area) {
  FPresenter.Present(picture, area);
}

void X11NativeWindow::SetDesktopRole() { FWindow.MakeDesktop(); }

}  // namespace tk
