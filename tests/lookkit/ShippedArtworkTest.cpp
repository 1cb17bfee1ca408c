// The symbol sets and default icon sets the build lays out beside the programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LookTestSupport.h"
#include "lookkit/BitmapFile.h"
#include "lookkit/SymbolSets.h"
#include "tests/support/BuildPaths.h"
#include "toolkit/ImageList.h"

using namespace kdtest;

namespace {

// KD_BIN_DIR is where the build lays out the programs; the shipped artwork lies in env/sys beside
// them.
const std::filesystem::path Sys = std::filesystem::path(KD_BIN_DIR) / "env" / "sys";

// Only subdirectories count as sets. They are sorted so failures name sets in a stable order.
std::vector<std::string> SetsIn(const std::filesystem::path& dir) {
  std::vector<std::string> sets;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_directory()) sets.push_back(entry.path().filename().string());
  std::sort(sets.begin(), sets.end());
  return sets;
}

// Every pixel that is not the key colour is one of the look's four colours.
void ExpectLookPalette(const tk::Bitmap& image, tk::TColor key, const std::string& what) {
  const std::set<tk::TColor> palette = {tk::clWhite, tk::clBlack, 0xAAAAAA, 0xBB8866};
  // Drawn counts the pixels that are not the key colour, so a nearly empty picture is caught
  // below.
  int drawn = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const tk::TColor c = image.Pixel(x, y);
      if (c == key) continue;
      ++drawn;
      EXPECT_TRUE(palette.count(c)) << what << " (" << x << ", " << y << ")";
    }
  EXPECT_GT(drawn, 10) << what << " shows almost nothing";
}

TEST(ShippedArtworkTest, AtLeastTwoSymbolSetsLoadCompletelyWithTenDistinctSymbols) {
  const std::vector<std::string> sets = SetsIn(Sys / "symbols");
  ASSERT_GE(sets.size(), 2u);
  EXPECT_TRUE(std::count(sets.begin(), sets.end(), "classic_set"));
  TempBase config;
  // Points the base path at the build's bin directory, with a trailing separator, so LoadSymbolSet
  // reads the shipped sets.
  WriteBasePath(std::string(KD_BIN_DIR) + "/");
  for (const std::string& set : sets) {
    tk::ImageList images;
    ASSERT_NO_THROW(LoadSymbolSet(images, set)) << set;
    ASSERT_EQ(images.Count(), 10) << set;
    // Each symbol's transparency mask over the whole cell. Ten distinct masks in the set mean no
    // two symbols share a shape.
    std::set<std::vector<bool>> masks;
    for (int i = 0; i < 10; ++i) {
      const std::string name = set + "/wnd_" + std::string(SymbolNames[i]) + ".bmp";
      const tk::Bitmap file = LoadBitmapFile((Sys / "symbols" / name).string());
      EXPECT_LE(file.Width(), SymbolCellSize) << name;
      EXPECT_LE(file.Height(), SymbolCellSize) << name;
      // The key colour is the bottom-left pixel, as the symbol loader treats it.
      ExpectLookPalette(file, file.Pixel(0, file.Height() - 1), name);
      std::vector<bool> mask;
      for (int y = 0; y < SymbolCellSize; ++y)
        for (int x = 0; x < SymbolCellSize; ++x) mask.push_back(images.Masked(i, x, y));
      masks.insert(mask);
    }
    EXPECT_EQ(masks.size(), 10u) << set << ": two symbols have the same shape";
  }
}

TEST(ShippedArtworkTest, AtLeastTwoIconSetsHoldSevenIconsWithSelectedVariants) {
  const std::vector<std::string> sets = SetsIn(Sys / "deficons");
  ASSERT_GE(sets.size(), 2u);
  EXPECT_TRUE(std::count(sets.begin(), sets.end(), "classic_set"));
  for (const std::string& set : sets) {
    for (const char* kind : {"project", "tool", "drawer", "fd", "hd", "cd", "trash"}) {
      const std::string name = set + "/def_" + kind;
      const tk::Bitmap normal = LoadBitmapFile((Sys / "deficons" / (name + ".bmp")).string());
      // The selected variant is the same name with "2" appended.
      const tk::Bitmap selected = LoadBitmapFile((Sys / "deficons" / (name + "2.bmp")).string());
      // For default icons the key colour is taken from the top-left pixel.
      ExpectLookPalette(normal, normal.Pixel(0, 0), name);
      ExpectLookPalette(selected, selected.Pixel(0, 0), name + "2");
      EXPECT_EQ(normal.Width(), selected.Width()) << name;
      EXPECT_EQ(normal.Height(), selected.Height()) << name;
      // A selected variant must differ from the normal icon in at least one pixel.
      EXPECT_FALSE(normal.SamePixels(selected)) << name << ": selected variant looks the same";
    }
  }
}

}  // namespace
