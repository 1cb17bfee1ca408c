#pragma once

// A shown form on a headless screen holding one TAPanel, and helpers to compare what the
// form shows with a picture built from rectangles.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "lookkit/APanel.h"
#include "tests/support/PixelTest.h"
#include "tests/toolkit/HeadlessFixture.h"
#include "toolkit/Canvas.h"

namespace kdtest {

inline constexpr tk::TColor Wh = tk::clWhite;
inline constexpr tk::TColor Bk = tk::clBlack;
inline constexpr tk::TColor Gy = 0xAAAAAA;
// The form's colour: neither white, black nor grey, so a stray pixel shows.
inline constexpr tk::TColor FormGreen = 0x00C000;

// A rectangle of one colour, in the panel's coordinates.
struct Fill {
  tk::Rect Area;
  tk::TColor Color;
};

// The part of a picture inside r.
inline tk::Bitmap Crop(const tk::Bitmap& picture, const tk::Rect& r) {
  tk::Bitmap part(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) part.SetPixel(x, y, picture.Pixel(r.Left + x, r.Top + y));
  return part;
}

class PanelTest : public HeadlessTest {
 protected:
  static constexpr int FormWidth = 160;
  static constexpr int FormHeight = 100;
  static constexpr int PanelLeft = 10;
  static constexpr int PanelTop = 10;

  void SetUp() override {
    form = ShowForm(0, 0, FormWidth, FormHeight);
    form->SetColor(FormGreen);
    panel = tk::New<TAPanel>(form);
    panel->SetParent(form);
    panel->SetBounds(PanelLeft, PanelTop, 20, 12);
    panel->SetColor(Gy);
  }

  // Paints the whole form now and returns its picture.
  const tk::Bitmap& Painted() {
    form->Invalidate();
    form->PaintInvalid();
    return form->Picture();
  }

  // The form's background with the panel's area filled with face and then fills (panel
  // coordinates) applied in order.
  tk::Bitmap Expected(tk::TColor face, std::initializer_list<Fill> fills) const {
    return Expected(face, std::vector<Fill>(fills));
  }
  tk::Bitmap Expected(tk::TColor face, const std::vector<Fill>& fills) const {
    tk::Bitmap expected(FormWidth, FormHeight, FormGreen);
    tk::Canvas& canvas = expected.Canvas();
    canvas.Brush.Style = tk::BrushStyle::Solid;
    canvas.Brush.Color = face;
    canvas.FillRect(panel->BoundsRect());
    for (const Fill& fill : fills) {
      canvas.Brush.Color = fill.Color;
      canvas.FillRect(fill.Area.Offset(panel->Left(), panel->Top())
                          .Intersect(panel->BoundsRect()));
    }
    return expected;
  }

  tk::Form* form = nullptr;
  TAPanel* panel = nullptr;
};

}  // namespace kdtest
