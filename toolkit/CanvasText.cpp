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

// The largest cell the quick way takes: 512 pixels wide, 64 rows high.
constexpr int MaskWords = 8;
constexpr int MaskRows = 64;

}  // namespace

void Canvas::TextOut(int x, int y, std::string_view text) {
  const int width = TextWidth(text);
  const Rect cell = Rect::FromSize(x, y, width, Font.TextHeight());
  const bool opaque = Brush.Style != BrushStyle::Clear && !text.empty();
  if (!opaque || Brush.Style != BrushStyle::Solid || !DrawOpaqueText(cell.Offset(FOrigin), text)) {
    if (opaque) FillRect(cell);
    DrawText(x, y, text, DeviceClip());
  }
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

// The cell is first gathered into an ink mask of one bit per pixel, then every pixel of it is
// written once, in the ink or the brush colour: the picture of filling the cell and drawing the
// glyphs over it, which is what happens instead when a glyph reaches outside the cell.
bool Canvas::DrawOpaqueText(const Rect& cell, std::string_view text) {
  if (Mode != DrawMode::Copy || cell.Width() > MaskWords * 64 || cell.Height() > MaskRows)
    return false;
  const Rect visible = cell.Intersect(DeviceClip());
  // The cell's rows were last touched long ago, when the background under them was painted:
  // they are asked for now, to arrive while the mask is being built.
  for (int py = visible.Top; py < visible.Bottom; ++py) {
    const uint32_t* row = FTarget->Row(py);
    for (int px = visible.Left; px < visible.Right; px += 16) __builtin_prefetch(row + px, 1);
    __builtin_prefetch(row + visible.Right - 1, 1);
  }
  const FontFace& face = Font.Face();
  const int words = (cell.Width() + 63) / 64;
  std::array<uint64_t, MaskWords * MaskRows> mask;
  std::fill_n(mask.begin(), static_cast<size_t>(words) * cell.Height(), 0);
  int penX = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Glyph& g = face.GlyphFor(NextCodePoint(text, pos));
    if (g.Width > 0 && g.Rows > 0) {
      const int left = penX + g.Left;
      const int top = face.Ascent() - g.Top;
      if (g.InkRows.empty() || left < 0 || top < 0 || left + g.Width > cell.Width() ||
          top + g.Rows > cell.Height()) {
        return false;
      }
      const int word = left / 64;
      const int shift = left % 64;
      for (int r = 0; r < g.Rows; ++r) {
        const uint64_t ink = g.InkRows[static_cast<size_t>(r)];
        uint64_t* row = mask.data() + static_cast<size_t>(top + r) * words;
        row[word] |= ink << shift;
        // The glyph ends inside the cell, so a part shifted past this word has a next one.
        if (shift != 0 && word + 1 < words) row[word + 1] |= ink >> (64 - shift);
      }
    }
    penX += g.Advance;
  }

  const uint32_t ink = ColorToRgb(Font.Color());
  const uint32_t paper = ColorToRgb(Brush.Color);
  const uint32_t differ = ink ^ paper;
  for (int py = visible.Top; py < visible.Bottom; ++py) {
    const uint64_t* bits = mask.data() + static_cast<size_t>(py - cell.Top) * words;
    const auto inked = [&](int column) { return (bits[column / 64] >> (column % 64)) & 1; };
    uint32_t* out = FTarget->Row(py) + cell.Left;
    int column = visible.Left - cell.Left;
    const int end = visible.Right - cell.Left;
    for (; column < end && column % 8 != 0; ++column) out[column] = inked(column) ? ink : paper;
    for (; column + 8 <= end; column += 8) {
      const auto& select = Selectors.Of[(bits[column / 64] >> (column % 64)) & 0xFF];
      // Built apart and stored in one go: the compiler cannot tell that out and the table never
      // overlap, and would otherwise go pixel by pixel.
      std::array<uint32_t, 8> pixels;
      for (int i = 0; i < 8; ++i) pixels[i] = paper ^ (differ & select[i]);
      std::memcpy(out + column, pixels.data(), sizeof pixels);
    }
    for (; column < end; ++column) out[column] = inked(column) ? ink : paper;
  }
  return true;
}

}  // namespace tk
