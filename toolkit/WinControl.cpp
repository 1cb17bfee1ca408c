/*
 * Keeps the children in FControls in insertion order and the windowed ones again in FTabList in
 * tab order, and lays them out. Realign first places aligned children edge by edge, then moves
 * anchored ones by how much the client size changed since their rules were recorded. Scrolling
 * changes only FScroll, which ChildrenIn adds to the areas it tests. Focus requests go through the
 * parent form.
 */
#include "toolkit/WinControl.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "toolkit/Form.h"

namespace tk {

namespace {

// Removes the one entry of item, looking from the end: children are mostly removed newest
// first, so removing all of them stays linear.
template <class T>
void EraseLast(std::vector<T*>& list, const Control* item) {
  // std::next(it).base() gives the forward iterator of the element the reverse iterator points at.
  if (const auto it = std::find(list.rbegin(), list.rend(), item); it != list.rend())
    list.erase(std::next(it).base());
}

}  // namespace

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() { DestroyChildren(); }

void WinControl::DestroyChildren() {
  while (!FControls.empty()) {
    // Popping from the back frees the newest child first, which EraseLast finds quickly from the
    // end of FTabList.
    Control* c = FControls.back();
    FControls.pop_back();
    EraseLast(FTabList, c);
    c->FParent = nullptr;
    c->Free();
  }
}

void WinControl::InsertControl(Control* c) {
  FControls.push_back(c);
  if (c->IsWindowed()) FTabList.push_back(static_cast<WinControl*>(c));
  ChildChanged(c);
}

void WinControl::RemoveControl(Control* c) {
  // The form is told before the child leaves, and only while this control is not itself being
  // destroyed.
  if (Form* form = ParentForm(); form != nullptr && !Destroying()) form->ControlUnavailable(c);
  if (const auto it = std::find(FControls.rbegin(), FControls.rend(), c); it != FControls.rend()) {
    // The index passed is the child's forward position: with 5 children and the match at rbegin,
    // rend - it is 5, so the index is 4.
    if (!Destroying()) ChildLeaving(c, static_cast<size_t>(FControls.rend() - it) - 1);
    FControls.erase(std::next(it).base());
  }
  EraseLast(FTabList, c);
  Invalidate(c->BoundsRect());
  if (c->FAlign != alNone && !Destroying()) Realign();
  if (!Destroying()) ChildChanged(c);
}

void WinControl::ChildrenIn(const Rect& area, std::vector<Control*>& out) const {
  const Rect content = area.Offset(FScroll);
  // Only visible children whose bounds meet the area are listed, in FControls order, after the
  // area is moved by FScroll.
  for (Control* c : FControls)
    if (c->Visible() && !c->FBounds.Intersect(content).IsEmpty()) out.push_back(c);
}

Control* WinControl::ControlAtPos(Point p, bool allowDisabled) const {
  // The children at the point come from ChildrenIn, which a control of many children answers
  // from an index.
  std::vector<Control*> at;
  ChildrenIn(Rect::FromSize(p.X, p.Y, 1, 1), at);
  // Windowed children are tried before graphic ones, and within each kind the last-inserted child
  // wins.
  for (bool windowed : {true, false}) {
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
      Control* c = *it;
      if (c->IsWindowed() != windowed) continue;
      if (!allowDisabled && !c->Enabled()) continue;
      return c;
    }
  }
  return nullptr;
}

bool WinControl::ContainsControl(const Control* c) const {
  // Walks up the parent chain, so a control counts as containing itself and all its descendants.
  for (; c != nullptr; c = c->FParent)
    if (c == this) return true;
  return false;
}

