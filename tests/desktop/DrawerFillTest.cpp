// Big folders fill beside the loop: the window shows at once, icons come in batches, input is
// handled between batches, and the finished area is exactly the one a fill at once makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "DesktopFixture.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/icons/uCommon.h"

namespace {

// Two and a half batches: drawers, files, and an info file that places one icon itself.
constexpr int FileCount = 2400;
constexpr int DrawerCount = 100;
constexpr size_t IconCount = FileCount + DrawerCount;

class DrawerFillTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    for (int i = 0; i < DrawerCount; ++i) MakeDir("c/Big/dir" + std::to_string(i));
    for (int i = 0; i < FileCount; ++i) MakeFile("c/Big/file" + std::to_string(i) + ".txt");
    MakeFile("c/Big/file7.txt.~info", "X=300\nY=40\n");
    MakeFile("c/Top/Big/placeholder");
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }

  // Every panel of an area (the spacer too) in its order, with its caption and place.
  using Layout = std::vector<std::tuple<std::string, int, int, int, int>>;
  static Layout LayoutOf(const tk::WinControl& area) {
    Layout layout;
    for (tk::Control* c : area.Controls())
      if (auto* panel = dynamic_cast<TAPanel*>(c))
        layout.emplace_back(panel->Caption(), panel->Left(), panel->Top(), panel->Width(),
                            panel->Height());
    return layout;
  }

  // The same folder filled at once, in an area of the same size.
  Layout FilledAtOnce() {
    auto* other = tk::New<TKsWindow>(&Screen());
    FillIconArea("C:\\Big", *other->ScrollBox1, 0);
    Layout layout = LayoutOf(*other->ScrollBox1);
    other->Free();
    return layout;
  }

  TKsWindow* OpenBig() {
    TKsWindow* volume = Open(Icon(*Screen().ScrollBox1, "C:\\"));
    return volume == nullptr ? nullptr : Open(Icon(*volume->ScrollBox1, "Big\\"));
  }

  // Runs the loop until the listing, made on a thread of its own, has come and the first batch
  // is made; false when it does not come within seconds.
  bool ListingCame(const TKsWindow& window) {
    for (int i = 0; i < 1000 && Icons(*window.ScrollBox1).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      app->ProcessMessages();
    }
    return !Icons(*window.ScrollBox1).empty();
  }

  // One batch: the loop's clock runs to the next one.
  void NextTurn() {
    screen->Advance(1);
    app->ProcessMessages();
  }

  void FinishFill(const TKsWindow& window) {
    ASSERT_TRUE(ListingCame(window));
    for (int turns = 0; RunningDrawerFill(window) != nullptr && turns < 100; ++turns) NextTurn();
  }

  std::vector<std::string> Errors;
};

TEST_F(DrawerFillTest, WindowShowsAtOnceAndIconsComeInBatches) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  ASSERT_TRUE(ListingCame(*window));
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), TDrawerFill::BatchSize);
  EXPECT_NE(RunningDrawerFill(*window), nullptr);
  NextTurn();
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), 2 * TDrawerFill::BatchSize);
  NextTurn();
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), IconCount);
  EXPECT_EQ(RunningDrawerFill(*window), nullptr);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(DrawerFillTest, FinishedAreaIsTheOneAFillAtOnceMakes) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ListingCame(*window));
  // Another directory made current, and the window made taller, between the batches change
  // nothing.
  platform::SetCurrentDir("C:\\Top");
  const int height = window->ScrollBox1->Height();
  window->SetHeight(window->Height() + 200);
  ASSERT_EQ(window->ScrollBox1->Height(), height + 200);
  FinishFill(*window);
  const Layout filled = LayoutOf(*window->ScrollBox1);
  EXPECT_EQ(Icon(*window->ScrollBox1, "file7.txt")->IconDir, "C:\\Big");
  EXPECT_EQ(filled, FilledAtOnce());
  EXPECT_EQ(std::get<0>(filled.front()), "dir0\\");
  EXPECT_EQ(Icon(*window->ScrollBox1, "file7.txt")->Left(), 300);
  EXPECT_EQ(filled.size(), IconCount + 1);
}

TEST_F(DrawerFillTest, FinishedWindowShowsWhatAFillAtOnceShows) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ListingCame(*window));
  // Scrolled while the icons come, then to the last icons once they are all there: each batch's
  // captions are found where they lie.
  window->ScrollBox1->HorzScrollBar().SetPosition(200);
  FinishFill(*window);
  tk::ControlScrollBar& bar = window->ScrollBox1->HorzScrollBar();
  bar.SetPosition(bar.Range());
  app->ProcessMessages();

  auto* other = tk::New<TKsWindow>(&Screen());
  other->SetBounds(window->Left(), window->Top(), window->Width(), window->Height());
  FillIconArea("C:\\Big", *other->ScrollBox1, 0);
  other->Show();
  other->ScrollBox1->HorzScrollBar().SetPosition(bar.Position());
  app->ProcessMessages();
  ASSERT_EQ(other->ScrollBox1->HorzScrollBar().Position(), bar.Position());

  const tk::Rect box = window->ScrollBox1->BoundsRect();
  tk::Bitmap filled(box.Width(), box.Height());
  tk::Bitmap atOnce(box.Width(), box.Height());
  filled.Canvas().CopyRect(filled.BoundsRect(), window->Picture(), box);
  atOnce.Canvas().CopyRect(atOnce.BoundsRect(), other->Picture(), box);
  EXPECT_TRUE(kdtest::SamePicture(filled, atOnce, "icon area"));
}

TEST_F(DrawerFillTest, InputIsHandledBetweenBatches) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ListingCame(*window));
  TAPanel* first = Icon(*window->ScrollBox1, "dir0\\");
  ASSERT_NE(first, nullptr);
  screen->Advance(1000);
  const tk::Point p = At(first, 5, 5);
  screen->Click(p.X, p.Y);
  // The batch falls due as the click comes; the click goes first.
  int turns = 0;
  while (!first->Selected && turns++ < 20) app->HandleMessage();
  EXPECT_TRUE(first->Selected);
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), TDrawerFill::BatchSize);
  FinishFill(*window);
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), IconCount);
}

TEST_F(DrawerFillTest, ChangesDuringTheFillShowWhenItIsDone) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ListingCame(*window));
  MakeFile("c/Big/zz late.txt");
  std::filesystem::remove(Host("c/Big/file2399.txt"));
  SyncDrawerIcons(*window);
  EXPECT_EQ(Icons(*window->ScrollBox1).size(), TDrawerFill::BatchSize);
  FinishFill(*window);
  const std::vector<std::string> captions = Captions(*window->ScrollBox1);
  EXPECT_EQ(captions.size(), IconCount);
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "zz late.txt"), 1);
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "file2399.txt"), 0);
}

TEST_F(DrawerFillTest, RefreshDuringTheFillStartsAfresh) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ListingCame(*window));
  RefreshDrawerWindow(*window);
  FinishFill(*window);
  EXPECT_EQ(LayoutOf(*window->ScrollBox1), FilledAtOnce());
}

TEST_F(DrawerFillTest, AWindowFreedDuringTheFillEndsIt) {
  StartDesktop();
  TKsWindow* window = OpenBig();
  ASSERT_NE(window, nullptr);
  window->Free();
  screen->Advance(1);
  app->ProcessMessages();
  EXPECT_EQ(DrawerWindows().size(), 1u);
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
