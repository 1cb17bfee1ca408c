/*
 * Checks how injected mouse input reaches controls. The tests cover the order of down, click and
 * up; capture while a button is held; the time and distance rule for double clicks; disabled and
 * windowed controls; a handler that frees its own control; right-press popup menus; and wheel
 * events passed up the parent chain. The fixture's form at (100, 100) holds `probe`, a windowless
 * 50 x 30 control at (10, 10). `RecordMouse` logs its events as lines such as "probe down left
 * 5,6".
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WinControl.h"

using namespace tk;

namespace {

class MouseRoutingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(100, 100, 300, 200);
    probe = New<GraphicControl>(form);
    probe->Name = "probe";
    probe->SetParent(form);
    probe->SetBounds(10, 10, 50, 30);
    RecordMouse(probe, log);
  }

  Form* form = nullptr;
  GraphicControl* probe = nullptr;
  std::vector<std::string> log;
};

// `OnClick` fires after the release but before `OnMouseUp`.
TEST_F(MouseRoutingTest, ClickComesBetweenReleaseAndMouseUp) {
  Click(probe, 5, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"probe down left 5,6", "probe click",
                                           "probe up left 5,6"}));
}

// The press captures the mouse, so the release far outside still goes to the probe, at its own
// client (205, 305). No click fires because the pointer was outside at release. The first move
// predates the press and carries no button flag.
TEST_F(MouseRoutingTest, PressCapturesUntilReleaseAndLeavingCancelsTheClick) {
  std::vector<std::string> moves;
  probe->OnMouseMove = [&](Control*, TShiftState s, int x, int y) {
    moves.push_back(std::to_string(x) + "," + std::to_string(y) +
                    (s.Contains(ssLeft) ? " left" : ""));
  };
  const Point p = At(probe, 5, 5);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(p.X + 200, p.Y + 300);  // outside the control and the form
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"probe down left 5,5", "probe up left 205,305"}));
  EXPECT_EQ(moves, (std::vector<std::string>{"5,5", "205,305 left"}));
}

// Leaving and coming back before the release still counts as a click, with the up event at the
// return point (6, 5).
TEST_F(MouseRoutingTest, ReturningInsideBeforeReleaseStillClicks) {
  const Point p = At(probe, 5, 5);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(p.X + 100, p.Y);
  screen->MoveTo(p.X + 1, p.Y);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"probe down left 5,5", "probe click",
                                           "probe up left 6,5"}));
}

// The second press of a double click fires `OnDblClick` before its down event, which is flagged
// double, and gives no click. A third press right after pairs with nothing.
TEST_F(MouseRoutingTest, DoubleClickOrder) {
  const Point p = At(probe, 5, 5);
  screen->DoubleClick(p.X, p.Y);
  // A third press right after is a plain press again.
  screen->Press();
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{
                     "probe down left 5,5", "probe click", "probe up left 5,5", "probe dblclick",
                     "probe down left double 5,5", "probe up left 5,5", "probe down left 5,5",
                     "probe click", "probe up left 5,5"}));
}

// Where and how long after the first click the second press comes, and whether it should make a
// double click.
struct SecondPress {
  int Dx;
  int Dy;
  int DelayMs;
  bool Double;
};

class DoubleClickRuleTest : public MouseRoutingTest,
                            public ::testing::WithParamInterface<SecondPress> {};

TEST_P(DoubleClickRuleTest, TimeAndDistanceDecide) {
  const SecondPress c = GetParam();
  const Point p = At(probe, 20, 15);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->Release();
  screen->Advance(c.DelayMs);
  screen->MoveTo(p.X + c.Dx, p.Y + c.Dy);
  screen->Press();
  screen->Release();
  app->ProcessMessages();
  const bool sawDouble = std::find(log.begin(), log.end(), "probe dblclick") != log.end();
  EXPECT_EQ(sawDouble, c.Double);
  // A double click replaces the second press's click, so one click is logged instead of two.
  EXPECT_EQ(std::count(log.begin(), log.end(), "probe click"), c.Double ? 1 : 2);
}

// A double click needs the second press within 2 pixels on each axis and within 500 ms. Moving 3
// pixels on either axis, or waiting 501 ms, breaks it.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickRuleTest,
                         ::testing::Values(SecondPress{0, 0, 0, true}, SecondPress{2, -2, 500, true},
                                           SecondPress{3, 0, 0, false},
                                           SecondPress{0, -3, 0, false},
                                           SecondPress{0, 0, 501, false}));

// The disabled probe's press goes to the form, at probe (10, 10) + (5, 6) = form (15, 16).
TEST_F(MouseRoutingTest, DisabledControlPassesThePressToItsParent) {
  form->Name = "form";
  RecordMouse(form, log);
  probe->SetEnabled(false);
  Click(probe, 5, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"form down left 15,16", "form click",
                                           "form up left 15,16"}));
}

// Probe (25, 15) is form (35, 25). The windowed panel at (30, 20) gets it as (5, 5), even though
// the probe was raised last.
TEST_F(MouseRoutingTest, WindowedControlsAreHitBeforeWindowlessSiblings) {
  auto* panel = New<WinControl>(form);
  panel->Name = "panel";
  panel->SetParent(form);
  panel->SetBounds(30, 20, 100, 100);
  RecordMouse(panel, log);
  probe->BringToFront();  // still below the windowed panel
  Click(probe, 25, 15);   // (35, 25) in the form: inside both
  EXPECT_EQ(log, (std::vector<std::string>{"panel down left 5,5", "panel click",
                                           "panel up left 5,5"}));
}

// Form (15, 15) lies inside the probe. Once the handler frees the probe, neither click nor up is
// logged, and the form has no controls left.
TEST_F(MouseRoutingTest, HandlerFreeingItsControlEndsTheEventSafely) {
  probe->OnMouseDown = [&](Control* sender, TMouseButton, TShiftState, int, int) {
    log.push_back("down");
    sender->Free();
  };
  Click(form, 15, 15);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  EXPECT_TRUE(form->Controls().empty());
}

// The right press logs its down event, then opens the menu and fires `OnPopup`. The queued
// `WhenIdle` callbacks then drive the open menu. The first checks that the popup is above the form
// at the pointer and releases there, which chooses nothing. The second clicks inside the menu on
// `First`. The choice is logged without "while open", so the menu has closed before the item's
// `OnClick` runs. No click or up reaches the probe.
TEST_F(MouseRoutingTest, RightPressOpensThePopupAfterMouseDownWithoutAClick) {
  auto* menu = New<PopupMenu>(form);
  auto* first = New<MenuItem>(form);
  first->Caption = "First";
  auto* second = New<MenuItem>(form);
  second->Caption = "Second";
  menu->Items().Add(first);
  menu->Items().Add(second);
  probe->SetPopupMenu(menu);
  menu->OnPopup = [&](PopupMenu*) { log.push_back("popup"); };
  first->OnClick = [&](MenuItem* item) {
    log.push_back("chose " + item->Caption + (menu->Open() ? " while open" : ""));
  };
  const Point p = At(probe, 5, 5);
  screen->WhenIdle([&] {
    // The menu is open at the pointer, above the form; releasing the right button where it
    // was pressed chooses nothing.
    const auto stack = screen->Stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.back()->Kind(), WindowKind::Popup);
    EXPECT_EQ(stack.back()->Bounds().TopLeft(), p);
    screen->Release(mbRight);
  });
  screen->WhenIdle([&] {
    EXPECT_TRUE(menu->Open());
    screen->Click(p.X + 5, p.Y + 3);
  });
  screen->MoveTo(p.X, p.Y);
  screen->Press(mbRight);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"probe down right 5,5", "popup", "chose First"}));
  EXPECT_FALSE(menu->Open());
}

// The probe has no menu, so the form's menu opens with the probe as its popup component. Escape
// closes it without a choice, leaving only the form on the stack.
TEST_F(MouseRoutingTest, PopupMenuComesFromTheNearestParentAndEscapeDismissesIt) {
  auto* menu = New<PopupMenu>(form);
  auto* item = New<MenuItem>(form);
  item->Caption = "Only";
  menu->Items().Add(item);
  item->OnClick = [&](MenuItem*) { log.push_back("chose"); };
  form->SetPopupMenu(menu);
  screen->WhenIdle([&] { screen->PressKey(VK_ESCAPE); });
  Click(probe, 5, 5, mbRight);
  EXPECT_EQ(log, (std::vector<std::string>{"probe down right 5,5"}));
  EXPECT_EQ(menu->PopupComponent(), probe);
  EXPECT_EQ(screen->Stack().size(), 1u);
}

// `box` is windowed at form (100, 50), with `inner` at (10, 10) inside it. Wheel turns start at
// the control under the pointer and go up until a handler sets `handled`. `inner` declines, so
// `box` takes them and the form never does. The probe has no wheel handler, so its turn goes to
// the form. Screen (700, 500) is outside the form's 100..399 x 100..299, so that turn reaches
// nobody.
TEST_F(MouseRoutingTest, TheWheelGoesUpFromTheControlUnderThePointerToTheFirstThatHandlesIt) {
  auto* box = New<WinControl>(form);
  box->SetParent(form);
  box->SetBounds(100, 50, 150, 100);
  auto* inner = New<GraphicControl>(form);
  inner->SetParent(box);
  inner->SetBounds(10, 10, 40, 40);
  const auto recordAs = [this](const std::string& name, bool handles) {
    return [this, name, handles](Control*, TShiftState s, WheelAxis axis, int notches,
                                 bool& handled) {
      log.push_back(name + (axis == WheelAxis::Vertical ? " vertical " : " horizontal ") +
                    std::to_string(notches) + (s.Contains(ssShift) ? " shift" : ""));
      handled = handles;
    };
  };
  inner->OnMouseWheel = recordAs("inner", false);
  box->OnMouseWheel = recordAs("box", true);
  form->OnMouseWheel = recordAs("form", true);
  const Point over = At(inner, 5, 5);
  screen->MoveTo(over.X, over.Y);
  screen->Wheel(2);
  screen->KeyDown(VK_SHIFT);
  screen->Wheel(-1, WheelAxis::Horizontal);
  screen->KeyUp(VK_SHIFT);
  // Over the probe nobody below the form handles it.
  const Point probeAt = At(probe, 5, 5);
  screen->MoveTo(probeAt.X, probeAt.Y);
  screen->Wheel(1);
  // Outside every window it goes nowhere.
  screen->MoveTo(700, 500);
  screen->Wheel(1);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"inner vertical 2", "box vertical 2",
                                           "inner horizontal -1 shift",
                                           "box horizontal -1 shift", "form vertical 1"}));
}

// While `BeginDrag` runs, the wheel turn reaches no handler. After the release ends the drag, the
// next turn reaches the form.
TEST_F(MouseRoutingTest, TheWheelReachesNothingWhileADragRuns) {
  int turns = 0;
  form->OnMouseWheel = [&](Control*, TShiftState, WheelAxis, int, bool& handled) {
    ++turns;
    handled = true;
  };
  const Point p = At(probe, 5, 5);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  app->ProcessMessages();
  probe->BeginDrag(true);
  screen->Wheel(1);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(turns, 0);
  screen->Wheel(1);
  app->ProcessMessages();
  EXPECT_EQ(turns, 1);
}

}  // namespace
