#pragma once

#include <string_view>

#include "toolkit/Color.h"

// The system's own two ways of signalling trouble, drawn over every window on a full-screen
// surface of the application's backend. Both block the caller on the user-interface thread.

// The amber of the alert's frame and text ($00BBGGRR).
inline constexpr tk::TColor AlertColor = 0x5BD9FD;
// One blink of the frame: shown in the first, third, fifth ... cycle, hidden in the others.
inline constexpr int AlertCycleMs = 800;

// A black screen with a blinking amber frame at the top and the one-line Text in it. It lasts
// whole cycles of AlertCycleMs: it ends at the end of the cycle in which the left mouse button
// was seen down, or of the first cycle that ends more than TimeMs after the start. Pending
// messages are handled meanwhile (the windows under it keep working). The pointer is parked
// at the screen's edge for the whole alert and put back afterwards; every form is then
// repainted.
void ShowAlert(std::string_view Text, int TimeMs);

// Inverts the whole screen by exclusive-or with the button-face colour, beeps, waits 100 ms
// and inverts it again, which leaves the screen as it was.
void FlashScreen();
