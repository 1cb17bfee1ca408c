// The chrome of a borderless window: where its panels lie and how they are set, and what the
// window's hit test answers over them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"
#include "tests/toolkit/HeadlessFixture.h"

namespace {

// Fixes the order close, title, depth, left, right, bottom that the expected rectangles and names
// below follow; absent gadgets come back as null.
std::vector<TAPanel*> InOrder(const TFormChrome& c) {
  return {c.Close, c.Title, c.Depth, c.Left, c.Right, c.Bottom};
}

class FormChromeTest : public HeadlessTest {
 protected:
  // The image list uses the symbol cell size so the gadgets can take its symbols.
  FormChromeTest() : images(SymbolCellSize, SymbolCellSize) {}
  tk::ImageList images;
};

// The title row is 21 high and each gadget is 24 wide. For 300 × 200: close at 0..24, title at
// 24..276, depth at 276..300, 3-pixel side strips down to 200 - 3 = 197, and the bottom strip at
// 197..200. The drawer case puts an 18-wide right strip at 535 - 18 = 517.
TEST_F(FormChromeTest, ThePanelsLieAlongTheEdgesWithAndWithoutGadgets) {
  struct Case {
    const char* Name;
    TChromeSettings Settings;
    int Width, Height;
    // In the order of InOrder(); an empty rectangle for a gadget left out.
    std::vector<tk::Rect> Expected;
  };
  // An empty rectangle stands for a gadget that must not be created.
  const tk::Rect none{};
  const Case cases[] = {
      {"both gadgets", {.Title = "Both"}, 300, 200,
       {{0, 0, 24, 21}, {24, 0, 276, 21}, {276, 0, 300, 21},
        {0, 0, 3, 197}, {297, 0, 300, 197}, {0, 197, 300, 200}}},
      {"depth only, wide strips", {.Title = "Depth", .CloseGadget = false, .LeftWidth = 4, .RightWidth = 4}, 402,
       140,
       {none, {0, 0, 378, 21}, {378, 0, 402, 21},
        {0, 0, 4, 137}, {398, 0, 402, 137}, {0, 137, 402, 140}}},
      {"no gadgets", {.Title = "None", .CloseGadget = false, .DepthGadget = false}, 356, 189,
       {none, {0, 0, 356, 21}, none, {0, 0, 3, 186}, {353, 0, 356, 186}, {0, 186, 356, 189}}},
      {"drawer strips", {.Title = "Drawer", .LeftWidth = 4, .RightWidth = 18, .BottomHeight = 18}, 535, 291,
       {{0, 0, 24, 21}, {24, 0, 511, 21}, {511, 0, 535, 21},
        {0, 0, 4, 273}, {517, 0, 535, 273}, {0, 273, 535, 291}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tk::Form* form = ShowForm(10, 10, c.Width, c.Height, c.Name);
    const std::vector<TAPanel*> chrome = InOrder(CreateFormChrome(*form, c.Settings));
    for (size_t i = 0; i < chrome.size(); ++i) {
      if (c.Expected[i] == none) {
        EXPECT_EQ(chrome[i], nullptr) << i;
        continue;
      }
      ASSERT_NE(chrome[i], nullptr) << i;
      EXPECT_EQ(chrome[i]->BoundsRect(), c.Expected[i]) << chrome[i]->Name;
    }

    // Widening the form stretches the title bar and keeps the gadgets and strips at the edges.
    form->SetBounds(form->Left(), form->Top(), c.Width + 40, c.Height + 20);
    // Shifts a rectangle by (dx, dy) and grows its right and bottom by dw and dh.
    auto moved = [](tk::Rect r, int dx, int dy, int dw, int dh) {
      return tk::Rect{r.Left + dx, r.Top + dy, r.Right + dx + dw, r.Bottom + dy + dh};
    };
    const tk::Rect* e = c.Expected.data();
    // After +40 width and +20 height: close stays, the title widens, depth moves right, the side
    // strips grow taller (the right one also moves), and the bottom strip moves down and widens.
    const std::vector<tk::Rect> grown = {e[0],
                                         moved(e[1], 0, 0, 40, 0),
                                         moved(e[2], 40, 0, 0, 0),
                                         moved(e[3], 0, 0, 0, 20),
                                         moved(e[4], 40, 0, 0, 20),
                                         moved(e[5], 0, 20, 40, 0)};
    for (size_t i = 0; i < chrome.size(); ++i) {
      if (chrome[i] != nullptr) {
        EXPECT_EQ(chrome[i]->BoundsRect(), grown[i]) << chrome[i]->Name;
      }
    }
    // Frees the form so the next case builds its chrome on a new one.
    form->Free();
  }
}

// Names not given in the settings fall back to their defaults, here "APanel2" for the right strip.
// Every panel is owned and parented by the form and takes the given tag.
TEST_F(FormChromeTest, EveryPanelIsABlueWindowElementWithItsNameAndGadgetSettings) {
  tk::Form* form = ShowForm(10, 10, 300, 200);
  const TFormChrome chrome = CreateFormChrome(
      *form, {.Title = "Sample", .Images = &images, .Tag = 1, .LeftName = "APanel3",
              .BottomName = "APanel1"});
  const std::vector<std::string> names = {"closebutton", "titlebar", "depthbutton",
                                          "APanel3",     "APanel2",  "APanel1"};
  const std::vector<TAPanel*> panels = InOrder(chrome);
  for (size_t i = 0; i < panels.size(); ++i) {
    const TAPanel* panel = panels[i];
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(panel->Name, names[i]);
    EXPECT_EQ(panel->Owner(), form);
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->Kind, apkWindowElement);
    EXPECT_EQ(panel->Color(), clLookBlue);
    EXPECT_EQ(panel->ActiveColor, clLookBlue);
    EXPECT_EQ(panel->InactiveColor, clLookGrey);
    EXPECT_EQ(panel->Tag, 1);
  }
  EXPECT_EQ(chrome.Title->Caption(), "Sample");
  EXPECT_EQ(chrome.Title->Alignment(), tk::taLeftJustify);
  EXPECT_EQ(chrome.Title->Font(), LookFormFont());
  EXPECT_FALSE(chrome.Title->IsButton);
  for (const auto& [gadget, image] : {std::pair{chrome.Close, symClose}, {chrome.Depth, symDepth}}) {
    SCOPED_TRACE(gadget->Name);
    EXPECT_TRUE(gadget->IsButton);
    EXPECT_EQ(gadget->Images(), &images);
    EXPECT_EQ(gadget->ImageIndex(), image);
  }
  // The side strips draw only their left and right sides; the bottom strip draws all four.
  EXPECT_EQ(chrome.Left->PanelSides(), (TAPanelSides{apsLeft, apsRight}));
  EXPECT_EQ(chrome.Right->PanelSides(), (TAPanelSides{apsLeft, apsRight}));
  EXPECT_EQ(chrome.Bottom->PanelSides(), (TAPanelSides{apsLeft, apsTop, apsRight, apsBottom}));
}

enum class Where { Title, CloseGadget, Body, SizingGadget, OffTheForm };
enum class Activity { ThisWindow, AnotherWindow, NoWindow };

// A plain panel at the form's bottom-right corner serves as the sizing gadget passed to
// ChromeHitTest.
TEST_F(FormChromeTest, TheHitTestAnswersByPlaceButtonAndActivation) {
  tk::Form* form = ShowForm(100, 100, 300, 200, "Chrome");
  const TFormChrome chrome = CreateFormChrome(*form, {.Title = "Chrome"});
  auto* sizebox = tk::New<TAPanel>(form);
  sizebox->SetParent(form);
  sizebox->SetBounds(278, 182, 22, 18);
  tk::Form* other = ShowForm(500, 400, 100, 100, "Other");

  // Default rules; drawer makes a held right button answer Client; prefs makes the whole form
  // Transparent while another window is active.
  const TChromeHitRules plain{};
  const TChromeHitRules drawer{.RightButtonMeansClient = true};
  const TChromeHitRules prefs{.TransparentWhileOtherIsActive = true};
  struct Case {
    Where Point;
    TChromeHitRules Rules;
    bool RightHeld;
    Activity Active;
    tk::HitTest Expected;
  };
  using enum tk::HitTest;
  // The close gadget and points off the form answer Client. Transparent applies only while another
  // window is active, not when no window is.
  const Case cases[] = {
      {Where::Title, plain, false, Activity::ThisWindow, Caption},
      {Where::CloseGadget, plain, false, Activity::ThisWindow, Client},
      {Where::Body, plain, false, Activity::ThisWindow, Client},
      {Where::OffTheForm, plain, false, Activity::ThisWindow, Client},
      {Where::SizingGadget, plain, false, Activity::ThisWindow, BottomRight},
      {Where::Title, plain, true, Activity::ThisWindow, Caption},
      {Where::Title, drawer, true, Activity::ThisWindow, Client},
      {Where::SizingGadget, drawer, true, Activity::ThisWindow, Client},
      {Where::SizingGadget, drawer, false, Activity::ThisWindow, BottomRight},
      {Where::Title, plain, false, Activity::AnotherWindow, Caption},
      {Where::Title, prefs, false, Activity::AnotherWindow, Transparent},
      {Where::Body, prefs, false, Activity::AnotherWindow, Transparent},
      {Where::Title, prefs, false, Activity::ThisWindow, Caption},
      {Where::Title, prefs, false, Activity::NoWindow, Caption},
  };
  for (const Case& c : cases) {
    // Labels the case by its index, taken from its address in the array.
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    switch (c.Active) {
      case Activity::ThisWindow:
        screen->Activate(static_cast<tk::HeadlessWindow*>(form->Native()));
        break;
      case Activity::AnotherWindow:
        screen->Activate(static_cast<tk::HeadlessWindow*>(other->Native()));
        break;
      case Activity::NoWindow: screen->Activate(nullptr); break;
    }
    // Lets the activation reach the form before checking that its Active state matches the case.
    app->ProcessMessages();
    ASSERT_EQ(form->Active(), c.Active == Activity::ThisWindow);

    tk::Point p{};
    switch (c.Point) {
      case Where::Title: p = At(chrome.Title, 100, 10); break;
      case Where::CloseGadget: p = At(chrome.Close, 5, 5); break;
      case Where::Body: p = At(form, 150, 100); break;
      case Where::SizingGadget: p = At(sizebox, 10, 8); break;
      case Where::OffTheForm: p = At(form, 150, 250); break;
    }
    // The right button is held only around the hit test call and released before messages are
    // processed, so it does not carry into the next case.
    if (c.RightHeld) screen->Press(tk::mbRight);
    const tk::HitTest answer = ChromeHitTest(*form, chrome.Title, p, sizebox, c.Rules);
    if (c.RightHeld) screen->Release(tk::mbRight);
    app->ProcessMessages();
    EXPECT_EQ(answer, c.Expected);
  }
}

}  // namespace
