#include "toolkit/FormPainter.h"

#include <vector>

#include "toolkit/Form.h"

namespace tk {

void FormPainter::PaintArea(Form& form, const Rect& area) {
  form.FPaintClip = area;
  try {
    PaintWindowed(form, area);
  } catch (...) {
    form.FPaintClip.reset();
    throw;
  }
  form.FPaintClip.reset();
}

void FormPainter::Prepare(Control& control) {
  tk::Canvas& canvas = control.Canvas();
  canvas.Font = control.Font();
  canvas.Brush = tk::Brush{control.Color(), BrushStyle::Solid, {}};
  canvas.Pen = tk::Pen{};
  canvas.Mode = DrawMode::Copy;
}

void FormPainter::PaintWindowed(WinControl& control, const Rect& area) {
  if (control.VisibleRectInForm().Intersect(area).IsEmpty()) return;
  Prepare(control);
  control.PaintWindow();
  // Children show only inside the control's client area; the control names those that reach
  // the painted part, so a control with thousands of children out of view paints as fast as
  // one without them.
  const Point origin = control.OriginInForm();
  const Rect reach = control.ClientRect().Offset(origin).Intersect(area);
  std::vector<Control*> reaching;
  if (!reach.IsEmpty()) control.ChildrenIn(reach.Offset(Point{} - origin), reaching);
  for (bool windowed : {false, true}) {
    for (Control* c : reaching) {
      if (c->IsWindowed() != windowed) continue;
      if (c->VisibleRectInForm().Intersect(area).IsEmpty()) continue;
      if (windowed) {
        PaintWindowed(*static_cast<WinControl*>(c), area);
      } else {
        Prepare(*c);
        c->Paint();
      }
    }
  }
  Prepare(control);
  control.PaintOver();
}

}  // namespace tk
