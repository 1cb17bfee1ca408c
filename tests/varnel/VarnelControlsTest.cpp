// What each control of the gadget-look window does: the tabs, the frame buttons with their
// picker, the previews' hatching, "Reset to defaults", the thumb box and "Create custom...".

#include <chrono>
#include <thread>

#include "lookkit/LookColors.h"
#include "platform/ProgramStart.h"
#include "tests/support/PixelTest.h"
#include "tests/varnel/VarnelFixture.h"
#include "varnel/PickFramesDlg.h"

namespace kdtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two symbol sets are added, so a test can tell whether the selected set changed.
class VarnelControlsTest : public VarnelTest {
 protected:
  void SetUp() override {
    AddSet("classic_set");
    AddSet("other");
  }

  // Returns the position of c in the form's control list. The tests compare these positions to see
  // which tabs stack above Shape2. A control not in the list gives the list's size.
  int ZOrder(const tk::Control* c) const {
    const auto& controls = form->Controls();
    return static_cast<int>(std::find(controls.begin(), controls.end(), c) - controls.begin());
  }
};

// tab1, tab2 and APanel7 open pages 0, 1 and 2. The order 1, 2, 0, 2 returns to a page after
// leaving it.
TEST_F(VarnelControlsTest, ATabShowsItsPageAndLiesJoinedToIt) {
  Open();
  TAPanel* const tabs[] = {form->tab1, form->tab2, form->APanel7};
  for (int clicked : {1, 2, 0, 2}) {
    ClickOn(tabs[clicked]);
    EXPECT_EQ(form->Notebook1->PageIndex(), clicked);
    SaveForLooking(screen->Compose(), "page-" + std::to_string(clicked));
    for (int i = 0; i < 3; ++i) {
      if (i == clicked) {
        // The open tab loses its bottom side and stacks above Shape2. Closed tabs have no sides
        // and lie beneath it.
        EXPECT_EQ(tabs[i]->PanelSides(), (TAPanelSides{apsLeft, apsTop, apsRight}));
        EXPECT_GT(ZOrder(tabs[i]), ZOrder(form->Shape2));
      } else {
        EXPECT_EQ(tabs[i]->PanelSides(), TAPanelSides{}) << "tab " << i;
        EXPECT_LT(ZOrder(tabs[i]), ZOrder(form->Shape2)) << "tab " << i;
      }
    }
  }
  // The white line under the tabs runs below the other tabs but not below the open one.
  form->Invalidate();
  form->PaintInvalid();
  // The last click left APanel7 open. So point (40, 24) of APanel7 must show grey, and the same
  // point of tab1 must show the white line.
  const tk::Point lineUnderOpen = form->APanel7->OriginInForm() + tk::Point{40, 24};
  const tk::Point lineUnderOther = form->tab1->OriginInForm() + tk::Point{40, 24};
  EXPECT_EQ(form->Picture().Pixel(lineUnderOpen.X, lineUnderOpen.Y), clLookGrey);
  EXPECT_EQ(form->Picture().Pixel(lineUnderOther.X, lineUnderOther.Y), tk::clWhite);
}

// APanel7 opens the page with the thumb box. A tick shows as image 7, and no tick as -1.
TEST_F(VarnelControlsTest, TheThumbBoxTogglesItsTick) {
  Open();
  ClickOn(form->APanel7);
  ClickOn(form->chkstyle);
  EXPECT_EQ(form->chkstyle->ImageIndex(), 7);
  ClickOn(form->chkstyle);
  EXPECT_EQ(form->chkstyle->ImageIndex(), -1);
}

// Every preview is first given all four flags, so each expected value shows that the APanel4 click
// restored it. The symbol set and thumb style written to the prefs must stay as they were, and the
// program must keep running.
TEST_F(VarnelControlsTest, ResetSetsThePreviewsAndNothingElse) {
  WritePrefs({"NEWSTYLETHUMB=YES", "SYMBOLSSET=other"});
  Open();
  for (TAPanel* preview : form->Previews())
    SetFlags(*preview, {.Groovy = true, .Inverted = true, .DoubleBorder = true, .Xen = true});
  ClickOn(form->tab2);
  ClickOn(form->APanel4);

  EXPECT_EQ(FlagsOf(*form->btnpre), Flags{.DoubleBorder = true});
  EXPECT_EQ(FlagsOf(*form->txtpre), Flags{.Groovy = true});
  EXPECT_EQ(FlagsOf(*form->lstpre), Flags{});
  EXPECT_EQ(FlagsOf(*form->chepre), Flags{});
  EXPECT_EQ(FlagsOf(*form->cycpre), Flags{.DoubleBorder = true});
  EXPECT_EQ(FlagsOf(*form->thupre), Flags{});
  EXPECT_EQ(SelectedSet(), "other");
  EXPECT_EQ(form->chkstyle->ImageIndex(), 7);
  EXPECT_FALSE(app->Terminated());
}

// One press on a frame button: which mouse button, which sample is clicked in the picker (-1:
// the picker is closed by its close gadget), and what the preview holds afterwards.
struct FramePress {
  const char* Name;
  tk::TMouseButton Button;
  int Sample;
  Flags Preview;
};

