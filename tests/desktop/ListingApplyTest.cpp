// A drawer brought in line with many changes of its folder takes them a bounded share per turn
// of the loop: icons that stay keep their places, newcomers take free places that cover no
// icon, a window freed midway ends the work, and a newer change takes the place of the work
// still going on instead of queueing behind it.

#include "desktop/drawer/ListingApply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/DrawerSync.h"

namespace {

constexpr int Staying = 100;
constexpr int Going = 200;
constexpr int Coming = 700;

class ListingApplyTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    for (int i = 0; i < Staying; ++i) MakeFile("c/Many/stay" + std::to_string(i));
    for (int i = 0; i < Going; ++i) MakeFile("c/Many/go" + std::to_string(i));
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
    StartDesktop();
    TKsWindow* volume = Open(Icon(*Screen().ScrollBox1, "C:\\"));
    window = volume == nullptr ? nullptr : Open(Icon(*volume->ScrollBox1, "Many\\"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(RunningDrawerFill(*window), nullptr);
    ASSERT_EQ(Icons(*window->ScrollBox1).size(), static_cast<size_t>(Staying + Going));
  }

  void ChangeTheFolder() {
    for (int i = 0; i < Going; ++i) std::filesystem::remove(Host("c/Many/go" + std::to_string(i)));
    for (int i = 0; i < Coming; ++i) MakeFile("c/Many/new" + std::to_string(i));
  }

  // The captions the folder's files should have, sorted.
  std::vector<std::string> OnDisk() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host("c/Many")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> names = Captions(*window->ScrollBox1);
    std::sort(names.begin(), names.end());
    return names;
  }

  // One share: the loop's clock runs to the next one.
  void NextTurn() {
    screen->Advance(1);
    app->ProcessMessages();
  }

  // Runs the loop's turns until the work is done; the turns it took, or -1 after too many.
  int Finish() {
    for (int turns = 0; turns < 100; ++turns) {
      if (RunningListingApply(*window) == nullptr) return turns;
      NextTurn();
    }
    return -1;
  }

  static size_t Works(const TKsWindow& w) {
    size_t count = 0;
    for (tk::Component* c : w.Components()) count += dynamic_cast<TListingApply*>(c) != nullptr;
    return count;
  }

  // Pairs of icons whose pictures cover each other.
  static std::vector<std::string> Overlaps(const tk::WinControl& area) {
    std::vector<std::string> found;
    const std::vector<TAPanel*> icons = Icons(area);
    for (size_t i = 0; i < icons.size(); ++i)
      for (size_t j = i + 1; j < icons.size(); ++j)
        if (!icons[i]->BoundsRect().Intersect(icons[j]->BoundsRect()).IsEmpty())
          found.push_back(icons[i]->Caption() + " / " + icons[j]->Caption());
    return found;
  }

  TKsWindow* window = nullptr;
  std::vector<std::string> Errors;
};

