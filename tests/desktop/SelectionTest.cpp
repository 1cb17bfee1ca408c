// Selecting icons across the screen and drawer windows, and moving icons by dragging them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "toolkit/DragManager.h"

namespace {

using Captions_t = std::vector<std::string>;

// Each test starts with the C: and D: drawer windows open side by side: C: holds a.txt, b.txt,
// c.txt and the Games drawer, and D: holds x.txt and y.txt.
class SelectionTest : public kdtest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The files and the directory are made before StartDesktop, so the drawers opened from the
    // screen's icons list them.
    for (const char* file : {"c/a.txt", "c/b.txt", "c/c.txt", "d/x.txt", "d/y.txt"}) MakeFile(file);
    MakeDir("c/Games");
    StartDesktop();
    cWindow = Open(Icon(*Screen().ScrollBox1, "C:\\"));
    dWindow = Open(Icon(*Screen().ScrollBox1, "D:\\"));
    // Both asserts come after both opens and before SetBounds, which dereferences the two
    // pointers.
    ASSERT_NE(cWindow, nullptr);
    ASSERT_NE(dWindow, nullptr);
    // Side by side, so that both can be reached.
    cWindow->SetBounds(0, 100, 535, 291);
    // C: spans 0 to 535, so D: starting at 540 leaves a 5-pixel gap, and neither window covers the
    // other's icons.
    dWindow->SetBounds(540, 100, 480, 291);
    // Lets the moves and repaints from SetBounds run before any test clicks at the windows' new
    // places.
    app->ProcessMessages();
  }

  // The right button opens the screen's menu; Escape closes it once it waits.
  void DismissMenu() { screen->WhenIdle([this] { screen->PressKey(tk::VK_ESCAPE); }); }

  // Shorthands for an icon, found by its caption, in the icon area of the C: or D: window.
  TAPanel* C(const std::string& caption) const { return Icon(*cWindow->ScrollBox1, caption); }
  TAPanel* D(const std::string& caption) const { return Icon(*dWindow->ScrollBox1, caption); }

  TKsWindow* cWindow = nullptr;
  TKsWindow* dWindow = nullptr;
};

TEST_F(SelectionTest, APlainClickLeavesOnlyThatIconSelected) {
  Click(C("a.txt"));
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"a.txt"});
  // Inverted is the drawn highlight; it is checked beside the selection list so that the picture
  // and the state agree.
  EXPECT_TRUE(C("a.txt")->Inverted());
  Click(C("b.txt"));
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"b.txt"});
  EXPECT_FALSE(C("a.txt")->Inverted());
  // Clicking the only selected icon again leaves it selected.
  Click(C("b.txt"));
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"b.txt"});
}

// The shift-click on x.txt keeps C's selection, so selections in two windows coexist. Pressing
// a.txt again with Shift keeps it selected, and it is listed after c.txt.
TEST_F(SelectionTest, ShiftAddsAndNeverRemoves) {
  Click(C("a.txt"));
  ShiftClick(C("c.txt"));
  ShiftClick(D("x.txt"));
  ShiftClick(C("a.txt"));
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), (Captions_t{"c.txt", "a.txt"}));
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), Captions_t{"x.txt"});
}

TEST_F(SelectionTest, APlainClickInOneWindowClearsEveryOther) {
  Click(C("a.txt"));
  ShiftClick(Icon(*Screen().ScrollBox1, "C:\\"), 5, 5);
  Click(D("y.txt"));
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  EXPECT_TRUE(SelectedCaptions(*Screen().ScrollBox1).empty());
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), Captions_t{"y.txt"});
}

// The first shift-press on D's background keeps x.txt. The right press on the same spot clears
// both windows; it also opens the screen's menu, so DismissMenu is queued first. A left press on
// the screen's own background clears as well.
TEST_F(SelectionTest, BackgroundPressClearsEverySelectionUnlessShiftIsHeld) {
  Click(C("a.txt"));
  ShiftClick(D("x.txt"));
  ShiftClick(dWindow->ScrollBox1, 400, 200);
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), Captions_t{"x.txt"});
  DismissMenu();
  Click(dWindow->ScrollBox1, 400, 200, tk::mbRight);
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  EXPECT_TRUE(SelectedCaptions(*dWindow->ScrollBox1).empty());
  Click(C("b.txt"));
  Click(Screen().ScrollBox1, 600, 600);
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
}

// The right press opens the menu, hence DismissMenu. The selection keeps a.txt and does not take
// b.txt.
TEST_F(SelectionTest, RightPressOnAnIconChangesNoSelection) {
  Click(C("a.txt"));
  DismissMenu();
  Click(C("b.txt"), 5, 5, tk::mbRight);
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"a.txt"});
}

