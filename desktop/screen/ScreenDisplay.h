#pragma once

class TKSScreen;

// The screen's place as it is shown: at 0,0, its height the work area's bottom edge and its
// width the work area's right edge, set in that order.
void CoverWorkArea(TKSScreen& screen);

// The screen on a display that changes while the desktop runs (a new resolution, a monitor
// plugged in): the screen covers the new work area as it does when it is shown, its title bar
// and gadget follow the new width, and icons the smaller screen would cut off move inside.
void FitScreenToDisplay(TKSScreen& screen);
