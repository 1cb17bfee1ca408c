/*
 * Builds a one-bit mask of a text's pixels from the face's glyph rows, and caches masks per text
 * so each caption is assembled once until the cache fills. Failed builds are cached too, as empty
 * optionals, so a text with no mask is not rebuilt on every call.
 */
#include "toolkit/TextInk.h"

#include "toolkit/FontFace.h"

namespace tk {

std::optional<TextInk> TextInk::Of(const FontFace& face, std::string_view text) {
  TextInk ink;
  ink.Width = face.TextWidth(text);
  ink.Height = face.Ascent() + face.Descent();
  if (ink.Width <= 0 || ink.Width > MaxWidth || ink.Height <= 0 || ink.Height > MaxHeight)
    return std::nullopt;
  ink.Words = (ink.Width + 63) / 64;
  ink.Bits.assign(static_cast<size_t>(ink.Words) * ink.Height, 0);
  int penX = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Glyph& g = face.GlyphFor(NextCodePoint(text, pos));
    if (g.Width > 0 && g.Rows > 0) {
      const int left = penX + g.Left;
      const int top = face.Ascent() - g.Top;
      if (g.InkRows.empty() || left < 0 || top < 0 || left + g.Width > ink.Width ||
          top + g.Rows > ink.Height) {
        return std::nullopt;
      }
      // A glyph at left 70 lands in word 1 shifted by 6, and its top 6 bits spill into word 2 when
      // there is one.
      const int word = left / 64;
      const int shift = left % 64;
      for (int r = 0; r < g.Rows; ++r) {
        const uint64_t bits = g.InkRows[static_cast<size_t>(r)];
        uint64_t* row = ink.Bits.data() + static_cast<size_t>(top + r) * ink.Words;
        row[word] |= bits << shift;
        // The glyph ends inside the cell, so a part shifted past this word has a next one.
        if (shift != 0 && word + 1 < ink.Words) row[word + 1] |= bits >> (64 - shift);
      }
    }
    penX += g.Advance;
  }
  return ink;
}

const TextInk* TextInkCache::Get(const FontFace& face, std::string_view text) {
  auto found = FInks.find(text);
  if (found == FInks.end()) {
    // Clearing every entry is what limits a returned pointer's life to the next call, because
    // earlier inks are freed here.
    if (FInks.size() >= MaxTexts) FInks.clear();
    found = FInks.emplace(std::string(text), TextInk::Of(face, text)).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace tk
