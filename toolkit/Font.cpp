/*
 * Implements Font's point conversions and its lazily resolved face. The setters of name, height
 * and style drop the cached face, so the next measurement resolves a new one through
 * FontFace::Resolve. Colour plays no part in the face, so changing it keeps the face.
 */
#include "toolkit/Font.h"

#include "toolkit/FontFace.h"

namespace tk {

namespace {

// MulDiv's rounding, as the classic point/pixel conversions use it.
int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  // Rounds half away from zero. For a height of -11, Size computes (-792 - 48) / 96, which
  // truncates to -8, so 8 points.
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

Font::Font() : Font("MS Sans Serif", -11) {}

const Font& DefaultFont() {
  static const Font font = [] {
    Font resolved;
    // Resolving inside the initializer stores the face in the static font, so every copy of it
    // carries the same face.
    resolved.Face();
    return resolved;
  }();
  return font;
}

Font::Font(std::string name, int height, TColor color, FontStyle style)
    : FName(std::move(name)), FHeight(height), FColor(color), FStyle(style) {}

void Font::SetName(std::string name) {
  if (name == FName) return;
  FName = std::move(name);
  FFace.reset();
}

void Font::SetHeight(int height) {
  if (height == FHeight) return;
  FHeight = height;
  FFace.reset();
}

int Font::Size() const { return -MulDivRound(FHeight, 72, 96); }

void Font::SetSize(int points) { SetHeight(-MulDivRound(points, 96, 72)); }

void Font::SetStyle(FontStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  FFace.reset();
}

bool Font::Bold() const { return FStyle == FontStyle::Bold; }

const FontFace& Font::Face() const {
  if (!FFace) FFace = FontFace::Resolve(FName, FHeight, FStyle);
  return *FFace;
}

int Font::TextWidth(std::string_view text) const { return Face().TextWidth(text); }

int Font::TextHeight() const { return Face().Ascent() + Face().Descent(); }

int Font::Ascent() const { return Face().Ascent(); }

int Font::Descent() const { return Face().Descent(); }

}  // namespace tk
