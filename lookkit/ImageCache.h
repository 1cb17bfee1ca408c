#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/Bitmap.h"

// Bitmaps loaded for icons, keyed by the path of their file. Paths are compared without
// regard to ASCII letter case, as the desktop's Windows-style paths are. The cache owns the
// bitmaps it holds and frees them with itself; entries stay in the order they were added, so
// the cache can be listed as it grew.
//
// The pixels held are bounded by a byte budget: when a new bitmap would pass it, the pixels
// of the entries used longest ago are let go (their paths stay listed) and read again from
// their files when next asked for. So a drive full of large pictures costs at most the budget,
// however long the session.
//
// A panel makes its own cache; icon panels share the screen's cache, which therefore outlives
// any one icon. Sharing is by std::shared_ptr, so a cache handed to a panel is never freed
// with that panel.
class TImageCache {
 public:
  // Far more than the pictures of any screen of icons take, a few kilobytes each.
  static constexpr size_t DefaultBudget = size_t{64} << 20;

  explicit TImageCache(size_t budgetBytes = DefaultBudget) : FBudget(budgetBytes) {}
  TImageCache(const TImageCache&) = delete;
  TImageCache& operator=(const TImageCache&) = delete;

  // The bitmap held under path, or nullptr when the path has no entry or its pixels were let
  // go. An entry may hold an empty bitmap: the file could not be read, and is not read again.
  const tk::Bitmap* Find(std::string_view path) const;

  // Stores bitmap under path, replacing an entry of the same path; returns the stored bitmap,
  // valid until the next Add or Load.
  const tk::Bitmap& Add(std::string_view path, tk::Bitmap bitmap);

  // The entry for path, loading the bitmap file when it has none or its pixels were let go
  // (path is a Windows-style path the platform maps to the host). A file that is missing or
  // no readable bitmap gives an empty bitmap, remembered like any other. The result is valid
  // until the next Add or Load.
  const tk::Bitmap& Load(std::string_view path);

  int Count() const { return static_cast<int>(FEntries.size()); }
  // The path of the entry at index, as it was first given.
  const std::string& Path(int index) const { return FEntries.at(index).Path; }
  // The bytes of pixels held now.
  size_t HeldBytes() const { return FHeld; }
  void Clear();

 private:
  struct Entry {
    std::string Path;
    // Held by pointer so that references handed out stay valid while the cache grows; null
    // once the pixels were let go.
    std::unique_ptr<tk::Bitmap> Image;
    uint64_t LastUse = 0;
  };

  static size_t BytesOf(const tk::Bitmap& bitmap);
  // Lets go of the pixels of the entries used longest ago, all but keep, until extra more
  // bytes fit the budget.
  void MakeRoom(size_t extra, const Entry* keep);

  size_t FBudget;
  size_t FHeld = 0;
  uint64_t FClock = 0;
  std::vector<Entry> FEntries;
  std::unordered_map<std::string, size_t> FIndex;  // lower-cased path -> position in FEntries
};
