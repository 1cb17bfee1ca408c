#include "desktop/input/IconAreaWheel.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

#include "desktop/input/IconKeys.h"

namespace {

// The pitches of an area as they were at one version of its children: a wheel step in a drawer
// of a million icons does not look at each of them again.
struct TPitchMemo {
  tk::Ref<TScrollBoxNew> Area;
  std::uint64_t Version = 0;
  int Pitch[2] = {0, 0};  // sideways, downwards
};

int MemoizedPitch(TScrollBoxNew& area, tk::WheelAxis Axis) {
  static std::vector<TPitchMemo> memos;
  std::erase_if(memos, [](const TPitchMemo& memo) { return !memo.Area; });
  auto memo = std::find_if(memos.begin(), memos.end(),
                           [&area](const TPitchMemo& m) { return m.Area.Get() == &area; });
  if (memo == memos.end() || memo->Version != area.ChildrenVersion()) {
    if (memo == memos.end())
      memo = memos.insert(memos.end(), TPitchMemo{tk::Ref<TScrollBoxNew>(&area)});
    memo->Version = area.ChildrenVersion();
    memo->Pitch[0] = IconPitch(area, tk::WheelAxis::Horizontal);
    memo->Pitch[1] = IconPitch(area, tk::WheelAxis::Vertical);
  }
  return memo->Pitch[Axis == tk::WheelAxis::Horizontal ? 0 : 1];
}

}  // namespace

int IconPitch(const tk::WinControl& area, tk::WheelAxis Axis) {
  const bool sideways = Axis == tk::WheelAxis::Horizontal;
  std::set<int> edges;
  int largest = 0;
  for (const TAPanel* icon : AreaIcons(area)) {
    edges.insert(sideways ? icon->Left() : icon->Top());
    largest = std::max(largest, sideways ? icon->Width() : icon->Height());
  }
  int pitch = 0;
  for (auto it = edges.begin(); it != edges.end() && std::next(it) != edges.end(); ++it) {
    const int gap = *std::next(it) - *it;
    if (pitch == 0 || gap < pitch) pitch = gap;
  }
  return std::max(pitch, largest);
}

void ScrollIconAreaByWheel(TScrollBoxNew& area, tk::TShiftState Shift, tk::WheelAxis Axis,
                           int Notches) {
  bool sideways = Axis == tk::WheelAxis::Horizontal || Shift.Contains(tk::ssShift);
  if (!sideways) {
    // A filled drawer's columns reach a little below the view but run far to the right: the
    // wheel follows the way the area extends further, counted in views.
    const long across = static_cast<long>(area.HorzScrollBar().Range()) * area.ClientHeight();
    const long down = static_cast<long>(area.VertScrollBar().Range()) * area.ClientWidth();
    sideways = area.HorzScrollBar().Range() > area.ClientWidth() && across > down;
  }
  const tk::WheelAxis along = sideways ? tk::WheelAxis::Horizontal : tk::WheelAxis::Vertical;
  tk::ControlScrollBar& bar = sideways ? area.HorzScrollBar() : area.VertScrollBar();
  bar.SetPosition(bar.Position() + Notches * MemoizedPitch(area, along));
}
