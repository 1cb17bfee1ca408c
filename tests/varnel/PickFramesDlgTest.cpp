// The frame picker: its eight samples, highlighting while a button is held, picking by a click
// and cancelling by the close gadget.

#include "lookkit/LookColors.h"
#include "tests/support/PixelTest.h"
#include "tests/varnel/VarnelFixture.h"
#include "varnel/PickFramesDlg.h"

namespace kdtest {
namespace {

// Each sample is a component name, its expected left edge in the picker, and the flags a click on
// it gives. The left edges step by 48 from 16, so sample 3 sits at 16 + 3 × 48 = 160.
struct Sample {
  const char* Name;
  int Left;
  TPickedFrame Flags;
};

// The samples left to right, as the dialog is designed.
const Sample Samples[] = {
    {"APanel4", 16, {}},
    {"APanel5", 64, {.Inverted = true}},
    {"APanel6", 112, {.DoubleBorder = true}},
    {"APanel7", 160, {.Inverted = true, .DoubleBorder = true}},
    {"APanel8", 208, {.Groovy = true}},
    {"APanel9", 256, {.Groovy = true, .Inverted = true}},
    {"APanel10", 304, {.Xen = true}},
    {"APanel11", 352, {.Inverted = true, .Xen = true}},
};

// The fixture loads the classic set's look and shows a plain window for the modal picker to open
// over.
class PickFramesDlgTest : public VarnelTest {
 protected:
  void SetUp() override {
    AddSet("classic_set");
    LoadLookPrefs(base.BasePath);
    // A look whose frames would change the samples if it were applied to them.
    LookPrefs.ButtonFrame = fsXen | fsInverted;
    // The picker is modal over a window, as in the program.
    ShowForm(0, 0, 200, 100, "Behind");
  }

