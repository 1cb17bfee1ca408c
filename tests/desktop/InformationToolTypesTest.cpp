/*
 * Drives the tool-types part of an information window opened on letter.txt, whose info text holds
 * the two tool types one and two, through simulated clicks and typing. The fixture reads the
 * list's rows, counts the edit field as open by two conditions, and clicks rows at 18 pixels
 * apiece. The first tests cover adding with New and Enter, editing a clicked row, discarding on
 * leaving the field, deleting, and what Ok writes back to the info file. The scroller tests fill
 * the list with numbered rows and advance the screen clock by the 300 ms timer interval to check
 * how the thumb is sized, placed and dragged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/InformationFixture.h"

namespace {

using Lines = std::vector<std::string>;

class InformationToolTypesTest : public InformationTest {
 protected:
  void SetUp() override {
    InformationTest::SetUp();
    // The info text holds a single TOOLTYPES line, so every test starts with the rows one and two.
    d = Open("letter.txt", "TOOLTYPES=one,two\r\n");
    ASSERT_NE(d, nullptr);
  }

  Lines Items() const { return d->tooltypes->Items().Lines(); }
  // The field counts as open only when it is shown and its container is enabled; either one alone
  // does not count.
  bool FieldOpen() const { return d->ttedit->Visible() && d->tteditcont->Enabled(); }
  // A click on row index of the list.
  void ClickRow(int index) { Click(d->tooltypes, 20, 18 * index + 9); }

  TInformation* d = nullptr;
};

TEST_F(InformationToolTypesTest, NewAddsTheTypedTextOnEnter) {
  EXPECT_FALSE(FieldOpen());
  Click(d->btnNew);
  EXPECT_TRUE(FieldOpen());
  EXPECT_TRUE(d->ttedit->Focused());
  Type("NAME=x y");
  PressEnter();
  EXPECT_EQ(Items(), (Lines{"one", "two", "NAME=x y"}));
  EXPECT_FALSE(FieldOpen());
  // Enter moves the text into the list but does not clear the field.
  EXPECT_EQ(d->ttedit->Text(), "NAME=x y") << "Enter goes no further than the list";

  // The field keeps its text for the next New.
  Click(d->btnNew);
  EXPECT_EQ(d->ttedit->Text(), "NAME=x y");
  d->ttedit->SelectAll();
  Type("(OFF=1)");
  PressEnter();
  Click(d->btnOk);
  // Saving joins the rows with commas and quotes the one holding a blank; the expected text also
  // holds SCRIPT, EXECUTABLE and DELETABLE lines after it.
  EXPECT_EQ(InfoText("letter.txt"),
            "TOOLTYPES=one,two,\"NAME=x y\",(OFF=1)\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");
}

TEST_F(InformationToolTypesTest, ClickingARowEditsItWithoutShowingItsText) {
  EXPECT_FALSE(d->btnDel->Enabled());
  Click(d->btnNew);
  Type("kept");
  // Clicking the comment field takes focus away and closes the edit field without adding kept.
  Click(d->Comment);  // leaving discards
  ClickRow(1);
  EXPECT_EQ(d->tooltypes->ItemIndex(), 1);
  EXPECT_TRUE(d->btnDel->Enabled());
  EXPECT_TRUE(FieldOpen());
  EXPECT_EQ(d->ttedit->Text(), "kept") << "not filled with the row's text";
  Click(d->ttedit);
  d->ttedit->SelectAll();
  Type("TWO");
  PressEnter();
  EXPECT_EQ(Items(), (Lines{"one", "TWO"}));
  EXPECT_FALSE(FieldOpen());
}

TEST_F(InformationToolTypesTest, LeavingTheFieldDiscardsItsText) {
  Click(d->btnNew);
  Type("zzz");
  Click(d->Comment);
  EXPECT_FALSE(FieldOpen());
  EXPECT_EQ(Items(), (Lines{"one", "two"}));
  EXPECT_EQ(d->ttedit->Text(), "zzz");
  Click(d->btnNew);
  PressEnter();
  EXPECT_EQ(Items(), (Lines{"one", "two", "zzz"}));
}

TEST_F(InformationToolTypesTest, DelRemovesTheSelectedRowAndNothingWithoutOne) {
  ClickRow(0);
  Click(d->btnDel);
  EXPECT_EQ(Items(), (Lines{"two"}));
  EXPECT_FALSE(FieldOpen());
  // Del removes the row and clears the selection, yet stays enabled; with ItemIndex at -1 the next
  // press leaves the list as it is.
  EXPECT_TRUE(d->btnDel->Enabled()) << "Del stays enabled";
  ASSERT_EQ(d->tooltypes->ItemIndex(), -1);
  Click(d->btnDel);
  EXPECT_EQ(Items(), (Lines{"two"}));

  ClickRow(0);
  Click(d->btnDel);
  EXPECT_TRUE(Items().empty());
  Click(d->btnOk);
  EXPECT_EQ(InfoText("letter.txt"), "SCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n")
      << "an empty list leaves no TOOLTYPES line";
}

// The list shows three rows in a trough of 71 pixels.
class InformationScrollerTest : public InformationToolTypesTest {
 protected:
  // Replaces every row with row0, row1 and so on, so only the count matters to the thumb.
  void Rows(int count) {
    Lines rows;
    for (int i = 0; i < count; ++i) rows.push_back("row" + std::to_string(i));
    d->tooltypes->Items().Assign(rows);
  }
  // Advances the screen clock by the timer's 300 ms interval and lets its message run; the thumb
  // is resized only on such a tick.
  void Tick() {
    screen->Advance(300);
    app->ProcessMessages();
  }
  // Screen point five pixels in from the thumb's left edge, at height y within it.
  tk::Point ThumbAt(int y) const { return d->thumb->ClientToScreen({5, y}); }
};

TEST_F(InformationScrollerTest, TimerSizesThumbFromTheList) {
  EXPECT_EQ(d->Timer1->Interval(), 300);
  EXPECT_TRUE(d->Timer1->Enabled());
  Rows(10);
  d->tooltypes->SetItemIndex(9);
  app->ProcessMessages();
  EXPECT_EQ(d->thumb->Height(), 71) << "nothing before the tick";
  Tick();
  // Ten rows with three visible in 71 pixels give a thumb 23 tall, and with the last row selected
  // its top sits at 71 - 23 = 48, the end of its range.
  EXPECT_EQ(d->thumb->Height(), 23);
  EXPECT_EQ(d->thumb->Top(), 48);
  Rows(2);
  Tick();
  // With two rows, fewer than fit, the thumb fills the whole trough.
  EXPECT_EQ(d->thumb->Align(), tk::alClient);
  EXPECT_EQ(d->thumb->Height(), 71);
}

TEST_F(InformationScrollerTest, DraggingTheThumbSelectsRows) {
  Rows(10);
  d->tooltypes->SetItemIndex(0);
  Tick();
  ASSERT_EQ(d->thumb->Top(), 0);
  const tk::TColor idle = d->thumb->Color();
  const tk::Point start = ThumbAt(5);
  screen->MoveTo(start.X, start.Y);
  screen->Press();
  app->ProcessMessages();
  // Pressing on the thumb shows its active colour and stops the timer, so no tick moves it during
  // the drag.
  EXPECT_EQ(d->thumb->Color(), d->thumb->ActiveColor);
  EXPECT_FALSE(d->Timer1->Enabled());

  struct Step {
    int Dy;   // pointer movement from the press, in pixels
    int Top;  // the thumb's top, within 0 .. 71 - 23
    int Row;  // top * 9 / 48
  };
  // Worked: dy 30 puts the top at 30, and 30 * 9 / 48 = 5 in integer division; dy 100 is clamped
  // to 48 and dy -40 to 0.
  const Step steps[] = {{10, 10, 1}, {30, 30, 5}, {100, 48, 9}, {-40, 0, 0}, {24, 24, 4}};
  for (const Step& s : steps) {
    screen->MoveTo(start.X, start.Y + s.Dy);
    app->ProcessMessages();
    EXPECT_EQ(d->thumb->Top(), s.Top) << s.Dy;
    EXPECT_EQ(d->tooltypes->ItemIndex(), s.Row) << s.Dy;
  }
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(d->thumb->Color(), d->thumb->InactiveColor);
  EXPECT_EQ(d->thumb->Color(), idle);
  EXPECT_TRUE(d->Timer1->Enabled());
  Tick();
  // After release the tick puts row 4 at 4 * 48 / 9 = 21, not the 24 the drag left.
  EXPECT_EQ(d->thumb->Top(), 4 * 48 / 9) << "the tick places it at the row's share";
}

TEST_F(InformationScrollerTest, WithFourRowsTheThumbIsAsTallAsItsTroughAndDoesNotDrag) {
  Rows(4);
  d->tooltypes->SetItemIndex(3);
  Tick();
  // Four rows against three visible still give a full-height thumb, so a drag of 20 pixels neither
  // moves it nor changes the selection.
  EXPECT_EQ(d->thumb->Height(), 71);
  const tk::Point start = ThumbAt(30);
  screen->Drag(start, {start.X, start.Y + 20});
  app->ProcessMessages();
  EXPECT_EQ(d->thumb->Top(), 0);
  EXPECT_EQ(d->tooltypes->ItemIndex(), 3);
}

}  // namespace
