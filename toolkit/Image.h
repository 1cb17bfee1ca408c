#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/GraphicControl.h"

namespace tk {

// A windowless picture: its bitmap drawn at its top-left corner (or centred with Center),
// cut to its bounds. Drawing on Picture().Canvas() and calling Invalidate shows the change.
class Image : public GraphicControl {
 public:
  explicit Image(Component* owner);

  Bitmap& Picture() { return FPicture; }
  const Bitmap& Picture() const { return FPicture; }
  void SetPicture(const Bitmap& picture);
  bool Center() const { return FCenter; }
  void SetCenter(bool v);
  bool Transparent() const { return FTransparent; }
  // Transparent: pixels of the bitmap's bottom-left colour are left out.
  void SetTransparent(bool v);

  void Paint() override;

 private:
  Bitmap FPicture;
  bool FCenter = false;
  bool FTransparent = false;
};

}  // namespace tk
