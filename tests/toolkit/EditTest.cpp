/*
 * Tests single-line editing in two layers. EditText is a text buffer with caret, selection and a
 * length limit, used directly. The Edit control is driven by the headless screen's keys and
 * clicks. The fixture focuses an edit on a shown form and records its text on every OnChange, so
 * tests check the sequence of texts as well as the result.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/Edit.h"

using namespace tk;

namespace {

using Extend = EditText::Extend;

// Caret is a byte offset: after "h" and the two-byte "é" it is 3. Deleting back removes the whole
// "é", and at either end of the text the deletes return false.
TEST(EditTextTest, TypingDeletingAndMovingFollowCharactersNotBytes) {
  EditText e;
  e.Insert("hé");
  e.Insert("llo");
  EXPECT_EQ(e.Text(), "héllo");
  e.MoveHome(Extend::No);
  e.MoveRight(Extend::No);
  e.MoveRight(Extend::No);  // past the two-byte "é"
  EXPECT_EQ(e.Caret(), 3u);
  e.DeleteBack();
  EXPECT_EQ(e.Text(), "hllo");
  e.DeleteForward();
  EXPECT_EQ(e.Text(), "hlo");
  e.MoveEnd(Extend::No);
  EXPECT_FALSE(e.DeleteForward());
  e.MoveHome(Extend::No);
  EXPECT_FALSE(e.DeleteBack());
}

// The selection keeps its anchor at 1, so MoveEnd with Extend::Yes selects "bcdef".
TEST(EditTextTest, ShiftSelectsAndTypingReplacesTheSelection) {
  EditText e;
  e.SetText("abcdef");
  e.MoveTo(1, Extend::No);
  e.MoveRight(Extend::Yes);
  e.MoveRight(Extend::Yes);
  EXPECT_EQ(e.SelText(), "bc");
  e.MoveLeft(Extend::No);  // collapses to the selection's start
  EXPECT_EQ(e.Caret(), 1u);
  EXPECT_FALSE(e.HasSelection());
  e.MoveEnd(Extend::Yes);
  EXPECT_EQ(e.SelText(), "bcdef");
  e.Insert("X");
  EXPECT_EQ(e.Text(), "aX");
  e.SelectAll();
  e.DeleteBack();
  EXPECT_EQ(e.Text(), "");
}

// The limit counts characters. With "12" present, only "3" of "345" fits and Insert returns true;
// with "123" nothing fits and it returns false. Replacing all three characters frees room, so one
// two-byte "é" fits a limit of 1.
TEST(EditTextTest, MaxLengthCutsWhatIsTypedCountingTheReplacedSelection) {
  EditText e;
  e.SetText("12");
  e.MoveEnd(Extend::No);
  EXPECT_TRUE(e.Insert("345", 3));
  EXPECT_EQ(e.Text(), "123");
  EXPECT_FALSE(e.Insert("4", 3));
  e.Select(0, 3);
  EXPECT_TRUE(e.Insert("éé", 1));
  EXPECT_EQ(e.Text(), "é");
}

class EditTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 300, 100);
    edit = New<Edit>(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 20);
    edit->OnChange = [this](Control*) { changes.push_back(edit->Text()); };
    edit->SetFocus();
  }

  Form* form = nullptr;
  Edit* edit = nullptr;
  std::vector<std::string> changes;
};

// Setting key to 0 swallows the Enter, so it neither changes the text nor raises OnChange.
TEST_F(EditTest, TypingGoesToTheFocusedEditAndEnterCanBeSwallowed) {
  int enters = 0;
  edit->OnKeyPress = [&](Control*, char32_t& key) {
    if (key == 13) {
      key = 0;
      ++enters;
    }
  };
  screen->Type("ab\rc");
  screen->PressKey(VK_BACK);
  screen->PressKey(VK_LEFT);
  screen->Type("Z");
  app->ProcessMessages();
  EXPECT_EQ(edit->Text(), "aZb");
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc", "ab", "aZb"}));
}

// The handler's SetText to "abc" raises OnChange again from inside itself.
TEST_F(EditTest, OnChangeRunsForProgramChangesOnlyWhenTheTextDiffers) {
  edit->SetText("x");
  edit->SetText("x");
  EXPECT_EQ(changes, std::vector<std::string>{"x"});
  // A handler correcting the text runs again, nested.
  edit->OnChange = [this](Control*) {
    changes.push_back(edit->Text());
    if (edit->Text().size() > 3) edit->SetText(edit->Text().substr(0, 3));
  };
  edit->MaxLength = 2;
  edit->SetText("abcdef");  // the program is not limited by MaxLength
  EXPECT_EQ(changes, (std::vector<std::string>{"x", "abcdef", "abc"}));
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(EditTest, MaxLengthLimitsTyping) {
  edit->MaxLength = 3;
  screen->Type("12345");
  app->ProcessMessages();
  EXPECT_EQ(edit->Text(), "123");
}

TEST_F(EditTest, ShiftArrowsSelectAndDeleteRemovesTheSelection) {
  edit->SetText("hello");
  screen->PressKey(VK_END);
  screen->KeyDown(VK_SHIFT);
  screen->PressKey(VK_LEFT);
  screen->PressKey(VK_LEFT);
  screen->KeyUp(VK_SHIFT);
  app->ProcessMessages();
  EXPECT_EQ(edit->SelText(), "lo");
  screen->PressKey(VK_DELETE);
  screen->PressKey(VK_HOME);
  screen->Type(">");
  app->ProcessMessages();
  EXPECT_EQ(edit->Text(), ">hel");
}

TEST_F(EditTest, ClickingPlacesTheCaretAndFocuses) {
  auto* other = New<Edit>(form);
  other->SetParent(form);
  other->SetBounds(10, 50, 150, 20);
  other->SetText("abcdef");
  const int x = other->Width() - 5;
  Click(other, x, 5);
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(edit->Focused());
  EXPECT_EQ(other->CaretPos(), 6u);
  Click(other, 1, 5);
  EXPECT_EQ(other->CaretPos(), 0u);
}

// OnExit of the old control comes before OnEnter of the new one. After SetTabOrder(0), second
// comes first, so Tab from second moves to edit. Hiding the focused edit clears ActiveControl and
// raises OnExit again.
TEST_F(EditTest, TabMovesTheFocusInTabOrderAndExitIsRaised) {
  auto* second = New<Edit>(form);
  second->SetParent(form);
  second->SetBounds(10, 50, 150, 20);
  std::vector<std::string> log;
  edit->OnExit = [&](Control*) { log.push_back("exit first"); };
  second->OnEnter = [&](Control*) { log.push_back("enter second"); };
  screen->PressKey(VK_TAB);
  screen->Type("x");
  app->ProcessMessages();
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(second->Text(), "x");
  EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second"}));
  second->SetTabOrder(0);
  screen->PressKey(VK_TAB);
  app->ProcessMessages();
  EXPECT_TRUE(edit->Focused());
  // Hiding the focused control takes the focus away from it.
  edit->Hide();
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(log.back(), "exit first");
}

}  // namespace
