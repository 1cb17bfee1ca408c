/*
 * Runs one drag at a time: BeginDrag arms it, PointerMoved and ButtonReleased feed in screen
 * points, and MoveTo sends DragOver to the control under the pointer or, over no window of the
 * program, offers the source's files to another program through the backend. Finish clears all
 * state before it sends the last leave, the drop and DoEndDrag. Any handler may end the drag, so
 * after each such call the code checks that FSource still holds the same source.
 */
#include "toolkit/DragManager.h"

#include <cstdlib>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/InputRouter.h"

namespace tk {

void DragManager::BeginDrag(Control* source, bool immediate, int threshold) {
  if (Active() || source == nullptr) return;
  FSource = source;
  FTarget = nullptr;
  FStarted = false;
  FAccepted = false;
  FFiles.reset();
  WithdrawOutside();
  FThreshold = threshold;
  FStartPoint = App().MousePos();
  FLastPoint = FStartPoint;
  source->DoStartDrag();
  // DoStartDrag may have ended the drag; then it never starts.
  if (FSource.Get() != source) return;
  if (immediate) {
    FStarted = true;
    MoveTo(FStartPoint);
  }
}

void DragManager::PointerMoved(Point screen) {
  if (!Active()) return;
  if (!FStarted) {
    // Waiting goes on while both axes stay under the threshold: with 5, a move of (4, 4) waits and
    // a move of (5, 0) starts the drag.
    if (std::abs(screen.X - FStartPoint.X) < FThreshold &&
        std::abs(screen.Y - FStartPoint.Y) < FThreshold)
      return;
    FStarted = true;
  }
  MoveTo(screen);
}

void DragManager::ButtonReleased(Point screen) {
  if (!Active()) return;
  if (!FStarted) {
    Finish(nullptr, screen);
    return;
  }
  // The release point goes through MoveTo so the drop uses the answer of the control actually
  // under it.
  if (screen != FLastPoint) MoveTo(screen);
  if (!Active()) return;
  // Another program that accepted gets the files; FTarget is then nullptr, so no local drop
  // follows.
  if (FForeign && FForeignAccepted) {
    FForeign = false;
    FForeignAccepted = false;
    App().Backend().DropFiles();
  }
  Finish(FAccepted ? FTarget.Get() : nullptr, screen);
}

void DragManager::CancelDrag() {
  if (Active()) Finish(nullptr, FLastPoint);
}

void DragManager::EndDrag(bool drop) {
  if (!Active()) return;
  Finish(drop && FStarted && FAccepted ? FTarget.Get() : nullptr, FLastPoint);
}

Control* DragManager::FindTarget(Point screen, NativeWindow* native) {
  Application& app = App();
  if (native == nullptr) return nullptr;
  for (Form* form : app.Forms()) {
    if (form->Native() != native) continue;
    // Only the first form on that window is asked; a hidden or disabled one takes nothing.
    if (!form->Visible() || !form->Enabled()) return nullptr;
    return InputRouter::HitControl(*form, form->ScreenToClient(screen));
  }
  return nullptr;
}

void DragManager::MoveTo(Point screen) {
  FLastPoint = screen;
  Control* source = FSource.Get();
  // The window under the pointer is asked of the window system once per motion.
  NativeWindow* native = App().Backend().WindowAt(screen);
  Control* target = FindTarget(screen, native);
  Control* old = FTarget.Get();
  if (old != nullptr && old != target) {
    bool accept = false;
    const Point p = old->ScreenToClient(screen);
    old->DragOver(source, p.X, p.Y, dsDragLeave, accept);
    if (FSource.Get() != source) return;
  }
  FTarget = target;
  FAccepted = false;
  if (target != nullptr) {
    bool accept = false;
    const Ref<Control> alive(target);
    const Point p = target->ScreenToClient(screen);
    // accept starts false each time, so a handler that does nothing refuses; a target that alive
    // no longer holds is never accepted.
    target->DragOver(source, p.X, p.Y, old == target ? dsDragMove : dsDragEnter, accept);
    if (FSource.Get() != source) return;
    FAccepted = accept && alive;
  }
  OfferOutside(screen, native);
  ShowCursor(FAccepted || FForeignAccepted ? crDrag : crNoDrop);
}

void DragManager::OfferOutside(Point screen, const NativeWindow* native) {
  Backend& backend = App().Backend();
  if (native != nullptr || !FilesOfSource) {
    WithdrawOutside();
    return;
  }
  if (!FFiles) FFiles = FilesOfSource(FSource.Get());
  if (FFiles->empty()) return;
  FForeign = true;
  FForeignAccepted = backend.OfferFiles(screen, *FFiles);
}

void DragManager::WithdrawOutside() {
  if (!FForeign) return;
  FForeign = false;
  FForeignAccepted = false;
  App().Backend().WithdrawFiles();
}

void DragManager::Finish(Control* dropTarget, Point screen) {
  // State is copied and cleared before any handler runs, so handlers already see no active drag.
  const Ref<Control> source = FSource;
  const Ref<Control> lastTarget = FTarget;
  const bool started = FStarted;
  WithdrawOutside();
  FSource = nullptr;
  FTarget = nullptr;
  FStarted = false;
  FAccepted = false;
  ShowCursor(crDefault, source.Get());
  if (Control* target = lastTarget.Get(); started && target != nullptr && target != dropTarget) {
    bool accept = false;
    const Point p = target->ScreenToClient(screen);
    target->DragOver(source.Get(), p.X, p.Y, dsDragLeave, accept);
  }
  Point p{};
  if (dropTarget != nullptr) {
    const Ref<Control> alive(dropTarget);
    p = dropTarget->ScreenToClient(screen);
    dropTarget->DragDrop(source.Get(), p.X, p.Y);
    // A drop target destroyed by its own DragDrop reaches DoEndDrag as nullptr; without a drop p
    // stays (0, 0).
    if (!alive) dropTarget = nullptr;
  }
  if (Control* s = source.Get()) s->DoEndDrag(dropTarget, p.X, p.Y);
}

void DragManager::ShowCursor(TCursor cursor, Control* source) {
  if (source == nullptr) source = FSource.Get();
  if (source == nullptr) return;
  if (Form* form = source->ParentForm(); form != nullptr && form->Native() != nullptr)
    form->Native()->SetCursor(cursor);
}

}  // namespace tk
