#pragma once

#include <vector>

#include "lookkit/APanel.h"

// "Icons" > "Copy": each file or drawer icon is duplicated in its own directory under the next
// free copy name ("name - Copy.ext", "name - Copy (2).ext", ...), its info file along under the
// copy's name, placed beside the original (TCopyPlacer); nothing is overwritten. Volumes are not copied. The windows showing a changed
// directory follow it (RefreshWindowsShowing). A failed copy stops there and raises its message.
void CopyIconsInPlace(const std::vector<TAPanel*>& icons);
