// TAPanel's own mouse behaviour, driven through the headless screen as a user would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "lookkit/APanel.h"
#include "toolkit/DragManager.h"
#include "toolkit/Input.h"
#include "toolkit/PopupMenu.h"

using namespace kdtest;

namespace {

class PanelMouseTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel->SetBounds(20, 20, 60, 25);
    panel->IsButton = true;
    panel->Name = "button";
    // Logs each mouse event of the panel as text prefixed with its Name, for example "button down
    // left 5,5".
    RecordMouse(panel, log);
  }

  void Press(int x, int y, tk::TMouseButton b = tk::mbLeft) {
    // At turns panel coordinates into screen coordinates for the headless screen.
    const tk::Point p = At(panel, x, y);
    screen->MoveTo(p.X, p.Y);
    screen->Press(b);
    app->ProcessMessages();
  }
  void Release(tk::TMouseButton b = tk::mbLeft) {
    screen->Release(b);
    app->ProcessMessages();
  }
  // Far enough in virtual time that the next press is no double click.
  void Pause() { screen->Advance(2000); }

  std::vector<std::string> log;
};

TEST_F(PanelMouseTest, ButtonSinksAndTurnsBlueWhileHeldAndClicksWhileLookingPressed) {
  bool pressedAtClick = false;
  panel->OnClick = [&](tk::Control*) {
    // The check runs inside the click handler, showing the click fires while the pressed look is
    // still on.
    pressedAtClick = panel->Inverted() && panel->Color() == clLookBlue;
  };
  Press(5, 5);
  EXPECT_TRUE(panel->Inverted());
  EXPECT_EQ(panel->Color(), clLookBlue);
  // The colour from before the press is kept here for the release to restore.
  EXPECT_EQ(SavedButtonColor, Gy);
  EXPECT_TRUE(panel->DownShift.Contains(tk::ssLeft));
  Release();
  EXPECT_TRUE(pressedAtClick);
  EXPECT_FALSE(panel->Inverted());
  EXPECT_EQ(panel->Color(), Gy);
}

TEST_F(PanelMouseTest, ReleasingOutsideRestoresTheLookWithoutAClick) {
  // The release must restore this designed state, not simply clear the inversion.
  panel->SetInverted(true);  // a designed sunken button comes back sunken
  Press(5, 5);
  screen->MoveTo(300, 300);
  Release();
  // The up event still reaches the panel, outside its bounds: 300 - 20 gives 280 in panel
  // coordinates.
  EXPECT_EQ(log, (std::vector<std::string>{"button down left 5,5", "button up left 280,280"}));
  EXPECT_TRUE(panel->Inverted());
  EXPECT_EQ(panel->Color(), Gy);
}

TEST_F(PanelMouseTest, PressedLookIsPainted) {
  panel->SetPanelSides({});
  Press(5, 5);
  // (40, 30) lies inside the panel at (20, 20) to (80, 45). With no sides, the pixel shows the
  // fill colour.
  EXPECT_EQ(form->Picture().Pixel(40, 30), clLookBlue);
  Release();
  EXPECT_EQ(form->Picture().Pixel(40, 30), Gy);
}

TEST_F(PanelMouseTest, RightPressLeavesTheLookAndOpensThePopup) {
  auto* menu = tk::New<tk::PopupMenu>(form);
  int popups = 0;
  bool lookDuringPopup = false;
  menu->OnPopup = [&](tk::PopupMenu*) {
    ++popups;
    lookDuringPopup = !panel->Inverted() && panel->Color() == Gy;
  };
  panel->SetPopupMenu(menu);
  // The menu's loop waits for input: dismiss it with Escape.
  screen->WhenIdle([this] { screen->PressKey(tk::VK_ESCAPE); });
  Press(5, 5, tk::mbRight);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(lookDuringPopup);
  // A right press leaves no ssLeft in DownShift, so nothing pressed is pending.
  EXPECT_FALSE(panel->DownShift.Contains(tk::ssLeft));
  Release(tk::mbRight);
  EXPECT_FALSE(panel->Inverted());
  EXPECT_EQ(panel->Color(), Gy);
}

TEST_F(PanelMouseTest, ReleaseRestoresTheColourOfThePressNotALaterRecolouring) {
  Press(5, 5);
  // The release ignores this later colour and restores the one saved at the press.
  panel->SetColor(0x123456);  // the form recolours its chrome while the button is held
  Release();
  EXPECT_EQ(panel->Color(), Gy);
}

