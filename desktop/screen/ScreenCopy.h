#pragma once

#include <string>
#include <vector>

#include "toolkit/Control.h"

class TKSScreen;

// What a drop of icons copies, and where to: the screen's DoCopy is built on these.

// The full paths of the items selected in every drawer window, shown or hidden, in the order
// of the forms and of the icons in each window's icon area. Icons on the screen (volumes) are
// never among them.
std::vector<std::string> SelectedDrawerItems();

// The directory, ending in a backslash, that a drop on Target copies into: for a drawer icon
// the drawer in its window's directory, for a volume icon on the screen the volume's root, for
// a drawer left out on the screen that drawer, for a drawer window's icon area the window's
// directory. "" for the screen's icon area, the Trash icon and a trash window, where a drop
// copies nothing.
std::string CopyDestination(const TKSScreen& Screen, const tk::Control& Target);

