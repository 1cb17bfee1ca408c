#pragma once

#include <string>
#include <vector>

#include "toolkit/Form.h"

namespace tk {

// The application's error box: a small centred form with a title strip, the message (wrapped,
// long words cut) and an OK button. OK, Enter, Escape and Space close it. The box never
// outgrows the screen: a message too long for it shows as many lines as fit, the last ending
// in "...", so that OK is always on the screen. It is drawn by itself so that it needs nothing
// but the toolkit core.
class ErrorBox : public Form {
 public:
  ErrorBox(Component* owner, std::string message);

  std::string ClassName() const override { return "TErrorBox"; }
  const std::string& Message() const { return FMessage; }
  // The lines the box shows.
  const std::vector<std::string>& Lines() const { return FLines; }
  // The OK button, in form client coordinates.
  Rect ButtonRect() const;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(int& Key, TShiftState Shift) override;
  tk::HitTest NCHitTest(Point screen) override;

 private:
  std::string FMessage;
  std::vector<std::string> FLines;
  bool FPressed = false;
};

}  // namespace tk