TEST_F(PanelMouseTest, SecondButtonWhileLeftIsHeldDoesNotKeepThePressedLook) {
  Press(5, 5);
  screen->Press(tk::mbRight);
  app->ProcessMessages();
  screen->Release(tk::mbRight);
  // Both releases are processed together, and the right one arrives first.
  screen->Release(tk::mbLeft);
  app->ProcessMessages();
  EXPECT_FALSE(panel->Inverted());
  EXPECT_EQ(panel->Color(), Gy);
}

TEST_F(PanelMouseTest, PanelThatIsNoButtonKeepsItsLook) {
  panel->IsButton = false;
  Press(5, 5);
  EXPECT_FALSE(panel->Inverted());
  EXPECT_EQ(panel->Color(), Gy);
  Release();
}

TEST_F(PanelMouseTest, DisabledPanelNeitherPressesNorSelects) {
  panel->SetEnabled(false);
  Press(5, 5);
  EXPECT_FALSE(panel->Inverted());
  Release();
  panel->IsButton = false;
  panel->IsIcon = true;
  // Advances time so the coming click is not read as a double click with the press above.
  Pause();
  Click(panel, 5, 5);
  EXPECT_FALSE(panel->Selected);
  // The log stays empty: a disabled panel receives none of the mouse events.
  EXPECT_TRUE(log.empty());
}

class IconMouseTest : public PanelMouseTest {
 protected:
  void SetUp() override {
    PanelMouseTest::SetUp();
    panel->IsButton = false;
    panel->IsIcon = true;
  }
};

TEST_F(IconMouseTest, ClickingTwiceSelectsAndDeselects) {
  Click(panel, 5, 5);
  EXPECT_TRUE(panel->Selected);
  EXPECT_TRUE(panel->Inverted());
  // Without the pause, the second click would count as a double click.
  Pause();
  Click(panel, 5, 5);
  EXPECT_FALSE(panel->Selected);
  EXPECT_FALSE(panel->Inverted());
}

TEST_F(IconMouseTest, ClickDuringADragLeavesTheSelection) {
  Press(5, 5);
  // Arms a drag with a 15-pixel threshold while the button is down, so Dragging() becomes true.
  panel->BeginDrag(false, 15);
  ASSERT_TRUE(panel->Dragging());
  panel->Selected = false;
  panel->Click();
  EXPECT_FALSE(panel->Selected);
  // Cancelling before the release keeps the drag from ending as a drop or a click.
  app->DragManager().CancelDrag();
  Release();
}

// The desktop arms a drag with a 15-pixel threshold when an icon is pressed.
class IconDragTest : public IconMouseTest {
 protected:
  void SetUp() override {
    IconMouseTest::SetUp();
    panel->OnMouseDown = [this](tk::Control*, tk::TMouseButton b, tk::TShiftState, int, int) {
      // Only the left button arms the drag, as the desktop does.
      if (b == tk::mbLeft) panel->BeginDrag(false, 15);
    };
    other = ShowForm(300, 50, 200, 150, "Other");
    target = tk::New<tk::GraphicControl>(other);
    target->SetParent(other);
    target->SetBounds(30, 40, 100, 80);
    target->OnDragOver = [](tk::Control*, tk::Control*, int, int, tk::TDragState, bool& accept) {
      // Accepting is required for the drop event to reach the target at all.
      accept = true;
    };
    target->OnDragDrop = [this](tk::Control*, tk::Control* source, int x, int y) {
      drops.push_back({source, {x, y}});
    };
  }

  struct Drop {
    tk::Control* Source;
    tk::Point At;
  };
  tk::Form* other = nullptr;
  tk::GraphicControl* target = nullptr;
  std::vector<Drop> drops;
};

TEST_F(IconDragTest, ArmingSelectsAndADropReachesAControlOfAnotherForm) {
  screen->Drag(At(panel, 5, 5), At(target, 7, 9));
  app->ProcessMessages();
  EXPECT_TRUE(panel->Selected);
  EXPECT_TRUE(panel->Inverted());
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].Source, panel);
  // The drop point is in the target's own coordinates, not the screen's or the form's.
  EXPECT_EQ(drops[0].At, (tk::Point{7, 9}));
}

TEST_F(IconDragTest, MovingLessThanTheThresholdDropsNothingAndStaysSelected) {
  const tk::Point start = At(panel, 5, 5);
  // 14 pixels on each axis stays under the 15-pixel threshold, so no drag starts.
  screen->Drag(start, {start.X + 14, start.Y + 14});
  app->ProcessMessages();
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(panel->Selected);
  // Arming an already selected icon leaves it selected: the release raises no toggling click.
  Pause();
  // A 3-pixel move again stays below the threshold.
  screen->Drag(start, {start.X + 3, start.Y});
  app->ProcessMessages();
  EXPECT_TRUE(panel->Selected);
}

}  // namespace
