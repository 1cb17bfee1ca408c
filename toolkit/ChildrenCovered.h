#pragma once

#include <cstddef>
#include <vector>

namespace tk {

class Control;

// How many of a control's children something worked out from them (an index, an extent)
// already covers. While children only come at the end, as a drawer fills a batch at a time,
// the figure is brought up to date from the first new child instead of from the start.
class ChildrenCovered {
 public:
  // child came, went, moved or changed: the figure holds only when child is one of those it
  // does not cover yet.
  void Changed(const std::vector<Control*>& children, const Control* child);
  // The first child the figure does not cover; 0 when it is to be worked out afresh.
  size_t FirstNew(const std::vector<Control*>& children) const;
  // The figure now covers every child.
  void Cover(const std::vector<Control*>& children);
  // The child at index is about to go (ChildLeaving). True when the figure covered it and holds
  // once it has dropped it; the change its going brings (Changed) is then none.
  bool Leaving(const std::vector<Control*>& children, size_t index);
  // The figure is to be worked out afresh.
  void Forget() { FStale = true; }

 private:
  bool Holds(const std::vector<Control*>& children) const;

  size_t FCount = 0;
  const Control* FLast = nullptr;  // the last child covered, still in its place
  bool FStale = true;
  const Control* FLeaving = nullptr;  // told of by Leaving, its Changed still to come
};

}  // namespace tk
