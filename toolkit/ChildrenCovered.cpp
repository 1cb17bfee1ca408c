#include "toolkit/ChildrenCovered.h"

#include <algorithm>
#include <iterator>

namespace tk {

bool ChildrenCovered::Holds(const std::vector<Control*>& children) const {
  return !FStale && children.size() >= FCount && (FCount == 0 || children[FCount - 1] == FLast);
}

void ChildrenCovered::Changed(const std::vector<Control*>& children, const Control* child) {
  if (child != nullptr && child == FLeaving) {
    FLeaving = nullptr;
    return;
  }
  if (!Holds(children)) {
    FStale = true;
    return;
  }
  // The child that changed is mostly the newest: looked for from the end.
  const auto tail = children.rbegin() + static_cast<std::ptrdiff_t>(children.size() - FCount);
  if (std::find(children.rbegin(), tail, child) == tail) FStale = true;
}

bool ChildrenCovered::Leaving(const std::vector<Control*>& children, size_t index) {
  if (!Holds(children)) {
    FStale = true;
    return false;
  }
  FLeaving = children[index];
  if (index >= FCount) return false;
  // The children before the one that goes keep their places; the last covered one moves down.
  --FCount;
  if (index == FCount) FLast = FCount == 0 ? nullptr : children[FCount - 1];
  return true;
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
