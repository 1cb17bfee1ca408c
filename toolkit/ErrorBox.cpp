/*
 * Builds and draws the error box. The constructor wraps the message once, cuts the lines to what
 * the screen can hold and sizes the form around them. Paint, the mouse handlers and KeyDown then
 * work from those stored lines and from ButtonRect, which places the button from the form's
 * current size. FPressed is set by a left press on the button and cleared on the left release, and
 * only changes how the button is drawn; the box closes by setting the modal result.
 */
#include "toolkit/ErrorBox.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/TextWrap.h"

namespace tk {

namespace {

constexpr int TitleHeight = 18;
constexpr int Margin = 16;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int TextWidthLimit = 400;

// Removes the last UTF-8 character, all its bytes.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

ErrorBox::ErrorBox(Component* owner, std::string message)
    : Form(owner), FMessage(std::move(message)) {
  Name = "ErrorBox";
  WindowType = WindowIdentity::Type::Dialog;
  SetCaption("Error");
  SetColor(clBtnFace);
  Position = poScreenCenter;
  const Size screen = App().Backend().ScreenSize();
  // The text may use up to 400 pixels, less on a narrow screen, and never less than 1, so wrapping
  // always has a width.
  const int widthLimit = std::max(1, std::min(TextWidthLimit, screen.Width - 4 * Margin));
  FLines = WrapText(Font(), FMessage, widthLimit, LongWords::Break);
  const int lineHeight = std::max(1, Font().TextHeight());
  // These are the lines that fit under the title, three margins and the button: a 600 pixel screen
  // with 13 pixel lines gives (600 - 18 - 48 - 23) / 13 = 39. At least one line is kept.
  const size_t fitting = static_cast<size_t>(
      std::max(1, (screen.Height - TitleHeight - 3 * Margin - ButtonHeight) / lineHeight));
  if (FLines.size() > fitting) {
    FLines.resize(fitting);
    std::string& last = FLines.back();
    while (!last.empty() && Font().TextWidth(last + "...") > widthLimit) DropLastCharacter(last);
    last += "...";
  }
  int textWidth = Font().TextWidth("OK");
  for (const std::string& line : FLines) textWidth = std::max(textWidth, Font().TextWidth(line));
  // An empty message still reserves one line. Three lines of 13 pixels give a height of 18 + 16 +
  // 39 + 16 + 23 + 16 = 128.
  const int textHeight = static_cast<int>(std::max<size_t>(FLines.size(), 1)) * lineHeight;
  // The form is at least as wide as the button with a margin on each side, plus the margins around
  // the text.
  const int width = std::max(textWidth, ButtonWidth + 2 * Margin) + 2 * Margin;
  const int height = TitleHeight + Margin + textHeight + Margin + ButtonHeight + Margin;
  SetBounds(0, 0, width, height);
}

Rect ErrorBox::ButtonRect() const {
  return Rect::FromSize((Width() - ButtonWidth) / 2, Height() - Margin - ButtonHeight,
                        ButtonWidth, ButtonHeight);
}

void ErrorBox::Paint() {
  tk::Canvas& canvas = Canvas();
  const int w = Width();
  const int h = Height();
  canvas.Brush.Color = clNavy;
  canvas.FillRect({0, 0, w, TitleHeight});
  canvas.Font = Font();
  canvas.Font.SetColor(clWhite);
  // The caption is centred vertically in the title strip, white on navy.
  canvas.TextOut(4, (TitleHeight - canvas.Font.TextHeight()) / 2, Caption());
  canvas.Pen.Color = clBlack;
  canvas.Brush.Style = BrushStyle::Clear;
  // A clear brush draws only the frame, leaving the title strip and the background as they are.
  canvas.Rectangle({0, 0, w, h});

  // Restores the form's font, so the message lines are not drawn in the caption's white.
  canvas.Font = Font();
  int y = TitleHeight + Margin;
  for (const std::string& line : FLines) {
    canvas.TextOut(Margin, y, line);
    y += Font().TextHeight();
  }

  const Rect b = ButtonRect();
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.Brush.Color = clBtnFace;
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(b);
  // Swapping the bevel colours while pressed makes the button look sunk.
  const TColor light = FPressed ? clGray : clWhite;
  const TColor dark = FPressed ? clWhite : clGray;
  canvas.Pen.Color = light;
  canvas.MoveTo(b.Left + 1, b.Bottom - 2);
  canvas.LineTo(b.Left + 1, b.Top + 1);
  canvas.LineTo(b.Right - 1, b.Top + 1);
  canvas.Pen.Color = dark;
  canvas.MoveTo(b.Right - 2, b.Top + 2);
  canvas.LineTo(b.Right - 2, b.Bottom - 2);
  canvas.LineTo(b.Left + 1, b.Bottom - 2);
  const int tw = canvas.TextWidth("OK");
  canvas.TextOut(b.Left + (b.Width() - tw) / 2, b.Top + (b.Height() - canvas.Font.TextHeight()) / 2,
                 "OK");
}

void ErrorBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Form::MouseDown(Button, Shift, X, Y);
  // The base handler runs first; only a left press inside the button marks it pressed.
  if (Button == mbLeft && ButtonRect().Contains({X, Y})) {
    FPressed = true;
    Invalidate(ButtonRect());
  }
}

void ErrorBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Form::MouseUp(Button, Shift, X, Y);
  // Only a release that follows a press on the button counts. Releasing outside the button
  // un-presses it without closing the box.
  if (Button != mbLeft || !FPressed) return;
  FPressed = false;
  Invalidate(ButtonRect());
  if (ButtonRect().Contains({X, Y})) SetModalResult(mrOk);
}

void ErrorBox::KeyDown(int& Key, TShiftState Shift) {
  Form::KeyDown(Key, Shift);
  if (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_SPACE) {
    // Setting Key to 0 consumes the key after the base handler has seen it.
    Key = 0;
    SetModalResult(mrOk);
  }
}

tk::HitTest ErrorBox::NCHitTest(Point screen) {
  const Point p = ScreenToClient(screen);
  // The title strip answers as the caption, since the box draws its own title; the rest is client
  // area.
  return p.Y >= 0 && p.Y < TitleHeight ? HitTest::Caption : HitTest::Client;
}

}  // namespace tk
