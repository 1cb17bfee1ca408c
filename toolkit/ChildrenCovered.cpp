#include "toolkit/ChildrenCovered.h"

#include <algorithm>
#include <iterator>

namespace tk {

bool ChildrenCovered::Holds(const std::vector<Control*>& children) const {
  return !FStale && children.size() >= FCount && (FCount == 0 || children[FCount - 1] == FLast);
}

void ChildrenCovered::Changed(const std::vector<Control*>& children, const Control* child) {
  if (!Holds(children)) {
    FStale = true;
    return;
  }
  // The child that changed is mostly the newest: looked for from the end.
  const auto tail = children.rbegin() + static_cast<std::ptrdiff_t>(children.size() - FCount);
  if (std::find(children.rbegin(), tail, child) == tail) FStale = true;
}

size_t ChildrenCovered::FirstNew(const std::vector<Control*>& children) const {
  return Holds(children) ? FCount : 0;
}

void ChildrenCovered::Cover(const std::vector<Control*>& children) {
  FCount = children.size();
  FLast = children.empty() ? nullptr : children.back();
  FStale = false;
}

}  // namespace tk
