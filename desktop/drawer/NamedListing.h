#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/icons/uCommon.h"

// A folder's listing with its names found by hash: made beside the loop, so that bringing a
// window of many icons in line neither sorts nor hashes the whole folder on the loop's thread,
// and one flat table is all there is to free. Names are numbered drawers first, then files, in
// the listing's order.
class TNamedListing {
 public:
  TNamedListing() = default;
  explicit TNamedListing(TIconNames names);

  size_t Count() const { return FNames.Drawers.size() + FNames.Files.size(); }
  const std::string& Name(std::uint32_t number) const;
  // The number of name, when the listing holds it.
  std::optional<std::uint32_t> Find(std::string_view name) const;
  // The entries that have an info file.
  const std::set<std::string>& InfoFiles() const { return FNames.InfoFiles; }

 private:
  TIconNames FNames;
  std::vector<std::pair<std::size_t, std::uint32_t>> FByHash;  // ordered by hash
};
