#pragma once

#include "toolkit/Color.h"
#include "toolkit/Font.h"

// The text font of every form of the look: Arial 13 pixels, meaning an em of 13 pixels (the
// toolkit's negative height), the size the classic forms' "13 pixels" stood for.
inline constexpr int LookFontHeight = -13;
inline tk::Font LookFormFont(tk::TColor color = tk::clBlack) {
  return tk::Font("Arial", LookFontHeight, color);
}
