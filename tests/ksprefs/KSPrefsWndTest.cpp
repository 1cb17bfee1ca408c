// The screen preferences window: its opening state from the preference file and the icon-set
// directories, the check box and the list, the exact file Save writes, the error when no set
// is selected, and the chrome's colour on deactivation.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ksprefs/KSPrefs1.h"
#include "lookkit/SetDirectories.h"
#include "lookkit/LookColors.h"
#include "tests/kdzephyl/PrefsMachine.h"
#include "tests/lookkit/FormFonts.h"
#include "tests/support/PixelTest.h"
#include "tests/support/ScopedEnv.h"

namespace {

using kdtest::PrefsMachine;

const std::string KSConfigFile = "env/sys/ksconfig.prefs";

class KSPrefsWndTest : public PrefsMachine {
 protected:
  void SetUp() override {
    PrefsMachine::SetUp();
    // Icon sets in an order and letter case the list must sort, beside things it must leave out.
    for (const char* dir : {"Mono_set", "classic_set", "alpha", ".hidden_set"})
      std::filesystem::create_directories(BasePath + "env/sys/deficons/" + dir);
    WriteBaseFile("env/sys/deficons/a_plain_file", "not a set");
  }

  TKSPrefsWnd* Open() {
    LoadLookPrefs(BasePath);
    wnd = app->CreateForm<TKSPrefsWnd>(BasePath);
    wnd->Show();
    app->ProcessMessages();
    return wnd;
  }

  std::string SelectedSet() const {
    const int index = wnd->deficonssetlist->ItemIndex();
    return index < 0 ? "(none)" : wnd->deficonssetlist->Items().Strings(index);
  }

  void ClickRow(int index) {
    const tk::Rect r = wnd->deficonssetlist->ItemRect(index);
    Click(wnd->deficonssetlist, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TKSPrefsWnd* wnd = nullptr;
};

TEST_F(KSPrefsWndTest, AMissingFileOpensWithTheBorderAndTheClassicSet) {
  Open();
  EXPECT_EQ(wnd->cbNoBorder->Tag, 0);
  EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), -1);
  EXPECT_EQ(wnd->deficonssetlist->Items().Lines(),
            (std::vector<std::string>{"alpha", "classic_set", "Mono_set"}));
  EXPECT_EQ(SelectedSet(), "classic_set");
  EXPECT_TRUE(Errors.empty());
  kdtest::SaveForLooking(screen->Compose(), "ksprefs");
}

TEST_F(KSPrefsWndTest, SetsAreListedInTheOrderOfEveryListOfSets) {
  // Letters beyond ASCII fold too, and the locale's collation orders them, as in Varnel's list.
  // The collation is the user's, read once per program: a UTF-8 one is asked for before.
  const kdtest::ScopedEnv locale("LC_ALL", "C.UTF-8");
  for (const char* dir : {"\xC3\x89" "b_set", "\xC3\xA9" "a_set"})
    std::filesystem::create_directories(BasePath + "env/sys/deficons/" + dir);
  Open();
  EXPECT_EQ(wnd->deficonssetlist->Items().Lines(), SetNames(BasePath, "env\\sys\\deficons"));
  const std::vector<std::string> lines = wnd->deficonssetlist->Items().Lines();
  const auto at = [&lines](const std::string& name) {
    return std::find(lines.begin(), lines.end(), name) - lines.begin();
  };
  EXPECT_LT(at("\xC3\xA9" "a_set"), at("\xC3\x89" "b_set"));
}

TEST_F(KSPrefsWndTest, OpensWithWhatTheFileHoldsAndFindsTheSetInAnyLetterCase) {
  WriteBaseFile(KSConfigFile, CrLf({"DEFICONSSET=MONO_SET", "NOBORDER=YES"}));
  Open();
  EXPECT_EQ(wnd->cbNoBorder->Tag, 1);
  EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), 7);
  EXPECT_EQ(SelectedSet(), "Mono_set");
}

TEST_F(KSPrefsWndTest, TheWindowWritesInTheLooksTextSize) {
  Open();
  EXPECT_EQ(kdtest::ArialFontsOfAnotherSize(*wnd), std::vector<std::string>{});
}

TEST_F(KSPrefsWndTest, OnlyAnUpperCaseYesHidesTheBorder) {
  WriteBaseFile(KSConfigFile, CrLf({"NOBORDER=yes"}));
  Open();
  EXPECT_EQ(wnd->cbNoBorder->Tag, 0);
  EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), -1);
}

TEST_F(KSPrefsWndTest, ASavedSetThatIsGoneSelectsNothing) {
  WriteBaseFile(KSConfigFile, CrLf({"DEFICONSSET=gone_set"}));
  Open();
  EXPECT_EQ(SelectedSet(), "(none)");
}

TEST_F(KSPrefsWndTest, TheCheckBoxKeepsTagAndImageInStep) {
  Open();
  for (int round = 0; round < 2; ++round) {
    ClickMiddle(wnd->cbNoBorder);
    EXPECT_EQ(wnd->cbNoBorder->Tag, 1);
    EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), 7);
    ClickMiddle(wnd->cbNoBorder);
    EXPECT_EQ(wnd->cbNoBorder->Tag, 0);
    EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), -1);
  }
}

