// The chrome every preference window is built with: where its panels lie as the window is
// sized, what the hit test answers, and how the chrome follows the activation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookkit/LookColors.h"
#include "lookkit/PrefsWindow.h"
#include "tests/lookkit/FormFonts.h"
#include "tests/toolkit/HeadlessFixture.h"

namespace {

// Checks the chrome that TPrefsWindow builds around a sample window. SamplePrefsWindow sizes
// itself to 300 x 200, calls CreateChrome with a title and 1, which the tests then find as every
// chrome panel's Tag, and counts calls to its close handler. The fixture shows it and processes
// messages, so activation has settled before each test. Chrome returns six panels in a fixed order
// that the layout cases index into.
class SamplePrefsWindow : public TPrefsWindow {
 public:
  explicit SamplePrefsWindow(tk::Component* owner) : TPrefsWindow(owner) {
    SetBounds(0, 0, 300, 200);
    CreateChrome("Sample Preferences", 1);
  }
  // Counts calls of the close handler, which does nothing else, so the window stays visible after
  // a click on the close gadget.
  int Closes = 0;

 protected:
  void closebuttonClick(tk::Control*) override { ++Closes; }
};

class PrefsWindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    wnd = app->CreateForm<SamplePrefsWindow>();
    wnd->Show();
    app->ProcessMessages();
  }

  // The order is the one used by the Expected rectangles of the layout test.
  std::vector<TAPanel*> Chrome() const {
    return {wnd->closebutton, wnd->titlebar, wnd->depthbutton,
            wnd->APanel1,     wnd->APanel2,  wnd->APanel3};
  }

  SamplePrefsWindow* wnd = nullptr;
};

TEST_F(PrefsWindowTest, IsCentredGreyAndItsChromeIsBlueWindowElements) {
  EXPECT_EQ(wnd->BoundsRect(), (tk::Rect{250, 200, 550, 400}));
  EXPECT_EQ(wnd->Color(), clLookGrey);
  EXPECT_EQ(wnd->titlebar->Caption(), "Sample Preferences");
  EXPECT_EQ(wnd->Font(), LookFormFont());
  EXPECT_EQ(kdtest::ArialFontsOfAnotherSize(*wnd), std::vector<std::string>{});
  EXPECT_EQ(wnd->closebutton->ImageIndex(), 0);
  EXPECT_EQ(wnd->depthbutton->ImageIndex(), 1);
  for (const TAPanel* panel : Chrome()) {
    SCOPED_TRACE(panel->Name);
    EXPECT_EQ(panel->Kind, apkWindowElement);
    EXPECT_EQ(panel->Color(), clLookBlue);
    EXPECT_EQ(panel->ActiveColor, clLookBlue);
    EXPECT_EQ(panel->InactiveColor, clLookGrey);
    EXPECT_EQ(panel->Tag, 1);
  }
}

TEST_F(PrefsWindowTest, ChromeLiesAlongTheEdgesAtEverySize) {
  struct Case {
    int Width, Height;
    std::vector<tk::Rect> Expected;  // in the order of Chrome()
  };
  // At each size the two gadgets are 24 x 21 in the top corners, the title fills the space between
  // them, the 3-pixel side borders run down to height - 3 and the bottom strip is 3 high across
  // the full width; at 420 wide the title spans 24 to 396.
  const Case cases[] = {
      {300, 200, {{0, 0, 24, 21}, {24, 0, 276, 21}, {276, 0, 300, 21},
                  {0, 0, 3, 197}, {297, 0, 300, 197}, {0, 197, 300, 200}}},
      {420, 260, {{0, 0, 24, 21}, {24, 0, 396, 21}, {396, 0, 420, 21},
                  {0, 0, 3, 257}, {417, 0, 420, 257}, {0, 257, 420, 260}}},
  };
  for (const Case& c : cases) {
    // Keeps the window's position and changes only its size.
    wnd->SetBounds(wnd->Left(), wnd->Top(), c.Width, c.Height);
    const std::vector<TAPanel*> chrome = Chrome();
    for (size_t i = 0; i < chrome.size(); ++i)
      EXPECT_EQ(chrome[i]->BoundsRect(), c.Expected[i]) << chrome[i]->Name << " at " << c.Width;
  }
}

TEST_F(PrefsWindowTest, TheTitleMovesTheWindowUnlessAnotherWindowOfTheProgramIsActive) {
  const tk::Point title = At(wnd->titlebar, 100, 10);
  const tk::Point inside = At(wnd, 150, 100);
  const tk::Point closeGadget = At(wnd->closebutton, 5, 5);
  EXPECT_EQ(wnd->NCHitTest(title), tk::HitTest::Caption);
  EXPECT_EQ(wnd->NCHitTest(inside), tk::HitTest::Client);
  EXPECT_EQ(wnd->NCHitTest(closeGadget), tk::HitTest::Client);

  tk::Form* other = ShowForm(0, 0, 100, 100, "Other");
  ASSERT_TRUE(other->Active());
  // While another window of the program is active, even the title answers Transparent.
  EXPECT_EQ(wnd->NCHitTest(title), tk::HitTest::Transparent);
  EXPECT_EQ(wnd->NCHitTest(inside), tk::HitTest::Transparent);

  // With the whole program in the background a click must still reach the window.
  screen->Activate(nullptr);
  app->ProcessMessages();
  EXPECT_EQ(wnd->NCHitTest(title), tk::HitTest::Caption);
}

TEST_F(PrefsWindowTest, TheChromeTurnsGreyWhileAnotherWindowIsActive) {
  // Showing another form activates it, as the hit-test test asserts, which turns the chrome grey.
  tk::Form* other = ShowForm(0, 0, 100, 100, "Other");
  for (const TAPanel* panel : Chrome()) EXPECT_EQ(panel->Color(), clLookGrey) << panel->Name;
  other->Hide();
  app->ProcessMessages();
  ASSERT_TRUE(wnd->Active());
  for (const TAPanel* panel : Chrome()) EXPECT_EQ(panel->Color(), clLookBlue) << panel->Name;
}

TEST_F(PrefsWindowTest, TheCloseGadgetRaisesTheWindowsCloseHandlerAndTheDepthGadgetNothing) {
  Click(wnd->depthbutton, 10, 10);
  EXPECT_EQ(wnd->Closes, 0);
  Click(wnd->closebutton, 10, 10);
  EXPECT_EQ(wnd->Closes, 1);
  EXPECT_TRUE(wnd->Visible());
}

}  // namespace
