#pragma once

#include <string>
#include <vector>

#include "desktop/dialogs/Copying.h"
#include "toolkit/Component.h"

// Moves the items (Windows or host paths) into destination (a directory ending in a separator)
// with the progress window saying "Now moving : ", each under its own name, its info file along
// (TransferWithProgress): a rename on one file system, else a copy and then the removal of the
// source. A taken name is refused as a failed item and its item stays. The windows of the
// destination and of every directory an item left come in line; those of a moved folder and of
// the folders in it close. With MENU=FULL a drop with
// Shift held at its release moves through this, and so does pasting what was cut.
void MoveItems(const std::vector<std::string>& items, const std::string& destination,
               tk::Component* owner, TCopyFailures failures = TCopyFailures::EachAtOnce);
