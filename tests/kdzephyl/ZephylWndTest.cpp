// The menu preferences window: its opening state from the preference files, what each control
// does to the settings and the preview, and the exact file Save writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kdzephyl/PickColor1.h"
#include "kdzephyl/ZephylUnit.h"
#include "lookkit/LookColors.h"
#include "tests/kdzephyl/PrefsMachine.h"
#include "tests/lookkit/FormFonts.h"
#include "tests/support/PixelTest.h"

namespace {

using kdtest::PrefsMachine;

// The path below the base directory of the file that the window reads when it opens and that Save
// writes.
const std::string ZephylFile = "env/sys/zephyl.prefs";

// The window is made through the application, so the fixture keeps only a plain pointer to it.
class ZephylWndTest : public PrefsMachine {
 protected:
  TZephylWnd* Open() {
    // The window is given the base path and reads zephyl.prefs from there.
    wnd = app->CreateForm<TZephylWnd>(BasePath);
    wnd->Show();
    // Handling messages after Show lets the opening state settle before any test checks it.
    app->ProcessMessages();
    return wnd;
  }

  // The four colour buttons, in the order of the file.
  std::vector<tk::TColor> Colors() const {
    return {wnd->btnBg->Color(), wnd->btnTxt->Color(), wnd->btnBgsel->Color(),
            wnd->btnTxtsel->Color()};
  }

  TZephylWnd* wnd = nullptr;
};

// The picker is built on its own here, outside any modal run, and is checked like the window.
TEST_F(ZephylWndTest, TheWindowAndThePickerWriteInTheLooksTextSize) {
  Open();
  EXPECT_EQ(kdtest::ArialFontsOfAnotherSize(*wnd), std::vector<std::string>{});
  tk::Owned<TPickColor> picker = tk::Make<TPickColor>();
  EXPECT_EQ(kdtest::ArialFontsOfAnotherSize(*picker), std::vector<std::string>{});
}

TEST_F(ZephylWndTest, AMissingFileOpensWithTheClassicDefaults) {
  Open();
  // Tag 0 is the classic look and 1 the Zephyl look, as the captions show; the separator cycle
  // numbers its two choices the same way.
  EXPECT_EQ(wnd->cyclelook->Tag, 0);
  EXPECT_EQ(wnd->cyclelook->Caption(), "Classic Kestle 3.1");
  EXPECT_EQ(wnd->cyclesep->Tag, 0);
  EXPECT_EQ(wnd->cyclesep->Caption(), "Standard");
  // The frames box shows no image (-1) while unchecked and image 7 while checked.
  EXPECT_EQ(wnd->framecheck->ImageIndex(), -1);
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{tk::clWhite, tk::clBlack, tk::clBlack, tk::clWhite}));
  // The classic preview: a thin black frame around a white menu, a black highlight.
  EXPECT_TRUE(wnd->menu->Inverted());
  EXPECT_TRUE(wnd->menu->MonoBorder());
  EXPECT_EQ(wnd->menu->Color(), tk::clWhite);
  EXPECT_EQ(wnd->selmenu->PanelSides(), TAPanelSides{});
  EXPECT_EQ(wnd->selmenu->Color(), tk::clBlack);
  EXPECT_EQ(wnd->selmenu->Font().Color(), tk::clWhite);
  EXPECT_EQ(wnd->Label10->Font().Color(), tk::clBlack);
  EXPECT_TRUE(Errors.empty());
  kdtest::SaveForLooking(screen->Compose(), "zephyl-classic");
}

