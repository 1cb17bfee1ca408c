/*
 * FIndex maps a lower-cased path to a slot in FEntries; slots are removed only by Clear, so stored
 * indices stay valid. Each Load or Add stamps its entry with a rising clock, and MakeRoom evicts
 * the smallest stamps until the budget fits. Every eviction or replacement also drops all composed
 * pictures, since any of them may point at the freed bitmap. A one-entry shortcut remembers the
 * path and slot of the last Load or Add.
 */
#include "lookkit/ImageCache.h"

#include "lookkit/BitmapFile.h"
#include "toolkit/SysUtils.h"

// Counts four bytes per pixel, so a 32 by 32 icon is 4096 bytes; the product is taken in size_t so
// large dimensions do not overflow int.
size_t TImageCache::BytesOf(const tk::Bitmap& bitmap) {
  return static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()) * 4;
}

const tk::Bitmap* TImageCache::Find(std::string_view path) const {
  const auto it = FIndex.find(tk::LowerCase(path));
  return it == FIndex.end() ? nullptr : FEntries[it->second].Image.get();
}

void TImageCache::MakeRoom(size_t extra, const Entry* keep) {
  // Stops once nothing else can be let go, so FHeld may stay above the budget when the kept entry
  // alone exceeds it.
  while (FHeld + extra > FBudget) {
    Entry* oldest = nullptr;
    for (Entry& entry : FEntries)
      if (&entry != keep && entry.Image && (oldest == nullptr || entry.LastUse < oldest->LastUse))
        oldest = &entry;
    if (oldest == nullptr) return;
    FHeld -= BytesOf(*oldest->Image);
    oldest->Image.reset();
    FComposed.clear();
  }
}

const tk::Bitmap& TImageCache::Add(std::string_view path, tk::Bitmap bitmap) {
  const size_t bytes = BytesOf(bitmap);
  auto image = std::make_unique<tk::Bitmap>(std::move(bitmap));
  // emplace keeps the existing slot for a path already seen in any letter case; a new path gets
  // the next slot, and the spelling first given is kept as its Path.
  const auto [it, added] = FIndex.emplace(tk::LowerCase(path), FEntries.size());
  if (added) FEntries.push_back({std::string(path), nullptr, 0});
  Entry& entry = FEntries[it->second];
  if (entry.Image) {
    FHeld -= BytesOf(*entry.Image);
    entry.Image.reset();
    FComposed.clear();
  }
  // A picture larger than the whole budget is still held while it is the one in use.
  MakeRoom(bytes, &entry);
  entry.Image = std::move(image);
  entry.LastUse = ++FClock;
  FHeld += bytes;
  FLastPath = path;
  FLastEntry = it->second;
  return *entry.Image;
}

const tk::Bitmap& TImageCache::Load(std::string_view path) {
  // The shortcut compares the path exactly, case included, so a differently cased spelling falls
  // through to the case-folded lookup below.
  if (FLastEntry < FEntries.size() && path == FLastPath && FEntries[FLastEntry].Image) {
    Entry& entry = FEntries[FLastEntry];
    entry.LastUse = ++FClock;
    return *entry.Image;
  }
  if (const auto it = FIndex.find(tk::LowerCase(path)); it != FIndex.end()) {
    Entry& entry = FEntries[it->second];
    if (entry.Image) {
      entry.LastUse = ++FClock;
      FLastPath = path;
      FLastEntry = it->second;
      return *entry.Image;
    }
  }
  tk::Bitmap image;
  try {
    image = LoadBitmapFile(path);
  } catch (const std::runtime_error&) {
    // An icon whose picture cannot be read keeps its frame and fill; the file was read when
    // the icon was made, so a failure here is a file changed since, not worth a message on
    // every paint.
    image = tk::Bitmap();
  }
  return Add(path, std::move(image));
}

// Mixes the source pointer with the three look words by multiply-by-31 accumulation; equality
// still compares every field, so collisions only slow lookups.
size_t TImageCache::ComposedHash::operator()(const ComposedKey& key) const {
  size_t hash = std::hash<const void*>()(key.Source);
  for (const uint32_t part : key.Look) hash = hash * 31 + part;
  return hash;
}

const tk::Bitmap* TImageCache::FindComposed(const ComposedKey& key) const {
  const auto it = FComposed.find(key);
  return it == FComposed.end() ? nullptr : &it->second;
}

const tk::Bitmap& TImageCache::AddComposed(const ComposedKey& key, tk::Bitmap picture) {
  // At the cap the whole table is dropped rather than one entry, and the dropped pictures are
  // rebuilt on their next use.
  if (FComposed.size() >= MaxComposed) FComposed.clear();
  return FComposed.insert_or_assign(key, std::move(picture)).first->second;
}

void TImageCache::Clear() {
  FComposed.clear();
  FLastPath.clear();
  // SIZE_MAX marks no last entry, so the bound test in Load rejects the shortcut.
  FLastEntry = SIZE_MAX;
  FEntries.clear();
  FIndex.clear();
  FHeld = 0;
}
