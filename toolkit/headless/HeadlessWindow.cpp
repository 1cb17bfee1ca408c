/*
 * Keeps in memory what a window system would show. Each window records the state set on it and
 * copies pictures presented to it into its own bitmap. Each overlay copies from its surface bitmap
 * into a shown one. Visibility, raising and activation are passed to the shared screen, and each
 * window or overlay removes itself from the screen when destroyed.
 */
#include "toolkit/headless/HeadlessWindow.h"

#include "toolkit/Canvas.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace tk {

HeadlessWindow::HeadlessWindow(HeadlessScreen& screen, WindowKind kind, WindowEvents& events)
    : FScreen(screen), FKind(kind), FEvents(events) {}

HeadlessWindow::~HeadlessWindow() { FScreen.Forget(this); }

void HeadlessWindow::SetBounds(const Rect& screen) {
  // A negative width or height becomes 0: Left 10 with Right 5 gives Right 10.
  FBounds = {screen.Left, screen.Top, screen.Left + std::max(0, screen.Width()),
             screen.Top + std::max(0, screen.Height())};
  // The shown bitmap is resized only when its size differs, so a pure move leaves it untouched.
  if (FShown.Width() != FBounds.Width() || FShown.Height() != FBounds.Height())
    FShown.SetSize(FBounds.Width(), FBounds.Height());
}

void HeadlessWindow::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  FScreen.VisibilityChanged(this);
}

void HeadlessWindow::Raise() { FScreen.Raise(this); }

void HeadlessWindow::SetDesktopRole() {
  FDesktop = true;
  FScreen.Raise(this);
}

void HeadlessWindow::Activate() {
  if (FKind == WindowKind::Form && FVisible) FScreen.Activate(this);
}

void HeadlessWindow::Present(const Bitmap& picture, const Rect& area) {
  // The picture is copied to the same coordinates, clipped to both bitmaps, so any part of area
  // outside either is dropped.
  const Rect r = area.Intersect(picture.BoundsRect()).Intersect(FShown.BoundsRect());
  if (r.IsEmpty()) return;
  FShown.Canvas().CopyRect(r, picture, r);
}

HeadlessOverlay::HeadlessOverlay(HeadlessScreen& screen, Bitmap picture)
    : FScreen(screen), FSurface(picture), FShown(std::move(picture)) {}

HeadlessOverlay::~HeadlessOverlay() { FScreen.ForgetOverlay(this); }

void HeadlessOverlay::Present(const Rect& area) {
  const Rect r = area.Intersect(FSurface.BoundsRect());
  if (!r.IsEmpty()) FShown.Canvas().CopyRect(r, FSurface, r);
}

}  // namespace tk
