#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"

class TKSScreen;

// "Leave Out" and "Put Away": files and drawers shown on the screen under the volume icons,
// for quick reach. Only the icon is left out; the item itself never moves. The list lasts
// across restarts in the file "leftout" of the configuration directory, one Windows path a
// line (a drawer's ends in a backslash).

// The path of the list: the configuration directory + "leftout".
std::string LeftOutFile();
// The items left out, in the order they were left out; none when there is no list. Raises
// platform::EFileError when something is there that cannot be read as a list (a pipe, a
// folder, a device, a file beyond the size of any list).
std::vector<std::string> ReadLeftOut();
// The same for the screen, which goes on without a list it cannot read: none then, and the
// error is shown once in this run, after the message being handled.
std::vector<std::string> ReadLeftOutOrReport();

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
