#pragma once

#include <vector>

#include "toolkit/Control.h"

namespace tk {

using TKeyPressEvent = std::function<void(Control* Sender, char32_t& Key)>;
using TKeyEvent = std::function<void(Control* Sender, int& Key, TShiftState Shift)>;

// A control that holds children and may take the keyboard focus.
//
// Children are kept in one list in z-order. Painting (see FormPainter) draws the control's
// own picture (PaintWindow: background, then Paint), then its windowless children in list
// order, then its windowed children in list order, so a windowed child always covers a
// windowless sibling. Hit tests go the opposite way.
//
// Children are positioned in the control's client coordinates, whose origin is its top-left
// corner; a control that scrolls moves them all at once (ScrollChildren). Freeing a windowed
// control frees its remaining children.
class WinControl : public Control {
 public:
  explicit WinControl(Component* owner);
  ~WinControl() override;

  bool IsWindowed() const override { return true; }

  const std::vector<Control*>& Controls() const { return FControls; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // The topmost child at p (client coordinates) that is visible, and enabled unless
  // allowDisabled; windowed children are tried before windowless ones. nullptr when none.
  Control* ControlAtPos(Point p, bool allowDisabled) const;
  // Appends the visible children whose bounds meet area (client coordinates), in z-order. The
  // base tests every child; a control that holds many children may answer from an index.
  virtual void ChildrenIn(const Rect& area, std::vector<Control*>& out) const;
  // Whether c is this control or lies somewhere below it.
  bool ContainsControl(const Control* c) const;

  // Alignment: the area the aligned children share, in client coordinates.
  virtual Rect AlignRect() const { return ClientRect(); }
  // Lays the aligned children out again and applies the anchors of the others.
  void Realign();

  // Focus.
  bool TabStop = false;
  int TabOrder() const;
  void SetTabOrder(int order);
  // Visible, enabled and on a shown form, with every parent enabled.
  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // A character typed while the control has the focus; a handler (or an override) that sets
  // Key to 0 swallows it. Enter arrives as 13, Backspace as 8, Escape as 27.
  virtual void KeyPress(char32_t& Key);
  // A key pressed while the control has the focus; Key 0 swallows it.
  virtual void KeyDown(int& Key, TShiftState Shift);
  virtual void KeyUp(int& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();

  // The control's own picture under its children: EraseBackground, then Paint.
  virtual void PaintWindow();
  // Drawn over the children once they are painted (marks that belong above them); the base
  // draws nothing.
  virtual void PaintOver() {}

 protected:
  // Fills the control with Color.
  virtual void EraseBackground();
  // A child was added, removed, moved, sized, shown or hidden.
  virtual void ChildChanged(Control* child) {}
  // The child at index of Controls() is about to be removed; ChildChanged follows once it has
  // gone. Not called while the control itself is being destroyed.
  virtual void ChildLeaving(Control* child, size_t index) {}
  void BoundsChanged(const Rect& old) override;
  // Passes the change on to the children that take the parent's font or colour.
  void FontChanged() override;
  void ColorChanged() override;
  // Frees every child, last first.
  void DestroyChildren();
  // Moves every child by (dx, dy) as scrolling does, at the cost of one move however many
  // children there are: the children keep their places in the content (and their anchors),
  // the content moves. Children are neither invalidated nor told: the scrolling control
  // repaints its whole area once.
  void ScrollChildren(int dx, int dy);
  // A child's place in the content, which scrolling does not change: its bounds as they were
  // before any scrolling.
  static const Rect& PlaceInContent(const Control& c) { return c.FBounds; }

 private:
  friend class Control;
  friend class FormPainter;
  friend class ControlLayout;

  void InsertControl(Control* c);
  void RemoveControl(Control* c);

  std::vector<Control*> FControls;
  std::vector<WinControl*> FTabList;
  // The point of the content shown at the client's (0, 0): where ScrollChildren has moved the
  // children to.
  Point FScroll{};
  bool FAligning = false;
};

}  // namespace tk