TEST_F(ListingApplyTest, ManyChangesComeInSharesAndTheIconsThatStayKeepTheirPlaces) {
  tk::ScrollBox& area = *window->ScrollBox1;
  TAPanel* moved = Icon(area, "stay7");
  moved->SetBounds(500, 300, moved->Width(), moved->Height());
  TAPanel* selected = Icon(area, "stay3");
  selected->Selected = true;
  selected->SetInverted(true);
  const tk::Rect kept = Icon(area, "stay50")->BoundsRect();
  ChangeTheFolder();

  SyncDrawerIcons(*window);
  // The first share at once: every gone icon freed, one share of newcomers made.
  EXPECT_EQ(Icons(area).size(), Staying + TListingApply::ChangesPerTurn);
  ASSERT_NE(RunningListingApply(*window), nullptr);
  NextTurn();
  EXPECT_EQ(Icons(area).size(), Staying + 2 * TListingApply::ChangesPerTurn);

  EXPECT_GE(Finish(), 1);
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_EQ(Icon(area, "stay7"), moved);
  EXPECT_EQ(moved->BoundsRect(), (tk::Rect{500, 300, 500 + moved->Width(), 300 + moved->Height()}));
  EXPECT_EQ(Icon(area, "stay50")->BoundsRect(), kept);
  EXPECT_TRUE(selected->Selected);
  EXPECT_EQ(Overlaps(area), std::vector<std::string>{});
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ListingApplyTest, IconsMovedBetweenSharesAreAvoidedByTheNewcomers) {
  tk::ScrollBox& area = *window->ScrollBox1;
  // Only newcomers stay: once every old icon has gone (two shares), they are laid out column by
  // column from the left.
  for (int i = 0; i < Staying; ++i) std::filesystem::remove(Host("c/Many/stay" + std::to_string(i)));
  ChangeTheFolder();
  SyncDrawerIcons(*window);
  NextTurn();
  ASSERT_NE(RunningListingApply(*window), nullptr);
  ASSERT_EQ(Icons(area).size(), TListingApply::ChangesPerTurn);
  // The user moves the first column two columns past the last one, where later newcomers would
  // go; its own places are free again.
  int last = 0;
  for (const TAPanel* icon : Icons(area)) last = std::max(last, icon->Left());
  std::vector<tk::Ref<TAPanel>> moved;
  std::vector<tk::Point> places;
  for (TAPanel* icon : Icons(area))
    if (icon->Left() == 40) {
      places.push_back({last + 160, icon->Top()});
      icon->SetBounds(places.back().X, places.back().Y, icon->Width(), icon->Height());
      moved.emplace_back(icon);
    }
  ASSERT_FALSE(moved.empty());
  EXPECT_GE(Finish(), 1);
  EXPECT_EQ(Shown(), OnDisk());
  for (size_t i = 0; i < moved.size(); ++i) {
    ASSERT_TRUE(moved[i]) << i;
    EXPECT_EQ(moved[i]->BoundsRect().TopLeft(), places[i]);
  }
  EXPECT_EQ(Overlaps(area), std::vector<std::string>{});
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ListingApplyTest, AWindowFreedMidwayEndsTheWork) {
  ChangeTheFolder();
  SyncDrawerIcons(*window);
  ASSERT_NE(RunningListingApply(*window), nullptr);
  const tk::Ref<TKsWindow> ref(window);
  window->Free();
  window = nullptr;
  for (int i = 0; i < 10; ++i) NextTurn();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ListingApplyTest, AChangeDuringTheSharesTakesThePlaceOfTheWork) {
  tk::ScrollBox& area = *window->ScrollBox1;
  ChangeTheFolder();
  SyncDrawerIcons(*window);
  ASSERT_NE(RunningListingApply(*window), nullptr);
  // Newcomers gone again before their icons were made, and more of them: as a burst of
  // changes brings them. Each change while the work goes on replaces it; none waits in line.
  for (int i = Coming / 2; i < Coming; ++i)
    std::filesystem::remove(Host("c/Many/new" + std::to_string(i)));
  for (int i = 0; i < 50; ++i) MakeFile("c/Many/late" + std::to_string(i));
  for (int round = 0; round < 3; ++round) {
    SyncDrawerIcons(*window);
    EXPECT_EQ(Works(*window), 1u);
  }
  ASSERT_NE(Finish(), -1);
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_EQ(Overlaps(area), std::vector<std::string>{});
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ListingApplyTest, ABurstOfFollowedChangesLeavesOneWorkBehind) {
  // As the live drawers follow a folder that keeps changing: the work of the last listing is
  // all that runs.
  ChangeTheFolder();
  for (int round = 0; round < 5; ++round) FollowDrawerIcons(*window);
  EXPECT_LE(Works(*window), 1u);
  for (int i = 0; i < 500 && Shown() != OnDisk(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    NextTurn();
  }
  EXPECT_EQ(Shown(), OnDisk());
  EXPECT_LE(Works(*window), 1u);
  EXPECT_EQ(Overlaps(*window->ScrollBox1), std::vector<std::string>{});
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
