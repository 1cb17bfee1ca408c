#pragma once

// Helpers for the look library's tests: a private base directory with its pointer file, and
// bitmap files written from pictures made in the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "lookkit/LookPrefs.h"
#include "tests/platform/TempDrives.h"
#include "toolkit/Bitmap.h"

namespace kdtest {

// Writes image as an uncompressed 24-bit bottom-up .bmp file, creating its directory.
inline void WriteBmp(const std::filesystem::path& path, const tk::Bitmap& image) {
  std::filesystem::create_directories(path.parent_path());
  const uint32_t w = static_cast<uint32_t>(image.Width());
  const uint32_t h = static_cast<uint32_t>(image.Height());
  const uint32_t stride = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out;
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(54 + stride * h, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(w, 4);
  put(h, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(stride * h, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  put(0, 4);
  for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
    for (int x = 0; x < static_cast<int>(w); ++x) {
      const tk::TColor c = image.Pixel(x, y);
      out.push_back(static_cast<uint8_t>(tk::GetBValue(c)));
      out.push_back(static_cast<uint8_t>(tk::GetGValue(c)));
      out.push_back(static_cast<uint8_t>(tk::GetRValue(c)));
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A fresh directory standing for the base directory of the programs ("<Base>/env/sys/..."),
// a private configuration directory whose pointer file names it and a private data directory
// for the base directory of installed programs, removed afterwards.
class TempBase {
 public:
  TempBase() {
    char pattern[] = "/tmp/kd-lookkit-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    Root = pattern;
    std::filesystem::create_directories(Root + "/base");
    std::filesystem::create_directories(Root + "/config");
    FConfig.emplace("XDG_CONFIG_HOME", Root + "/config");
    FData.emplace("XDG_DATA_HOME", Root + "/data");
    BasePath = Root + "/base/";
    WriteBasePath(BasePath);
  }
  TempBase(const TempBase&) = delete;
  TempBase& operator=(const TempBase&) = delete;
  ~TempBase() {
    FConfig.reset();
    FData.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }

  // A host path below the base directory.
  std::string Below(const std::string& relative) const { return BasePath + relative; }

  std::string Root;
  std::string BasePath;  // ends with '/'

 private:
  std::optional<ScopedEnv> FConfig;
  std::optional<ScopedEnv> FData;
};

}  // namespace kdtest
