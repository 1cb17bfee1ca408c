// Loading symbol sets into image lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LookTestSupport.h"
#include "lookkit/SymbolSets.h"
#include "platform/Paths.h"
#include "tests/toolkit/HeadlessFixture.h"
#include "toolkit/ImageList.h"

using namespace kdtest;

namespace {

// The colour that marks symbol i of a set, so that images can be told apart.
tk::TColor Mark(int set, int i) { return (set << 16) | (i * 20 + 10); }

// A symbol picture of the key colour (fuchsia) whose top row is the mark.
tk::Bitmap Symbol(int size, tk::TColor mark) {
  tk::Bitmap image(size, size, tk::clFuchsia);
  for (int x = 0; x < size; ++x) image.SetPixel(x, 0, mark);
  return image;
}

std::string SymbolFile(const TempBase& base, const std::string& set, int index) {
  return base.Below("env/sys/symbols/" + set + "/wnd_" + std::string(SymbolNames[index]) +
                    ".bmp");
}

// Ten symbols of size x size marked for set number set.
void WriteSet(const TempBase& base, const std::string& name, int set, int size = 15) {
  for (int i = 0; i < 10; ++i) WriteBmp(SymbolFile(base, name, i), Symbol(size, Mark(set, i)));
}

// Whether cell index shows the mark of a 15-pixel symbol: its top row starts at (3, 3).
bool Shows(const tk::ImageList& list, int index, tk::TColor mark) {
  return list.GetBitmap(index, tk::clNone).Pixel(3, 3) == mark && !list.Masked(index, 3, 3);
}

class SymbolSetTest : public ::testing::Test {
 protected:
  void WriteSet(const std::string& name, int set, int size = 15) {
    ::WriteSet(base, name, set, size);
  }
  std::string File(const std::string& set, int index) const {
    return SymbolFile(base, set, index);
  }

  TempBase base;
  tk::ImageList images;
};

TEST_F(SymbolSetTest, LoadsTheTenSymbolsInTheirOrderCentredInTheirCells) {
  WriteSet("mine", 1);
  LoadSymbolSet(images, "mine");
  ASSERT_EQ(images.Count(), 10);
  EXPECT_EQ(images.Width(), 21);
  EXPECT_EQ(images.Height(), 21);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shows(images, i, Mark(1, i))) << SymbolNames[i];
}

TEST_F(SymbolSetTest, SixteenPixelSymbolSitsAtTwoTwo) {
  WriteSet("mine", 1, 16);
  LoadSymbolSet(images, "mine");
  for (int x = 0; x < 21; ++x) {
    EXPECT_EQ(!images.Masked(0, x, 2), x >= 2 && x < 18) << x;
    EXPECT_TRUE(images.Masked(0, x, 1)) << x;
    EXPECT_TRUE(images.Masked(0, x, 3)) << x;
  }
}

TEST_F(SymbolSetTest, BottomLeftColourIsTransparentWhereverItLies) {
  WriteSet("mine", 1);
  // Symbol 0: a white picture whose bottom-left pixel is fuchsia, with fuchsia in the middle
  // and in the top-right corner too.
  tk::Bitmap picture(9, 9, tk::clWhite);
  for (tk::Point p : {tk::Point{0, 8}, {4, 4}, {8, 0}}) picture.SetPixel(p.X, p.Y, tk::clFuchsia);
  WriteBmp(File("mine", 0), picture);
  LoadSymbolSet(images, "mine");
  // The picture lies at (6, 6) in the cell.
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const bool inside = x >= 6 && x < 15 && y >= 6 && y < 15;
      const bool key = (x == 6 && y == 14) || (x == 10 && y == 10) || (x == 14 && y == 6);
      EXPECT_EQ(images.Masked(0, x, y), !inside || key) << x << "," << y;
    }
}

TEST_F(SymbolSetTest, SymbolLargerThanTheCellIsCutAtItsEdges) {
  WriteSet("mine", 1);
  tk::Bitmap big(25, 25, tk::clWhite);
  big.SetPixel(0, 24, tk::clFuchsia);
  big.SetPixel(2, 2, tk::clRed);  // lands on (0, 0): (21 - 25) div 2 = -2
  WriteBmp(File("mine", 0), big);
  LoadSymbolSet(images, "mine");
  EXPECT_EQ(images.GetBitmap(0, tk::clNone).Pixel(0, 0), tk::clRed);
  EXPECT_FALSE(images.Masked(0, 20, 20));
}

TEST_F(SymbolSetTest, EmptyNameReadsTheClassicSet) {
  WriteSet("classic_set", 2);
  LoadSymbolSet(images, "");
  ASSERT_EQ(images.Count(), 10);
  EXPECT_TRUE(Shows(images, 7, Mark(2, 7)));
}

TEST_F(SymbolSetTest, LoadingTwiceKeepsTenImagesOfTheSecondSet) {
  WriteSet("mine", 1);
  WriteSet("other", 3);
  LoadSymbolSet(images, "mine");
  LoadSymbolSet(images, "other");
  ASSERT_EQ(images.Count(), 10);
  EXPECT_TRUE(Shows(images, 4, Mark(3, 4)));
}