TEST_F(ZephylWndTest, OpensWithWhatTheFileHolds) {
  // The values cover the forms the reader takes: plain decimal, a "$" hex value, a negative number
  // kept as it is, and a separator name in another letter case that still reads as Gap.
  WriteBaseFile(ZephylFile, CrLf({"LOOK=ZEPHYL", "FRAMES=YES", "BG=255", "TEXT=$FF00",
                                  "BGSEL=16711680", "TEXTSEL=-1", "SEPARATOR=gap"}));
  Open();
  EXPECT_EQ(wnd->cyclelook->Tag, 1);
  EXPECT_EQ(wnd->cyclelook->Caption(), "Zephyl Look");
  EXPECT_EQ(wnd->cyclesep->Tag, 1);
  EXPECT_EQ(wnd->cyclesep->Caption(), "Gap");
  EXPECT_EQ(wnd->framecheck->ImageIndex(), 7);
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{255, 0xFF00, 0xFF0000, -1}));
  // The Zephyl preview: a raised menu, a sunken highlight framed on all sides.
  EXPECT_FALSE(wnd->menu->Inverted());
  EXPECT_FALSE(wnd->menu->MonoBorder());
  EXPECT_TRUE(wnd->selmenu->Inverted());
  EXPECT_FALSE(wnd->selmenu->MonoBorder());
  EXPECT_EQ(wnd->selmenu->PanelSides(), AllPanelSides);
  EXPECT_EQ(wnd->menu->Color(), 255);
  EXPECT_EQ(wnd->Label11->Font().Color(), 0xFF00);
  EXPECT_EQ(wnd->selmenu->Color(), 0xFF0000);
  EXPECT_EQ(wnd->selmenu->Font().Color(), -1);
  kdtest::SaveForLooking(screen->Compose(), "zephyl-from-file");
}

TEST_F(ZephylWndTest, OpeningReadsTheFileAgain) {
  // The program loaded the look before the file changed; the window shows the file as it is.
  WriteBaseFile(ZephylFile, CrLf({"LOOK=ZEPHYL", "BG=255"}));
  Open();
  EXPECT_EQ(wnd->cyclelook->Tag, 1);
  EXPECT_EQ(wnd->btnBg->Color(), 255);
  // Opening also leaves the global ZephylLook as the file says.
  EXPECT_TRUE(ZephylLook);
}

TEST_F(ZephylWndTest, GadgetsTakeTheFrameStylesOfTheLookAndFramesStayAsDesigned) {
  // Only the window's opening reads these styles; LoadLookPrefs is not called again after the file
  // is written.
  WriteBaseFile("env/sys/varnel.prefs",
                CrLf({"CYCLEFRAME=XEN;", "CHECKFRAME=GROOVY;", "BUTTONFRAME=INVERTED;"}));
  Open();
  EXPECT_TRUE(wnd->cyclelook->Xen());
  EXPECT_FALSE(wnd->cyclelook->DoubleBorder());
  EXPECT_TRUE(wnd->framecheck->Groovy());
  // The colour buttons and the Save and preset panels (APanel6, APanel8) all take BUTTONFRAME.
  for (const TAPanel* button : {wnd->btnBg, wnd->btnTxtsel, wnd->APanel6, wnd->APanel8})
    EXPECT_TRUE(button->Inverted()) << button->Name;
  // APanel4 keeps its designed groove and the menu preview keeps its thin border, whatever the
  // look file says.
  EXPECT_TRUE(wnd->APanel4->Groovy());
  EXPECT_TRUE(wnd->APanel4->Inverted());
  EXPECT_TRUE(wnd->menu->MonoBorder());
}

TEST_F(ZephylWndTest, TheLookSwitchPutsTheColoursToThatLooksDefaults) {
  Open();
  ClickMiddle(wnd->cyclelook);
  EXPECT_EQ(wnd->cyclelook->Tag, 1);
  EXPECT_EQ(wnd->cyclelook->Caption(), "Zephyl Look");
  // These are the Zephyl defaults; the first and third also fill the preview as clLookGrey and
  // clLookBlue.
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{11184810, 0, 12290150, 0}));
  EXPECT_EQ(wnd->menu->Color(), clLookGrey);
  EXPECT_EQ(wnd->selmenu->Color(), clLookBlue);
  EXPECT_FALSE(wnd->menu->Inverted());

  // Colours picked meanwhile are lost by the next switch.
  wnd->btnBg->SetColor(255);
  ClickMiddle(wnd->cyclelook);
  EXPECT_EQ(wnd->cyclelook->Tag, 0);
  EXPECT_EQ(wnd->cyclelook->Caption(), "Classic Kestle 3.1");
  // The classic defaults as plain numbers: white, black, black, white.
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{16777215, 0, 0, 16777215}));
  EXPECT_EQ(wnd->menu->Color(), tk::clWhite);
  EXPECT_TRUE(wnd->menu->MonoBorder());

  ClickMiddle(wnd->cyclelook);
  // Switching to Zephyl again gives its defaults afresh; nothing picked earlier is kept.
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{11184810, 0, 12290150, 0}));
}

