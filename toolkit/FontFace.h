#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/Font.h"
#include "toolkit/TextInk.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace tk {

// One rendered glyph: a one-bit picture (one byte per pixel, 1 = ink) placed relative to the
// pen position on the baseline.
struct Glyph {
  int Left = 0;  // columns from the pen position to the picture's first column
  int Top = 0;   // rows from the picture's first row up to the baseline
  int Width = 0;
  int Rows = 0;
  int Advance = 0;
  std::vector<uint8_t> Bits;
  // The same picture one row per word, bit x for column x, for glyphs up to 64 columns wide
  // (empty otherwise): drawing then visits the inked pixels only.
  std::vector<uint64_t> InkRows;
};

// A face resolved at one pixel size and style, with its metrics and a cache of rendered
// glyphs. Glyphs are rendered monochrome with hinting (FreeType's mono target), which also
// gives whole-pixel advances; ascent and descent come from the face's Windows metrics
// (OS/2 usWinAscent and usWinDescent). Faces are shared between fonts and live as long as a
// font uses them; they belong to the user-interface thread.
class FontFace {
 public:
  // The face for a font's name, height and style, made on first use and shared afterwards.
  // A name no installed face answers to is drawn with fontconfig's substitute (a sans face),
  // and a message naming the missing face goes once to standard error.
  static std::shared_ptr<const FontFace> Resolve(const std::string& name, int height,
                                                 FontStyle style);

  struct Source {
    std::shared_ptr<FT_LibraryRec_> Library;
    std::string File;  // empty when no face at all could be found
    int Index = 0;
    std::string Family;
    bool Substitute = false;
  };
  FontFace(Source source, int height, FontStyle style);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& FileName() const { return FSource.File; }
  const std::string& Family() const { return FSource.Family; }
  // The face stands in for a requested face that is not installed.
  bool Substitute() const { return FSource.Substitute; }
  int Ascent() const { return FAscent; }
  int Descent() const { return FDescent; }

  // The glyph for a code point; a code point the face lacks gets the face's missing-glyph
  // picture.
  const Glyph& GlyphFor(char32_t ch) const;
  int TextWidth(std::string_view utf8) const;
  // The ink of a whole text, kept for the texts drawn lately (TextInkCache); nullptr where the
  // text is drawn glyph by glyph. The pointer holds until the next call.
  const TextInk* InkOf(std::string_view text) const { return FInks.Get(*this, text); }

 private:
  const Glyph& Render(unsigned glyphIndex) const;

  Source FSource;
  FT_FaceRec_* FFace = nullptr;
  bool FEmbolden = false;
  int FAscent = 0;
  int FDescent = 0;
  int FFallbackAdvance = 0;
  mutable std::unordered_map<unsigned, Glyph> FGlyphs;
  mutable std::unordered_map<char32_t, const Glyph*> FByChar;
  mutable std::array<const Glyph*, 128> FAscii{};
  mutable TextInkCache FInks;
};

// Decodes the code point at pos of a UTF-8 text and moves pos past it; a malformed sequence
// gives U+FFFD and moves one byte on.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace tk
