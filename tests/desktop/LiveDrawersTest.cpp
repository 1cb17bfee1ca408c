// AUTOUPDATE=YES: drawer windows follow their directories within half a second, icons that
// did not change keep their places and selection; without the switch nothing moves until
// "Update".

#include "desktop/live/LiveDrawers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FullMenuFixture.h"

namespace {

using V = std::vector<std::string>;

class LiveDrawersTest : public kdtest::FullMenuFixture {
 protected:
  // Runs the loop on its clock until done holds or ms have passed; the time it took.
  std::optional<uint64_t> RunUntil(const std::function<bool()>& done, int ms = 2000) {
    // Time comes from the application's tick count, which moves only as the screen clock is
    // advanced 10 ms per pass, so the result is simulated time and a condition already true on the
    // first pass returns 0.
    const uint64_t start = app->TickCount();
    while (app->TickCount() - start <= static_cast<uint64_t>(ms)) {
      app->ProcessMessages();
      if (done()) return app->TickCount() - start;
      screen->Advance(10);
    }
    return std::nullopt;
  }

  V Sorted(const tk::WinControl& area) const {
    V names = Captions(area);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LiveDrawersTest, ChangesOnDiskShowWithinHalfASecondAndTheOtherIconsStay) {
  for (const char* name : {"c/a.txt", "c/b.txt", "c/old.txt", "c/gone.txt"}) MakeFile(name);
  MakeDir("c/Sub");
  WriteSwitches("AUTOUPDATE=YES\r\n");
  TKsWindow& window = OpenVolume("C:\\");
  // A Ref turns false when its panel is freed, which tells whether the update built these icons
  // again.
  const tk::Ref<TAPanel> a(IconIn(*window.ScrollBox1, "a.txt"));
  const tk::Ref<TAPanel> b(IconIn(*window.ScrollBox1, "b.txt"));
  a->SetBounds(300, 200, a->Width(), a->Height());
  Select(b.Get());

  MakeFile("c/new.txt");
  MakeDir("c/NewDir");
  std::filesystem::rename(Host("c/old.txt"), Host("c/renamed.txt"));
  std::filesystem::remove(Host("c/gone.txt"));
  // Drawers carry a trailing backslash, and the byte-wise sort puts the capitalised names before
  // the lower-case ones.
  const V expected{"NewDir\\", "Sub\\", "a.txt", "b.txt", "new.txt", "renamed.txt"};
  const std::optional<uint64_t> took = RunUntil([&] { return Sorted(*window.ScrollBox1) == expected; });
  ASSERT_TRUE(took) << ::testing::PrintToString(Sorted(*window.ScrollBox1));
  EXPECT_LE(*took, 500u);

  ASSERT_TRUE(a && b) << "unchanged icons are not built again";
  EXPECT_EQ(a->Left(), 300);
  EXPECT_EQ(a->Top(), 200);
  EXPECT_TRUE(b->Selected);
  // The newcomers take free places: no icon covers another.
  const std::vector<TAPanel*> icons = IconsIn(*window.ScrollBox1);
  for (size_t i = 0; i < icons.size(); ++i)
    for (size_t j = i + 1; j < icons.size(); ++j) {
      const tk::Rect p = icons[i]->BoundsRect();
      const tk::Rect q = icons[j]->BoundsRect();
      // Strict comparisons: icons that only touch at an edge do not count as covering each other.
      EXPECT_FALSE(p.Left < q.Right && q.Left < p.Right && p.Top < q.Bottom && q.Top < p.Bottom)
          << icons[i]->Caption() << " and " << icons[j]->Caption();
    }
}

TEST_F(LiveDrawersTest, ABurstOfChangesShowsWithinHalfASecond) {
  WriteSwitches("AUTOUPDATE=YES\r\n");
  MakeDir("c/Busy");
  TKsWindow& window = OpenDrawer(OpenVolume("C:\\"), "Busy\\");
  // All 300 files appear after the drawer is open, so every icon has to come from the live update.
  for (int i = 0; i < 300; ++i) MakeFile("c/Busy/f" + std::to_string(i));
  const std::optional<uint64_t> took =
      RunUntil([&] { return IconsIn(*window.ScrollBox1).size() == 300; });
  ASSERT_TRUE(took);
  EXPECT_LE(*took, 500u);
}

TEST_F(LiveDrawersTest, WithoutTheSwitchDrawersWaitForUpdate) {
  MakeFile("c/a.txt");
  TKsWindow& window = OpenVolume("C:\\");
  // Without AUTOUPDATE in the switches no live-drawer watcher is made.
  EXPECT_EQ(ksScreen->LiveDrawers, nullptr);
  MakeFile("c/new.txt");
  // A full second of simulated time passes with the one original icon still alone.
  EXPECT_FALSE(RunUntil([&] { return Captions(*window.ScrollBox1).size() != 1; }, 1000));
  Activate(window);
  // The Update menu item on the activated window is what brings new.txt in.
  menu->Update1->Click();
  EXPECT_EQ(Captions(*window.ScrollBox1), (V{"a.txt", "new.txt"}));
}

}  // namespace