// Each FramePress case runs once on a fresh VarnelControlsTest fixture.
class FrameButtonTest : public VarnelControlsTest,
                        public ::testing::WithParamInterface<FramePress> {};

TEST_P(FrameButtonTest, PressOpensThePickerWhosePickSetsThePreview) {
  const FramePress& press = GetParam();
  // The button's own frame is inverted in this look, so giving the flag back shows.
  WritePrefs({"BUTTONFRAME=INVERTED;", "TEXTFRAME=DOUBLE;"});
  Open();
  ClickOn(form->tab2);
  // These asserts confirm the prefs were applied before anything is pressed, so any later change
  // comes from the picker.
  ASSERT_EQ(FlagsOf(*form->btnTextbox), Flags{.Inverted = true});
  ASSERT_EQ(FlagsOf(*form->txtpre), Flags{.DoubleBorder = true});

  bool pickerSeen = false;
  tk::TColor colorWhileOpen = 0;
  bool invertedWhileOpen = false;
  // This step runs while the picker's modal loop waits inside the ClickOn below. It records the
  // button's state and queues the click that ends the picker.
  screen->WhenIdle([&] {
    pickerSeen = PickFrame != nullptr && PickFrame->Showing();
    colorWhileOpen = form->btnTextbox->Color();
    invertedWhileOpen = form->btnTextbox->Inverted();
    ASSERT_TRUE(pickerSeen);
    QueueClickOn(press.Sample < 0 ? PickFrame->closebutton : PickFrame->Samples[press.Sample]);
  });
  ClickOn(form->btnTextbox, press.Button);

  EXPECT_TRUE(pickerSeen);
  // While the picker is open the button turns blue but keeps its own inverted frame. After the
  // picker closes it is grey and still inverted, so the pick went to txtpre only.
  EXPECT_EQ(colorWhileOpen, clLookBlue);
  EXPECT_TRUE(invertedWhileOpen);
  EXPECT_EQ(PickFrame, nullptr);
  EXPECT_EQ(FlagsOf(*form->txtpre), press.Preview);
  EXPECT_EQ(form->btnTextbox->Color(), clLookGrey);
  EXPECT_TRUE(form->btnTextbox->Inverted());
  // The other previews are untouched.
  EXPECT_EQ(FlagsOf(*form->btnpre), Flags{.Inverted = true});
  EXPECT_THAT(errors, IsEmpty());
}

