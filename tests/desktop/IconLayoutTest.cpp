// Filling icon areas: kinds and pictures, the column layout, sorting, the hidden entries, the
// places info files give, and what a failing fill leaves.

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/LookPrefs.h"
#include "platform/DirListing.h"
#include "platform/Paths.h"
#include "toolkit/SysUtils.h"

namespace {

// Each test starts a desktop and fills the icon area of a fresh drawer window. It then reads back
// the places, captions and pictures of the panels through the fixture's Icons and Captions
// helpers.
class IconLayoutTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    StartDesktop();
    // A drawer window's icon area: 509 x 249.
    window = tk::New<TKsWindow>(KSScreen);
    area = window->ScrollBox1;
  }

  // The default icon set of the build's base directory.
  static std::string ClassicSet() { return BinDir() + "env\\sys\\deficons\\classic_set\\"; }

  // The icon made from such a picture is four pixels wider and higher than it, as the size checks
  // below expect (a 20 x 10 picture gives a 24 x 14 icon).
  void MakePicture(const std::string& relative, int width, int height) const {
    MakeFile(relative, kdtest::BmpBytes(width, height));
  }

  // A file with an info file holding the lines.
  void MakeFileWithInfo(const std::string& relative, const std::string& info) const {
    MakeFile(relative);
    MakeFile(relative + ".~info", info);
  }

  // Top-left corners in the order Icons returns the panels, which the tests compare with the fill
  // order.
  std::vector<tk::Point> Places() const {
    std::vector<tk::Point> places;
    for (const TAPanel* icon : Icons(*area)) places.push_back(icon->BoundsRect().TopLeft());
    return places;
  }

  // The invisible panel a directory fill ends with.
  TAPanel* Spacer() const {
    // The last non-icon panel wins; when there is none, the result is nullptr, as volume mode and
    // a failed fill expect.
    TAPanel* spacer = nullptr;
    for (tk::Control* c : area->Controls())
      if (auto* panel = dynamic_cast<TAPanel*>(c); panel != nullptr && !panel->IsIcon) spacer = panel;
    return spacer;
  }

  TKsWindow* window = nullptr;
  TScrollBoxNew* area = nullptr;
};

TEST_F(IconLayoutTest, EmptyDirectoryGivesOnlyTheSpacer) {
  MakeDir("c/Empty");
  // With no entries the area holds just a zero-sized spacer, and the fill leaves the current
  // directory at the listed one, which relative picture names rely on later.
  FillIconArea("C:\\Empty", *area, 0);
  EXPECT_TRUE(Icons(*area).empty());
  ASSERT_EQ(area->ControlCount(), 1);
  ASSERT_NE(Spacer(), nullptr);
  EXPECT_EQ(Spacer()->BoundsRect(), tk::Rect::FromSize(160, 20, 0, 0));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\Empty");
}

TEST_F(IconLayoutTest, ColumnsBreakBelowTheAreaAndWidenToTheirPictures) {
  MakePicture("c/pics/square.bmp", 32, 32);
  for (int i = 1; i <= 11; ++i) {
    // Two-digit names keep "f01" to "f11" sorted as their numbers, so the expected places start
    // with f01.
    const std::string name = "c/Docs/f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    MakeFileWithInfo(name, "ICON=C:\\pics\\square.bmp\r\n");
  }
  FillIconArea("C:\\Docs", *area, 0);
  // Rows lie 62 apart, a 32-high picture plus 30: 16, 78, 140 and so on.
  const std::vector<tk::Point> expected = {
      {40, 16},  {40, 78},  {40, 140},  {40, 202},  {40, 264},   // five in the first column
      {160, 16}, {160, 78}, {160, 140}, {160, 202}, {160, 264},  // 120 further
      {272, 16}};                                                 // 112 further: 32 + 80
  EXPECT_EQ(Places(), expected);
  // Each icon is the 32-wide picture plus 4.
  for (const TAPanel* icon : Icons(*area)) EXPECT_EQ(icon->Width(), 36);
  // The spacer: 120 right of the last column, 20 below the lowest cursor (264 + 62).
  EXPECT_EQ(Spacer()->BoundsRect(), tk::Rect::FromSize(392, 346, 0, 0));
}