void WinControl::Realign() {
  // FAligning turns a nested call during a pass into a no-op.
  if (FAligning) return;
  FAligning = true;
  Rect area = AlignRect();
  // The pass iterates a copy, so changes to FControls during ApplyBounds do not disturb the loops.
  const std::vector<Control*> children = FControls;
  // Each alignment takes its strip from what is left. For example, a 20-high top child in a
  // 100-high area gets 0..20 and leaves 20..100 for the next child.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (Control* c : children) {
      if (c->FAlign != align || !c->FVisible) continue;
      const int w = c->Width();
      const int h = c->Height();
      Rect r;
      switch (align) {
        case alTop:
          r = {area.Left, area.Top, area.Right, area.Top + h};
          area.Top += h;
          break;
        case alBottom:
          r = {area.Left, area.Bottom - h, area.Right, area.Bottom};
          area.Bottom -= h;
          break;
        case alLeft:
          r = {area.Left, area.Top, area.Left + w, area.Bottom};
          area.Left += w;
          break;
        case alRight:
          r = {area.Right - w, area.Top, area.Right, area.Bottom};
          area.Right -= w;
          break;
        default:
          r = area;
          break;
      }
      // Once the area is used up, a width or height would go negative, so it is clamped to zero.
      r.Right = std::max(r.Right, r.Left);
      r.Bottom = std::max(r.Bottom, r.Top);
      c->ApplyBounds(r);
    }
  }
  // Anchors keep the distances recorded at the parent size of their rules, in the coordinates
  // of the content, which scrolling leaves alone.
  const Size size{ClientWidth(), ClientHeight()};
  for (Control* c : children) {
    if (c->FAlign != alNone) continue;
    Size& was = c->FAnchorParentSize;
    Rect rules = c->FAnchorRules;
    Rect r = c->FBounds;
    // A zero recorded size means no rules were taken yet, so the current bounds become the rules
    // and the current client size becomes the reference.
    if (was.Width == 0) {
      rules.Left = r.Left;
      rules.Right = r.Right;
      was.Width = size.Width;
    } else {
      const int dx = size.Width - was.Width;
      const bool left = c->FAnchors.Contains(akLeft), right = c->FAnchors.Contains(akRight);
      // Anchored right only, a control moves by the whole change. Anchored both sides, it
      // stretches. With neither, it centres: widening by 40 shifts both edges by 20.
      r.Left = rules.Left + (right ? (left ? 0 : dx) : (left ? 0 : dx / 2));
      r.Right = rules.Right + (right ? dx : (left ? 0 : dx / 2));
    }
    if (was.Height == 0) {
      rules.Top = r.Top;
      rules.Bottom = r.Bottom;
      was.Height = size.Height;
    } else {
      const int dy = size.Height - was.Height;
      const bool top = c->FAnchors.Contains(akTop), bottom = c->FAnchors.Contains(akBottom);
      r.Top = rules.Top + (bottom ? (top ? 0 : dy) : (top ? 0 : dy / 2));
      r.Bottom = rules.Bottom + (bottom ? dy : (top ? 0 : dy / 2));
    }
    c->FAnchorRules = rules;
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    c->ApplyBounds(r.Offset(Point{} - FScroll));
  }
  FAligning = false;
}

// Subtracting the delta keeps FScroll as the content offset, and child bounds are not touched.
void WinControl::ScrollChildren(int dx, int dy) {
  // A million icons stay where they are in the content: only the content's place moves.
  FScroll = FScroll - Point{dx, dy};
}

void WinControl::BoundsChanged(const Rect& old) {
  // Only a size change realigns; a pure move leaves children as they are.
  if (old.Width() != Width() || old.Height() != Height()) Realign();
}

void WinControl::FontChanged() {
  Invalidate();
  // Iterating a copy keeps the loop valid even if a handler changes FControls.
  for (Control* c : std::vector<Control*>(FControls))
    if (c->ParentFont()) c->FontChanged();
}

void WinControl::ColorChanged() {
  Invalidate();
  for (Control* c : std::vector<Control*>(FControls))
    if (c->ParentColor()) c->ColorChanged();
}

int WinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->FTabList;
  // When this control is not in the list, the result equals the list's size.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void WinControl::SetTabOrder(int order) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The order is clamped into 0..count, so -1 puts the control first and any large value puts it
  // last.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

bool WinControl::CanFocus() const {
  const Form* form = ParentForm();
  if (form == nullptr || !form->Visible()) return false;
  // This control and every ancestor must be visible and enabled, not just this control.
  for (const Control* c = this; c != nullptr; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void WinControl::SetFocus() {
  Form* form = ParentForm();
  if (form == nullptr || !CanFocus())
    throw std::runtime_error("Cannot focus a disabled or invisible window");
  if (form != this) form->SetActiveControl(this);
}

bool WinControl::Focused() const {
  const Form* form = ParentForm();
  return form != nullptr && form->Active() && form->ActiveControl() == this;
}

void WinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void WinControl::KeyDown(int& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void WinControl::KeyUp(int& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void WinControl::DoEnter() {
  Invalidate();
  if (OnEnter) OnEnter(this);
}

void WinControl::DoExit() {
  Invalidate();
  if (OnExit) OnExit(this);
}

void WinControl::PaintWindow() {
  EraseBackground();
  Paint();
}

void WinControl::EraseBackground() {
  tk::Canvas& canvas = Canvas();
  canvas.Brush.Color = Color();
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.FillRect({0, 0, Width(), Height()});
}

}  // namespace tk
