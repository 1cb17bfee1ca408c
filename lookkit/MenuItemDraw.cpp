/*
 * Owner-draws one menu item in the style chosen by the loaded preferences. It fills the item with
 * the normal or highlighted menu colours, then draws a separator or a caption, with an optional
 * check column and a right-hand hint. Disabled items are then pierced with a checkerboard, and
 * last comes either the classic frame pieces or the sunken frame of the Zephyl look. LoadLookPrefs
 * must have run first, since every colour and style choice reads its globals.
 */
#include "lookkit/MenuItemDraw.h"

#include <string>

#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Bitmap.h"

namespace {

// The caption starts 5 pixels from the item's left edge.
constexpr int TextLeft = 5;
// The check column: the 21-pixel cell and a gap of 4 before the caption.
constexpr int CheckColumn = 25;
constexpr int CheckCell = SymbolCellSize;
// Transparent colour of the check mark cell; no symbol pixel is expected to have it.
constexpr tk::TColor CheckKey = 0x010202;

void Line(tk::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawSeparator(tk::Canvas& canvas, const tk::Rect& r) {
  if (SeparatorGap) {
    // DrawMenuItem leaves the pen black, so the first line is black. The pen is set back to black
    // afterwards for the frame drawing that follows.
    Line(canvas, r.Left + 3, r.Top + 4, r.Right - 3, r.Top + 4);
    canvas.Pen.Color = tk::clWhite;
    Line(canvas, r.Left + 3, r.Top + 5, r.Right - 3, r.Top + 5);
    canvas.Pen.Color = tk::clBlack;
    return;
  }
  // Each step of 4 draws a 2-pixel dash on row Top + 4 and the next 2 pixels on row Top + 5,
  // giving a staggered line. With Left 0, x = 3 draws 3 to 5 on row 4 and 5 to 7 on row 5.
  for (int x = r.Left + 3; x < r.Right - 5; x += 4) {
    Line(canvas, x, r.Top + 4, x + 2, r.Top + 4);
    Line(canvas, x + 2, r.Top + 5, x + 4, r.Top + 5);
  }
}

// The check mark recoloured to the text colour, so it follows the menu colours whatever
// colours the symbol set draws it in.
void DrawCheckMark(tk::Canvas& canvas, int x, int y, tk::TColor color) {
  // The cell starts filled with the key colour. Every pixel the symbol changes is repainted in the
  // text colour, and the key colour is then left transparent when the cell is copied.
  tk::Bitmap cell(CheckCell, CheckCell, CheckKey);
  MenuSymbols.Draw(cell.Canvas(), 0, 0, symCheck, tk::ImageDrawStyle::Transparent);
  for (int cy = 0; cy < CheckCell; ++cy) {
    for (int cx = 0; cx < CheckCell; ++cx) {
      if (cell.Pixel(cx, cy) != CheckKey) cell.SetPixel(cx, cy, color);
    }
  }
  canvas.Draw(x, y, cell, CheckKey);
}

// Background pixels in a checkerboard over the item, columns 1 to Right - 2.
void PierceDisabled(tk::Canvas& canvas, const tk::Rect& r) {
  const tk::TColor background = canvas.Brush.Color;
  for (int x = r.Left + 1; x <= r.Right - 2; ++x) {
    // The starting row alternates by column: even offsets from Left start at Top and odd ones at
    // Top + 1, which gives a checkerboard in the item's fill colour.
    for (int y = r.Top + ((x - r.Left) % 2); y < r.Bottom; y += 2) canvas.SetPixel(x, y, background);
  }
}

// Together the items of one menu draw a single frame around it.
void DrawClassicFrame(tk::Canvas& canvas, const tk::Rect& r, int index, int count) {
  canvas.Pen.Color = tk::clBlack;
  // Only the first item draws the top line and only the last the bottom one, while each draws both
  // sides. With 3 items, the middle one draws just its sides.
  if (index == 0) Line(canvas, r.Left, r.Top, r.Right, r.Top);
  Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
  Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
  if (index == count - 1) Line(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
}

void DrawSunkenFrame(tk::Canvas& canvas, const tk::Rect& r) {
  canvas.Pen.Color = tk::clBlack;
  // Black left and top and white right and bottom make the item look pressed in.
  canvas.MoveTo(r.Left, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Top);
  canvas.LineTo(r.Right - 1, r.Top);
  canvas.Pen.Color = tk::clWhite;
  canvas.LineTo(r.Right - 1, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Bottom - 1);
}

}  // namespace

void DrawMenuItem(tk::MenuItem& Item, tk::Canvas& Canvas, tk::Rect Rect,
                  tk::TOwnerDrawState State) {
  // A disabled item is never drawn highlighted, even when selected.
  const bool highlighted = State.Contains(tk::odSelected) && Item.Enabled;
  const int height = Rect.Height();

  Canvas.Brush.Style = tk::BrushStyle::Solid;
  Canvas.Brush.Color = highlighted ? MenuBgSelColor : MenuBgColor;
  Canvas.Font.SetColor(highlighted ? MenuTextSelColor : MenuTextColor);
  Canvas.Pen.Color = tk::clBlack;
  Canvas.Pen.Width = 1;
  Canvas.Mode = tk::DrawMode::Copy;
  Canvas.FillRect(Rect);

  // The text row is computed once and shared by the caption and the hint.
  const int textY = Rect.Top + (height - Canvas.TextHeight(Item.Caption)) / 2;
  if (Item.IsLine()) {
    DrawSeparator(Canvas, Rect);
  } else {
    int x = Rect.Left + TextLeft;
    // HelpContext 1 reserves the check column, so unchecked items in such a menu still indent
    // their captions to line up with checked ones.
    if (Item.HelpContext == 1) {
      if (Item.Checked)
        DrawCheckMark(Canvas, x, Rect.Top + (height - CheckCell) / 2, Canvas.Font.Color());
      x += CheckColumn;
    }
    Canvas.TextOut(x, textY, Item.Caption);
  }

  // A hint starting with '^' is drawn right-aligned without the caret. Its width is measured with
  // the caret, so the text ends one caret width short of the right edge.
  if (!Item.Hint.empty() && Item.Hint.front() == '^')
    Canvas.TextOut(Rect.Right - Canvas.TextWidth(Item.Hint), textY, Item.Hint.substr(1));

  // Piercing comes after all the text, so it breaks up the caption, hint and check mark alike.
  if (!Item.Enabled) PierceDisabled(Canvas, Rect);

  if (!ZephylLook) {
    const tk::MenuItem* parent = Item.Parent();
    // An item without a parent is treated as the only item of its menu and gets a full box.
    const int count = parent != nullptr ? parent->Count() : 1;
    const int index = parent != nullptr ? Item.MenuIndex() : 0;
    DrawClassicFrame(Canvas, Rect, index, count);
  } else if (MenuFrames && highlighted && !Item.IsLine()) {
    DrawSunkenFrame(Canvas, Rect);
  }
}
