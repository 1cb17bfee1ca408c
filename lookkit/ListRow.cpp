/*
 * Paints one list row as an icon panel. It fills the whole row in blue when Selected and in its
 * own colour otherwise, then places each cell's text by the shared layout. A cell without a
 * column, or a column without a cell, gets only the fill.
 */
#include "lookkit/ListRow.h"

#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"

TListRow::TListRow(tk::Component* owner, std::shared_ptr<const TListLayout> layout,
                   std::vector<std::string> cells)
    : TAPanel(owner), FLayout(std::move(layout)), FCells(std::move(cells)) {
  // Marks the row as an icon, so it takes part in icon selection and dragging.
  IsIcon = true;
  SetColor(clLookGrey);
  SetPanelSides({});
  SetFont(LookFormFont());
}

void TListRow::Paint() {
  tk::Canvas& canvas = Canvas();
  const tk::CanvasState saved(canvas);
  canvas.Mode = tk::DrawMode::Copy;
  canvas.Brush.Style = tk::BrushStyle::Solid;
  canvas.Brush.Color = Selected ? clLookBlue : Color();
  const tk::Rect row{0, 0, Width(), Height()};
  canvas.FillRect(row);
  canvas.Font = Font();
  canvas.Font.SetColor(Selected ? tk::clWhite : tk::clBlack);
  canvas.Brush.Style = tk::BrushStyle::Clear;
  const int y = (Height() - canvas.TextHeight("")) / 2;
  for (size_t c = 0; c < FCells.size() && c < FLayout->Columns.size(); ++c) {
    // The cell rectangle clips each text, so a long text does not spill into the next column.
    const tk::Rect cell{FLayout->Lefts[c], 0, FLayout->Lefts[c] + FLayout->Widths[c], Height()};
    canvas.TextRect(cell, FLayout->TextLeft(c, canvas.TextWidth(FCells[c])), y, FCells[c]);
  }
}