  // Runs the picker; each step runs, in order, whenever the picker's loop waits.
  bool Run(TPickedFrame& picked, std::vector<std::function<void()>> steps) {
    // RunFramePicker does not return while the modal picker is open, so every interaction must be
    // queued beforehand. In each test, the last step ends the picker by a click or by Close.
    for (auto& step : steps) screen->WhenIdle(std::move(step));
    return RunFramePicker(picked);
  }
  // Gives the centre of the control through At. For a 41×41 sample that is its own point (20, 20).
  static tk::Point Middle(const tk::Control* c) { return At(c, c->Width() / 2, c->Height() / 2); }
};

TEST_F(PickFramesDlgTest, ShowsEightSamplesWithTheirOwnFlags) {
  TPickedFrame picked;
  Run(picked, {[&] {
        ASSERT_NE(PickFrame, nullptr);
        // The last sample ends at 352 + 41 = 393, which lies inside the 406-pixel client width.
        EXPECT_EQ(PickFrame->ClientWidth(), 406);
        EXPECT_EQ(PickFrame->ClientHeight(), 90);
        EXPECT_EQ(PickFrame->titlebar->Caption(), "Pick frame");
        EXPECT_EQ(PickFrame->closebutton->BoundsRect(), tk::Rect::FromSize(0, 0, 24, 21));
        EXPECT_EQ(PickFrame->depthbutton->BoundsRect(), tk::Rect::FromSize(382, 0, 24, 21));
        EXPECT_EQ(PickFrame->mainiml.Count(), 10);
        for (size_t i = 0; i < std::size(Samples); ++i) {
          const Sample& expected = Samples[i];
          auto* sample = dynamic_cast<TAPanel*>(PickFrame->FindComponent(expected.Name));
          ASSERT_NE(sample, nullptr) << expected.Name;
          // The component found by name must be the same object, at the same position, as
          // PickFrame->Samples[i], which the other tests index into.
          EXPECT_EQ(sample, PickFrame->Samples[i]);
          EXPECT_EQ(sample->BoundsRect(), tk::Rect::FromSize(expected.Left, 32, 41, 41)) << expected.Name;
          // The flags are built in TPickedFrame's field order: Groovy, Inverted, DoubleBorder,
          // Xen. They must match the table even though SetUp made the look's button frame Xen and
          // inverted.
          const TPickedFrame flags{sample->Groovy(), sample->Inverted(), sample->DoubleBorder(),
                                   sample->Xen()};
          EXPECT_EQ(flags, expected.Flags) << expected.Name;
          EXPECT_EQ(sample->Kind, apkStd);
          EXPECT_EQ(sample->PanelSides(), AllPanelSides);
          EXPECT_FALSE(sample->IsButton);
          EXPECT_EQ(sample->Caption(), "");
          EXPECT_EQ(sample->Color(), clLookGrey);
        }
        SaveForLooking(screen->Compose(), "picker");
        // Clicking the close gadget ends the modal loop, so Run returns.
        screen->Click(Middle(PickFrame->closebutton).X, Middle(PickFrame->closebutton).Y);
      }});
}

TEST_F(PickFramesDlgTest, AClickOnASampleGivesItsFlags) {
  for (size_t i = 0; i < std::size(Samples); ++i) {
    // Starting every round with all four flags set shows that a pick also clears the flags its
    // sample lacks.
    TPickedFrame picked{.Groovy = true, .Inverted = true, .DoubleBorder = true, .Xen = true};
    const bool ok = Run(picked, {[&] {
                          const tk::Point p = Middle(PickFrame->Samples[i]);
                          screen->Click(p.X, p.Y);
                        }});
    EXPECT_TRUE(ok) << Samples[i].Name;
    EXPECT_EQ(picked, Samples[i].Flags) << Samples[i].Name;
    // The picker is gone once a pick returns, and the next round opens a fresh one.
    EXPECT_EQ(PickFrame, nullptr);
  }
}

TEST_F(PickFramesDlgTest, TheCloseGadgetCancelsAndLeavesThePickUntouched) {
  const TPickedFrame before{.Groovy = true, .Xen = true};
  TPickedFrame picked = before;
  const bool ok = Run(picked, {[&] {
                        screen->Click(Middle(PickFrame->closebutton).X,
                                      Middle(PickFrame->closebutton).Y);
                      }});
  EXPECT_FALSE(ok);
  // Cancelling must return false and leave picked exactly as it was, checked against a copy with
  // two flags set.
  EXPECT_EQ(picked, before);
}

TEST_F(PickFramesDlgTest, ClosingTheWindowOtherwiseCancels) {
  TPickedFrame picked;
  // Closing the window from code counts as cancelling too.
  EXPECT_FALSE(Run(picked, {[&] { PickFrame->Close(); }}));
}

TEST_F(PickFramesDlgTest, APressHighlightsTheSampleUntilTheButtonIsReleased) {
  struct Case {
    const char* Name;
    tk::TMouseButton Button;
    bool ReleaseOutside;
  };
  // Neither case picks anything: a right-button press, and a left press released away from the
  // sample. Both must still turn the sample blue while held and grey again after release.
  for (const Case& c : {Case{"right button", tk::mbRight, false},
                        Case{"left button released outside", tk::mbLeft, true}}) {
    TPickedFrame picked;
    tk::TColor whilePressed = 0;
    tk::TColor afterRelease = 0;
    TAPanel* sample = nullptr;
    const bool ok = Run(picked, {[&] {
                                   sample = PickFrame->Samples[3];
                                   screen->MoveTo(Middle(sample).X, Middle(sample).Y);
                                   screen->Press(c.Button);
                                 },
                                 [&] {
                                   whilePressed = sample->Color();
                                   // Samples are 48 pixels apart, so moving 48 to the right from
                                   // the middle of sample 3 lands on the middle of sample 4, off
                                   // the pressed sample.
                                   if (c.ReleaseOutside) screen->MoveTo(Middle(sample).X + 48, Middle(sample).Y);
                                   screen->Release(c.Button);
                                 },
                                 [&] {
                                   afterRelease = sample->Color();
                                   PickFrame->Close();
                                 }});
    // Only the explicit Close ends these runs, so Run reports a cancel.
    EXPECT_FALSE(ok) << c.Name;
    EXPECT_EQ(whilePressed, clLookBlue) << c.Name;
    EXPECT_EQ(afterRelease, clLookGrey) << c.Name;
  }
}

TEST_F(PickFramesDlgTest, AHighlightedSampleShowsTheTitleBarBlue) {
  TPickedFrame picked;
  Run(picked, {[&] {
                 const tk::Point p = Middle(PickFrame->Samples[0]);
                 screen->MoveTo(p.X, p.Y);
                 screen->Press(tk::mbRight);
               },
               [&] {
                 // The pixel is read from the painted picture rather than from Color(). The
                 // pending area must be painted first, then point (20, 20) inside sample 0 must
                 // show blue.
                 PickFrame->PaintInvalid();
                 const tk::Point inside = PickFrame->Samples[0]->OriginInForm() + tk::Point{20, 20};
                 EXPECT_EQ(PickFrame->Picture().Pixel(inside.X, inside.Y), clLookBlue);
                 screen->Release(tk::mbRight);
               },
               [&] { PickFrame->Close(); }});
}

}  // namespace
}  // namespace kdtest
