// The picture of one row of a TRichListBox, and the check boxes and radio buttons in rows.

#include <algorithm>

#include "lookkit/ListBoxEx.h"

namespace {

// The colours of the classic three-dimensional controls.
constexpr tk::TColor ShadowColor = tk::clGray;
constexpr tk::TColor DarkShadowColor = 0x404040;
constexpr tk::TColor LightColor = 0xDFDFDF;
constexpr tk::TColor CheckColor = tk::clBlack;

void HLine(tk::Canvas& canvas, int x1, int x2, int y, tk::TColor color) {
  for (int x = x1; x < x2; ++x) canvas.SetPixel(x, y, color);
}

void VLine(tk::Canvas& canvas, int x, int y1, int y2, tk::TColor color) {
  for (int y = y1; y < y2; ++y) canvas.SetPixel(x, y, color);
}

// A square box: white inside a sunken two-line frame, or a one-line grey frame when flat; a
// tick mark scaled to the box when ticked.
void DrawCheckBox(tk::Canvas& canvas, const tk::Rect& r, bool ticked, bool flat) {
  if (r.Width() < 4 || r.Height() < 4) return;
  const int frame = flat ? 1 : 2;
  canvas.Brush.Style = tk::BrushStyle::Solid;
  canvas.Brush.Color = tk::clWhite;
  canvas.FillRect(r.Inflate(-frame));
  if (flat) {
    HLine(canvas, r.Left, r.Right, r.Top, ShadowColor);
    HLine(canvas, r.Left, r.Right, r.Bottom - 1, ShadowColor);
    VLine(canvas, r.Left, r.Top, r.Bottom, ShadowColor);
    VLine(canvas, r.Right - 1, r.Top, r.Bottom, ShadowColor);
  } else {
    HLine(canvas, r.Left, r.Right - 1, r.Top, ShadowColor);
    VLine(canvas, r.Left, r.Top, r.Bottom - 1, ShadowColor);
    HLine(canvas, r.Left + 1, r.Right - 2, r.Top + 1, DarkShadowColor);
    VLine(canvas, r.Left + 1, r.Top + 1, r.Bottom - 2, DarkShadowColor);
    HLine(canvas, r.Left, r.Right, r.Bottom - 1, tk::clWhite);
    VLine(canvas, r.Right - 1, r.Top, r.Bottom, tk::clWhite);
    HLine(canvas, r.Left + 1, r.Right - 1, r.Bottom - 2, LightColor);
    VLine(canvas, r.Right - 2, r.Top + 1, r.Bottom - 1, LightColor);
  }
  if (!ticked) return;
  // The tick: a short stroke down to the lowest point a third of the way across, then a long
  // stroke up to the right, three pixels thick.
  const tk::Rect inside = r.Inflate(-frame - 1);
  const int w = inside.Width();
  if (w < 3 || inside.Height() < 3) return;
  const int lowX = inside.Left + w / 3;
  const int lowY = inside.Bottom - 1;
  const int highY = inside.Top + 2;
  const int rise = std::max(1, inside.Right - 1 - lowX);
  for (int x = inside.Left; x < inside.Right; ++x) {
    const int y = x <= lowX ? lowY - (lowX - x) : lowY - (x - lowX) * (lowY - highY) / rise;
    for (int t = 0; t < 3; ++t)
      if (y - t >= inside.Top) canvas.SetPixel(x, y - t, CheckColor);
  }
}

// A round button: a white disc in a sunken ring (a grey ring when flat), with a black dot in
// the middle when ticked. Pixels count as inside a circle when their centres are.
void DrawRadioButton(tk::Canvas& canvas, const tk::Rect& r, bool ticked, bool flat) {
  const int size = std::min(r.Width(), r.Height());
  if (size < 4) return;
  // Doubled coordinates keep the centre of an even-sized circle exact.
  const int cx2 = 2 * r.Left + size;
  const int cy2 = 2 * r.Top + size;
  auto distance2 = [&](int x, int y) {
    const int dx = 2 * x + 1 - cx2;
    const int dy = 2 * y + 1 - cy2;
    return dx * dx + dy * dy;  // four times the squared distance
  };
  const int outer = size * size;
  const int ring = (size - 2) * (size - 2);
  const int inner = (size - 4) * (size - 4);
  const int dot = (size / 3) * (size / 3);
  for (int y = r.Top; y < r.Top + size; ++y) {
    for (int x = r.Left; x < r.Left + size; ++x) {
      const int d = distance2(x, y);
      if (d > outer) continue;
      const bool upperLeft = (2 * x + 1 - cx2) + (2 * y + 1 - cy2) < 0;
      tk::TColor color = tk::clWhite;
      if (d > ring)
        color = flat ? ShadowColor : upperLeft ? ShadowColor : tk::clWhite;
      else if (d > inner && !flat)
        color = upperLeft ? DarkShadowColor : LightColor;
      if (ticked && d <= dot) color = CheckColor;
      canvas.SetPixel(x, y, color);
    }
  }
}

}  // namespace