TEST_F(IconLayoutTest, DrawersFirstEachGroupInTheLanguagesOrder) {
  // "x.~old" is a directory yet is still left out, so the ".~" rule covers drawers too;
  // "notes~.txt" shows that a tilde not after a dot does not count.
  for (const char* dir : {"c/Docs/Beta", "c/Docs/alpha", "c/Docs/x.~old"}) MakeDir(dir);
  for (const char* file : {"c/Docs/zeta", "c/Docs/Omega", "c/Docs/notes~.txt", "c/Docs/a.~info",
                           "c/Docs/name.~pas", "c/Docs/.hidden"})
    MakeFile(file);
  FillIconArea("C:\\Docs", *area, 0);
  // Drawers come first with a backslash added, and each group sorts without regard to letter case
  // ("alpha" before "Beta", "Omega" before "zeta").
  EXPECT_EQ(Captions(*area),
            (std::vector<std::string>{"alpha\\", "Beta\\", "notes~.txt", "Omega", "zeta"}));
  EXPECT_EQ(Icons(*area)[0]->BoundsRect().TopLeft(), (tk::Point{40, 16}));
  for (const TAPanel* icon : Icons(*area)) {
    EXPECT_EQ(icon->IconDir, "C:\\Docs");
    EXPECT_FALSE(icon->IsVolume);
    EXPECT_EQ(icon->ImageCache, Screen().FImageCache);
  }
}

TEST_F(IconLayoutTest, HiddenEntriesOnlyWhenAsked) {
  MakeFile("c/Docs/.hidden");
  MakeFile("c/Docs/shown");
  // Without this flag the dot-name ".hidden" is dropped, as the previous test expects.
  FillIconArea("C:\\Docs", *area, fiaHiddenAndSystem);
  EXPECT_EQ(Captions(*area), (std::vector<std::string>{".hidden", "shown"}));
}

TEST_F(IconLayoutTest, DefaultPicturesFollowTheName) {
  MakeDir("c/Docs/Games");
  MakeDir("c/Docs/Old.exe");
  for (const char* file : {"c/Docs/RUN.COM", "c/Docs/Edit.Exe", "c/Docs/readme.txt", "c/Docs/Makefile"})
    MakeFile(file);
  FillIconArea("C:\\Docs", *area, 0);
  // A directory gets the drawer picture whatever its extension ("Old.exe"); among files only
  // ".exe", in any letter case, gets the tool picture, while ".COM", ".txt" and no extension get
  // the project picture.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Games\\", "def_drawer.bmp"},  {"Old.exe\\", "def_drawer.bmp"},
      {"Edit.Exe", "def_tool.bmp"},   {"Makefile", "def_project.bmp"},
      {"readme.txt", "def_project.bmp"}, {"RUN.COM", "def_project.bmp"}};
  ASSERT_EQ(Icons(*area).size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TAPanel* icon = Icons(*area)[i];
    EXPECT_EQ(icon->Caption(), expected[i].first);
    EXPECT_EQ(icon->ImagePath, ClassicSet() + expected[i].second);
  }
}

// A set saved in other letters ("Mine_Set" with "DEF_PROJECT.BMP") is the set the look names
// "mine_set", and its pictures are those the icons show; a picture it lacks is named in it.
TEST_F(IconLayoutTest, DefaultPicturesAreFoundWhateverTheirLetterCase) {
  const std::string savedBase = BasePath;
  // The base path points at a host directory so that the set can be built freely; the old value is
  // put back at the end of the test.
  BasePath = Host("base/");
  MakePicture("base/env/sys/deficons/Mine_Set/DEF_PROJECT.BMP", 30, 20);
  MakePicture("base/env/sys/deficons/Mine_Set/Def_Drawer.Bmp", 50, 20);
  MakePicture("base/env/sys/deficons/Mine_Set/def_HD.bmp", 40, 20);
  LookPrefs.DefIconsSet = "mine_set";
  const std::string set = BasePath + "env\\sys\\deficons\\Mine_Set\\";
  // The look names the set in lower case, yet the returned paths keep the letters used on disk;
  // the set has no CD picture, so the lower-case default name is given under the found set
  // directory.
  EXPECT_EQ(VolumeIconImage(platform::DriveType::Fixed), set + "def_HD.bmp");
  EXPECT_EQ(VolumeIconImage(platform::DriveType::CdRom), set + "def_cd.bmp");
  MakeDir("c/Docs/Games");
  MakeFile("c/Docs/readme.txt");
  FillIconArea("C:\\Docs", *area, 0);
  const std::vector<TAPanel*> icons = Icons(*area);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->ImagePath, set + "Def_Drawer.Bmp");
  // 50 + 4 and 30 + 4: the sizes come from the set's own pictures, not from the classic ones.
  EXPECT_EQ(icons[0]->BoundsRect().Width(), 54);
  EXPECT_EQ(icons[1]->ImagePath, set + "DEF_PROJECT.BMP");
  EXPECT_EQ(icons[1]->BoundsRect().Width(), 34);
  BasePath = savedBase;
}

