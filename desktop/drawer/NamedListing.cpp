/*
 * Builds a table of (name hash, number) pairs, sorted once here; Find binary-searches it for the
 * hash and compares whole names only among entries that share that hash.
 */
#include "desktop/drawer/NamedListing.h"

#include <algorithm>
#include <functional>

TNamedListing::TNamedListing(TIconNames names) : FNames(std::move(names)) {
  FByHash.reserve(Count());
  for (std::uint32_t i = 0; i < Count(); ++i)
    FByHash.emplace_back(std::hash<std::string_view>{}(Name(i)), i);
  std::sort(FByHash.begin(), FByHash.end());
}

// Numbers below the drawers' count pick a drawer, higher ones a file: with 3 drawers, number 5 is
// Files[2].
const std::string& TNamedListing::Name(std::uint32_t number) const {
  return number < FNames.Drawers.size() ? FNames.Drawers[number]
                                        : FNames.Files[number - FNames.Drawers.size()];
}

std::optional<std::uint32_t> TNamedListing::Find(std::string_view name) const {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  // Pairing the hash with number 0 lands on the first pair of that hash, since no number is below
  // 0.
  auto it = std::lower_bound(FByHash.begin(), FByHash.end(), std::pair<std::size_t, std::uint32_t>{hash, 0});
  for (; it != FByHash.end() && it->first == hash; ++it)
    if (Name(it->second) == name) return it->second;
  return std::nullopt;
}
