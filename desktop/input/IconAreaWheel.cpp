#include "desktop/input/IconAreaWheel.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "desktop/input/IconKeys.h"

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
  bar.SetPosition(bar.Position() + Notches * IconPitch(area, along));
}
