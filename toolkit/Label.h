#pragma once

#include <string>
#include <vector>

#include "toolkit/GraphicControl.h"

namespace tk {

enum TTextLayout { tlTop, tlCenter, tlBottom };

// A windowless text. With AutoSize (the default) and no WordWrap the width and height follow
// the text (for right-aligned text the right edge stays); with WordWrap the width stays and
// the height grows to the wrapped lines. With Transparent the parent shows between the
// glyphs. With ShowAccelChar (the default) "&&" shows as "&" and a single "&" is not shown.
class Label : public GraphicControl {
 public:
  explicit Label(Component* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);

  // The caption as shown, and its lines at the current width.
  std::string DisplayText() const;
  std::vector<std::string> Lines() const;

  void Paint() override;

 protected:
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void AdjustBounds();

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FShowAccelChar = true;
};

}  // namespace tk
