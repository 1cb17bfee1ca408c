// The colour picker: the change handler's corrections and nested runs, the two tables between
// values and thumb places, dragging, the arrows, the track clicks, and what RunColorPicker
// hands back.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "kdzephyl/PickColor1.h"
#include "lookkit/LookColors.h"
#include "tests/kdzephyl/PrefsMachine.h"
#include "tests/support/PixelTest.h"
#include "toolkit/SysUtils.h"

namespace {

using kdtest::PrefsMachine;

// Each test gets a fresh picker that is already shown, with its pending messages handled, so the
// edits and thumbs are in their start state before the test acts.
class PickColorTest : public PrefsMachine {
 protected:
  void SetUp() override {
    PrefsMachine::SetUp();
    picker = tk::Make<TPickColor>();
    picker->Show();
    app->ProcessMessages();
  }
  void TearDown() override {
    // Releasing the picker before PrefsMachine::TearDown destroys it while the application it was
    // made on still exists.
    picker.reset();
    PrefsMachine::TearDown();
  }

  // Drags a thumb from a point inside it by dx pixels, as the user does.
  void DragThumb(TAPanel* thumb, int dx) {
    // Moving the clock past the double-click time keeps two drags in a row, as in the end-of-track
    // test, from counting as a double click.
    screen->Advance(tk::DoubleClickTime + 1);
    // The point (5, 6) lies inside the thumb, so the press lands on the thumb rather than on its
    // track.
    const tk::Point from = thumb->ClientToScreen({5, 6});
    screen->Drag(from, {from.X + dx, from.Y}, 6);
    app->ProcessMessages();
  }

  // The three edits' texts as "red,green,blue", the form most tests compare against.
  std::string Texts() const {
    return picker->numr->Text() + "," + picker->numg->Text() + "," + picker->numb->Text();
  }

  tk::Owned<TPickColor> picker;
};

TEST_F(PickColorTest, OpensAtZeroWithEveryThumbAtTheLeftAndABlackBox) {
  EXPECT_EQ(Texts(), "0,0,0");
  EXPECT_EQ(picker->colorbox->Color(), tk::clBlack);
  for (const TAPanel* thumb : {picker->thumbr, picker->thumbg, picker->thumbb})
    EXPECT_EQ(thumb->Left(), 0);
  // Both tables use this travel of 66: a thumb's left edge runs from 0 to 66 while its value runs
  // from 0 to 255.
  EXPECT_EQ(picker->SliderTravel(), 66);
}

// A value typed into an edit places its thumb at value * 66 div 255.
class ValueToThumb : public PickColorTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ValueToThumb, PlacesTheThumb) {
  // Worked case: 127 * 66 = 8382, and div 255 gives 32; 128 * 66 = 8448 gives 33. Values 0 to 3
  // all stay at 0, so one step of value may move the thumb by a pixel or not at all.
  const auto [value, left] = GetParam();
  picker->numg->SetText(std::to_string(value));
  EXPECT_EQ(picker->thumbg->Left(), left);
  // Green is the box colour's second byte, so the expected colour is the value shifted left by 8.
  EXPECT_EQ(picker->colorbox->Color(), value << 8);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueToThumb,
                         ::testing::Values(std::tuple{0, 0}, std::tuple{1, 0}, std::tuple{2, 0},
                                           std::tuple{3, 0}, std::tuple{4, 1},
                                           std::tuple{127, 32}, std::tuple{128, 33},
                                           std::tuple{254, 65}, std::tuple{255, 66}));