void TRichListBox::DrawCheckControl(tk::Canvas& canvas, const tk::Rect& r,
                                    const TItemProps& props) const {
  if (props.CheckKind == 1)
    DrawCheckBox(canvas, r, props.Ticked, FFlatControls);
  else
    DrawRadioButton(canvas, r, props.Ticked, FFlatControls);
}

void TRichListBox::DrawItem(int index, const tk::Rect& r, tk::TOwnerDrawState state) {
  tk::Canvas& canvas = Canvas();
  TItemProps& props = ItemProps(index);
  std::string text = Items().Strings(index);
  const bool selected = state.Contains(tk::odSelected) && (Focused() || !FHideSelection);
  const bool selectedLook = selected && props.Selectable;
  const int rowHeight = ItemHeight();

  if (props.UseListFonts)
    canvas.Font = selectedLook ? FSelFont : Font();
  else
    canvas.Font = selectedLook ? props.SelFont() : props.Font();

  if (OnDrawItem) {
    bool continueToDraw = true;
    OnDrawItem(this, index, canvas, r, state, props, text, continueToDraw);
    if (!continueToDraw) return;
  }

  int x = r.Left + 2 + props.Indent;
  const tk::TColor background = props.UseListColor ? Color() : props.Color;
  canvas.Brush.Style = tk::BrushStyle::Solid;
  canvas.Brush.Color = background;
  canvas.FillRect(r);
  canvas.Brush.Color = selectedLook ? FSelectionColor : background;
  if (FSelectionType == stRow) canvas.FillRect(r);

  if (props.CheckKind == 0 && props.ImageIndex != -1 && FImages != nullptr) {
    // The list's settings are the row's only while it is drawn: the image list may be shared.
    const tk::TColor savedBk = FImages->BkColor;
    const tk::TColor savedBlend = FImages->BlendColor;
    FImages->BkColor = selectedLook && FSelectionType == stRow ? FSelectionColor : background;
    FImages->BlendColor = FSelectionColor;
    const auto style = selectedLook && FDitherImages ? tk::ImageDrawStyle::Selected
                                                     : tk::ImageDrawStyle::Normal;
    FImages->Draw(canvas, x, r.Top + (rowHeight - FImages->Height()) / 2, props.ImageIndex, style);
    FImages->BkColor = savedBk;
    FImages->BlendColor = savedBlend;
    x += FImages->Width() + 3;
  } else if (props.CheckKind == 1 || props.CheckKind == 2) {
    DrawCheckControl(canvas, {x, r.Top + 2, x + rowHeight - 4, r.Bottom - 2}, props);
    x += rowHeight - 1;
  }

  const int textWidth = canvas.TextWidth(text);
  if (FSelectionType == stWord) {
    const tk::Rect word{x - 1, r.Top + 2, x + textWidth + 2, r.Bottom - 2};
    canvas.FillRect(word);
    if (selected && !FHideFocusRect && index == ItemIndex()) canvas.DrawFocusRect(word.Inflate(1));
  }

  canvas.TextOut(x, r.Top + (rowHeight - canvas.TextHeight(text)) / 2, text);

  if (OnAfterDrawItem) OnAfterDrawItem(this, index, canvas, r, state, props, x + textWidth);
}