TEST_F(SelectionTest, PressedIconComesToTheEndOfItsAreasOrder) {
  Click(C("a.txt"));
  // Controls().back() is the area's last child, so the press has moved a.txt to the end of the
  // order.
  EXPECT_EQ(cWindow->ScrollBox1->Controls().back(), C("a.txt"));
}

// a.txt was pressed last, so it is last in C's order, and SelectedIcon takes it from the active
// window. After DeselectAllIcons nothing is found.
TEST_F(SelectionTest, SelectedIconIsTheLastInTheActiveWindowsOrder) {
  Click(C("c.txt"));
  ShiftClick(C("a.txt"));
  ASSERT_EQ(app->ActiveForm(), cWindow);
  EXPECT_EQ(SelectedIcon(), C("a.txt"));
  Screen().DeselectAllIcons();
  EXPECT_EQ(SelectedIcon(), nullptr);
}

// The press on C's background clears x.txt and activates C:. The shift-click on y.txt then
// activates D: with only y.txt selected, so the command must add x.txt itself and leave C: alone.
TEST_F(SelectionTest, SelectContentsTakesEveryIconOfTheActiveWindowOnly) {
  Click(D("x.txt"));
  Click(cWindow->ScrollBox1, 400, 200);
  ShiftClick(D("y.txt"));
  ASSERT_EQ(app->ActiveForm(), dWindow);
  Screen().SelectContents1Click(nullptr);
  EXPECT_EQ(SelectedCaptions(*dWindow->ScrollBox1), (Captions_t{"x.txt", "y.txt"}));
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  // The fill's spacer is never selected.
  for (tk::Control* c : dWindow->ScrollBox1->Controls()) {
    if (auto* panel = dynamic_cast<TAPanel*>(c); panel != nullptr && !panel->IsIcon) {
      EXPECT_FALSE(panel->Selected);
    }
  }
}

// The background press makes the screen the active form; the command then selects nothing on the
// screen or in any window.
TEST_F(SelectionTest, SelectContentsOnTheScreenDoesNothing) {
  Click(Screen().ScrollBox1, 600, 600);
  ASSERT_EQ(app->ActiveForm(), KSScreen);
  Screen().SelectContents1Click(nullptr);
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
  EXPECT_TRUE(SelectedCaptions(*Screen().ScrollBox1).empty());
}

TEST_F(SelectionTest, ASmallMoveSelectsWithoutMoving) {
  TAPanel* icon = C("a.txt");
  const tk::Rect before = icon->BoundsRect();
  // Grabbed at 5,5 and released at 19,5 on the icon: a 14-pixel move leaves the bounds untouched
  // but still selects.
  Drag(icon, {5, 5}, icon, {19, 5});
  EXPECT_EQ(icon->BoundsRect(), before);
  EXPECT_EQ(SelectedCaptions(*cWindow->ScrollBox1), Captions_t{"a.txt"});
}

TEST_F(SelectionTest, DroppingInTheSameAreaMovesTheIconByTheGrabPoint) {
  TAPanel* icon = C("a.txt");
  Drag(icon, {6, 7}, cWindow->ScrollBox1, {300, 150});
  // The grab point stays under the pointer: 300 - 6 = 294 and 150 - 7 = 143.
  EXPECT_EQ(icon->BoundsRect().TopLeft(), (tk::Point{294, 143}));
  EXPECT_TRUE(icon->Selected);
  EXPECT_TRUE(icon->Inverted());
}

TEST_F(SelectionTest, MovesStopAtTheAreasEdge) {
  TAPanel* icon = C("b.txt");
  // 10 - 20 = -10 and 5 - 20 = -15 would lie outside the area, so both are held at 0.
  Drag(icon, {20, 20}, cWindow->ScrollBox1, {10, 5});
  EXPECT_EQ(icon->BoundsRect().TopLeft(), (tk::Point{0, 0}));
}

TEST_F(SelectionTest, DroppingOnAFileInAnotherWindowMovesWithinItsOwnAndCopiesNothing) {
  TAPanel* icon = C("a.txt");
  TAPanel* target = D("x.txt");
  // The drop lands at 10,12 inside x.txt with a grab at 4,4, so the icon's new top-left is x.txt's
  // left + 6 and top + 8. Those numbers are used as coordinates in C's own area, and the icon
  // stays a child of it.
  Drag(icon, {4, 4}, target, {10, 12});
  EXPECT_EQ(icon->Parent(), cWindow->ScrollBox1);
  EXPECT_EQ(icon->BoundsRect().TopLeft(), (tk::Point{target->Left() + 6, target->Top() + 8}));
  EXPECT_FALSE(std::filesystem::exists(Host("d/a.txt")));
}

