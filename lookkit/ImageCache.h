#pragma once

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
// A panel makes its own cache; icon panels share the screen's cache, which therefore outlives
// any one icon. Sharing is by std::shared_ptr, so a cache handed to a panel is never freed
// with that panel.
class TImageCache {
 public:
  TImageCache() = default;
  TImageCache(const TImageCache&) = delete;
  TImageCache& operator=(const TImageCache&) = delete;

  // The bitmap stored under path, or nullptr when the path has no entry. An entry may hold
  // an empty bitmap: the file could not be read, and is not read again.
  const tk::Bitmap* Find(std::string_view path) const;

  // Stores bitmap under path, replacing an entry of the same path; returns the stored bitmap.
  const tk::Bitmap& Add(std::string_view path, tk::Bitmap bitmap);

  // The entry for path, loading the bitmap file on first use (path is a Windows-style path the
  // platform maps to the host). A file that is missing or no readable bitmap gives an empty
  // bitmap, remembered like any other.
  const tk::Bitmap& Load(std::string_view path);

  int Count() const { return static_cast<int>(FEntries.size()); }
  // The path of the entry at index, as it was first given.
  const std::string& Path(int index) const { return FEntries.at(index).Path; }
  void Clear();

 private:
  struct Entry {
    std::string Path;
    // Held by pointer so that references handed out stay valid while the cache grows.
    std::unique_ptr<tk::Bitmap> Image;
  };

  std::vector<Entry> FEntries;
  std::unordered_map<std::string, size_t> FIndex;  // lower-cased path -> position in FEntries
};
