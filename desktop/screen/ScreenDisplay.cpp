#include "desktop/screen/ScreenDisplay.h"

#include <algorithm>

#include "desktop/screen/Kestledesk1.h"
#include "lookkit/APanel.h"
#include "toolkit/Application.h"
#include "toolkit/Font.h"

namespace {

// Moves [start, end) into [0, limit) as far as it fits; what is longer than the space keeps
// its start at 0.
int ShiftInside(int start, int end, int limit) {
  if (end > limit) return std::max(-start, limit - end);
  return start < 0 ? -start : 0;
}

// Icons in area whose picture or label lies beyond it move in, the least they must; the others
// keep their places. The whole area counts: once every icon is inside, no scroll bar takes room.
void KeepIconsInside(tk::WinControl& area) {
  const int width = area.Width();
  const int height = area.Height();
  for (tk::Control* control : area.Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(control);
    if (icon == nullptr || !icon->IsIcon) continue;
    const tk::Rect extent = icon->BoundsRect().Union(icon->LabelRect(tk::DefaultFont()));
    const int dx = ShiftInside(extent.Left, extent.Right, width);
    const int dy = ShiftInside(extent.Top, extent.Bottom, height);
    if (dx != 0 || dy != 0)
      icon->SetBounds(icon->Left() + dx, icon->Top() + dy, icon->Width(), icon->Height());
  }
}

}  // namespace

void CoverWorkArea(TKSScreen& screen) {
  const tk::Rect work = tk::App().Backend().WorkArea();
  screen.SetHeight(work.Bottom);
  screen.SetWidth(work.Right);
  screen.SetLeft(0);
  screen.SetTop(0);
}

void FitScreenToDisplay(TKSScreen& screen) {
  CoverWorkArea(screen);
  KeepIconsInside(*screen.ScrollBox1);
}