TEST_F(SelectionTest, DroppingOnItselfMovesByTheOffset) {
  TAPanel* icon = C("c.txt");
  const tk::Point before = icon->BoundsRect().TopLeft();
  // Grabbed at 3,3 and released at 20,21, an offset of 17,18. Unlike the 14-pixel move above, this
  // one moves the icon.
  Drag(icon, {3, 3}, icon, {20, 21});
  EXPECT_EQ(icon->BoundsRect().TopLeft(), (tk::Point{before.X + 17, before.Y + 18}));
}

// Where an icon's caption lies on its area: centred under the icon, 2 pixels below it.
tk::Rect CaptionPlace(const TAPanel& icon) {
  // The caption is measured with a default-constructed font. Centring puts its left at the icon's
  // left minus half the text's excess width: a 60-pixel caption under a 32-pixel icon at left 100
  // starts at 86.
  const tk::Font font;
  const int width = font.TextWidth(icon.Caption());
  return tk::Rect::FromSize(icon.Left() - (width - icon.Width()) / 2, icon.Top() + icon.Height() + 2,
                            width, font.TextHeight());
}

// How many pixels of a caption's place (the icon area's coordinates) show text.
int TextPixelsAt(const TKsWindow& window, const tk::Rect& label) {
  // The window's picture is in window coordinates. The area's client origin on screen, less the
  // window's left and top, shifts the label from area coordinates into the picture. Only pure
  // black pixels are counted as text.
  const tk::Point origin = window.ScrollBox1->ClientToScreen({0, 0});
  const tk::Rect place = label.Offset(origin.X - window.Left(), origin.Y - window.Top());
  int count = 0;
  for (int y = place.Top; y < place.Bottom; ++y)
    for (int x = place.Left; x < place.Right; ++x)
      if (window.Picture().Pixel(x, y) == tk::clBlack) ++count;
  return count;
}

TEST_F(SelectionTest, AMovedIconShowsItsCaptionAtTheNewPlaceOnly) {
  struct Case {
    const char* Rule;
    tk::Point Grab;
    bool OnItself;  // dropped on the icon itself rather than on the area
    tk::Point Drop;
  };
  // One drop on the area and one on the icon itself, with offset 25,25. The second case starts
  // from where the first left a.txt.
  for (const Case& c : {Case{"drop on the area", {6, 7}, false, {300, 150}},
                        Case{"drop on itself", {3, 3}, true, {28, 28}}}) {
    SCOPED_TRACE(c.Rule);
    TAPanel* icon = C("a.txt");
    // Paints before the caption is measured, so its pixels are in the picture.
    app->ProcessMessages();
    const tk::Rect before = CaptionPlace(*icon);
    ASSERT_GT(TextPixelsAt(*cWindow, before), 0) << "the caption shows before the move";
    Drag(icon, c.Grab, c.OnItself ? static_cast<tk::Control*>(icon) : cWindow->ScrollBox1,
         c.Drop);
    app->ProcessMessages();
    const tk::Rect after = CaptionPlace(*icon);
    // Checks that the old and new places do not overlap; only then can the old place be required
    // to show no text.
    ASSERT_TRUE(after.Intersect(before).IsEmpty());
    EXPECT_GT(TextPixelsAt(*cWindow, after), 0) << "no caption at the new place";
    EXPECT_EQ(TextPixelsAt(*cWindow, before), 0) << "the caption is left at the old place";
  }
}

TEST_F(SelectionTest, DroppingOnADrawerCopiesTheSelectionIntoIt) {
  Click(C("a.txt"));
  TAPanel* icon = C("b.txt");
  const tk::Point before = icon->BoundsRect().TopLeft();
  // Shift keeps a selected while b is pressed and dragged.
  screen->KeyDown(tk::VK_SHIFT);
  Drag(icon, {4, 4}, C("Games\\"), {8, 8});
  screen->KeyUp(tk::VK_SHIFT);
  // Runs the messages queued by the drop before the files and the position are checked.
  app->ProcessMessages();
  // Dropping on the Games drawer leaves b.txt where it was, while both selected files are copied
  // into c/Games.
  EXPECT_EQ(icon->BoundsRect().TopLeft(), before);
  EXPECT_TRUE(std::filesystem::exists(Host("c/Games/a.txt")));
  EXPECT_TRUE(std::filesystem::exists(Host("c/Games/b.txt")));
}

TEST_F(SelectionTest, IconsDragOnlyFromTheLeftButton) {
  TAPanel* icon = C("a.txt");
  const tk::Rect before = icon->BoundsRect();
  const tk::Point a = At(icon, 5, 5);
  // A middle-button drag of 100,60 neither moves the icon nor starts the drag manager.
  screen->Drag(a, {a.X + 100, a.Y + 60}, 8, tk::mbMiddle);
  app->ProcessMessages();
  EXPECT_EQ(icon->BoundsRect(), before);
  EXPECT_FALSE(app->DragManager().Active());
}

}  // namespace
