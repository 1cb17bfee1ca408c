#pragma once
// The ink of a whole text in one face, and the texts a face drew lately.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tk {

class FontFace;

// One bit per pixel of a text's cell (its advance wide, the face's ascent and descent high),
// set where a glyph inks it: each row is Words words, column x being bit x % 64 of word x / 64.
struct TextInk {
  int Width = 0;
  int Height = 0;
  int Words = 0;
  std::vector<uint64_t> Bits;

  const uint64_t* Row(int y) const { return Bits.data() + static_cast<size_t>(y) * Words; }
  bool Inked(int x, int y) const { return (Row(y)[x / 64] >> (x % 64)) & 1; }

  // Cells up to this size only: larger texts are rare and drawn glyph by glyph.
  static constexpr int MaxWidth = 512;
  static constexpr int MaxHeight = 64;
  // The ink of text in face; nothing where a glyph reaches outside the cell, or the cell is
  // empty or larger than the largest kept.
  static std::optional<TextInk> Of(const FontFace& face, std::string_view text);
};

// The inks of the texts one face drew lately: a screen of icons draws the same captions at
// every paint, and putting them together glyph by glyph costs more than drawing them. It keeps
// at most MaxTexts, then starts again empty.
class TextInkCache {
 public:
  static constexpr size_t MaxTexts = 4096;

  // The ink of text in face (TextInk::Of), kept or made now; nullptr where there is none. The
  // pointer holds until the next call.
  const TextInk* Get(const FontFace& face, std::string_view text);
  size_t Size() const { return FInks.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::optional<TextInk>, Hash, std::equal_to<>> FInks;
};

}  // namespace tk
