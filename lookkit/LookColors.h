#pragma once

#include "toolkit/Color.h"

// The fixed colours of the look ($00BBGGRR).
inline constexpr tk::TColor clLookGrey = 0xAAAAAA;  // surfaces, inactive chrome
inline constexpr tk::TColor clLookBlue = 0xBB8866;  // title bars, active chrome, pressed buttons
