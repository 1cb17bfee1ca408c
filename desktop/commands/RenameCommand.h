#pragma once

#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/WinControl.h"

// What the icons being renamed stand for: the screen holds volume icons, a drawer window the
// files and drawers of its directory.
enum class TRenameKind { Volumes, FilesAndDrawers };

// The icon panels of an icon area that are selected, in control order.
std::vector<TAPanel*> SelectedIconPanels(const tk::WinControl& Area);

// "Rename...": asks for a new name for each icon in turn, in the order given, with the name as
// it is as the answer's start. A volume gets the answer as its label; a file or drawer is
// renamed within its directory, never over an existing item, and its info file goes along when
// it has one and the new name's info file is free. "Cancel", an unchanged name or a name that
// would leave the directory ("", ".", "..", a separator) changes nothing; a failed rename or
// relabel is not reported. The icons themselves keep their captions until their area is filled
// again.
//
// A volume whose root cannot be entered raises platform::EInOutError; the volumes after it are
// not asked for. The Trash icon and the rows of a trash window are never renamed.
void RenameIcons(const std::vector<TAPanel*>& Icons, TRenameKind Kind);
