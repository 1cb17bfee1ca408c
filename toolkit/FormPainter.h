#pragma once

#include "toolkit/Geometry.h"

namespace tk {

class Control;
class Form;
class WinControl;

// Paints an area of a form's picture: each windowed control's own picture (PaintWindow), then
// its windowless children in order, then its windowed children in order, each clipped to what
// of it is visible and to the area. Nothing outside the area is touched.
class FormPainter {
 public:
  static void PaintArea(Form& form, const Rect& area);

 private:
  static void PaintWindowed(WinControl& control, const Rect& area);
  static void Prepare(Control& control);
};

}  // namespace tk