// A thumb dragged to a place sets its value to left * 255 div 66 and stays where the pointer
// put it, even where the value would put it elsewhere (127 belongs at 32, not 33).
class ThumbToValue : public PickColorTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ThumbToValue, SetsTheValueAndKeepsThePlace) {
  // Worked case: left 33 gives 33 * 255 = 8415, and div 66 gives 127. Typing 127 would put the
  // thumb at 32, yet after the drag the thumb has to stay at 33.
  const auto [left, value] = GetParam();
  DragThumb(picker->thumbr, left);
  EXPECT_EQ(picker->thumbr->Left(), left);
  EXPECT_EQ(picker->numr->Text(), std::to_string(value));
  // Red is the low byte, so the box colour equals the value itself.
  EXPECT_EQ(picker->colorbox->Color(), value);
  EXPECT_EQ(picker->numr->Tag, 0);
  // The application's exception handler must record nothing during the drag.
  EXPECT_TRUE(Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbToValue,
                         ::testing::Values(std::tuple{1, 3}, std::tuple{2, 7},
                                           std::tuple{33, 127}, std::tuple{65, 251},
                                           std::tuple{66, 255}));

TEST_F(PickColorTest, ADragStopsAtBothEndsOfTheTrack) {
  // A drag of 200 pixels is held at the travel of 66, which gives 255.
  DragThumb(picker->thumbb, 200);
  EXPECT_EQ(picker->thumbb->Left(), 66);
  EXPECT_EQ(picker->numb->Text(), "255");
  // Going back 40 from 66 lands at 26, and 26 * 255 = 6630 div 66 gives 100.
  DragThumb(picker->thumbb, -40);
  EXPECT_EQ(picker->thumbb->Left(), 26);
  EXPECT_EQ(picker->numb->Text(), "100");
  DragThumb(picker->thumbb, -200);
  EXPECT_EQ(picker->thumbb->Left(), 0);
  EXPECT_EQ(picker->numb->Text(), "0");
}

// The press alone, before any move, gives the thumb its active colour, and the release alone takes
// it away again.
TEST_F(PickColorTest, APressedThumbShowsItsActiveColourUntilTheRelease) {
  const tk::Point p = picker->thumbg->ClientToScreen({4, 4});
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  app->ProcessMessages();
  EXPECT_EQ(picker->thumbg->Color(), tk::clWhite);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(picker->thumbg->Color(), tk::clBlack);
}

// With no button held, passing over the thumb must not start a drag.
TEST_F(PickColorTest, MovingOverAThumbWithoutTheButtonMovesNothing) {
  const tk::Point p = picker->thumbr->ClientToScreen({4, 4});
  screen->MoveTo(p.X, p.Y);
  screen->MoveTo(p.X + 30, p.Y);
  app->ProcessMessages();
  EXPECT_EQ(picker->thumbr->Left(), 0);
  EXPECT_EQ(picker->numr->Text(), "0");
}

// The corrections of the change handler, for text typed by the user.
struct TTyped {
  // The characters typed into the blue edit, one at a time.
  const char* Text;
  // The edit's text after every correction.
  const char* Shown;
  tk::TColor Blue;   // the box's blue part
  int Left;          // the blue thumb
  const char* Error;  // the error seen on the way, "" for none
};

class TypedText : public PickColorTest, public ::testing::WithParamInterface<TTyped> {};

TEST_P(TypedText, IsCorrectedIntoTheRange) {
  const TTyped& c = GetParam();
  picker->numb->SetFocus();
  // Selecting everything first makes the typed text replace the starting "0" instead of being
  // added to it.
  picker->numb->SelectAll();
  screen->Type(c.Text);
  app->ProcessMessages();
  EXPECT_EQ(picker->numb->Text(), c.Shown);
  // Blue is the third byte of the box colour, so the part is shifted left by 16.
  EXPECT_EQ(picker->colorbox->Color(), c.Blue << 16);
  EXPECT_EQ(picker->thumbb->Left(), c.Left);
  if (*c.Error == '\0') {
    EXPECT_TRUE(Errors.empty());
  } else {
    EXPECT_EQ(Errors, std::vector<std::string>{c.Error});
  }
}

// "300" lies above the range and becomes 255 with the thumb at 66. "77" is kept, and its thumb is
// at 77 * 66 = 5082 div 255 = 19.
INSTANTIATE_TEST_SUITE_P(Cases, TypedText,
                         ::testing::Values(TTyped{"300", "255", 255, 66, ""},
                                           // At most three characters are typed.
                                           TTyped{"2999", "255", 255, 66, ""},
                                           TTyped{"77", "77", 77, 19, ""},
                                           // The lone sign on the way is no number.
                                           TTyped{"-5", "0", 0, 0,
                                                  "'-' is not a valid integer value"}));

TEST_F(PickColorTest, ProgramSetTextsAreCorrectedByNestedRunsBeforeTheOuterRunGoesOn) {
  // Counting the runs shows the nesting: each correction runs the handler once more.
  int runs = 0;
  // The red edit's handler is wrapped and put on all three edits, so the count covers whichever
  // edit the test changes.
  const tk::TNotifyEvent handler = picker->numr->OnChange;
  for (tk::Edit* edit : {picker->numr, picker->numg, picker->numb}) {
    edit->OnChange = [&runs, handler](tk::Control* sender) {
      ++runs;
      handler(sender);
    };
  }
  // Setting 400 runs the handler, which sets 255 and so runs it once more, making two runs in all.
  picker->numr->SetText("400");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Texts(), "255,0,0");
  EXPECT_EQ(picker->colorbox->Color(), 255);
  EXPECT_EQ(picker->thumbr->Left(), 66);
  runs = 0;
  // "-1" is corrected to "0" in the same way, again in two runs, and red keeps its 255.
  picker->numg->SetText("-1");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Texts(), "255,0,0");
}

