// Ending the gadget-look program: Save writes the whole file in its fixed line order, then asks
// the desktop to rebuild and waits; Cancel and the close gadget write and send nothing.

#include "tests/varnel/VarnelFixture.h"

namespace kdtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VarnelSaveTest : public VarnelTest {
 protected:
  void SetUp() override {
    AddSet("classic_set");
    AddSet("other");
  }
};

TEST_F(VarnelSaveTest, SaveAfterResetWritesTheSevenDefaultLinesAndRebuildsTheDesktop) {
  // Keys the file held before and not written again are gone.
  WritePrefs({"FOREIGN=1", "NEWSTYLETHUMB=YES", "BUTTONFRAME=XEN;"});
  std::optional<std::string> fileWhenAsked;
  RecordingDesktop desktop([&] { fileWhenAsked = PrefsBytes(); });
  Open();
  ClickOn(form->APanel7);
  ClickOn(form->chkstyle);  // untick
  ClickOn(form->tab2);
  ClickOn(form->APanel4);
  ClickOn(form->savebtn);

  const std::string expected =
      "BUTTONFRAME=DOUBLE;\r\n"
      "TEXTFRAME=GROOVY;\r\n"
      "LISTFRAME=\r\n"
      "CHECKFRAME=\r\n"
      "CYCLEFRAME=DOUBLE;\r\n"
      "THUMBFRAME=\r\n"
      "SYMBOLSSET=classic_set\r\n";
  EXPECT_EQ(PrefsBytes(), expected);
  EXPECT_THAT(desktop.Requests, ElementsAre(0x0EA1u));
  // The file was whole before the desktop was asked to read it.
  EXPECT_EQ(fileWhenAsked, expected);
  EXPECT_TRUE(app->Terminated());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(VarnelSaveTest, SaveWritesTheSelectedSetTheTickedBoxAndEveryFlagInItsOrder) {
  Open();
  SetFlags(*form->txtpre, {.Groovy = true, .Inverted = true});
  SetFlags(*form->thupre, {.Groovy = true, .Inverted = true, .DoubleBorder = true, .Xen = true});
  SetFlags(*form->chepre, {.Inverted = true, .Xen = true});
  form->lstSymbols->SetItemIndex(1);
  ClickOn(form->APanel7);
  ClickOn(form->chkstyle);
  ClickOn(form->savebtn);

  EXPECT_EQ(PrefsBytes(),
            "BUTTONFRAME=\r\n"
            "TEXTFRAME=GROOVY;INVERTED;\r\n"
            "LISTFRAME=\r\n"
            "CHECKFRAME=INVERTED;XEN;\r\n"
            "CYCLEFRAME=\r\n"
            "THUMBFRAME=GROOVY;INVERTED;DOUBLE;XEN;\r\n"
            "SYMBOLSSET=other\r\n"
            "NEWSTYLETHUMB=YES\r\n");
}

TEST_F(VarnelSaveTest, WhatSaveWritesOpensAgainAsItWasLeft) {
  Open();
  const std::vector<Flags> chosen = {
      {.Groovy = true, .Inverted = true, .DoubleBorder = true, .Xen = true},
      {.Inverted = true},
      {.DoubleBorder = true, .Xen = true},
      {.Groovy = true},
      {},
      {.Inverted = true, .DoubleBorder = true}};
  for (size_t i = 0; i < chosen.size(); ++i) SetFlags(*form->Previews()[i], chosen[i]);
  form->lstSymbols->SetItemIndex(1);
  ClickOn(form->savebtn);
  ASSERT_TRUE(app->Terminated());
  form->Free();

  Open();
  for (size_t i = 0; i < chosen.size(); ++i)
    EXPECT_EQ(FlagsOf(*form->Previews()[i]), chosen[i]) << form->Previews()[i]->Name;
  EXPECT_EQ(SelectedSet(), "other");
  EXPECT_EQ(form->chkstyle->ImageIndex(), -1);
}

TEST_F(VarnelSaveTest, SaveWithoutADesktopWritesTheFileAndEnds) {
  Open();
  ClickOn(form->savebtn);
  ASSERT_TRUE(PrefsBytes().has_value());
  EXPECT_TRUE(PrefsBytes()->ends_with("SYMBOLSSET=classic_set\r\n"));
  EXPECT_TRUE(app->Terminated());
}

TEST_F(VarnelSaveTest, SaveWithNoSetSelectedReportsTheIndexAndKeepsTheWindowOpen) {
  WritePrefs({"SYMBOLSSET=vanished", "TEXTFRAME=XEN;"});
  const std::optional<std::string> before = PrefsBytes();
  RecordingDesktop desktop;
  Open();
  errors.clear();  // the vanished set's images, reported at opening
  ClickOn(form->savebtn);

  EXPECT_THAT(errors, ElementsAre("List index out of bounds (-1)"));
  EXPECT_EQ(PrefsBytes(), before);
  EXPECT_THAT(desktop.Requests, IsEmpty());
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(form->Showing());

  // Once the user picks a set, Save goes through.
  Click(form->lstSymbols, 20, 9);
  ASSERT_NE(form->lstSymbols->ItemIndex(), -1);
  ClickOn(form->savebtn);
  EXPECT_TRUE(app->Terminated());
  EXPECT_THAT(desktop.Requests, ElementsAre(0x0EA1u));
}

TEST_F(VarnelSaveTest, AFileThatCannotBeWrittenIsReportedAndNothingIsSent) {
  // A directory where the file should be cannot be replaced by a file.
  fs::create_directories(PrefsFile());
  RecordingDesktop desktop;
  Open();
  ClickOn(form->savebtn);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_THAT(desktop.Requests, IsEmpty());
  EXPECT_FALSE(app->Terminated());
}

// The two ways out without saving, each after a change that Save would have written.
class LeaveWithoutSavingTest : public VarnelSaveTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(LeaveWithoutSavingTest, EndsWithoutWritingOrSending) {
  WritePrefs({"BUTTONFRAME=XEN;"});
  const std::optional<std::string> before = PrefsBytes();
  RecordingDesktop desktop;
  Open();
  ClickOn(form->tab2);
  ClickOn(form->APanel4);
  ClickOn(dynamic_cast<tk::Control*>(form->FindComponent(GetParam())));

  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(PrefsBytes(), before);
  EXPECT_THAT(desktop.Requests, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(CancelAndClose, LeaveWithoutSavingTest,
                         ::testing::Values("APanel5", "closebutton"));

}  // namespace
}  // namespace kdtest
