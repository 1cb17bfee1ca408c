#pragma once

#include <array>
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

  // A picture composed from a bitmap of this cache and the look of the one drawing it: a whole
  // icon as it shows, shared by every icon of that kind, size and look. Look holds everything
  // else the picture depends on, packed by the caller. Such pictures are let go with any
  // bitmap they may have been made from, so one never outlives its source.
  struct ComposedKey {
    const tk::Bitmap* Source = nullptr;
    std::array<uint32_t, 3> Look{};
    friend bool operator==(const ComposedKey&, const ComposedKey&) = default;
  };
  const tk::Bitmap* FindComposed(const ComposedKey& key) const;
  const tk::Bitmap& AddComposed(const ComposedKey& key, tk::Bitmap picture);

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

  struct ComposedHash {
    size_t operator()(const ComposedKey& key) const;
  };
  // Far more kinds and looks than one screen shows; beyond it the pictures are made afresh.
  static constexpr size_t MaxComposed = 256;

  static size_t BytesOf(const tk::Bitmap& bitmap);
  // Lets go of the pixels of the entries used longest ago, all but keep, until extra more
  // bytes fit the budget.
  void MakeRoom(size_t extra, const Entry* keep);

  size_t FBudget;
  size_t FHeld = 0;
  uint64_t FClock = 0;
  std::vector<Entry> FEntries;
  std::unordered_map<std::string, size_t> FIndex;  // lower-cased path -> position in FEntries
  std::unordered_map<ComposedKey, tk::Bitmap, ComposedHash> FComposed;
  // The path and entry of the last Load: the icons of a drawer ask for the same few pictures
  // over and over, and the same text needs no folding of case nor hashing.
  std::string FLastPath;
  size_t FLastEntry = SIZE_MAX;
};

// A panel's hold on an image cache: the cache it was handed, or else a new empty one of its
// own. The own cache is made when first looked at, not with the panel: icons are handed the
// screen's cache as they are made, so for them it would only be made to be freed again.
class TImageCacheRef {
 public:
  TImageCacheRef& operator=(std::shared_ptr<TImageCache> cache) {
    FCache = std::move(cache);
    return *this;
  }
  const std::shared_ptr<TImageCache>& Get() const {
    if (!FCache) FCache = std::make_shared<TImageCache>();
    return FCache;
  }
  operator const std::shared_ptr<TImageCache>&() const { return Get(); }
  TImageCache* operator->() const { return Get().get(); }
  TImageCache& operator*() const { return *Get(); }

  friend bool operator==(const TImageCacheRef& ref, const std::shared_ptr<TImageCache>& cache) {
    return ref.Get() == cache;
  }
  friend bool operator==(const TImageCacheRef& ref, std::nullptr_t) { return ref.Get() == nullptr; }

 private:
  mutable std::shared_ptr<TImageCache> FCache;
};