TEST_F(PickColorTest, TextThatIsNoNumberCountsAsZeroAndStopsTheThumbsWithAnError) {
  // Green 128 puts its thumb at 33. Red 200 puts its thumb at 200 * 66 = 13200 div 255 = 51, the
  // place checked after the error.
  picker->numg->SetText("128");
  picker->numr->SetText("200");
  ASSERT_EQ(picker->thumbg->Left(), 33);

  picker->numr->SetFocus();
  picker->numr->SelectAll();
  screen->Type("x");
  app->ProcessMessages();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors.back(), "'x' is not a valid integer value");
  // The unreadable red counts as 0, so only green's 128 is left in the box, and the red thumb
  // stays at 51.
  EXPECT_EQ(picker->colorbox->Color(), 128 << 8);
  EXPECT_EQ(picker->thumbr->Left(), 51);

  // No thumb moves while one text is no number, not even that of a valid change.
  EXPECT_THROW(picker->numg->SetText("255"), tk::EConvertError);
  EXPECT_EQ(picker->colorbox->Color(), 255 << 8);
  EXPECT_EQ(picker->thumbg->Left(), 33);

  // Once red is a number again, a single change moves both thumbs: red's 4 goes to 4 * 66 div 255
  // = 1, and green's pending 255 goes to 66.
  picker->numr->SetText("4");
  EXPECT_EQ(picker->thumbr->Left(), 1);
  EXPECT_EQ(picker->thumbg->Left(), 66);
}