TEST_F(KSPrefsWndTest, SaveWritesExactlyTheTwoLinesThenAsksTheDesktopToRebuild) {
  WriteBaseFile(KSConfigFile, CrLf({"OTHER=kept?", "NOBORDER=NO", "DEFICONSSET=alpha"}));
  StartDesktop(KSConfigFile);
  Open();
  ClickRow(2);
  ClickMiddle(wnd->cbNoBorder);
  ClickMiddle(wnd->APanel6);
  const std::string expected = CrLf({"DEFICONSSET=Mono_set", "NOBORDER=YES"});
  EXPECT_EQ(ReadBaseFile(KSConfigFile), expected);
  EXPECT_EQ(Rebuilds, 1);
  EXPECT_EQ(FileAtRebuild, expected);
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(KSPrefsWndTest, SaveWritesBothLinesWhenNothingChanged) {
  StartDesktop(KSConfigFile);
  Open();
  ClickMiddle(wnd->APanel6);
  EXPECT_EQ(ReadBaseFile(KSConfigFile), CrLf({"DEFICONSSET=classic_set", "NOBORDER=NO"}));
}

TEST_F(KSPrefsWndTest, SavingAfterTheDesktopWentAwayStillWritesTheFile) {
  StartDesktop(KSConfigFile);
  Open();
  Desktop.reset();
  ClickMiddle(wnd->APanel6);
  EXPECT_EQ(ReadBaseFile(KSConfigFile), CrLf({"DEFICONSSET=classic_set", "NOBORDER=NO"}));
  EXPECT_EQ(Rebuilds, 0);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(KSPrefsWndTest, SavingWithoutASelectedSetReportsTheIndexErrorAndWritesNothing) {
  WriteBaseFile(KSConfigFile, CrLf({"DEFICONSSET=gone_set", "NOBORDER=YES"}));
  StartDesktop(KSConfigFile);
  Open();
  ClickMiddle(wnd->APanel6);
  EXPECT_EQ(Errors, std::vector<std::string>{"List index out of bounds (-1)"});
  EXPECT_EQ(ReadBaseFile(KSConfigFile), CrLf({"DEFICONSSET=gone_set", "NOBORDER=YES"}));
  EXPECT_EQ(Rebuilds, 0);
  EXPECT_FALSE(app->Terminated());
  // Picking a set makes the next Save work.
  ClickRow(0);
  ClickMiddle(wnd->APanel6);
  EXPECT_EQ(ReadBaseFile(KSConfigFile), CrLf({"DEFICONSSET=alpha", "NOBORDER=YES"}));
  EXPECT_EQ(Rebuilds, 1);
}

TEST_F(KSPrefsWndTest, WithoutTheSetsDirectoryTheWindowOpensWithTheErrorShown) {
  std::filesystem::remove_all(BasePath + "env/sys/deficons");
  WriteBaseFile(KSConfigFile, CrLf({"NOBORDER=YES"}));
  Open();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("deficons"), std::string::npos) << Errors[0];
  // The steps before the listing were done.
  EXPECT_EQ(wnd->cbNoBorder->ImageIndex(), 7);
  EXPECT_EQ(wnd->deficonssetlist->Items().Count(), 0);
  EXPECT_TRUE(wnd->Visible());
}

TEST_F(KSPrefsWndTest, ControlsTakeTheFrameStylesOfTheLookAndTheGroupFrameStays) {
  WriteBaseFile("env/sys/varnel.prefs",
                CrLf({"CHECKFRAME=XEN;", "LISTFRAME=DOUBLE;", "BUTTONFRAME=GROOVY;"}));
  Open();
  EXPECT_TRUE(wnd->cbNoBorder->Xen());
  EXPECT_TRUE(wnd->APanel8->DoubleBorder());
  EXPECT_TRUE(wnd->APanel6->Groovy());
  EXPECT_TRUE(wnd->APanel7->Groovy());
  EXPECT_TRUE(wnd->APanel4->Inverted());
  EXPECT_TRUE(wnd->APanel4->Groovy());
  EXPECT_FALSE(wnd->APanel4->DoubleBorder());
}

// Cancel (false) and the close gadget (true).
class KSPrefsWndLeave : public KSPrefsWndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KSPrefsWndLeave, EndsWithoutWritingOrSending) {
  StartDesktop(KSConfigFile);
  Open();
  ClickMiddle(wnd->cbNoBorder);
  ClickMiddle(GetParam() ? wnd->closebutton : wnd->APanel7);
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(ReadBaseFile(KSConfigFile).has_value());
  EXPECT_EQ(Rebuilds, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, KSPrefsWndLeave, ::testing::Values(false, true));

TEST_F(KSPrefsWndTest, OnDeactivationEveryPanelTaggedOneTurnsGrey) {
  Open();
  ClickMiddle(wnd->cbNoBorder);  // ticked, the check box carries Tag 1 too
  // A chrome panel whose inactive colour says otherwise still ends grey: the tagged panels
  // are recoloured after the window elements.
  wnd->titlebar->InactiveColor = tk::clRed;
  ASSERT_EQ(wnd->closebutton->Color(), clLookBlue);

  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(0, 0, 50, 50);
  other->Show();
  app->ProcessMessages();
  ASSERT_FALSE(wnd->Active());
  for (const TAPanel* panel : {wnd->closebutton, wnd->titlebar, wnd->depthbutton, wnd->APanel1,
                               wnd->APanel2, wnd->APanel3, wnd->cbNoBorder})
    EXPECT_EQ(panel->Color(), clLookGrey) << panel->Name;

  // While another window of the program is active, clicks pass through this one; it comes
  // back when that window goes.
  other->Hide();
  app->ProcessMessages();
  EXPECT_TRUE(wnd->Active());
  EXPECT_EQ(wnd->closebutton->Color(), clLookBlue);
}

}  // namespace
