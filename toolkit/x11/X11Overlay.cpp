#include "toolkit/x11/X11Overlay.h"

#include "toolkit/x11/X11Backend.h"
#include "toolkit/x11/X11ScreenCapture.h"

namespace tk {

namespace {

// The whole screen in the program's coordinates.
Rect ScreenRect(X11Connection& connection) {
  const X11Scale& scale = connection.Scale();
  return Rect::FromSize(0, 0, scale.FromServer(connection.ScreenWidth()),
                        scale.FromServer(connection.ScreenHeight()));
}

}  // namespace

X11Overlay::X11Overlay(X11Backend& backend)
    : FBackend(backend),
      FSurface(CaptureScreenArea(backend.Connection(), ScreenRect(backend.Connection()))),
      FWindow(backend.Connection(), X11WindowRole::Overlay, "TOverlay",
              ScreenRect(backend.Connection())),
      FPresenter(backend.Connection(), FWindow.Id()) {
  FWindow.Show();
  FBackend.Register(*this);
  // Shown at once, not when the server gets round to the next flush: an alert or a flash
  // begins the moment it is asked for.
  XSync(backend.Connection().Display(), False);
}

X11Overlay::~X11Overlay() {
  FBackend.Unregister(*this);
  FWindow.Hide();
  XFlush(FBackend.Connection().Display());
}

void X11Overlay::Present(const Rect& area) {
  FPresenter.Present(FSurface, area);
}

}  // namespace tk
