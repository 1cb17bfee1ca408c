// Selecting icons across the screen and every drawer window, and moving them by dragging.
//
// Selection is a flag on each icon panel; there is no list of selected icons. Every scan walks
// an icon area's controls in their order, which is creation order except that a pressed icon
// moves to the end.

#include <algorithm>

#include "desktop/icons/IconLabels.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/icons/uCommon.h"
#include "desktop/commands/DeleteCommand.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "lookkit/ListRow.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"

namespace {

// The pointer must travel this far with the button held before an icon is dragged.
constexpr int IconDragThreshold = 15;

void SetSelected(TAPanel& icon, bool selected) {
  icon.Selected = selected;
  icon.SetInverted(selected);
}

void DeselectArea(tk::WinControl& area) {
  for (tk::Control* c : area.Controls()) {
    auto* panel = dynamic_cast<TAPanel*>(c);
    if (panel != nullptr && panel->Selected) SetSelected(*panel, false);
  }
}

// Puts an icon at a new place in its area, never left of or above the area's origin, and leaves
// it selected.
void MoveIcon(TAPanel& icon, int left, int top) {
  // A list row's place is its rank in the list: a drop in its own list leaves it there.
  if (dynamic_cast<TListRow*>(&icon) != nullptr) return;
  icon.InvalidateLabel();
  icon.IsIcon = false;
  icon.SetBounds(std::max(left, 0), std::max(top, 0), icon.Width(), icon.Height());
  if (icon.Parent() != nullptr) IconLayoutChanged(*icon.Parent());
  icon.IsIcon = true;
  SetSelected(icon, true);
  icon.Invalidate();
  // The caption lies on the area, outside the icon: the area paints it at the new place.
  icon.InvalidateLabel();
}

}  // namespace

void TKSScreen::DeselectAllIcons() {
  DeselectArea(*ScrollBox1);
  for (TKsWindow* window : AllDrawerWindows()) DeselectArea(*window->ScrollBox1);
}

void TKSScreen::IconClick(tk::Control*) {
  if (!tk::App().KeyState(tk::VK_SHIFT)) DeselectAllIcons();
}

void TKSScreen::IconMouseDown(tk::Control* Sender, tk::TMouseButton, tk::TShiftState Shift,
                              int X, int Y) {
  auto* icon = dynamic_cast<TAPanel*>(Sender);
  if (icon == nullptr || !Shift.Contains(tk::ssLeft)) return;
  IconKeys.MousePressed(icon);
  const tk::Ref<TAPanel> alive(icon);
  // The second press of a double click has opened the icon already and does not toggle it.
  if (!Shift.Contains(tk::ssDouble)) icon->Click();
  if (!alive) return;
  icon->BeginDrag(false, IconDragThreshold);
  icon->GrabX = X;
  icon->GrabY = Y;
  icon->BringToFront();
}

void TKSScreen::IconDragOver(tk::Control*, tk::Control*, int, int, tk::TDragState, bool& Accept) {
  Accept = true;
}

void TKSScreen::IconDragDrop(tk::Control* Sender, tk::Control* Source, int X, int Y) {
  auto* source = dynamic_cast<TAPanel*>(Source);
  if (source == nullptr) return;
  if (Source != Sender && (IsTrashIcon(*Sender) || InTrashWindow(*Sender))) {
    DropOnTrash(*source);
    return;
  }
  if (Source != Sender && Sender->Caption().ends_with('\\')) {
    DoCopy(Sender, Source);
    return;
  }
  MoveIcon(*source, Sender->Left() + X - source->GrabX, Sender->Top() + Y - source->GrabY);
  for (tk::Control* c : ScrollBox1->Controls())
    if (auto* panel = dynamic_cast<TAPanel*>(c)) panel->PaintLabel();
}

void TKSScreen::ScrollBox1MouseDown(tk::Control*, tk::TMouseButton Button, tk::TShiftState Shift,
                                    int X, int Y) {
  IconKeys.MousePressed(nullptr);
  // With the full menu a right press opens the menu on what is selected.
  const bool keep = Button == tk::mbRight && DesktopPrefs.FullMenu;
  if (!Shift.Contains(tk::ssShift) && !keep) DeselectAllIcons();
  if (Button == tk::mbLeft) RubberBand.Begin(*ScrollBox1, X, Y, Shift);
}

void TKSScreen::ScrollBox1DragOver(tk::Control*, tk::Control* Source, int, int, tk::TDragState,
                                   bool& Accept) {
  Accept = dynamic_cast<TAPanel*>(Source) != nullptr;
}

void TKSScreen::ScrollBox1DragDrop(tk::Control* Sender, tk::Control* Source, int X, int Y) {
  auto* source = dynamic_cast<TAPanel*>(Source);
  if (source == nullptr) return;
  if (InTrashWindow(*Sender)) {
    DropOnTrash(*source);
    return;
  }
  if (source->Parent() == Sender)
    MoveIcon(*source, X - source->GrabX, Y - source->GrabY);
  else
    DoCopy(Sender, Source);
}

void TKSScreen::SelectContents1Click(tk::Control*) {
  TKsWindow* window = ActiveDrawer();
  if (window == nullptr) return;
  // Only icons: the invisible spacer of the fill names no file and must never be copied.
  for (tk::Control* c : window->ScrollBox1->Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(c);
    if (icon != nullptr && icon->IsIcon) SetSelected(*icon, true);
  }
}

TAPanel* SelectedIcon() {
  if (KSScreen == nullptr) return nullptr;
  tk::WinControl* area = KSScreen->ScrollBox1;
  if (TKsWindow* window = ActiveDrawer()) area = window->ScrollBox1;
  TAPanel* found = nullptr;
  for (tk::Control* c : area->Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(c);
    if (icon != nullptr && icon->IsIcon && icon->Selected) found = icon;
  }
  return found;
}
