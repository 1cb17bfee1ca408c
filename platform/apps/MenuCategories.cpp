#include "platform/apps/MenuCategories.h"

#include <algorithm>

namespace platform {

std::string_view MainCategoryOf(std::string_view categories) {
  size_t pos = 0;
  while (pos < categories.size()) {
    size_t end = categories.find(';', pos);
    if (end == std::string_view::npos) end = categories.size();
    const std::string_view category = categories.substr(pos, end - pos);
    pos = end + 1;
    // Entries that name only the additional category still belong with their main one.
    if (category == "Audio" || category == "Video") return MainCategories[0];
    const auto main = std::find(MainCategories.begin(), MainCategories.end(), category);
    if (main != MainCategories.end()) return *main;
  }
  return OtherCategory;
}

}  // namespace platform
