// Text: the general way, glyph by glyph over a filled cell, and the quick way for opaque text
// whose ink stays inside its cell, the case of nearly every caption and label.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "toolkit/Canvas.h"
#include "toolkit/FontFace.h"

namespace tk {

namespace {

// For each byte of an ink mask, the eight pixels it stands for as selectors: all ones where
// the bit is set. Choosing between two colours with them needs no branch, which lets the
// compiler draw eight pixels in a few vector instructions.
struct InkSelectors {
  std::array<std::array<uint32_t, 8>, 256> Of{};
};

constexpr InkSelectors MakeInkSelectors() {
  InkSelectors selectors;
  for (unsigned byte = 0; byte < 256; ++byte)
    for (unsigned bit = 0; bit < 8; ++bit)
      selectors.Of[byte][bit] = (byte >> bit) & 1 ? 0xFFFFFFFFu : 0;
  return selectors;
}

constexpr InkSelectors Selectors = MakeInkSelectors();

}  // namespace

void Canvas::TextOut(int x, int y, std::string_view text) {
  const bool opaque = Brush.Style != BrushStyle::Clear && !text.empty();
  if (opaque && Brush.Style == BrushStyle::Solid && Mode == DrawMode::Copy) {
    if (const TextInk* ink = Font.Face().InkOf(text)) {
      DrawOpaqueInk(Point{x, y} + FOrigin, *ink);
      FPenPos = {x + ink->Width, y};
      return;
    }
  }
  const int width = TextWidth(text);
  if (opaque) FillRect(Rect::FromSize(x, y, width, Font.TextHeight()));
  DrawText(x, y, text, DeviceClip());
  FPenPos = {x + width, y};
}

void Canvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
  const Rect clip = DeviceClip().Intersect(r.Offset(FOrigin));
  if (clip.IsEmpty()) return;
  FillDeviceBrush(clip);
  DrawText(x, y, text, clip);
}

void Canvas::DrawText(int x, int y, std::string_view text, const Rect& clip) {
  const FontFace& face = Font.Face();
  const uint32_t rgb = ColorToRgb(Font.Color());
  int penX = x + FOrigin.X;
  const int baseline = y + FOrigin.Y + face.Ascent();
  for (size_t pos = 0; pos < text.size();) {
    const Glyph& g = face.GlyphFor(NextCodePoint(text, pos));
    const Rect box = Rect::FromSize(penX + g.Left, baseline - g.Top, g.Width, g.Rows);
    const Rect area = box.Intersect(clip);
    if (!area.IsEmpty() && !g.InkRows.empty()) {
      // Only the columns inside the clip, then one step per inked pixel.
      const int from = area.Left - box.Left;
      const int to = area.Right - box.Left;
      const uint64_t columns = (to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1) &
                               ~((uint64_t{1} << from) - 1);
      const bool xorMode = Mode == DrawMode::Xor;
      for (int py = area.Top; py < area.Bottom; ++py) {
        uint32_t* row = FTarget->Row(py) + box.Left;
        for (uint64_t ink = g.InkRows[static_cast<size_t>(py - box.Top)] & columns; ink != 0;
             ink &= ink - 1) {
          uint32_t& pixel = row[std::countr_zero(ink)];
          pixel = xorMode ? pixel ^ rgb : rgb;
        }
      }
    } else {
      for (int py = area.Top; py < area.Bottom; ++py) {
        const uint8_t* bits = g.Bits.data() + static_cast<size_t>(py - box.Top) * g.Width;
        uint32_t* row = FTarget->Row(py);
        for (int px = area.Left; px < area.Right; ++px) {
          if (bits[px - box.Left] != 0) PutPixel(row + px, rgb);
        }
      }
    }
    penX += g.Advance;
  }
}

// The picture of filling the cell and drawing the glyphs over it, which is what happens instead
// where a glyph reaches outside the cell.
void Canvas::DrawOpaqueInk(Point at, const TextInk& ink) {
  const Rect cell = Rect::FromSize(at.X, at.Y, ink.Width, ink.Height);
  const Rect visible = cell.Intersect(DeviceClip());
  const uint32_t inkColor = ColorToRgb(Font.Color());
  const uint32_t paper = ColorToRgb(Brush.Color);
  const uint32_t differ = inkColor ^ paper;
  for (int py = visible.Top; py < visible.Bottom; ++py) {
    const uint64_t* bits = ink.Row(py - cell.Top);
    const auto inked = [&](int column) { return (bits[column / 64] >> (column % 64)) & 1; };
    uint32_t* out = FTarget->Row(py) + cell.Left;
    int column = visible.Left - cell.Left;
    const int end = visible.Right - cell.Left;
    for (; column < end && column % 8 != 0; ++column) out[column] = inked(column) ? inkColor : paper;
    for (; column + 8 <= end; column += 8) {
      const auto& select = Selectors.Of[(bits[column / 64] >> (column % 64)) & 0xFF];
      // Built apart and stored in one go: the compiler cannot tell that out and the table never
      // overlap, and would otherwise go pixel by pixel.
      std::array<uint32_t, 8> pixels;
      for (int i = 0; i < 8; ++i) pixels[i] = paper ^ (differ & select[i]);
      std::memcpy(out + column, pixels.data(), sizeof pixels);
    }
    for (; column < end; ++column) out[column] = inked(column) ? inkColor : paper;
  }
}

}  // namespace tk
