/*
 * Implements TAPanel's setters, which store the value (clamping a negative border width, or an
 * image index below -1) and repaint. It also gives the panel its mouse behaviour. A left press on
 * a button saves its colour in the shared SavedButtonColor and its bevel in SavedInverted, then
 * sinks it in clLookBlue; the release after such a press restores both. An icon toggles its
 * selection on a click and becomes selected when a drag starts.
 */
#include "lookkit/APanel.h"

tk::TColor SavedButtonColor = 0;

TAPanel::TAPanel(tk::Component* owner)
    : tk::GraphicControl(owner) {
  SetBounds(0, 0, 100, 100);
}

void TAPanel::SetPanelSides(TAPanelSides sides) {
  FPanelSides = sides;
  Invalidate();
}

void TAPanel::SetImages(tk::ImageList* images) {
  FImages = images;
  if (FImageIndex != -1) Invalidate();
}

void TAPanel::SetImageIndex(int index) {
  FImageIndex = index < -1 ? -1 : index;
  Invalidate();
}

void TAPanel::SetInverted(bool v) {
  FInverted = v;
  Invalidate();
}

void TAPanel::SetDoubleBorder(bool v) {
  FDoubleBorder = v;
  Invalidate();
}

void TAPanel::SetBorderWidth(int width) {
  FBorderWidth = width < 0 ? 0 : width;
  Invalidate();
}

void TAPanel::SetAlignment(tk::TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}

void TAPanel::SetGroovy(bool v) {
  FGroovy = v;
  Invalidate();
}

void TAPanel::SetMonoBorder(bool v) {
  FMonoBorder = v;
  Invalidate();
}

void TAPanel::SetXen(bool v) {
  FXen = v;
  Invalidate();
}

void TAPanel::Click() {
  // alive turns false if the base call's handlers destroy the panel, so nothing after it touches
  // the panel then.
  const tk::Ref<TAPanel> alive(this);
  tk::GraphicControl::Click();
  if (!alive || !IsIcon || Dragging()) return;
  Selected = !Selected;
  SetInverted(Selected);
}

void TAPanel::MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) {
  const tk::Ref<TAPanel> alive(this);
  tk::GraphicControl::MouseDown(Button, Shift, X, Y);
  if (!alive) return;
  // Kept for MouseUp, which restores the look only when this press had the left button held.
  DownShift = Shift;
  // Only the press of the left button itself sinks a button: a second button pressed while
  // the left one is held must not save the pressed look as the one to restore.
  if (IsButton && Button == tk::mbLeft && Shift.Contains(tk::ssLeft)) {
    SavedButtonColor = Color();
    SavedInverted = Inverted();
    SetInverted(true);
    SetColor(clLookBlue);
  }
}

void TAPanel::MouseUp(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) {
  const tk::Ref<TAPanel> alive(this);
  tk::GraphicControl::MouseUp(Button, Shift, X, Y);
  if (!alive) return;
  if (IsButton && DownShift.Contains(tk::ssLeft)) {
    SetInverted(SavedInverted);
    SetColor(SavedButtonColor);
  }
}

void TAPanel::DoStartDrag() {
  // Selecting before the base call shows the icon inverted from the moment the drag begins.
  if (IsIcon) {
    Selected = true;
    SetInverted(true);
  }
  tk::GraphicControl::DoStartDrag();
}
