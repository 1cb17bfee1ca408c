#pragma once
// The freedesktop main categories of desktop entries, under which a menu of applications
// groups them.

#include <array>
#include <string>
#include <string_view>

namespace platform {

// The main categories in the order a menu shows them; applications in none go under Other.
inline constexpr std::array<std::string_view, 11> MainCategories = {
    "AudioVideo", "Development", "Education", "Game",    "Graphics", "Network",
    "Office",     "Science",     "Settings",  "System",  "Utility"};
inline constexpr std::string_view OtherCategory = "Other";

// The main category of an application with the Categories value categories ("GTK;Utility;"):
// the first main category it lists ("Audio" and "Video" alone count as AudioVideo), else Other.
std::string_view MainCategoryOf(std::string_view categories);

}  // namespace platform
