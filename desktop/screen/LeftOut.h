#pragma once

#include <string>
#include <vector>

#include "desktop/info/LeftOutList.h"
#include "lookkit/APanel.h"

class TKSScreen;

// "Leave Out" and "Put Away": files and drawers shown on the screen under the volume icons,
// for quick reach. Only the icon is left out; the item itself never moves. The list lasts
// across restarts (LeftOutList.h).

// Adds an icon to the screen for every item left out that still exists, below the volumes.
// The current directory is kept. Items are looked for beside the loop: one whose volume does
// not answer within AnswerGraceMs gets its icon when the answer comes.
void AddLeftOutIcons(TKSScreen& screen);

// Makes the screen's left-out icons again from the list, leaving out items that are gone.
void RefreshLeftOutIcons(TKSScreen& screen);

// Leaves out the file and drawer icons among icons (volumes cannot be), once each, and shows
// them on the screen.
void LeaveOut(TKSScreen& screen, const std::vector<TAPanel*>& icons);

// Takes the left-out icons among icons off the screen and out of the list.
void PutAway(TKSScreen& screen, const std::vector<TAPanel*>& icons);
