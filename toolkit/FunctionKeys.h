#pragma once

#include "toolkit/Input.h"

namespace tk {

// The function keys after F1, by name.
constexpr int VK_F2 = VK_F1 + 1;
constexpr int VK_F3 = VK_F1 + 2;
constexpr int VK_F4 = VK_F1 + 3;
constexpr int VK_F5 = VK_F1 + 4;
constexpr int VK_F6 = VK_F1 + 5;
constexpr int VK_F7 = VK_F1 + 6;
constexpr int VK_F8 = VK_F1 + 7;
constexpr int VK_F9 = VK_F1 + 8;
constexpr int VK_F10 = VK_F1 + 9;
constexpr int VK_F11 = VK_F1 + 10;
constexpr int VK_F12 = VK_F1 + 11;

}  // namespace tk
