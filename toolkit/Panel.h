#pragma once

#include "toolkit/WinControl.h"

namespace tk {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A plain panel: its colour over its whole area, an outer and an inner bevel of BevelWidth
// pixels, and its caption on one line, vertically centred, placed by Alignment inside the
// bevels and BorderWidth. Aligned children share the area inside the bevels and the border.
class Panel : public WinControl {
 public:
  explicit Panel(Component* owner);

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);

  Rect AlignRect() const override;
  void Paint() override;

 private:
  void Changed();

  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TAlignment FAlignment = taCenter;
};

}  // namespace tk
