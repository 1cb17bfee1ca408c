#pragma once

#include <cstdint>

namespace tk {

// A colour as the look stores it: 0x00BBGGRR (red in the low byte). Every layer above the
// drawing backend speaks TColor; pixel buffers hold 0x00RRGGBB (see Bitmap).
using TColor = int32_t;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

// Conversions between TColor and the 0x00RRGGBB layout of pixel buffers and X11 visuals.
constexpr uint32_t ColorToRgb(TColor c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         static_cast<uint32_t>(GetBValue(c));
}
constexpr TColor RgbToColor(uint32_t rgb) {
  return RGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
             static_cast<int>(rgb & 0xFF));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// The system colours of the classic scheme, as fixed values: the toolkit has no colour theme.
constexpr TColor clBtnFace = clSilver;
constexpr TColor clWindow = clWhite;
constexpr TColor clWindowText = clBlack;
constexpr TColor clHighlight = clNavy;
constexpr TColor clHighlightText = clWhite;

// "No colour": never a pixel value; used where a colour is optional (no transparent colour,
// a pixel read outside a bitmap).
constexpr TColor clNone = 0x1FFFFFFF;

}  // namespace tk
