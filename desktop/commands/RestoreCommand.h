#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"

// "Put Away" in a trash window: the items of the selected rows go back where they were deleted
// from, each with the info file deleted with it, in the freedesktop.org trash's own order (the
// trash forgets an item only once it is back). A missing original drawer is made again. A name
// taken there asks for another in the rename requester ("Cancel" leaves the item in the trash).
// The windows of the drawers that got items back come in line, and so do the trash windows. The
// items that cannot go back (among them those whose trash entry names no place to trust) are
// told in one message, the first one's reason and how many more, after the others were tried.
void RestoreTrashRows(const std::vector<TAPanel*>& rows);

// The requester's text for an item whose name is taken where it goes back.
std::string TakenNameText(const std::string& name, const std::string& dir);
