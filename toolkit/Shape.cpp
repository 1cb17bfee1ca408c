/*
 * Paints the shape as one rectangle. Each setter stores its value and invalidates, so the next
 * Paint picks up the change.
 */
#include "toolkit/Shape.h"

#include <algorithm>

namespace tk {

Shape::Shape(Component* owner) : GraphicControl(owner) { SetBounds(0, 0, 65, 65); }

void Shape::SetShapeType(TShapeType v) {
  FShape = v;
  Invalidate();
}

void Shape::SetPen(const tk::Pen& pen) {
  FPen = pen;
  Invalidate();
}

void Shape::SetBrush(const tk::Brush& brush) {
  FBrush = brush;
  Invalidate();
}

void Shape::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Pen = FPen;
  canvas.Brush = FBrush;
  // The rectangle is inset by half the pen and shrunk to match. For example, a pen of 3 on a
  // 65-wide shape gives x 1 and width 63, so the right edge is 64.
  const int pen = std::max(1, FPen.Width);
  int x = pen / 2;
  int y = x;
  int w = Width() - pen + 1;
  int h = Height() - pen + 1;
  if (FShape == stSquare) {
    const int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  canvas.Rectangle({x, y, x + w, y + h});
}

}  // namespace tk
