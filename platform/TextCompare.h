#pragma once
// Comparing names the way a user of the session's language expects a list to be ordered:
// letter case ignored, letters ordered by the collation of the user's locale (LC_COLLATE,
// LC_ALL or LANG), UTF-8 aware. Names equal in that order fall back to their bytes, so a sort
// is always the same.

#include <string_view>

namespace platform {

// Negative, zero or positive as a sorts before, equal to or after b.
int CompareTextLocale(std::string_view a, std::string_view b);

inline bool TextLessLocale(std::string_view a, std::string_view b) {
  return CompareTextLocale(a, b) < 0;
}

}  // namespace platform
