#pragma once
// Comparing names the way a user of the session's language expects a list to be ordered:
// letter case ignored, letters ordered by the collation of the user's locale (LC_COLLATE,
// LC_ALL or LANG), UTF-8 aware. Names equal in that order fall back to their bytes, so a sort
// is always the same.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Negative, zero or positive as a sorts before, equal to or after b.
int CompareTextLocale(std::string_view a, std::string_view b);

inline bool TextLessLocale(std::string_view a, std::string_view b) {
  return CompareTextLocale(a, b) < 0;
}

// CompareTextLocale worked out once per text, for sorting many names: keys order exactly as
// their texts compare, and comparing two keys costs no conversion.
struct TextSortKey {
  std::wstring Collated;  // the case-folded text, transformed for the locale's collation
  std::wstring Folded;    // the case-folded text
  std::string Text;       // the text itself

  friend bool operator<(const TextSortKey& a, const TextSortKey& b) {
    if (const int order = a.Collated.compare(b.Collated); order != 0) return order < 0;
    if (const int order = a.Folded.compare(b.Folded); order != 0) return order < 0;
    return a.Text < b.Text;
  }
};

TextSortKey MakeTextSortKey(std::string_view text);

// Sorts texts in the order of CompareTextLocale (and of their TextSortKeys), converting each
// once: for many texts at a time.
void SortTextsLocale(std::vector<std::string>& texts);

}  // namespace platform
