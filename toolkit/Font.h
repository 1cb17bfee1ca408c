#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/Color.h"

namespace tk {

class FontFace;

// Bold uses the face's bold member when it has one and thickens the regular glyphs otherwise.
enum class FontStyle : uint8_t { Regular, Bold };

// A font as a control or canvas holds it: a face name, a height, a colour and a style. The face
// behind it is resolved through fontconfig on first use and shared with every font of the same
// name, height and style; width, height and drawing all come from that one resolved face, so
// measured text always matches drawn text.
//
// Heights are in pixels with the classic convention: a negative height is the em size, a
// positive one the cell height (ascent + descent). Point sizes assume 96 dots per inch.
class Font {
 public:
  // "MS Sans Serif", 8 points, black, regular: the default font of every control.
  Font();
  Font(std::string name, int height, TColor color = clBlack, FontStyle style = FontStyle::Regular);

  const std::string& Name() const { return FName; }
  void SetName(std::string name);
  int Height() const { return FHeight; }
  void SetHeight(int height);
  // Points at 96 dpi: SetSize(8) gives Height() -11.
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  FontStyle Style() const { return FStyle; }
  void SetStyle(FontStyle style);
  bool Bold() const;

  // Sum of the hinted advances of the text (UTF-8); no kerning.
  int TextWidth(std::string_view text) const;
  // Cell height: ascent + descent, the same for every text.
  int TextHeight() const;
  int Ascent() const;
  int Descent() const;

  // The resolved face; resolving never fails (a missing face falls back to another one).
  const FontFace& Face() const;

  friend bool operator==(const Font& a, const Font& b) {
    return a.FName == b.FName && a.FHeight == b.FHeight && a.FColor == b.FColor &&
           a.FStyle == b.FStyle;
  }

 private:
  std::string FName;
  int FHeight;
  TColor FColor;
  FontStyle FStyle;
  mutable std::shared_ptr<const FontFace> FFace;
};

// The default font, made and resolved once: copies of it share the resolved face, where a
// fresh Font() would look its face up again at its first use.
const Font& DefaultFont();

}  // namespace tk