// Each case is named after its Name field. Sample 4 gives Groovy and sample 7 gives Inverted with
// Xen. Sample -1 means the close gadget, which keeps the DoubleBorder read from TEXTFRAME.
INSTANTIATE_TEST_SUITE_P(
    Presses, FrameButtonTest,
    ::testing::Values(FramePress{"LeftPicksGroovy", tk::mbLeft, 4, {.Groovy = true}},
                      FramePress{"RightPicksInvertedXen", tk::mbRight, 7, {.Inverted = true, .Xen = true}},
                      FramePress{"LeftPicksPlain", tk::mbLeft, 0, {}},
                      FramePress{"CloseGadgetKeepsThePreview", tk::mbLeft, -1, {.DoubleBorder = true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VarnelControlsTest, WhileThePickerIsOpenTheWindowDoesNotReact) {
  Open();
  ClickOn(form->tab2);
  const tk::Point title = At(form->titlebar, 100, 10);
  bool terminatedMeanwhile = true;
  tk::HitTest titleMeanwhile = tk::HitTest::Client;
  tk::TColor chromeMeanwhile = 0;
  // The two idle steps run in order. The click on APanel5 behind the picker comes first and must
  // have no effect on the window.
  screen->WhenIdle([&] { QueueClickOn(form->APanel5); });  // Cancel, behind the picker
  screen->WhenIdle([&] {
    terminatedMeanwhile = app->Terminated();
    titleMeanwhile = form->NCHitTest(title);
    chromeMeanwhile = form->titlebar->Color();
    // During the picker the title bar hit-tests as Transparent and shows grey. Picking sample 2
    // then sets cycpre to DoubleBorder and brings the blue title back.
    QueueClickOn(PickFrame->Samples[2]);
  });
  ClickOn(form->btnCycle);
  EXPECT_FALSE(terminatedMeanwhile);
  EXPECT_EQ(titleMeanwhile, tk::HitTest::Transparent);
  EXPECT_EQ(chromeMeanwhile, clLookGrey);
  EXPECT_FALSE(app->Terminated());
  EXPECT_EQ(FlagsOf(*form->cycpre), Flags{.DoubleBorder = true});
  EXPECT_EQ(form->titlebar->Color(), clLookBlue);
}

TEST_F(VarnelControlsTest, TheTitleBarMovesTheWindowAlsoWhileTheProgramIsInTheBackground) {
  Open();
  const tk::Point title = At(form->titlebar, 100, 10);
  EXPECT_EQ(form->NCHitTest(title), tk::HitTest::Caption);
  EXPECT_EQ(form->NCHitTest(At(form->savebtn, 5, 5)), tk::HitTest::Client);
  // Another program's window takes the activation: this window must still answer, or a click
  // could never bring it back.
  screen->Activate(nullptr);
  app->ProcessMessages();
  ASSERT_FALSE(form->Active());
  EXPECT_EQ(form->titlebar->Color(), clLookGrey);

  const tk::Rect before = form->BoundsRect();
  screen->Drag(title, title + tk::Point{40, 30});
  app->ProcessMessages();
  // Dragging by (40, 30) must move the bounds by exactly that offset and make the window active
  // again.
  EXPECT_EQ(form->BoundsRect(), before.Offset(40, 30));
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(form->titlebar->Color(), clLookBlue);
}

TEST_F(VarnelControlsTest, PreviewsShowABackwardDiagonalHatchInsideTheirFrame) {
  Open();
  ClickOn(form->tab2);
  form->Invalidate();
  form->PaintInvalid();
  // lstpre: a plain frame, white left and top edges, black right and bottom edges.
  const TAPanel& preview = *form->lstpre;
  const tk::Point origin = preview.OriginInForm();
  const tk::Rect area = tk::Rect::FromSize(origin.X, origin.Y, preview.Width(), preview.Height());
  tk::Bitmap expected(preview.Width(), preview.Height());
  for (int y = 0; y < preview.Height(); ++y) {
    for (int x = 0; x < preview.Width(); ++x) {
      tk::TColor c = clLookGrey;
      if (x == 0 || y == 0) c = tk::clWhite;
      // The right and bottom test comes after the left and top one, so corners such as (w-1, 0)
      // and (0, h-1) end up black.
      if (x == preview.Width() - 1 || y == preview.Height() - 1) c = tk::clBlack;
      const bool inside = x >= 2 && y >= 2 && x < preview.Width() - 2 && y < preview.Height() - 2;
      // Inside the 2-pixel frame, a pixel is hatched when (x-2)+(y-2) is 7 mod 8. Those pixels
      // form lines of constant x+y; for example, (9, 2) and (2, 9) lie on the first line.
      if (inside && (x - 2 + y - 2) % 8 == 7) c = tk::clBlack;
      expected.SetPixel(x, y, c);
    }
  }
  EXPECT_TRUE(SamePicture(CropPicture(form->Picture(), area), expected, "lstpre"));
}

// A stand-in editor launcher that writes each argument it gets on a line of its own.
class CreateCustomTest : public VarnelControlsTest {
 protected:
  // The record lies under base.Root, outside the base path where the launcher is installed.
  fs::path Record() const { return fs::path(base.Root) / "record.txt"; }

  void InstallRecorder() const {
    const fs::path launcher = fs::path(base.BasePath) / "Tools" / "ed.exe";
    fs::create_directories(launcher.parent_path());
    // The recorder writes to a ".part" file and then renames it, so WaitForRecord never reads a
    // half-written record.
    std::ofstream(launcher) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << Record().string() << ".part'\nmv '" << Record().string() << ".part' '"
                            << Record().string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);
  }

  // The recorder runs on its own, after the click has returned.
  std::optional<std::string> WaitForRecord() const {
    // Polls up to 200 times at 50 ms intervals, about ten seconds, before giving up with nullopt.
    for (int i = 0; i < 200 && !fs::exists(Record()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(Record())) return std::nullopt;
    std::ifstream in(Record());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(CreateCustomTest, StartsTheLauncherWithTheHelpTextAndStaysOpen) {
  InstallRecorder();
  Open();
  ClickOn(form->APanel8);
  // The launcher gets exactly one argument: the base path followed by "help\\CreateCustom.txt",
  // backslash included.
  EXPECT_EQ(WaitForRecord(), base.BasePath + "help\\CreateCustom.txt\n");
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(form->Showing());
  EXPECT_THAT(errors, IsEmpty());
}

// The command line must split back into exactly two words, even when the base holds spaces and
// quotes. A base not already ending in a separator gets a backslash added, as the last case shows.
TEST(CreateCustomCommandLineTest, KeepsEachPathOneWordWhateverTheBaseHolds) {
  struct Case {
    std::string Base;
    std::string Joined;  // the base with exactly one separator after it
  };
  for (const Case& c : {Case{"/opt/kd/", "/opt/kd/"},
                        Case{"/home/ann/my \"odd\" place/", "/home/ann/my \"odd\" place/"},
                        Case{"C:\\Kestle\\", "C:\\Kestle\\"}, Case{"/x/no-separator", "/x/no-separator\\"}}) {
    EXPECT_THAT(platform::SplitCommandLine(CreateCustomCommandLine(c.Base)),
                ElementsAre(c.Joined + "Tools\\ed.exe", c.Joined + "help\\CreateCustom.txt"))
        << c.Base;
  }
}

// With no launcher installed, the click must add nothing to errors, and the window stays open.
TEST_F(CreateCustomTest, AMissingLauncherIsNotReported) {
  Open();
  ClickOn(form->APanel8);
  EXPECT_THAT(errors, IsEmpty());
  EXPECT_TRUE(form->Showing());
}

}  // namespace
}  // namespace kdtest
