#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/GraphicControl.h"

namespace tk {

enum TShapeType { stRectangle, stSquare };

// A windowless rectangle outlined with its pen and filled with its brush; one pixel high it
// is a line. The outline lies inside the bounds however wide the pen.
class Shape : public GraphicControl {
 public:
  explicit Shape(Component* owner);

  TShapeType ShapeType() const { return FShape; }
  void SetShapeType(TShapeType v);
  const tk::Pen& Pen() const { return FPen; }
  void SetPen(const tk::Pen& pen);
  const tk::Brush& Brush() const { return FBrush; }
  void SetBrush(const tk::Brush& brush);

  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  tk::Pen FPen{clBlack, 1};
  tk::Brush FBrush{clWhite, BrushStyle::Solid, {}};
};

}  // namespace tk