TEST_F(IconLayoutTest, InfoFilesNamePicturesThreeWays) {
  MakePicture("c/Docs/own.bmp", 20, 10);
  // "#" stands for the program's directory: BinDir without its trailing separator, joined to the
  // rest of the value.
  MakeFileWithInfo("c/Docs/a", "ICON=#\\env\\sys\\deficons\\mono_set\\def_tool.bmp\r\n");
  MakeFileWithInfo("c/Docs/b", "ICON=own.bmp\r\n");
  MakeFileWithInfo("c/Docs/c", "ICON=\r\nCOMMENT=none\r\n");
  MakeFile("c/Docs/d.~INFO", "icon=C:\\Docs\\own.bmp\r\n");
  MakeFile("c/Docs/d");
  FillIconArea("C:\\Docs", *area, 0);
  const std::vector<TAPanel*> icons = Icons(*area);
  // own.bmp also becomes an icon of its own and sorts after "d".
  ASSERT_EQ(icons.size(), 5u);  // a, b, c, d and the picture itself
  std::string program = BinDir();
  program.pop_back();
  EXPECT_EQ(icons[0]->ImagePath, program + "\\env\\sys\\deficons\\mono_set\\def_tool.bmp");
  // A picture named relative to the listed directory is kept whole, so that it does not depend
  // on the current directory of the moment it is painted.
  EXPECT_EQ(icons[1]->ImagePath, "C:\\Docs\\own.bmp");
  EXPECT_EQ(icons[1]->BoundsRect().Width(), 24);
  EXPECT_EQ(icons[1]->BoundsRect().Height(), 14);
  // An empty ICON value falls back to the default project picture instead of failing.
  EXPECT_EQ(icons[2]->ImagePath, ClassicSet() + "def_project.bmp");
  // Both the ".~INFO" file name and the lower-case "icon" key are matched without regard to letter
  // case.
  EXPECT_EQ(icons[3]->ImagePath, "C:\\Docs\\own.bmp");
  // The bare name "b" resolves against C:\Docs, the current directory the fill left behind.
  EXPECT_EQ(FileIconImage("b"), "C:\\Docs\\own.bmp");
}

TEST_F(IconLayoutTest, InfoPlacesAnIconAndItsSlotStaysEmpty) {
  // X and Y give the icon's top-left corner directly.
  MakeFileWithInfo("c/Docs/a", "X=300\r\nY=10\r\n");
  MakeFile("c/Docs/b");
  FillIconArea("C:\\Docs", *area, 0);
  const std::vector<TAPanel*> icons = Icons(*area);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->BoundsRect().TopLeft(), (tk::Point{300, 10}));
  // Project pictures are 32 high: the next icon takes the slot below the one a took.
  EXPECT_EQ(icons[1]->BoundsRect().TopLeft(), (tk::Point{40, 16 + 32 + 30}));
}

TEST_F(IconLayoutTest, WithoutBordersIconsKeepTheirSize) {
  // The flag is reset straight after the fill, before any check, because at(0) can throw and end
  // the test early.
  LookPrefs.NoBorder = true;
  MakeFile("c/Docs/a");
  FillIconArea("C:\\Docs", *area, 0);
  LookPrefs.NoBorder = false;
  const TAPanel* icon = Icons(*area).at(0);
  EXPECT_EQ(icon->PanelSides(), TAPanelSides{});
  // No sides are drawn, but the size is still the default project picture's 26 x 32 plus 4.
  EXPECT_EQ(icon->Width(), 26 + 4);
  EXPECT_EQ(icon->Height(), 32 + 4);
}