TEST_F(SymbolSetTest, MenuSymbolsIsACopyOfTheLastSetLoaded) {
  WriteSet("mine", 1);
  WriteSet("other", 3);
  tk::ImageList second;
  LoadSymbolSet(images, "mine");
  LoadSymbolSet(second, "other");
  ASSERT_EQ(MenuSymbols.Count(), 10);
  images.Clear();
  second.Clear();
  EXPECT_TRUE(Shows(MenuSymbols, 7, Mark(3, 7)));
}

TEST_F(SymbolSetTest, WithoutAnApplicationProblemsAreThrownAfterLoading) {
  WriteSet("mine", 1);
  std::filesystem::remove(File("mine", 2));
  EXPECT_THROW(LoadSymbolSet(images, "mine"), ESymbolSetError);
  EXPECT_EQ(images.Count(), 10);
  EXPECT_TRUE(Shows(images, 3, Mark(1, 3)));
}

// Before the desktop has ever run there is no pointer file: the sets are looked for in the
// base directory the desktop would take instead of failing on the missing pointer file. The
// test programs lie outside the build's bin/, as installed programs do, so that is the user's.
TEST_F(SymbolSetTest, WithoutPointerFileTheDesktopsBaseDirectoryIsTheBase) {
  WriteSet("mine", 1);
  std::filesystem::remove(platform::WindowsDir() + "$basepath");
  try {
    LoadSymbolSet(images, "mine");
    FAIL() << "the test program's directory holds no symbol set";
  } catch (const ESymbolSetError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(base.Root + "/data/kestledesk/env"), std::string::npos) << message;
    EXPECT_EQ(message.find("$basepath"), std::string::npos) << message;
  }
  EXPECT_EQ(images.Count(), 10);
}

// Problems are reported in the application's error box, once per load.
class SymbolSetReportTest : public HeadlessTest {
 protected:
  void SetUp() override {
    app->OnException = [this](const std::exception& e) { reports.push_back(e.what()); };
  }
  void WriteSet(const std::string& name, int set) { ::WriteSet(base, name, set); }
  std::string File(const std::string& set, int index) const {
    return SymbolFile(base, set, index);
  }

  TempBase base;
  tk::ImageList images;
  std::vector<std::string> reports;
};

TEST_F(SymbolSetReportTest, MissingOrBrokenSymbolsTakeTheClassicImageAndAreReportedOnce) {
  WriteSet("classic_set", 2);
  WriteSet("mine", 1);
  std::filesystem::remove(File("mine", 0));
  std::ofstream(File("mine", 5), std::ios::trunc) << "BM broken";
  LoadSymbolSet(images, "mine");
  ASSERT_EQ(images.Count(), 10);
  EXPECT_TRUE(Shows(images, 0, Mark(2, 0)));
  EXPECT_TRUE(Shows(images, 5, Mark(2, 5)));
  EXPECT_TRUE(Shows(images, 1, Mark(1, 1)));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("mine"), std::string::npos);
  EXPECT_NE(reports[0].find("wnd_close.bmp"), std::string::npos);
  EXPECT_NE(reports[0].find("wnd_up.bmp"), std::string::npos);
}

TEST_F(SymbolSetReportTest, SymbolMissingEverywhereLeavesAnEmptyCellInItsPlace) {
  WriteSet("classic_set", 2);
  WriteSet("mine", 1);
  std::filesystem::remove(File("mine", 7));
  std::filesystem::remove(File("classic_set", 7));
  LoadSymbolSet(images, "mine");
  ASSERT_EQ(images.Count(), 10);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_TRUE(images.Masked(7, x, y)) << x << "," << y;
  EXPECT_TRUE(Shows(images, 8, Mark(1, 8)));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SymbolSetReportTest, SetsAndTheirSymbolsAreFoundWhateverTheirLetterCase) {
  WriteSet("classic_set", 2);
  WriteSet("MINE", 1);
  std::filesystem::rename(File("MINE", 3),
                          std::filesystem::path(File("MINE", 3)).parent_path() / "WND_LEFT.BMP");
  LoadSymbolSet(images, "mine");
  EXPECT_TRUE(reports.empty()) << reports.front();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shows(images, i, Mark(1, i))) << i;
}

TEST_F(SymbolSetReportTest, AMissingSetIsReportedOnceARunInOneShortMessage) {
  WriteSet("classic_set", 2);
  for (int load = 0; load < 3; ++load) LoadSymbolSet(images, "gone");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].find('\n'), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"gone\""), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("is missing"), std::string::npos) << reports[0];
  // The set's place is named as the host names it, in one form.
  EXPECT_NE(reports[0].find(base.Below("env/sys/symbols/gone")), std::string::npos) << reports[0];
  EXPECT_EQ(reports[0].find('\\'), std::string::npos) << reports[0];
  EXPECT_TRUE(Shows(images, 4, Mark(2, 4)));
}

TEST_F(SymbolSetReportTest, CompleteSetReportsNothing) {
  WriteSet("mine", 1);
  LoadSymbolSet(images, "mine");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
