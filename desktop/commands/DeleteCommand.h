#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"

// "Delete..." and "Empty Trash": items go to the freedesktop Trash of their volume, never
// straight away.

// The question asked before deleting the items of these names (at least one): it names one
// item, or the count and the first two names of several, and says where they go.
std::string DeleteQuestion(const std::vector<std::string>& names);
// What the requester says of an item that stays.
std::string ProtectedText(const std::string& name);
std::string VolumeRefusalText(const std::string& name);
std::string TrashRefusalText();

// Asks DeleteQuestion and, on "OK", moves each selected file or
// drawer to the Trash with its info file beside it as an entry of its own. Items whose info
// file clears "DELETABLE", volumes and the Trash icon are not deleted, and the requester names them (alone,
// with one "Ok", when nothing else is left to delete). The windows showing a changed directory
// follow it (DirectoryChanged), and so do the trash windows. A move that fails raises its message after the others
// have been tried.
void DeleteIcons(const std::vector<TAPanel*>& icons);

// Icons dropped on the Trash icon or on a trash window: the selection of the dragged icon's
// area is deleted as "Delete..." deletes it (its question, its refusals). Icons dragged out of
// a trash window stay where they are.
void DropOnTrash(TAPanel& source);

// Asks, then empties the Trash of every volume. Raises when something could not be removed.
void AskEmptyTrash();