struct FailureCase {
  const char* Info;
  const char* Message;  // a part of the error's text
};

// Gives gtest a readable description of each case in failure output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << "error naming " << c.Message; }

class FillFailureTest : public IconLayoutTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FillFailureTest, FillStopsAtTheIconAndKeepsTheOnesBefore) {
  // "a" has no info file and gets the default picture, so its contents are never read as a
  // picture; it is the icon expected to survive.
  MakeFile("c/Docs/a", "not a picture");
  MakeFileWithInfo("c/Docs/b", GetParam().Info);
  MakeFile("c/Docs/c");
  try {
    // Entries are handled in sorted order: a is added, b's info file throws, and c is never
    // reached.
    FillIconArea("C:\\Docs", *area, 0);
    FAIL() << "the fill went through";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
  }
  EXPECT_EQ(Captions(*area), (std::vector<std::string>{"a"}));
  // Only a's icon is present and there is no spacer, because the fill stopped before it could add
  // one.
  EXPECT_EQ(area->ControlCount(), 1);
}

// A coordinate that is not a whole number, a picture that does not exist, and a file that exists
// but is not a bitmap each stop the fill, and the message names the offending value.
INSTANTIATE_TEST_SUITE_P(Cases, FillFailureTest,
                         testing::Values(FailureCase{"X=abc\r\n", "abc"},
                                         FailureCase{"Y=1.5\r\n", "1.5"},
                                         FailureCase{"ICON=C:\\missing.bmp\r\n", "missing.bmp"},
                                         FailureCase{"ICON=C:\\Docs\\a\r\n", "Docs/a"}));

TEST_F(IconLayoutTest, DirectoryThatCannotBeEnteredLeavesTheAreaEmpty) {
  EXPECT_THROW(FillIconArea("C:\\Gone", *area, 0), platform::EInOutError);
  // Nothing is added, not even the spacer.
  EXPECT_EQ(area->ControlCount(), 0);
}

TEST_F(IconLayoutTest, VolumeModeIgnoresThePath) {
  // The drives C and D are listed whatever the path, and no spacer is added.
  FillIconArea("C:\\Nowhere", *area, fiaVolumes);
  EXPECT_EQ(Captions(*area), (std::vector<std::string>{"C:\\", "D:\\"}));
  EXPECT_EQ(Spacer(), nullptr);
}

TEST_F(IconLayoutTest, VolumeIconTakesItsPlaceFromTheRootsInfoFile) {
  // C:.~info is ".~info" in the current directory of drive C.
  MakeFile("c/Docs/.~info", "X=200\r\nY=30\r\n");
  platform::SetCurrentDir("C:\\Docs");
  FillIconArea("", *area, fiaVolumes);
  EXPECT_EQ(Icons(*area).at(0)->BoundsRect().TopLeft(), (tk::Point{200, 30}));
  // D has no info file and keeps a fill place; its column starts at 16, not at the 40 used by
  // directory fills.
  EXPECT_EQ(Icons(*area).at(1)->BoundsRect().TopLeft(), (tk::Point{16, 68}));
}

TEST_F(IconLayoutTest, IconKindPicturesOfVolumes) {
  // In the classic set, removable and RAM disks share the floppy picture, and fixed and remote
  // drives share the hard-disk picture.
  EXPECT_EQ(VolumeIconImage(platform::DriveType::Removable), ClassicSet() + "def_fd.bmp");
  EXPECT_EQ(VolumeIconImage(platform::DriveType::RamDisk), ClassicSet() + "def_fd.bmp");
  EXPECT_EQ(VolumeIconImage(platform::DriveType::Fixed), ClassicSet() + "def_hd.bmp");
  EXPECT_EQ(VolumeIconImage(platform::DriveType::Remote), ClassicSet() + "def_hd.bmp");
  EXPECT_EQ(VolumeIconImage(platform::DriveType::CdRom), ClassicSet() + "def_cd.bmp");
}

}  // namespace