TEST_F(ZephylWndTest, TheSeparatorSwitchChangesOnlyTheSeparator) {
  Open();
  ClickMiddle(wnd->cyclesep);
  EXPECT_EQ(wnd->cyclesep->Tag, 1);
  EXPECT_EQ(wnd->cyclesep->Caption(), "Gap");
  EXPECT_EQ(wnd->cyclelook->Tag, 0);
  EXPECT_EQ(Colors(), (std::vector<tk::TColor>{tk::clWhite, tk::clBlack, tk::clBlack, tk::clWhite}));
  ClickMiddle(wnd->cyclesep);
  EXPECT_EQ(wnd->cyclesep->Tag, 0);
  EXPECT_EQ(wnd->cyclesep->Caption(), "Standard");
}

TEST_F(ZephylWndTest, TheFramesCheckBoxTogglesOnAnyButtonAndFramesThePreviewHighlight) {
  Open();
  for (tk::TMouseButton button : {tk::mbLeft, tk::mbRight, tk::mbMiddle}) {
    // Two clicks with each button bring the box back to unchecked, so every round starts from the
    // same state.
    Click(wnd->framecheck, 12, 12, button);
    EXPECT_EQ(wnd->framecheck->ImageIndex(), 7);
    EXPECT_EQ(wnd->selmenu->PanelSides(), AllPanelSides);
    Click(wnd->framecheck, 12, 12, button);
    EXPECT_EQ(wnd->framecheck->ImageIndex(), -1);
    EXPECT_EQ(wnd->selmenu->PanelSides(), TAPanelSides{});
  }
}

TEST_F(ZephylWndTest, AColourButtonOpensThePickerOnAnyButtonAndTakesThePickedColour) {
  Open();
  struct TCase {
    TAPanel* Button;
    tk::TMouseButton Mouse;
  };
  const TCase cases[] = {{wnd->btnBg, tk::mbLeft},
                         {wnd->btnTxt, tk::mbRight},
                         {wnd->btnBgsel, tk::mbMiddle},
                         {wnd->btnTxtsel, tk::mbLeft}};
  int part = 0;
  for (const TCase& c : cases) {
    // The picker opens with the button's colour; the user sets red to 18, green to 52 and
    // blue to 86 in turn and presses OK.
    screen->WhenIdle([part, color = c.Button->Color()] {
      ASSERT_NE(PickColor, nullptr);
      EXPECT_EQ(PickColor->colorbox->Color(), color);
      tk::Edit* edits[] = {PickColor->numr, PickColor->numg, PickColor->numb};
      edits[part % 3]->SetText(std::to_string(18 + 34 * (part % 3)));
    });
    ClickWhenIdle([] { return PickColor->btnOk; });
    // Taken before the click, because the click runs the picker modally and changes the colour.
    const tk::TColor before = c.Button->Color();
    const int shift = 8 * (part % 3);
    // Worked case: btnBg starts at 0xFFFFFF. For part 0 the shift is 0, the low byte is cleared
    // and 18 goes in, giving 0xFFFF12.
    const tk::TColor expected = (before & ~(0xFF << shift)) | ((18 + 34 * (part % 3)) << shift);
    // The click opens the picker, and its modal loop runs the two queued idle steps, the second of
    // which presses OK.
    Click(c.Button, 12, 12, c.Mouse);
    EXPECT_EQ(PickColor, nullptr);
    EXPECT_EQ(c.Button->Color(), expected) << c.Button->Name;
    ++part;
  }
  // The preview follows each colour.
  EXPECT_EQ(wnd->menu->Color(), wnd->btnBg->Color());
  EXPECT_EQ(wnd->Label12->Font().Color(), wnd->btnTxt->Color());
  EXPECT_EQ(wnd->selmenu->Color(), wnd->btnBgsel->Color());
  EXPECT_EQ(wnd->selmenu->Font().Color(), wnd->btnTxtsel->Color());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ZephylWndTest, ACancelledPickerLeavesTheColour) {
  Open();
  // Green is set to 200 inside the picker and then cancelled, so the button must keep its black.
  screen->WhenIdle([] { PickColor->numg->SetText("200"); });
  ClickWhenIdle([] { return PickColor->btnCancel; });
  Click(wnd->btnBgsel, 12, 12);
  EXPECT_EQ(wnd->btnBgsel->Color(), tk::clBlack);
  EXPECT_EQ(wnd->selmenu->Color(), tk::clBlack);
  // The window works on after the picker.
  ClickMiddle(wnd->cyclesep);
  EXPECT_EQ(wnd->cyclesep->Caption(), "Gap");
}

