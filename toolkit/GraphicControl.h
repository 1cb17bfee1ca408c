#pragma once

#include "toolkit/Control.h"

namespace tk {

// A control without children or focus, painted on its parent's area after the parent's own
// background and before the parent's windowed children (labels, shapes, the look's panels).
class GraphicControl : public Control {
 public:
  explicit GraphicControl(Component* owner) : Control(owner) {}
};

}  // namespace tk
