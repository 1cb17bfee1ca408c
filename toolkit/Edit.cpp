/*
 * A single-line text box over the EditText in FEdit: typed keys, arrow keys and left-button
 * presses edit the text or move the caret, and each goes through Edited, which scrolls the caret
 * into view, invalidates and raises OnChange only when the text changed. FScroll is how many
 * pixels the text is shifted left; TextLeft, OffsetAt, KeepCaretVisible and Paint all measure with
 * the control's font from it.
 */
#include "toolkit/Edit.h"

#include <algorithm>

namespace tk {

namespace {

// One code point as one to four UTF-8 bytes; U+00E9 is below 0x800 and gives 0xC3 0xA9.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

Edit::Edit(Component* owner) : WinControl(owner) {
  TabStop = true;
  Cursor = crIBeam;
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void Edit::SetText(const std::string& text) {
  if (text == FEdit.Text()) return;
  FEdit.SetText(text);
  FScroll = 0;
  Edited(true);
}

void Edit::SetBorderStyle(TBorderStyle style) {
  FBorderStyle = style;
  Invalidate();
}

void Edit::Select(size_t start, size_t length) {
  FEdit.Select(start, length);
  KeepCaretVisible();
  Invalidate();
}

void Edit::SelectAll() { Select(0, Text().size()); }

void Edit::Change() {
  if (OnChange) OnChange(this);
}

void Edit::Edited(bool changed) {
  KeepCaretVisible();
  Invalidate();
  if (changed) Change();
}

void Edit::KeyPress(char32_t& Key) {
  WinControl::KeyPress(Key);
  // A Key the base cleared to 0 is ignored; a read-only edit takes no characters.
  if (Key == 0 || ReadOnly) return;
  // 8 is backspace; other codes below 32, and 127, insert nothing.
  if (Key == 8) {
    Edited(FEdit.DeleteBack());
  } else if (Key >= 32 && Key != 127) {
    Edited(FEdit.Insert(Utf8(Key), MaxLength > 0 ? static_cast<size_t>(MaxLength) : 0));
  }
}

void Edit::KeyDown(int& Key, TShiftState Shift) {
  WinControl::KeyDown(Key, Shift);
  const EditText::Extend extend =
      Shift.Contains(ssShift) ? EditText::Extend::Yes : EditText::Extend::No;
  switch (Key) {
    case VK_LEFT:
      FEdit.MoveLeft(extend);
      break;
    case VK_RIGHT:
      FEdit.MoveRight(extend);
      break;
    case VK_HOME:
      FEdit.MoveHome(extend);
      break;
    case VK_END:
      FEdit.MoveEnd(extend);
      break;
    // Delete raises its own Edited and returns; unlisted keys return without touching caret or
    // view.
    case VK_DELETE:
      if (!ReadOnly) Edited(FEdit.DeleteForward());
      return;
    default:
      return;
  }
  Edited(false);
}

// 3 pixels in with bsSingle, 1 without, less the scroll: bordered with FScroll 10 puts the text at
// -7.
int Edit::TextLeft() const { return (FBorderStyle == bsSingle ? 3 : 1) - FScroll; }

// Tries every character boundary, skipping UTF-8 continuation bytes so the caret never lands
// inside a character, and keeps the nearest; on a tie the earlier offset wins.
size_t Edit::OffsetAt(int x) const {
  const std::string& text = Text();
  const tk::Font& font = Font();
  size_t best = 0;
  int bestDistance = std::abs(x - TextLeft());
  for (size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    const int distance = std::abs(x - (TextLeft() + font.TextWidth(std::string_view(text).substr(0, i))));
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void Edit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FEdit.MoveTo(OffsetAt(X), Shift.Contains(ssShift) ? EditText::Extend::Yes
                                                       : EditText::Extend::No);
    Edited(false);
  }
  WinControl::MouseDown(Button, Shift, X, Y);
}

void Edit::MouseMove(TShiftState Shift, int X, int Y) {
  // Dragging extends the selection only while the left button is held and this control has the
  // capture.
  if (Shift.Contains(ssLeft) && MouseCapture()) {
    FEdit.MoveTo(OffsetAt(X), EditText::Extend::Yes);
    Edited(false);
  }
  WinControl::MouseMove(Shift, X, Y);
}

void Edit::KeepCaretVisible() {
  // Width 121 with bsSingle gives inner 115; a caret at 130 pixels sets FScroll to 15, and a caret
  // left of FScroll pulls it back to the caret.
  const int inner = std::max(1, Width() - (FBorderStyle == bsSingle ? 6 : 2));
  const int caretX = Font().TextWidth(std::string_view(Text()).substr(0, FEdit.Caret()));
  if (caretX - FScroll > inner) FScroll = caretX - inner;
  if (caretX < FScroll) FScroll = caretX;
  FScroll = std::max(0, FScroll);
}

void Edit::Paint() {
  tk::Canvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  if (FBorderStyle == bsSingle) {
    canvas.Pen.Color = clGray;
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(0, 0);
    canvas.LineTo(w, 0);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(w - 1, 0);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(-1, h - 1);
    canvas.IntersectClip({2, 2, w - 2, h - 2});
  }
  const std::string_view text = Text();
  // Centred: height 21 and a text height of 13 give a top of 4.
  const int top = (h - canvas.Font.TextHeight()) / 2;
  const int left = TextLeft();
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.Font.SetColor(Enabled() ? Font().Color() : clGray);
  canvas.TextOut(left, top, text);
  const bool focused = Focused();
  // The selection is drawn again over the plain text, highlighted, and only while focused.
  if (focused && FEdit.HasSelection()) {
    const int x0 = left + canvas.TextWidth(text.substr(0, FEdit.SelStart()));
    const std::string_view sel = text.substr(FEdit.SelStart(), FEdit.SelEnd() - FEdit.SelStart());
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = clHighlight;
    canvas.Font.SetColor(clHighlightText);
    canvas.TextOut(x0, top, sel);
  }
  if (focused) {
    const int x = left + canvas.TextWidth(text.substr(0, FEdit.Caret()));
    canvas.Pen.Color = Font().Color();
    canvas.MoveTo(x, top);
    canvas.LineTo(x, top + canvas.Font.TextHeight());
  }
}

}  // namespace tk
