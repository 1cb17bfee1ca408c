/*
 * Shows a caption as one or more lines of text in a windowless control. Setters that change the
 * text's size call AdjustBounds, which resizes the control from Lines() when AutoSize is on.
 * Lines() removes accelerator marks through DisplayText, then either wraps at the current width or
 * splits at line breaks. Paint fills the background unless Transparent is set, then places each
 * line by Layout and Alignment. Disabled text is drawn gray over a white copy offset by one pixel.
 */
#include "toolkit/Label.h"

#include <algorithm>

#include "toolkit/TextWrap.h"

namespace tk {

Label::Label(Component* owner) : GraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  // AdjustBounds runs after SetBounds so that AutoSize applies from the start.
  AdjustBounds();
}

void Label::SetAlignment(TAlignment v) {
  FAlignment = v;
  Invalidate();
}

void Label::SetLayout(TTextLayout v) {
  FLayout = v;
  Invalidate();
}

void Label::SetWordWrap(bool v) {
  FWordWrap = v;
  AdjustBounds();
  Invalidate();
}

void Label::SetAutoSize(bool v) {
  FAutoSize = v;
  AdjustBounds();
}

void Label::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void Label::SetShowAccelChar(bool v) {
  FShowAccelChar = v;
  AdjustBounds();
  Invalidate();
}

void Label::CaptionChanged() {
  AdjustBounds();
  Invalidate();
}

void Label::FontChanged() {
  AdjustBounds();
  Invalidate();
}

std::string Label::DisplayText() const {
  const std::string& caption = Caption();
  if (!FShowAccelChar) return caption;
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // Examples: "A&&B" shows as "A&B", and "&File" shows as "File".
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

std::vector<std::string> Label::Lines() const {
  const std::string text = DisplayText();
  return FWordWrap ? WrapText(Font(), text, Width()) : SplitLines(text);
}

void Label::AdjustBounds() {
  if (!FAutoSize) return;
  std::vector<std::string> lines = Lines();
  // An empty caption still takes the height of one line.
  if (lines.empty()) lines.emplace_back(" ");
  const int height = static_cast<int>(lines.size()) * Font().TextHeight();
  if (FWordWrap) {
    // With WordWrap the width decides where lines break, so only the height changes.
    SetBounds(Left(), Top(), Width(), height);
    return;
  }
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, Font().TextWidth(line));
  // Right-justified text keeps its right edge. Example: Left 10, Width 65 and text 40 wide give
  // Left 35.
  const int left = FAlignment == taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

void Label::Paint() {
  tk::Canvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  if (!FTransparent) {
    canvas.Brush.Color = Color();
    canvas.FillRect({0, 0, w, h});
  }
  canvas.Brush.Style = BrushStyle::Clear;
  const std::vector<std::string> lines = Lines();
  const int lineHeight = canvas.Font.TextHeight();
  const int total = static_cast<int>(lines.size()) * lineHeight;
  // tlCenter splits the spare height. Example: height 40 with two 13-pixel lines gives y = (40 -
  // 26) / 2 = 7.
  int y = FLayout == tlTop ? 0 : FLayout == tlCenter ? (h - total) / 2 : h - total;
  for (const std::string& line : lines) {
    const int tw = canvas.TextWidth(line);
    const int x = FAlignment == taLeftJustify ? 0 : FAlignment == taRightJustify ? w - tw : (w - tw) / 2;
    if (Enabled()) {
      canvas.TextOut(x, y, line);
    } else {
      canvas.Font.SetColor(clWhite);
      canvas.TextOut(x + 1, y + 1, line);
      canvas.Font.SetColor(clGray);
      canvas.TextOut(x, y, line);
    }
    y += lineHeight;
  }
}

}  // namespace tk
