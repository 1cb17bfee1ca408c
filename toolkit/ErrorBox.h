#pragma once

#include <string>

#include "toolkit/Form.h"

namespace tk {

// The application's error box: a small centred form with a title strip, the message (wrapped)
// and an OK button. OK, Enter, Escape and Space close it. It is drawn by itself so that it
// needs nothing but the toolkit core.
class ErrorBox : public Form {
 public:
  ErrorBox(Component* owner, std::string message);

  const std::string& Message() const { return FMessage; }
  // The OK button, in form client coordinates.
  Rect ButtonRect() const;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(int& Key, TShiftState Shift) override;
  tk::HitTest NCHitTest(Point screen) override;

 private:
  std::string FMessage;
  bool FPressed = false;
};

}  // namespace tk
