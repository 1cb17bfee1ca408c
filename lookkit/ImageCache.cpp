#include "lookkit/ImageCache.h"

#include "platform/Paths.h"
#include "toolkit/BmpReader.h"
#include "toolkit/SysUtils.h"

const tk::Bitmap* TImageCache::Find(std::string_view path) const {
  const auto it = FIndex.find(tk::LowerCase(path));
  return it == FIndex.end() ? nullptr : FEntries[it->second].Image.get();
}

const tk::Bitmap& TImageCache::Add(std::string_view path, tk::Bitmap bitmap) {
  auto image = std::make_unique<tk::Bitmap>(std::move(bitmap));
  const auto [it, added] = FIndex.emplace(tk::LowerCase(path), FEntries.size());
  if (added) {
    FEntries.push_back({std::string(path), std::move(image)});
    return *FEntries.back().Image;
  }
  FEntries[it->second].Image = std::move(image);
  return *FEntries[it->second].Image;
}

const tk::Bitmap& TImageCache::Load(std::string_view path) {
  if (const tk::Bitmap* cached = Find(path)) return *cached;
  tk::Bitmap image;
  try {
    const std::string host = platform::HostPath(path);
    if (!host.empty()) image = tk::LoadBmpFile(host);
  } catch (const std::runtime_error&) {
    // An icon whose picture cannot be read keeps its frame and fill; the file was read when
    // the icon was made, so a failure here is a file changed since, not worth a message on
    // every paint.
    image = tk::Bitmap();
  }
  return Add(path, std::move(image));
}

void TImageCache::Clear() {
  FEntries.clear();
  FIndex.clear();
}
