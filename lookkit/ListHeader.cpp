/*
 * Paints a list's header bar: it fills the panel with its colour, then draws each column of the
 * shared layout as its title, clipped to the column, inside a one-pixel bevel. The columns' starts
 * and widths come from the same layout the rows use, so each title lines up with the cells under
 * it.
 */
#include "lookkit/ListHeader.h"

#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"

namespace {

void Line(tk::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

TListHeader::TListHeader(tk::Component* owner, std::shared_ptr<const TListLayout> layout)
    : TAPanel(owner), FLayout(std::move(layout)) {
  SetColor(clLookGrey);
  SetFont(LookFormFont());
}

void TListHeader::Paint() {
  tk::Canvas& canvas = Canvas();
  const tk::CanvasState saved(canvas);
  canvas.Mode = tk::DrawMode::Copy;
  canvas.Brush.Style = tk::BrushStyle::Solid;
  canvas.Brush.Color = Color();
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Font = Font();
  // A clear brush lets the titles draw over the grey fill without boxes of their own.
  canvas.Brush.Style = tk::BrushStyle::Clear;
  // The empty string measures the font's line height. For example, a height of 22 and a text
  // height of 15 give y = 3.
  const int y = (Height() - canvas.TextHeight("")) / 2;
  const int bottom = Height() - 1;
  for (size_t c = 0; c < FLayout->Columns.size(); ++c) {
    const int left = FLayout->Lefts[c];
    // right is the column's last pixel: left 0 and width 40 give right 39. The black edge stays
    // inside the column, and the next column's white edge starts at 40.
    const int right = left + FLayout->Widths[c] - 1;
    const std::string& title = FLayout->Columns[c].Title;
    canvas.TextRect({left, 0, right, Height()}, FLayout->TextLeft(c, canvas.TextWidth(title)), y,
                    title);
    canvas.Pen.Color = tk::clWhite;
    Line(canvas, left, bottom, left, 0);
    Line(canvas, left, 0, right, 0);
    canvas.Pen.Color = tk::clBlack;
    Line(canvas, right, 0, right, bottom);
    Line(canvas, right, bottom, left - 1, bottom);
  }
}
