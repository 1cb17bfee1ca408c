#pragma once

#include <string>
#include <vector>

#include "toolkit/Geometry.h"

// Places for copies made beside their originals, in the original's own directory. The info
// file a copy takes along holds the original's "X" and "Y"; left so, the copy would lie exactly
// on its original. With the full menu a placer moves them apart; one placer serves one command,
// so that its copies keep apart too.
class TCopyPlacer {
 public:
  // Gives the copy at copy of the item at item (whole Windows or host paths) a place of its own
  // when its info file places it and both lie in one directory: the first place right of the
  // original (as the first drawer window showing it places it), in steps of the fill's column
  // pitch, that no icon of a window showing that directory and no copy placed before covers.
  // Without a window showing the original as a picture (none open, or each listing rows), the
  // place is taken out of the info file, so that a window lays the copy out as any icon
  // without one.
  void PlaceBeside(const std::string& item, const std::string& copy);

 private:
  std::vector<tk::Rect> FPlaced;
};
