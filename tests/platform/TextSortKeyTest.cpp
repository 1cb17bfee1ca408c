/*
 * Tests that MakeTextSortKey keys and SortTextsLocale order texts exactly as TextLessLocale
 * compares them. ExpectSortedAsTheyCompare sorts a list and its reverse with SortTextsLocale and
 * compares each result with std::sort by TextLessLocale. Starting from both orders means a sort
 * whose result depends on the input order would fail.
 */
#include "platform/TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// SortTextsLocale gives the order of CompareTextLocale, from the list and from the reversed list.
void ExpectSortedAsTheyCompare(const std::vector<std::string>& names) {
  for (const bool reversed : {false, true}) {
    std::vector<std::string> sorted = names;
    // Texts equal under TextLessLocale would keep their input order under a stable sort, so the
    // reversed list catches a different tie order.
    if (reversed) std::reverse(sorted.begin(), sorted.end());
    std::vector<std::string> expected = sorted;
    std::sort(expected.begin(), expected.end(), platform::TextLessLocale);
    platform::SortTextsLocale(sorted);
    EXPECT_EQ(sorted, expected) << (reversed ? "from the reversed list" : "from the list");
  }
}

TEST(TextSortKeyTest, KeysOrderExactlyAsTheTextsCompare) {
  const std::vector<std::string> names = {
      "zeta",  "Omega", "alpha", "Beta",  "beta", "BETA",      "a",        "A",
      "",      "a b",   "a_b",   "a-b",   "10",   "9",         "\xC3\xA9t\xC3\xA9",  // été
      "Ete",   "\xFF",  "x\xC3", "\xC3\xA9", "Games\\", "games\\", "readme.txt", "README.TXT"};
  std::vector<std::string> byCompare = names;
  std::sort(byCompare.begin(), byCompare.end(), platform::TextLessLocale);
  std::vector<platform::TextSortKey> keys;
  for (const std::string& name : names) keys.push_back(platform::MakeTextSortKey(name));
  // Keys are compared with their own operator<, and each key's Text gives back its original string
  // for the comparison.
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> byKey;
  for (const platform::TextSortKey& key : keys) byKey.push_back(key.Text);
  EXPECT_EQ(byKey, byCompare);
  // Sorting many texts at once gives the same order, duplicates kept.
  std::vector<std::string> many = names;
  // Duplicates must come out side by side in the same places as std::sort places them.
  many.insert(many.end(), {"beta", "", "\xFF"});
  ExpectSortedAsTheyCompare(many);
}

// Names of ASCII only take a quicker way where the collation orders ASCII by code point; the
// order must be the same.
TEST(TextSortKeyTest, AsciiNamesSortAsTheyCompare) {
  const std::vector<std::string> names = {"zeta",  "Omega", "alpha", "Beta", "beta",  "BETA",
                                    "a",     "A",     "",      "a b",  "a_b",   "a-b",
                                    "10",    "9",     "Games\\", "games\\", "readme.txt",
                                    "README.TXT", "file10.txt", "file9.txt", "[x]", "~tmp",
                                    "a\tb", "Zed", "zed", "ZED", "file1", "file1.txt"};
  // Case variants, digit runs and punctuation such as brackets, tilde and tab are all compared
  // against TextLessLocale, so the ASCII path has to agree with it.
  ExpectSortedAsTheyCompare(names);
}

TEST(TextSortKeyTest, CaseIsIgnoredBeforeTheBytesDecide) {
  const platform::TextSortKey upper = platform::MakeTextSortKey("Beta");
  const platform::TextSortKey lower = platform::MakeTextSortKey("alpha");
  // The byte 'B' is below 'a', yet alpha sorts first because case is set aside first.
  EXPECT_TRUE(lower < upper);
  EXPECT_FALSE(upper < lower);
  const platform::TextSortKey same = platform::MakeTextSortKey("Beta");
  EXPECT_FALSE(same < upper);
  // Keys of the same text are equal: neither is less than the other.
  EXPECT_FALSE(upper < same);
}

}  // namespace
