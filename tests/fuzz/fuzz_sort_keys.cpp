// File-name sort keys against the comparison routine: for any two names, the keys order exactly
// as the routine compares the names, keys of equal names are equal, and sorting names at once
// gives the routine's order, in the user's language (LC_ALL, LC_COLLATE or LANG as the run sets
// them).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "platform/TextCompare.h"

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

int KeyOrder(const platform::TextSortKey& a, const platform::TextSortKey& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string a = input.ConsumeRandomLengthString(256);
  const std::string b = input.ConsumeRandomLengthString(256);
  const std::string c = input.ConsumeRemainingBytesAsString();
  const platform::TextSortKey ka = platform::MakeTextSortKey(a);
  const platform::TextSortKey kb = platform::MakeTextSortKey(b);
  const platform::TextSortKey kc = platform::MakeTextSortKey(c);
  kdfuzz::Check(ka.Text == a, "a key keeps its text");
  kdfuzz::Check(KeyOrder(ka, kb) == Sign(platform::CompareTextLocale(a, b)), "keys order as the names compare");
  kdfuzz::Check(KeyOrder(kb, ka) == -KeyOrder(ka, kb), "the order is antisymmetric");
  kdfuzz::Check(KeyOrder(ka, platform::MakeTextSortKey(a)) == 0, "a key equals itself");
  // Transitive: a sort of many names depends on it.
  if (KeyOrder(ka, kb) <= 0 && KeyOrder(kb, kc) <= 0)
    kdfuzz::Check(KeyOrder(ka, kc) <= 0, "the order is transitive");
  // Sorting names at once, the way a fill does, gives the order of the comparison.
  std::vector<std::string> names{a, b, c};
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end(), platform::TextLessLocale);
  platform::SortTextsLocale(names);
  kdfuzz::Check(names == expected, "names sorted at once follow the comparison");
  return 0;
}
