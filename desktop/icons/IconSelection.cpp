/*
 * Walks the area's controls once, keeping the icon panels marked selected and skipping everything
 * else.
 */
#include "desktop/icons/IconSelection.h"

std::vector<TAPanel*> SelectedIconPanels(const tk::WinControl& Area) {
  std::vector<TAPanel*> selected;
  for (tk::Control* control : Area.Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(control);
    if (icon != nullptr && icon->IsIcon && icon->Selected) selected.push_back(icon);
  }
  return selected;
}
