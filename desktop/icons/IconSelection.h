#pragma once

#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/WinControl.h"

// The icon panels of an icon area that are selected, in control order.
std::vector<TAPanel*> SelectedIconPanels(const tk::WinControl& Area);