TEST_F(PickColorTest, AnEmptyFieldCountsAsZeroEverywhere) {
  picker->numr->SetText("255");
  // The field is left empty rather than filled with "0", yet it still counts as 0 for the box and
  // the thumb.
  picker->numr->SetText("");
  EXPECT_EQ(picker->numr->Text(), "");
  EXPECT_EQ(picker->colorbox->Color(), tk::clBlack);
  EXPECT_EQ(picker->thumbr->Left(), 0);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(PickColorTest, TheRightArrowStepsByTwoUpTo254ThenStopsAt255) {
  // 127 steps of two from 0 reach 254, whose thumb is at 254 * 66 = 16764 div 255 = 65.
  for (int i = 0; i < 127; ++i) ClickMiddle(picker->APanel15);
  EXPECT_EQ(picker->numg->Text(), "254");
  EXPECT_EQ(picker->thumbg->Left(), 65);
  // Another step of two would pass 255, so the value stops at 255 and further clicks keep it
  // there.
  ClickMiddle(picker->APanel15);
  EXPECT_EQ(picker->numg->Text(), "255");
  ClickMiddle(picker->APanel15);
  EXPECT_EQ(picker->numg->Text(), "255");
  EXPECT_EQ(picker->colorbox->Color(), 255 << 8);
}

TEST_F(PickColorTest, TheLeftArrowStepsByTwoDownTo1ThenStopsAt0) {
  picker->numr->SetText("255");
  // From 255, 127 steps of two reach 1; the next click stops at 0 instead of going below it.
  for (int i = 0; i < 127; ++i) ClickMiddle(picker->APanel12);
  EXPECT_EQ(picker->numr->Text(), "1");
  ClickMiddle(picker->APanel12);
  EXPECT_EQ(picker->numr->Text(), "0");
  ClickMiddle(picker->APanel12);
  EXPECT_EQ(picker->numr->Text(), "0");
}

TEST_F(PickColorTest, EachArrowChangesOnlyItsOwnPart) {
  // APanel12 and APanel13 lower and raise red, 14 and 15 green, and 16 and 17 blue. The cases go
  // up each row and then back down in reverse, so every step must change only its own part.
  const std::tuple<TAPanel*, const char*> cases[] = {
      {picker->APanel13, "2,0,0"}, {picker->APanel15, "2,2,0"}, {picker->APanel17, "2,2,2"},
      {picker->APanel16, "2,2,0"}, {picker->APanel14, "2,0,0"}, {picker->APanel12, "0,0,0"}};
  for (const auto& [arrow, texts] : cases) {
    ClickMiddle(arrow);
    EXPECT_EQ(Texts(), texts) << arrow->Name;
  }
}

TEST_F(PickColorTest, AnArrowOnTextThatIsNoNumberStartsFromZero) {
  // With "ab" in the blue edit, the arrow starts from 0 and adds two. Since 2 * 66 div 255 is 0,
  // the thumb does not move.
  EXPECT_THROW(picker->numb->SetText("ab"), tk::EConvertError);
  ClickMiddle(picker->APanel17);
  EXPECT_EQ(picker->numb->Text(), "2");
  EXPECT_EQ(picker->thumbb->Left(), 0);
}

// A left press on a track outside its thumb puts the thumb's left edge at the pointer; the
// blue track does it, and so, by our choice, do the red and green ones.
class TrackClick : public PickColorTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrackClick, PutsTheThumbsLeftEdgeAtThePointer) {
  // Row 0, 1 or 2 stands for red, green or blue; the three arrays below keep that order.
  const int row = GetParam();
  tk::Panel* tracks[] = {picker->contr, picker->Contg, picker->contb};
  TAPanel* thumbs[] = {picker->thumbr, picker->thumbg, picker->thumbb};
  tk::Edit* edits[] = {picker->numr, picker->numg, picker->numb};

  // A click at x 40 puts the left edge at 40, and 40 * 255 = 10200 div 66 gives 154.
  Click(tracks[row], 40, 6);
  EXPECT_EQ(thumbs[row]->Left(), 40);
  EXPECT_EQ(edits[row]->Text(), "154");
  // Shifting by 8 per row puts 154 in that row's byte of the box colour.
  EXPECT_EQ(picker->colorbox->Color(), 154 << (8 * row));

  // Beyond the travel the thumb stops at 66.
  Click(tracks[row], 74, 6);
  EXPECT_EQ(thumbs[row]->Left(), 66);
  EXPECT_EQ(edits[row]->Text(), "255");

  // Going back to 20 gives 20 * 255 = 5100 div 66 = 77.
  Click(tracks[row], 20, 6);
  EXPECT_EQ(thumbs[row]->Left(), 20);
  EXPECT_EQ(edits[row]->Text(), "77");

  // Another button does nothing.
  Click(tracks[row], 50, 6, tk::mbRight);
  EXPECT_EQ(thumbs[row]->Left(), 20);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackClick, ::testing::Values(0, 1, 2));

// RunColorPicker shows a new picker modally; the user's actions come as idle steps.
class RunColorPickerTest : public PrefsMachine {};

