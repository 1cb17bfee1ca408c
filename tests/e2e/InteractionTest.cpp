// The end-to-end program driven by xdotool on a real X server, as a user would drive it; each
// check reads the result back from the server (window positions, pixels) or from the program's
// event log.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <thread>

#include "tests/e2e/TwoFormsTest.h"

namespace {

using namespace std::chrono_literals;

using e2e::ReadWindow;
using tk::Point;
using tk::Rect;

using e2e::ActiveBlue;
using e2e::InactiveGrey;

class Interaction : public e2e::TwoFormsTest {
protected:
  // The screen point at the centre of a control of form Alpha or Beta.
  Point CentreOf(const std::string& form, const std::string& control) const {
    return TwoFormsTest::CentreOf(form == "Alpha" ? FAlpha : FBeta, form, control);
  }

  Rect BoundsOf(unsigned long window) const { return ReadWindow(window).Bounds; }

  // The middle of the sizing corner, which is anchored to the bottom-right corner.
  Point SizingCornerOf(unsigned long window) const {
    Rect r = BoundsOf(window);
    return {r.Right - 8, r.Bottom - 8};
  }
};

TEST_F(Interaction, DraggingTheTitleBarMovesTheForm) {
  Rect before = BoundsOf(FAlpha);
  Point grab{before.Left + 120, before.Top + 10};
  e2e::Drag(grab, {grab.X + 90, grab.Y + 55});
  Rect expected = before.Offset(90, 55);
  EXPECT_TRUE(e2e::WaitUntil([&] { return BoundsOf(FAlpha) == expected; }))
      << "now at " << BoundsOf(FAlpha).Left << "," << BoundsOf(FAlpha).Top;
  EXPECT_TRUE(FApp->WaitForLine("bounds Alpha " + std::to_string(expected.Left) + " " +
                                std::to_string(expected.Top) + " 300 220"));
  EXPECT_EQ(BoundsOf(FBeta), Rect::FromSize(520, 120, 300, 220)) << "the other form stays";
}

TEST_F(Interaction, DraggingTheSizingCornerSizesTheFormDownToItsMinimum) {
  Rect before = BoundsOf(FAlpha);
  Point corner = SizingCornerOf(FAlpha);
  EXPECT_EQ(corner, CentreOf("Alpha", "sizebox"));
  e2e::Drag(corner, {corner.X + 40, corner.Y + 30});
  Rect larger = Rect::FromSize(before.Left, before.Top, 340, 250);
  EXPECT_TRUE(e2e::WaitUntil([&] { return BoundsOf(FAlpha) == larger; }))
      << "now " << BoundsOf(FAlpha).Width() << "x" << BoundsOf(FAlpha).Height();

  corner = SizingCornerOf(FAlpha);
  e2e::Drag(corner, {corner.X - 400, corner.Y - 400});
  Rect smallest = Rect::FromSize(before.Left, before.Top, 160, 120);
  EXPECT_TRUE(e2e::WaitUntil([&] { return BoundsOf(FAlpha) == smallest; }))
      << "now " << BoundsOf(FAlpha).Width() << "x" << BoundsOf(FAlpha).Height();
  // The corner gadget is anchored: it follows the new size.
  EXPECT_TRUE(FApp->WaitForLine("bounds Alpha " + std::to_string(before.Left) + " " +
                                std::to_string(before.Top) + " 160 120"));
}

TEST_F(Interaction, ClickingTheButtonRunsItsHandler) {
  e2e::Click(CentreOf("Alpha", "btnPress"));
  EXPECT_TRUE(FApp->WaitForLine("click btnPress"));
  // Later than the double-click time, so that it is a click of its own.
  std::this_thread::sleep_for(600ms);
  e2e::Click(CentreOf("Alpha", "btnPress"));
  EXPECT_TRUE(FApp->WaitForLine("click btnPress", 5s, 1)) << "a second click runs it again";
}

TEST_F(Interaction, RightPressOpensThePopupMenuAndChoosingAnItemRunsIt) {
  Rect alpha = BoundsOf(FAlpha);
  Point at{alpha.Left + 120, alpha.Top + 170};
  e2e::Xdotool("mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) +
               " mousedown 3 sleep 0.05 mouseup 3");
  unsigned long menu = 0;
  ASSERT_TRUE(e2e::WaitUntil([&] {
    for (unsigned long w : e2e::FindWindows("TPopupMenu", FApp->Pid())) {
      if (ReadWindow(w).Viewable) menu = w;
    }
    return menu != 0;
  })) << "no menu window appeared";
  Rect bounds = BoundsOf(menu);
  EXPECT_EQ(bounds.TopLeft(), at) << "the menu opens at the pointer";

  // Two items of equal height: the lower quarter is the second.
  e2e::Click({bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() * 3 / 4});
  EXPECT_TRUE(FApp->WaitForLine("menu Two"));
  EXPECT_EQ(FApp->CountLines("menu One"), 0u);
  EXPECT_TRUE(e2e::WaitUntil([&] { return !ReadWindow(menu).Viewable; }))
      << "the menu closes after the choice";
}

TEST_F(Interaction, DraggingThePanelOntoTheOtherFormDropsItThere) {
  Point from = CentreOf("Alpha", "dragSource");
  Point to = CentreOf("Beta", "dropTarget");
  e2e::Drag(from, to);
  ASSERT_TRUE(FApp->WaitForLine("drop dragSource dropTarget"));
  Rect target = FApp->ControlRect("Beta", "dropTarget");
  for (const std::string& line : FApp->Lines()) {
    if (line.rfind("drop ", 0) != 0) continue;
    std::istringstream fields(line.substr(std::string("drop dragSource dropTarget ").size()));
    int x = -1, y = -1;
    fields >> x >> y;
    EXPECT_EQ(x, target.Width() / 2) << "the drop point is in the target's coordinates";
    EXPECT_EQ(y, target.Height() / 2);
  }
}

TEST_F(Interaction, TypingIntoTheEditArrivesAsText) {
  e2e::Click(CentreOf("Alpha", "edit1"));
  // xdotool lends a spare key to a character missing from the keyboard map for as long as the
  // delay: long enough for the program to read the map while the key still means the character.
  e2e::Xdotool("type --delay 100 'Hi w\xC3\xB6rld'");
  EXPECT_TRUE(FApp->WaitForLine("text edit1 Hi w\xC3\xB6rld"))
      << "text beyond ASCII arrives as UTF-8";
  e2e::Xdotool("key BackSpace");
  EXPECT_TRUE(FApp->WaitForLine("text edit1 Hi w\xC3\xB6rl"));
}

TEST_F(Interaction, ClickingBetweenFormsSwitchesTheirActivationColours) {
  auto titlePixel = [&](unsigned long window) {
    Rect r = BoundsOf(window);
    return e2e::ScreenPixel(r.Right - 40, r.Top + 3);
  };
  auto colours = [&](uint32_t alpha, uint32_t beta) {
    return e2e::WaitUntil([&] { return titlePixel(FAlpha) == alpha && titlePixel(FBeta) == beta; });
  };
  ASSERT_TRUE(colours(ActiveBlue, InactiveGrey))
      << std::hex << titlePixel(FAlpha) << " " << titlePixel(FBeta);

  Rect beta = BoundsOf(FBeta);
  e2e::Click({beta.Left + 250, beta.Top + 170});
  EXPECT_TRUE(FApp->WaitForLine("activate Beta"));
  EXPECT_TRUE(FApp->WaitForLine("deactivate Alpha"));
  EXPECT_TRUE(colours(InactiveGrey, ActiveBlue))
      << std::hex << titlePixel(FAlpha) << " " << titlePixel(FBeta);

  Rect alpha = BoundsOf(FAlpha);
  e2e::Click({alpha.Left + 250, alpha.Top + 170});
  EXPECT_TRUE(FApp->WaitForLine("activate Alpha", 5s, 1));
  EXPECT_TRUE(colours(ActiveBlue, InactiveGrey))
      << std::hex << titlePixel(FAlpha) << " " << titlePixel(FBeta);
}

}  // namespace
