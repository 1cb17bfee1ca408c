/*
 * Turns one form's mouse, wheel, file-drop and key events into calls on its controls. A press
 * finds its target from the capture or HitControl. It records itself in FLastPress for
 * double-click detection and sets FClicked, so that the matching release can raise Click. MouseUp
 * ends the capture once no button is held. Control handlers may destroy controls, so each step
 * that calls out holds a Ref and stops when the Ref goes empty. CancelMode and ControlUnavailable
 * clear the capture and the pending click.
 */
#include "toolkit/InputRouter.h"

#include <cstdlib>

#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/Form.h"
#include "toolkit/PopupMenu.h"

namespace tk {

namespace {

// Walks from c up through its parents and returns the first popup menu found, or nullptr.
PopupMenu* PopupFor(Control* c) {
  for (; c != nullptr; c = c->Parent())
    if (PopupMenu* menu = c->GetPopupMenu()) return menu;
  return nullptr;
}

}  // namespace

// Descends through windowed children, translating the point into each child's coordinates. It
// stops at a windowless control, or at a windowed one with no child under the point.
Control* InputRouter::HitControl(WinControl& root, Point p) {
  WinControl* parent = &root;
  Point local = p;
  for (;;) {
    Control* c = parent->ControlAtPos(local, false);
    if (c == nullptr) return parent;
    local = local - c->BoundsRect().TopLeft();
    if (!c->IsWindowed()) return c;
    parent = static_cast<WinControl*>(c);
  }
}

// A press that already counted as a double click cannot start another. Example: presses at t=1000
// and t=1400 within 2 pixels make a double click, but a third press at t=1600 starts afresh.
bool InputRouter::IsDoubleClick(const MouseEvent& e, Control* target) const {
  const Press& last = FLastPress;
  return !last.Double && last.Target.Get() == target && last.Button == e.Button &&
         e.Time - last.Time <= static_cast<uint64_t>(DoubleClickTime) &&
         std::abs(e.Screen.X - last.Screen.X) <= DoubleClickDistance &&
         std::abs(e.Screen.Y - last.Screen.Y) <= DoubleClickDistance;
}

void InputRouter::MouseDown(const MouseEvent& e) {
  App().SetMousePos(e.Screen);
  if (App().DragManager().Active()) return;
  Control* target = FCapture.Get();
  if (target == nullptr) target = HitControl(FForm, FForm.ScreenToClient(e.Screen));
  const Ref<Control> alive(target);
  const bool twice = IsDoubleClick(e, target);
  FLastPress = {e.Button, e.Screen, e.Time, alive, twice};
  FCapture = target;
  // Only a single left press arms a click, so the release of a double click raises no Click.
  FClicked = e.Button == mbLeft && !twice ? target : nullptr;
  if (e.Button == mbLeft && target->IsWindowed()) {
    auto* windowed = static_cast<WinControl*>(target);
    // Focus moves before MouseDown. Focus handlers may destroy the target, hence the alive check.
    if (windowed->TabStop && windowed->CanFocus() && target != &FForm) windowed->SetFocus();
    if (!alive) return;
  }
  const Point local = target->ScreenToClient(e.Screen);
  TShiftState shift = e.Shift;
  if (twice) {
    shift.Include(ssDouble);
    if (e.Button == mbLeft) target->DblClick();
    if (!alive) return;
  } else if (e.Button == mbLeft && target->DragMode == dmAutomatic) {
    target->BeginDrag(false);
  }
  target->MouseDown(e.Button, shift, local.X, local.Y);
  // The popup opens only after MouseDown has run. CancelMode drops the capture before the menu
  // takes over the mouse.
  if (!alive || e.Button != mbRight) return;
  if (PopupMenu* menu = PopupFor(target)) {
    CancelMode();
    menu->SetPopupComponent(target);
    menu->Popup(e.Screen.X, e.Screen.Y);
  }
}

void InputRouter::MouseMove(const MouseEvent& e) {
  App().SetMousePos(e.Screen);
  DragManager& drag = App().DragManager();
  if (drag.Active()) {
    drag.PointerMoved(e.Screen);
    return;
  }
  Control* target = FCapture.Get();
  if (target == nullptr) target = HitControl(FForm, FForm.ScreenToClient(e.Screen));
  if (FForm.Native() != nullptr) FForm.Native()->SetCursor(target->Cursor);
  const Point local = target->ScreenToClient(e.Screen);
  target->MouseMove(e.Shift, local.X, local.Y);
}

void InputRouter::MouseUp(const MouseEvent& e) {
  // e.Shift lists the buttons still held after this release; none held means the press sequence is
  // over.
  const bool buttonsLeft =
      e.Shift.Contains(ssLeft) || e.Shift.Contains(ssRight) || e.Shift.Contains(ssMiddle);
  App().SetMousePos(e.Screen);
  DragManager& drag = App().DragManager();
  if (drag.Active()) {
    // A drag releases the capture only when the last button comes up, then always passes the
    // release to the drag manager.
    if (!buttonsLeft) CancelMode();
    drag.ButtonReleased(e.Screen);
    return;
  }
  Control* target = FCapture.Get();
  if (target == nullptr) target = HitControl(FForm, FForm.ScreenToClient(e.Screen));
  if (!buttonsLeft) FCapture = nullptr;
  const Ref<Control> alive(target);
  const Point local = target->ScreenToClient(e.Screen);
  // Click needs the release inside the control's own client-sized rectangle. The pending click is
  // cleared either way.
  if (e.Button == mbLeft && FClicked.Get() == target) {
    FClicked = nullptr;
    if (Rect{0, 0, target->Width(), target->Height()}.Contains(local)) target->Click();
    if (!alive) return;
  }
  target->MouseUp(e.Button, e.Shift, local.X, local.Y);
}

void InputRouter::MouseWheel(const WheelEvent& e) {
  App().SetMousePos(e.Screen);
  if (App().DragManager().Active()) return;
  Control* target = HitControl(FForm, FForm.ScreenToClient(e.Screen));
  // The Ref lets the walk stop if a handler destroys the control being asked.
  for (Ref<Control> c(target); c;) {
    if (c->MouseWheel(e.Shift, e.Axis, e.Notches) || !c) return;
    c = c->Parent();
  }
}

Control* InputRouter::FilesTarget(Point screen) {
  if (!FForm.Visible() || !FForm.Enabled()) return nullptr;
  for (Control* c = HitControl(FForm, FForm.ScreenToClient(screen)); c != nullptr; c = c->Parent()) {
    // Only controls with OnFilesOver are asked. Each asked control sets accept, and the first one
    // to accept takes the files.
    if (!c->OnFilesOver) continue;
    bool accept = false;
    const Ref<Control> alive(c);
    const Point p = c->ScreenToClient(screen);
    c->OnFilesOver(c, p.X, p.Y, accept);
    if (!alive) return nullptr;
    if (accept) return c;
  }
  return nullptr;
}

bool InputRouter::FilesOver(Point screen) { return FilesTarget(screen) != nullptr; }

void InputRouter::FilesDropped(Point screen, const std::vector<std::string>& files,
                               FileDropAction action) {
  Control* target = FilesTarget(screen);
  if (target == nullptr || !target->OnFilesDrop) return;
  const Point p = target->ScreenToClient(screen);
  target->OnFilesDrop(target, files, p.X, p.Y, action);
}

void InputRouter::KeyDown(int key, TShiftState shift) {
  Application& app = App();
  // Escape during a drag only cancels the drag.
  if (key == VK_ESCAPE && app.DragManager().Active()) {
    app.DragManager().CancelDrag();
    return;
  }
  const Ref<Form> form(&FForm);
  // With KeyPreview the form sees the key first. A handler that sets key to 0 consumes it.
  if (FForm.KeyPreview) {
    FForm.KeyDown(key, shift);
    if (key == 0 || !form) return;
  }
  if (WinControl* focused = FForm.ActiveControl(); focused != nullptr && focused != &FForm) {
    focused->KeyDown(key, shift);
    if (key == 0 || !form) return;
  } else if (!FForm.KeyPreview) {
    FForm.KeyDown(key, shift);
    if (key == 0 || !form) return;
  }
  // Tab moves the focus forward and Shift+Tab moves it back, once no handler has consumed the key.
  if (key == VK_TAB) FForm.SelectNext(!shift.Contains(ssShift));
}

void InputRouter::KeyUp(int key, TShiftState shift) {
  if (WinControl* focused = FForm.ActiveControl(); focused != nullptr && focused != &FForm)
    focused->KeyUp(key, shift);
  else
    FForm.KeyUp(key, shift);
}

void InputRouter::KeyChar(char32_t ch) {
  // Tab characters are left to KeyDown, which moves the focus on VK_TAB.
  if (ch == U'\t') return;
  const Ref<Form> form(&FForm);
  if (FForm.KeyPreview) {
    FForm.KeyPress(ch);
    if (ch == 0 || !form) return;
  }
  if (WinControl* focused = FForm.ActiveControl(); focused != nullptr && focused != &FForm)
    focused->KeyPress(ch);
  else if (!FForm.KeyPreview)
    FForm.KeyPress(ch);
}

void InputRouter::CancelMode() {
  FCapture = nullptr;
  FClicked = nullptr;
}

// Drops c as the captured control and as the pending click target.
void InputRouter::ControlUnavailable(Control* c) {
  if (FCapture.Get() == c) FCapture = nullptr;
  if (FClicked.Get() == c) FClicked = nullptr;
}

}  // namespace tk