TEST_F(RunColorPickerTest, OpensWithTheColourAndOkReturnsIt) {
  // The check is queued ahead of the OK click, so it sees the picker's opening state inside the
  // modal run, while PickColor exists.
  screen->WhenIdle([] {
    ASSERT_NE(PickColor, nullptr);
    EXPECT_EQ(PickColor->numr->Text(), "255");
    EXPECT_EQ(PickColor->numg->Text(), "255");
    EXPECT_EQ(PickColor->numb->Text(), "255");
    for (const TAPanel* thumb : {PickColor->thumbr, PickColor->thumbg, PickColor->thumbb})
      EXPECT_EQ(thumb->Left(), 66);
    EXPECT_EQ(PickColor->colorbox->Color(), tk::clWhite);
  });
  ClickWhenIdle([] { return PickColor->btnOk; });
  tk::TColor color = tk::clWhite;
  EXPECT_TRUE(RunColorPicker(color));
  // 16777215 is 0xFFFFFF, every byte at 255.
  EXPECT_EQ(color, 16777215);
  // No picker is left behind once RunColorPicker returns.
  EXPECT_EQ(PickColor, nullptr);
}

TEST_F(RunColorPickerTest, OkReturnsTheColourWithoutItsHighByte) {
  ClickWhenIdle([] { return PickColor->btnOk; });
  // The picker uses only the low three bytes, so the 0x7F high byte does not come back.
  tk::TColor color = 0x7F563412;
  EXPECT_TRUE(RunColorPicker(color));
  EXPECT_EQ(color, 0x563412);
}

TEST_F(RunColorPickerTest, OkReturnsTheColourTheUserSet) {
  // Only blue changes, to 128, so only the top of the three bytes of clLookBlue becomes 0x80, and
  // red and green keep their bytes.
  screen->WhenIdle([] { PickColor->numb->SetText("128"); });
  // Saves the composed screen with the picker open, for a person to look at.
  screen->WhenIdle([this] { kdtest::SaveForLooking(screen->Compose(), "picker"); });
  ClickWhenIdle([] { return PickColor->btnOk; });
  tk::TColor color = clLookBlue;
  EXPECT_TRUE(RunColorPicker(color));
  EXPECT_EQ(color, 0x808866);
}

TEST_F(RunColorPickerTest, CancelAndTheCloseGadgetLeaveTheColour) {
  // Each round queues its own idle steps and opens a new picker. The red change made before
  // leaving must not reach the colour.
  for (bool viaGadget : {false, true}) {
    screen->WhenIdle([] { PickColor->numr->SetText("0"); });
    ClickWhenIdle([viaGadget]() -> const tk::Control* {
      return viaGadget ? PickColor->closebutton : PickColor->btnCancel;
    });
    tk::TColor color = clLookBlue;
    EXPECT_FALSE(RunColorPicker(color));
    EXPECT_EQ(color, clLookBlue);
  }
}

TEST_F(RunColorPickerTest, ThePickerTakesTheFrameStylesOfTheLook) {
  // The file is written and reloaded before RunColorPicker builds its picker, so the new picker is
  // made under these frame styles.
  WriteBaseFile("env/sys/varnel.prefs",
                CrLf({"TEXTFRAME=DOUBLE;", "THUMBFRAME=GROOVY;", "BUTTONFRAME=XEN;",
                      "NEWSTYLETHUMB=YES"}));
  LoadLookPrefs(BasePath);
  screen->WhenIdle([] {
    EXPECT_TRUE(PickColor->APanel4->DoubleBorder());
    EXPECT_TRUE(PickColor->APanel9->Groovy());
    EXPECT_TRUE(PickColor->APanel12->Groovy());
    EXPECT_TRUE(PickColor->btnOk->Xen());
    // The colour box keeps its own frame and does not take THUMBFRAME.
    EXPECT_FALSE(PickColor->colorbox->Groovy());
    // New-style thumbs are white and framed, also when released.
    EXPECT_EQ(PickColor->thumbr->Color(), tk::clWhite);
    EXPECT_EQ(PickColor->thumbr->InactiveColor, tk::clWhite);
    EXPECT_EQ(PickColor->thumbr->PanelSides(), AllPanelSides);
  });
  ClickWhenIdle([] { return PickColor->btnCancel; });
  tk::TColor color = 0;
  EXPECT_FALSE(RunColorPicker(color));
  // Building the picker under these styles must not raise an exception.
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
