/*
 * Gives a control its place in a form's tree: its parent link, bounds kept against the parent's
 * scroll, anchoring and alignment, inherited colour and font, invalidation and the canvas it
 * paints with. Changing the bounds, visibility or stacking order invalidates the old and new areas
 * on the parent, tells it through ChildChanged, and asks an aligned control's parent to Realign.
 * Canvas() walks up to the form once per call, sizes the form's picture and clips to what shows.
 * Hiding, disabling or freeing a control reports it to its form through ControlUnavailable, and
 * the event methods raise their On handlers when set.
 */
#include "toolkit/Control.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/Form.h"
#include "toolkit/InputRouter.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WinControl.h"

namespace tk {

namespace {

// The target of canvases of controls that lie on no form: nothing can be drawn on it.
Bitmap& NoTarget() {
  // One shared instance, so every formless control's canvas has the same target address, which
  // Canvas() compares to decide when to rebuild.
  static Bitmap empty;
  return empty;
}

}  // namespace

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  // Runs before ~Component frees the owned components, so this control leaves its parent's list
  // first.
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void Control::BeforeDestruction() {
  // A form reporting itself is skipped; only controls inside a form are reported.
  if (Form* form = ParentForm(); form != nullptr && form != this) form->ControlUnavailable(this);
}

void Control::SetParent(WinControl* parent) {
  if (parent == FParent) return;
  // Only a windowed control can hold others, so only it can make a cycle; the check throws before
  // anything is changed.
  if (parent == this || (parent != nullptr && IsWindowed() &&
                         static_cast<WinControl*>(this)->ContainsControl(parent)))
    throw std::invalid_argument("A control cannot be its own parent");
  if (FParent != nullptr) FParent->RemoveControl(this);
  FParent = parent;
  if (FParent != nullptr) {
    FParent->InsertControl(this);
    // The anchor base is measured against the new parent's client size.
    UpdateAnchorRules();
    if (FAlign != alNone) FParent->Realign();
    // An inherited font or colour now comes from the new parent, so the change hooks run again.
    if (FParentFont) FontChanged();
    if (FParentColor) ColorChanged();
    Invalidate();
  }
}

Form* Control::ParentForm() const {
  const Control* c = this;
  while (c->FParent != nullptr) c = c->FParent;
  // The root decides, whatever its kind; AsForm on it gives the form.
  return const_cast<Control*>(c)->AsForm();
}

Point Control::ParentScroll() const { return FParent != nullptr ? FParent->FScroll : Point{}; }

// FBounds ignores the parent's scroll: with FBounds.Left 100 and the parent scrolled by 30, the
// result's Left is 70.
Rect Control::BoundsRect() const { return FBounds.Offset(Point{} - ParentScroll()); }

void Control::SetBounds(int left, int top, int width, int height) {
  // ConstrainSize may adjust the size first; any negative size left is then clamped to 0.
  ConstrainSize(width, height);
  const Rect bounds = Rect::FromSize(left, top, std::max(0, width), std::max(0, height));
  if (bounds == BoundsRect()) return;
  ApplyBounds(bounds);
  UpdateAnchorRules();
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

void Control::ApplyBounds(const Rect& bounds) {
  const Rect old = BoundsRect();
  if (bounds == old) return;
  // The old area is invalidated too, so the uncovered part repaints.
  if (FParent != nullptr) FParent->Invalidate(old);
  FBounds = bounds.Offset(ParentScroll());
  if (FParent != nullptr) {
    FParent->Invalidate(bounds);
    FParent->ChildChanged(this);
  }
  BoundsChanged(old);
  // Resize runs only when the size changed, never while the control is being freed.
  if ((old.Width() != bounds.Width() || old.Height() != bounds.Height()) && !Destroying())
    Resize();
}

void Control::SetClientSize(int width, int height) {
  const Rect client = ClientRect();
  // The frame around the client area is kept: width 100 with client 96, asked for 200, gives 204.
  SetBounds(Left(), Top(), Width() + width - client.Width(), Height() + height - client.Height());
}

void Control::UpdateAnchorRules() {
  if (FParent == nullptr) return;
  // Stored unscrolled, with the parent's client size at this moment, as the base for anchoring.
  FAnchorRules = FBounds;
  FAnchorParentSize = {FParent->ClientWidth(), FParent->ClientHeight()};
}

void Control::SetAlign(TAlign align) {
  if (align == FAlign) return;
  const TAlign old = FAlign;
  FAlign = align;
  if (FParent != nullptr) {
    // Alignment may have moved the control, so its current bounds become the new anchor base.
    if (align == alNone && old != alNone) UpdateAnchorRules();
    FParent->Realign();
  }
}

void Control::SetAnchors(TAnchors anchors) {
  FAnchors = anchors;
  UpdateAnchorRules();
}

void Control::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (FParent != nullptr) {
    FParent->Invalidate(BoundsRect());
    if (FAlign != alNone) FParent->Realign();
    FParent->ChildChanged(this);
  }
  if (!visible)
    if (Form* form = ParentForm(); form != nullptr && form != this) form->ControlUnavailable(this);
}

bool Control::Showing() const {
  for (const Control* c = this; c != nullptr; c = c->FParent)
    if (!c->FVisible) return false;
  // Every ancestor must be visible, and the root must be a form.
  return ParentForm() != nullptr;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Invalidate();
  if (!enabled)
    if (Form* form = ParentForm(); form != nullptr && form != this) form->ControlUnavailable(this);
}

TColor Control::Color() const {
  // FColor is kept but ignored while the colour is inherited.
  return FParentColor && FParent != nullptr ? FParent->Color() : FColor;
}

void Control::SetColor(TColor color) {
  // While inheriting, even the same value is stored, since setting a colour ends the inheritance.
  if (!FParentColor && color == FColor) return;
  FColor = color;
  FParentColor = false;
  ColorChanged();
}

void Control::SetParentColor(bool v) {
  if (v == FParentColor) return;
  // The inherited value becomes the control's own, so switching off shows no change.
  if (!v) FColor = Color();
  FParentColor = v;
  ColorChanged();
}

const tk::Font& Control::Font() const {
  if (FParentFont && FParent != nullptr) return FParent->Font();
  // No font of its own means the default font.
  return FFont ? *FFont : tk::DefaultFont();
}

void Control::SetFont(const tk::Font& font) {
  FFont = std::make_unique<const tk::Font>(font);
  FParentFont = false;
  FontChanged();
}

void Control::SetFontColor(TColor color) {
  // Copies the effective font, so this also stops inheriting the parent's font.
  tk::Font font = Font();
  font.SetColor(color);
  SetFont(font);
}

void Control::SetParentFont(bool v) {
  if (v == FParentFont) return;
  if (!v) FFont = std::make_unique<const tk::Font>(Font());
  FParentFont = v;
  FontChanged();
}

void Control::SetCaption(const std::string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  CaptionChanged();
  // A title bar drawn by the form names the form's window too.
  if (Form* form = ParentForm(); form != nullptr && form != this) form->TitleControlChanged(*this);
}

Control::Rare& Control::Rarely() {
  if (!FRare) FRare = std::make_unique<Rare>();
  return *FRare;
}

PopupMenu* Control::GetPopupMenu() const { return FRare ? FRare->Menu.Get() : nullptr; }
void Control::SetPopupMenu(PopupMenu* menu) {
  // A null menu is not stored when no Rare exists, so none is allocated for it.
  if (menu != nullptr || FRare) Rarely().Menu = menu;
}

void Control::Invalidate() { Invalidate({0, 0, Width(), Height()}); }

void Control::Invalidate(const Rect& r) {
  if (!Showing()) return;
  // r is in the control's coordinates; it is moved into form coordinates and cut to what shows.
  const Rect area = r.Offset(OriginInForm()).Intersect(VisibleRectInForm());
  if (!area.IsEmpty()) ParentForm()->InvalidateRect(area);
}

void Control::Repaint() {
  Invalidate();
  Update();
}

void Control::Update() {
  // Paints everything invalid on the whole form, not only this control.
  if (Form* form = ParentForm(); form != nullptr) form->PaintInvalid();
}

tk::Canvas& Control::Canvas() {
  // Asked for by every control at every paint: one walk up the tree finds the form, whether
  // everything on the way shows, and the origin.
  const Control* top = this;
  bool shown = true;
  Point origin{};
  for (; top->FParent != nullptr; top = top->FParent) {
    shown = shown && top->FVisible;
    // For example a child at (10, 5) in a panel scrolled by (0, 8) gives (10, -3); the panel at
    // (20, 20) on an unscrolled form then makes it (30, 17).
    origin = origin + top->FBounds.TopLeft() - top->FParent->FScroll;
  }
  shown = shown && top->FVisible;
  Form* form = const_cast<Control*>(top)->AsForm();
  // A form's picture follows its size when it is next drawn on (Form::BoundsChanged).
  if (form != nullptr && (form->FPicture.Width() != form->Width() ||
                          form->FPicture.Height() != form->Height()))
    form->FPicture.SetSize(form->Width(), form->Height());
  Bitmap* target = form != nullptr ? &form->FPicture : &NoTarget();
  Rare& rare = Rarely();
  // Font and brush colour are copied only when the canvas is made; after that each paint starts
  // with what the last one left.
  if (!rare.Canvas || rare.CanvasTarget != target) {
    rare.Canvas = std::make_unique<tk::Canvas>(*target);
    rare.CanvasTarget = target;
    rare.Canvas->Font = Font();
    rare.Canvas->Brush.Color = Color();
  }
  tk::Canvas& canvas = *rare.Canvas;
  // Drops the clip of the previous paint before the new one is applied.
  canvas.ResetClip();
  canvas.SetOrigin(origin);
  // A control that does not show gets an empty clip, so nothing is drawn.
  Rect visible = shown && form != nullptr ? VisibleRectInForm() : Rect{};
  if (form != nullptr && form->PaintClip()) visible = visible.Intersect(*form->PaintClip());
  canvas.IntersectClip(visible.Offset(Point{} - origin));
  // Outside a paint pass, the area drawn now is recorded with the form.
  if (form != nullptr && !form->PaintClip() && !visible.IsEmpty()) form->MarkDrawn(visible);
  return canvas;
}

Point Control::OriginInForm() const {
  Point p{};
  for (const Control* c = this; c->FParent != nullptr; c = c->FParent)
    p = p + c->FBounds.TopLeft() - c->FParent->FScroll;
  return p;
}

Rect Control::VisibleRectInForm() const {
  // A root's visible area is its own size.
  if (FParent == nullptr) return {0, 0, Width(), Height()};
  // Children are cut to their parent's client area (a scroll box's bars lie outside it), which
  // lies within the parent: going up, the rectangle is cut by each client area in turn and
  // moved into the coordinates of the next parent, in one walk.
  Rect r = BoundsRect();
  for (const WinControl* p = FParent;; p = p->FParent) {
    r = r.Intersect(p->ClientRect());
    if (p->FParent == nullptr) return r.Intersect({0, 0, p->Width(), p->Height()});
    r = r.Offset(p->BoundsRect().TopLeft());
  }
}

Point Control::ClientToScreen(Point p) const {
  const Control* top = this;
  while (top->FParent != nullptr) top = top->FParent;
  // Screen position is the form's position plus the control's origin in the form.
  return p + OriginInForm() + top->FBounds.TopLeft();
}

Point Control::ScreenToClient(Point p) const {
  const Control* top = this;
  while (top->FParent != nullptr) top = top->FParent;
  return p - OriginInForm() - top->FBounds.TopLeft();
}

void Control::BringToFront() {
  if (FParent == nullptr) return;
  auto& list = FParent->FControls;
  // Moved to the end of the list, which ChildChanged then tells the parent.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  FParent->ChildChanged(this);
  Invalidate();
}

void Control::SendToBack() {
  if (FParent == nullptr) return;
  auto& list = FParent->FControls;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
  FParent->ChildChanged(this);
  Invalidate();
}

void Control::BeginDrag(bool immediate, int threshold) {
  // A negative threshold means the drag manager's default.
  App().DragManager().BeginDrag(this, immediate,
                                threshold < 0 ? DragManager::DefaultThreshold : threshold);
}

void Control::EndDrag(bool drop) {
  if (Dragging()) App().DragManager().EndDrag(drop);
}

bool Control::Dragging() const {
  return HasApp() && App().DragManager().Source() == this;
}

bool Control::MouseCapture() const {
  const Form* form = ParentForm();
  return form != nullptr && form->FInput && form->FInput->Captured() == this;
}

void Control::SetMouseCapture(bool capture) {
  Form* form = ParentForm();
  if (form == nullptr || !form->FInput) return;
  if (capture)
    form->FInput->SetCapture(this);
  else if (form->FInput->Captured() == this)
    form->FInput->SetCapture(nullptr);
}

void Control::Click() {
  if (OnClick) OnClick(this);
}

void Control::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void Control::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void Control::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void Control::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool Control::MouseWheel(TShiftState Shift, WheelAxis Axis, int Notches) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, Axis, Notches, handled);
  return handled;
}

void Control::DragOver(Control* Source, int X, int Y, TDragState State, bool& Accept) {
  // Accept starts true only when a handler is set, which may then change it.
  Accept = OnDragOver != nullptr;
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void Control::DragDrop(Control* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void Control::DoStartDrag() {
  if (OnStartDrag) OnStartDrag(this);
}

void Control::DoEndDrag(Control* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void Control::Resize() {
  if (OnResize) OnResize(this);
}

}  // namespace tk
