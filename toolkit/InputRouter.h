#pragma once

#include <cstdint>

#include "toolkit/Backend.h"
#include "toolkit/Component.h"

namespace tk {

class Control;
class Form;
class WinControl;

// Routes one form's input to its controls, in one order: the drag manager first while a drag
// is armed or running, then the control that captured the press, then the topmost enabled
// control under the pointer (a disabled control passes the event to its parent).
//
// Mouse rules: a press captures the control until every button is up; a left press followed
// by a release still inside the control raises Click before MouseUp; a second press of the
// same button on the same control within DoubleClickTime and DoubleClickDistance raises
// DblClick (left button) and then MouseDown with ssDouble, and its release no Click; a right
// press opens the popup menu of the control or of its nearest parent that has one, after
// MouseDown. Keys go to the focused control (after the form with KeyPreview); Tab moves the
// focus.
class InputRouter {
 public:
  explicit InputRouter(Form& form) : FForm(form) {}

  void MouseDown(const MouseEvent& e);
  void MouseMove(const MouseEvent& e);
  void MouseUp(const MouseEvent& e);
  // The wheel goes to the control under the pointer and up its parents until one handles it;
  // nothing while a drag runs.
  void MouseWheel(const WheelEvent& e);
  // Files dragged from another program go to the control under the point or the nearest of its
  // parents that accepts them.
  bool FilesOver(Point screen);
  void FilesDropped(Point screen, const std::vector<std::string>& files, FileDropAction action);
  void KeyDown(int key, TShiftState shift);
  void KeyUp(int key, TShiftState shift);
  void KeyChar(char32_t ch);

  Control* Captured() const { return FCapture.Get(); }
  void SetCapture(Control* c) { FCapture = c; }
  // Forgets the capture and a pending click (a modal form or a menu takes over the mouse).
  void CancelMode();
  void ControlUnavailable(Control* c);

  // The control that receives a mouse event at p (root's client coordinates).
  static Control* HitControl(WinControl& root, Point p);

 private:
  // The control that takes files at the point, or nullptr.
  Control* FilesTarget(Point screen);
  bool IsDoubleClick(const MouseEvent& e, Control* target) const;

  Form& FForm;
  Ref<Control> FCapture;
  Ref<Control> FClicked;
  struct Press {
    TMouseButton Button = mbLeft;
    Point Screen;
    uint64_t Time = 0;
    Ref<Control> Target;
    bool Double = false;
  } FLastPress;
};

}  // namespace tk