TEST_F(ZephylWndTest, ThePresetButtonsDoNothing) {
  Open();
  // APanel8 and APanel10 are the two presets; neither writes, ends the program or changes its own
  // colour.
  ClickMiddle(wnd->APanel8);
  ClickMiddle(wnd->APanel10);
  EXPECT_FALSE(app->Terminated());
  EXPECT_FALSE(ReadBaseFile(ZephylFile).has_value());
  EXPECT_EQ(wnd->APanel8->Color(), wnd->Color());
}

TEST_F(ZephylWndTest, SavingTheStateOfAMissingFileWritesTheSevenClassicLines) {
  // The recording desktop is started before the window opens, so that Save finds it.
  StartDesktop(ZephylFile);
  Open();
  // APanel6 is Save.
  ClickMiddle(wnd->APanel6);
  // Seven lines in a fixed order, colours in decimal, each ending in CR LF.
  const std::string expected = CrLf({"LOOK=CLASSIC", "FRAMES=NO", "BG=16777215", "TEXT=0",
                                     "BGSEL=0", "TEXTSEL=16777215", "SEPARATOR=Standard"});
  EXPECT_EQ(ReadBaseFile(ZephylFile), expected);
  // The desktop was asked to rebuild once, with the new file already in place.
  EXPECT_EQ(Rebuilds, 1);
  EXPECT_EQ(FileAtRebuild, expected);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(ZephylWndTest, SavingWritesEveryChangeAndTheFileReadsBack) {
  // The saved file holds only the seven keys, so the unknown OTHER=1 is dropped, and BG=5 gives
  // way to the look switch's default.
  WriteBaseFile(ZephylFile, CrLf({"OTHER=1", "BG=5"}));
  Open();
  ClickMiddle(wnd->cyclelook);
  ClickMiddle(wnd->cyclesep);
  Click(wnd->framecheck, 12, 12);
  ClickMiddle(wnd->APanel6);
  EXPECT_EQ(ReadBaseFile(ZephylFile),
            CrLf({"LOOK=ZEPHYL", "FRAMES=YES", "BG=11184810", "TEXT=0", "BGSEL=12290150",
                  "TEXTSEL=0", "SEPARATOR=Gap"}));
  // Reading the saved file back through the program's own loader shows that it parses as the
  // window meant.
  LoadLookPrefs(BasePath);
  EXPECT_TRUE(ZephylLook);
  EXPECT_TRUE(MenuFrames);
  EXPECT_TRUE(SeparatorGap);
  // The third colour, 12290150, reads back as clLookBlue.
  EXPECT_EQ(MenuBgSelColor, clLookBlue);
  EXPECT_TRUE(app->Terminated());
}

// With no StartDesktop there is no desktop to ask, and Save still writes, ends the program and
// reports nothing.
TEST_F(ZephylWndTest, SavingWithoutADesktopWritesTheFileAndSendsToNobody) {
  Open();
  ClickMiddle(wnd->APanel6);
  EXPECT_TRUE(ReadBaseFile(ZephylFile).has_value());
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ZephylWndTest, AFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  StartDesktop(ZephylFile);
  std::filesystem::create_directories(BasePath + ZephylFile);  // a directory in its place
  Open();
  ClickMiddle(wnd->APanel6);
  ASSERT_EQ(Errors.size(), 1u);
  // The report names the file that could not be written.
  EXPECT_NE(Errors[0].find("zephyl.prefs"), std::string::npos) << Errors[0];
  EXPECT_EQ(Rebuilds, 0);
  EXPECT_FALSE(app->Terminated());
}

// Cancel (false) and the close gadget (true).
class ZephylWndLeave : public ZephylWndTest, public ::testing::WithParamInterface<bool> {};

// The look is changed first, so any write would show in the file.
TEST_P(ZephylWndLeave, EndsWithoutWritingOrSending) {
  StartDesktop(ZephylFile);
  Open();
  ClickMiddle(wnd->cyclelook);
  ClickMiddle(GetParam() ? wnd->closebutton : wnd->APanel7);
  EXPECT_TRUE(app->Terminated());
  // The file is never created, neither by Cancel nor by the close gadget.
  EXPECT_FALSE(ReadBaseFile(ZephylFile).has_value());
  EXPECT_EQ(Rebuilds, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ZephylWndLeave, ::testing::Values(false, true));

}  // namespace
