/*
 * Renders text with FreeType into one-bit glyphs and measures it. The constructor opens the face
 * file, sets its pixel size from the font's height and fixes the ascent and descent. When the file
 * cannot be opened it keeps estimated metrics, and every glyph is blank. GlyphFor maps code points
 * to glyph indices through two caches, and Render turns each glyph index into a Glyph once and
 * keeps it. TextWidth and NextCodePoint walk UTF-8 text over them.
 */
#include "toolkit/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>

namespace tk {

namespace {

// The em size a height stands for when the face cannot tell (no face at all, height 0).
constexpr int DefaultEm = 11;

// Rounds up for a non-negative numerator and a positive divisor: CeilDiv(11, 5) is 3.
int CeilDiv(int64_t a, int64_t b) { return static_cast<int>((a + b - 1) / b); }

// Picks the strike of a bitmap-only face. Such a face has no em size of its own: the strike's
// ascent stands for it, which maps the old 8, 10 and 12 point sizes (11, 13 and 16 pixel ems)
// onto the 13, 16 and 20 pixel cells they always had. A cell height picks by cell height.
int PickStrike(FT_Face face, int height) {
  int best = 0;
  int bestDistance = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    int measure = face->available_sizes[i].height;
    // For an em size each strike is selected to read its ascent, which leaves the last strike
    // selected; the constructor selects the chosen one afterwards.
    if (height <= 0 && FT_Select_Size(face, i) == 0) {
      measure = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    }
    // A cell height is compared with the strike height and an em with the ascent; height 0 counts
    // as an 11 pixel em.
    const int want = height > 0 ? height : (height < 0 ? -height : DefaultEm);
    const int distance = std::abs(measure - want);
    // The first strike always counts, and a tie keeps the earlier one.
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

FontFace::FontFace(Source source, int height, FontStyle style) : FSource(std::move(source)) {
  // These estimates stand when no face opens: height -11 gives an em of 11, a fallback advance of
  // 6, ascent 11 and descent 3; height 15 gives ascent 12 and descent 3.
  const int em = height < 0 ? -height : DefaultEm;
  FFallbackAdvance = (em + 1) / 2;
  FAscent = height > 0 ? height - height / 5 : em;
  FDescent = height > 0 ? height / 5 : CeilDiv(em, 5);
  if (FSource.File.empty() ||
      FT_New_Face(FSource.Library.get(), FSource.File.c_str(), FSource.Index, &FFace) != 0) {
    FFace = nullptr;
    return;
  }
  // Emboldens only when bold is wanted and the opened face is not itself bold.
  FEmbolden = style == FontStyle::Bold && (FFace->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  if (!FT_IS_SCALABLE(FFace) && FFace->num_fixed_sizes > 0) {
    FT_Select_Size(FFace, PickStrike(FFace, height));
    // A bitmap face's metrics come from the chosen strike, rounded from 26.6 fixed point to whole
    // pixels.
    FAscent = static_cast<int>((FFace->size->metrics.ascender + 32) >> 6);
    FDescent = static_cast<int>((-FFace->size->metrics.descender + 32) >> 6);
    return;
  }
  int winAscent = FFace->ascender;
  int winDescent = -FFace->descender;
  // The OS/2 Windows metrics win when present and non-zero; otherwise the face's own ascender and
  // descender are used.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
      os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  const int cellUnits = std::max(1, winAscent + winDescent);
  const int upem = std::max<int>(1, FFace->units_per_EM);
  if (height > 0) {
    // A cell height: the em follows from it, and the cell is exactly what was asked for.
    const int cellEm = std::max(1, static_cast<int>(std::lround(double(height) * upem / cellUnits)));
    FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(cellEm));
    FAscent = static_cast<int>(std::lround(double(height) * winAscent / cellUnits));
    FDescent = height - FAscent;
  } else {
    FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(em));
    // Rounding up keeps the cell tall enough for the metrics: em 11 on the same face gives ascent
    // ceil(9.9) = 10 and descent ceil(3.3) = 4.
    FAscent = CeilDiv(int64_t{winAscent} * em, upem);
    FDescent = CeilDiv(int64_t{winDescent} * em, upem);
  }
}

FontFace::~FontFace() {
  if (FFace != nullptr) FT_Done_Face(FFace);
}

const Glyph& FontFace::GlyphFor(char32_t ch) const {
  // Code points below 128 are found in a flat array, the others in a map keyed by code point.
  if (ch < FAscii.size() && FAscii[ch] != nullptr) return *FAscii[ch];
  auto found = FByChar.find(ch);
  if (found != FByChar.end()) return *found->second;
  // FreeType answers a missing character with glyph index 0, so every code point the face lacks
  // shares that glyph.
  const unsigned index = FFace != nullptr ? FT_Get_Char_Index(FFace, ch) : 0;
  const Glyph& glyph = Render(index);
  // The pointer stays valid as FGlyphs grows, since unordered_map elements keep their addresses
  // across rehashing.
  FByChar.emplace(ch, &glyph);
  if (ch < FAscii.size()) FAscii[ch] = &glyph;
  return glyph;
}

const Glyph& FontFace::Render(unsigned glyphIndex) const {
  auto found = FGlyphs.find(glyphIndex);
  if (found != FGlyphs.end()) return found->second;
  Glyph glyph;
  // Without a face, or when loading fails, the glyph has no picture and the fallback advance.
  glyph.Advance = FFallbackAdvance;
  if (FFace != nullptr &&
      FT_Load_Glyph(FFace, glyphIndex, FT_LOAD_TARGET_MONO | FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = FFace->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // The advance is rounded from 26.6 fixed point to whole pixels.
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = static_cast<int>(bm.width);
    glyph.Rows = static_cast<int>(bm.rows);
    glyph.Bits.assign(static_cast<size_t>(glyph.Width) * glyph.Rows, 0);
    for (int y = 0; y < glyph.Rows; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < glyph.Width; ++x) {
        // Mono bitmaps pack eight pixels per byte, most significant bit first. Grey pixels count
        // as ink from 128 up, and any other mode gives no ink.
        const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                         : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] >= 128
                                                               : false;
        glyph.Bits[static_cast<size_t>(y) * glyph.Width + x] = ink ? 1 : 0;
      }
    }
  }
  if (FEmbolden && glyph.Width > 0) {
    // The face has no bold member: each stroke is widened by one pixel to the right, and the
    // advance grows with it.
    Glyph bold = glyph;
    bold.Width = glyph.Width + 1;
    bold.Bits.assign(static_cast<size_t>(bold.Width) * bold.Rows, 0);
    for (int y = 0; y < glyph.Rows; ++y) {
      for (int x = 0; x < glyph.Width; ++x) {
        if (glyph.Bits[static_cast<size_t>(y) * glyph.Width + x] == 0) continue;
        bold.Bits[static_cast<size_t>(y) * bold.Width + x] = 1;
        // The extra column on the right takes the widening of the last column.
        bold.Bits[static_cast<size_t>(y) * bold.Width + x + 1] = 1;
      }
    }
    glyph = std::move(bold);
  }
  // Even a glyph without ink, such as a space, gains a pixel of advance.
  if (FEmbolden) ++glyph.Advance;
  // A width of 64 still fits, bit 63 being the last column.
  if (glyph.Width <= 64) {
    glyph.InkRows.assign(static_cast<size_t>(glyph.Rows), 0);
    for (int y = 0; y < glyph.Rows; ++y)
      for (int x = 0; x < glyph.Width; ++x)
        if (glyph.Bits[static_cast<size_t>(y) * glyph.Width + x] != 0)
          glyph.InkRows[static_cast<size_t>(y)] |= uint64_t{1} << x;
  }
  // emplace returns the stored glyph, whose address later lookups keep using.
  return FGlyphs.emplace(glyphIndex, std::move(glyph)).first->second;
}

int FontFace::TextWidth(std::string_view utf8) const {
  int width = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    // Captions are mostly ASCII: their glyphs are found without decoding or calls.
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    // A byte is taken as a whole character only once its glyph is cached, after GlyphFor's first
    // visit; bytes from 128 up always take the decoding path.
    if (byte < FAscii.size() && FAscii[byte] != nullptr) {
      width += FAscii[byte]->Advance;
      ++pos;
      continue;
    }
    width += GlyphFor(NextCodePoint(utf8, pos)).Advance;
  }
  return width;
}

char32_t NextCodePoint(std::string_view text, size_t& pos) {
  constexpr char32_t Replacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // The lead byte gives the length and its payload bits. minimum is the smallest code point that
  // needs that length, so overlong forms can be rejected.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    // Stray continuation bytes and lead bytes from 0xF8 up give U+FFFD.
    ++pos;
    return Replacement;
  }
  // A sequence cut off by the end of the text is malformed.
  if (pos + length > text.size()) {
    ++pos;
    return Replacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return Replacement;
    }
    // Each continuation byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Rejects overlong forms, values past U+10FFFF and UTF-16 surrogates: C0 80 decodes to 0, below
  // the two-byte minimum, and gives U+FFFD.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return Replacement;
  }
  pos += length;
  return cp;
}

}  // namespace tk
