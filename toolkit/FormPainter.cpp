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
  const std::vector<Control*> children = control.Controls();
  for (bool windowed : {false, true}) {
    for (Control* c : children) {
      if (c->IsWindowed() != windowed || !c->Visible()) continue;
      if (c->VisibleRectInForm().Intersect(area).IsEmpty()) continue;
      if (windowed) {
        PaintWindowed(*static_cast<WinControl*>(c), area);
      } else {
        Prepare(*c);
        c->Paint();
      }
    }
  }
}

}  // namespace tk
