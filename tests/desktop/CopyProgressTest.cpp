// The copy progress window and the copy loop: items copied in order into a directory with
// names kept apart, info files going along, the bar, "Cancel" finishing the item in progress,
// errors reported while the loop goes on, the 100 ms pace, and copies started meanwhile.

#include "desktop/dialogs/Copying.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopMachine.h"
#include "lookkit/LookColors.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Application.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh owner form is made for each test to pass to CopyWithProgress, and exceptions are routed
// into Errors so that failed items can be counted while the loop goes on.
class CopyProgressTest : public kdtest::DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    // frmCopying is global and is cleared at both ends so that no copy window crosses from one
    // test to another.
    frmCopying = nullptr;
    owner = app->CreateForm<tk::Form>();
    // Messages land in Errors as the user would read them, which lets the tests check that they
    // use desktop paths.
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
  }
  void TearDown() override {
    frmCopying = nullptr;
    DesktopMachine::TearDown();
  }

  void ClickOn(const tk::Control* c) {
    const tk::Point p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    screen->Click(p.X, p.Y);
  }

  std::vector<TfrmCopying*> Windows() const {
    // Hidden windows are counted as well, which shows whether an idle window was freed or only
    // left over.
    std::vector<TfrmCopying*> windows;
    for (tk::Form* form : app->Forms())
      if (auto* w = dynamic_cast<TfrmCopying*>(form)) windows.push_back(w);
    return windows;
  }

  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(Host(relative));
  }

  tk::Form* owner = nullptr;
  std::vector<std::string> Errors;
};

TEST_F(CopyProgressTest, CopiesEveryItemInOrderAndHidesTheWindow) {
  MakeFile("c/src/a.txt", "A");
  MakeFile("c/src/b.txt", "B");
  MakeFile("c/src/Tree/inner/deep.txt", "deep");
  const std::vector<std::string> items = {"C:\\src\\b.txt", "C:\\src\\Tree", "C:\\src\\a.txt"};
  std::vector<std::string> shownNames;
  // In the pause after each item the window shows that item, at the top-left; each look ends
  // the pause.
  for (int i = 0; i < 3; ++i)
    screen->WhenIdle([&] {
      TfrmCopying* w = frmCopying.Get();
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->Visible());
      EXPECT_EQ(w->BoundsRect(), (tk::Rect{0, 0, 409, 165}));
      // prog's Hint holds the item count as text, already "3" while the first item is shown;
      // prog's Tag counts the items done.
      EXPECT_EQ(w->prog->Hint, "3");
      // Names are shown as given, in the desktop's form; items are taken in list order, so b.txt
      // comes before a.txt.
      shownNames.push_back(w->filename->Caption());
      screen->Advance(100);
    });

  CopyWithProgress(items, "D:\\", owner);

  EXPECT_THAT(shownNames, ElementsAre(items[0], items[1], items[2]));
  EXPECT_EQ(ReadHost(Host("d/a.txt")), "A");
  EXPECT_EQ(ReadHost(Host("d/b.txt")), "B");
  // A directory is copied with all its contents, nested ones included.
  EXPECT_EQ(ReadHost(Host("d/Tree/inner/deep.txt")), "deep");
  EXPECT_TRUE(Exists("c/src/a.txt")) << "a copy leaves its source";
  const std::vector<TfrmCopying*> windows = Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0], frmCopying.Get());
  EXPECT_EQ(windows[0]->Owner(), owner);
  // When the copy ends, the window is hidden but kept, with the bar left at 3 of 3.
  EXPECT_FALSE(windows[0]->Visible());
  EXPECT_EQ(windows[0]->prog->Tag, 3);
  EXPECT_TRUE(Errors.empty());
}

// Three pauses of 100 ms give at least 300 ticks; staying under 400 shows that no fourth pause is
// added.
TEST_F(CopyProgressTest, EachItemIsFollowedByAPauseOf100Ms) {
  for (const char* name : {"1", "2", "3"}) MakeFile(std::string("c/") + name, name);
  const uint64_t start = app->TickCount();
  CopyWithProgress({"C:\\1", "C:\\2", "C:\\3"}, "D:\\", owner);
  const uint64_t spent = app->TickCount() - start;
  EXPECT_GE(spent, 300u);
  EXPECT_LT(spent, 400u);
}

// An empty list neither replaces the idle window nor shows it.
TEST_F(CopyProgressTest, NothingHappensForAnEmptyList) {
  CreateCopyingForm();
  TfrmCopying* first = frmCopying.Get();
  CopyWithProgress({}, "D:\\", owner);
  EXPECT_EQ(frmCopying.Get(), first);
  EXPECT_FALSE(first->Visible());
}

// Each copy makes a fresh window and frees the idle one; a tk::Ref to a freed form reads as false,
// which the checks below rely on.
TEST_F(CopyProgressTest, EachCopyReplacesTheIdleWindow) {
  CreateCopyingForm();
  const tk::Ref<TfrmCopying> startWindow = frmCopying;
  EXPECT_FALSE(startWindow->Visible());
  MakeFile("c/a.txt", "A");
  CopyWithProgress({"C:\\a.txt"}, "D:\\", owner);
  EXPECT_FALSE(startWindow) << "the window made at start is freed by the first copy";
  const tk::Ref<TfrmCopying> firstCopy = frmCopying;
  ASSERT_TRUE(firstCopy);
  CopyWithProgress({"C:\\a.txt"}, "D:\\", owner);
  EXPECT_FALSE(firstCopy);
  EXPECT_EQ(Windows().size(), 1u);
}

// The existing a.txt and its info file stay, and the copy becomes "a - Copy.txt", with the suffix
// before the extension and its info file renamed to match. Games.~INFO arrives as Games.~info, and
// plain.txt, which has no info file of its own, leaves the leftover one as it was.
TEST_F(CopyProgressTest, ATakenNameKeepsBothFilesAndTheInfoFileGoesAlong) {
  MakeFile("c/src/a.txt", "new");
  MakeFile("c/src/a.txt.~info", "COMMENT=mine\r\n");
  MakeFile("c/src/Games/x.txt", "x");
  MakeFile("c/src/Games.~INFO", "COMMENT=drawer\r\n");
  MakeFile("c/src/plain.txt", "plain");
  MakeFile("d/a.txt", "old");
  MakeFile("d/a.txt.~info", "COMMENT=theirs\r\n");
  // A leftover info file for the name the copy will get stays as it is.
  MakeFile("d/plain.txt.~info", "COMMENT=leftover\r\n");

  CopyWithProgress({"C:\\src\\a.txt", "C:\\src\\Games", "C:\\src\\plain.txt"}, "D:\\", owner);

  EXPECT_EQ(ReadHost(Host("d/a.txt")), "old");
  EXPECT_EQ(ReadHost(Host("d/a.txt.~info")), "COMMENT=theirs\r\n");
  EXPECT_EQ(ReadHost(Host("d/a - Copy.txt")), "new");
  EXPECT_EQ(ReadHost(Host("d/a - Copy.txt.~info")), "COMMENT=mine\r\n");
  EXPECT_EQ(ReadHost(Host("d/Games/x.txt")), "x");
  EXPECT_EQ(ReadHost(Host("d/Games.~info")), "COMMENT=drawer\r\n");
  EXPECT_EQ(ReadHost(Host("d/plain.txt")), "plain");
  EXPECT_EQ(ReadHost(Host("d/plain.txt.~info")), "COMMENT=leftover\r\n");
  EXPECT_TRUE(Errors.empty());
}

// The copy's info-file name is taken by a link to nothing: a look for an existing info file
// misses it, as it misses one another program creates right after the look. It stays.
TEST_F(CopyProgressTest, AnInfoFileNameTakenMeanwhileIsNotReplaced) {
  MakeFile("c/src/a.txt", "new");
  MakeFile("c/src/a.txt.~info", "COMMENT=mine\r\n");
  MakeDir("d");
  // The link points at a path that does not exist, and std::filesystem::exists follows links, so
  // it reports this name as free.
  std::filesystem::create_symlink(Host("d/elsewhere"), Host("d/a.txt.~info"));

  CopyWithProgress({"C:\\src\\a.txt"}, "D:\\", owner);

  EXPECT_EQ(ReadHost(Host("d/a.txt")), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(Host("d/a.txt.~info")));
  // Nothing was written through the link, since its target was never created.
  EXPECT_FALSE(std::filesystem::exists(Host("d/elsewhere")));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(CopyProgressTest, CancelFinishesTheItemInProgressAndStartsNoOther) {
  MakeFile("c/1.txt", "1");
  MakeFile("c/2.txt", "2");
  MakeFile("c/3.txt", "3");
  screen->WhenIdle([&] {
    ASSERT_TRUE(frmCopying);
    // The click falls in the pause after the first item.
    ClickOn(frmCopying->btnCancel);
  });
  // After the click: the window disappears at once and the bar stays where it was.
  screen->WhenIdle([&] {
    ASSERT_TRUE(frmCopying);
    EXPECT_FALSE(frmCopying->Visible());
    // After the click, the window's own Tag reads 1 and the bar stays at one item done.
    EXPECT_EQ(frmCopying->Tag, 1);
    EXPECT_EQ(frmCopying->prog->Tag, 1);
  });

  CopyWithProgress({"C:\\1.txt", "C:\\2.txt", "C:\\3.txt"}, "D:\\", owner);

  EXPECT_TRUE(Exists("d/1.txt"));
  EXPECT_FALSE(Exists("d/2.txt"));
  EXPECT_FALSE(Exists("d/3.txt"));
  ASSERT_TRUE(frmCopying);
  EXPECT_EQ(frmCopying->prog->Tag, 1);
  // Both queued steps ran, so the loop went idle once more after the cancel before it returned.
  EXPECT_EQ(screen->IdleStepsLeft(), 0u);
}

TEST_F(CopyProgressTest, AFailedItemIsReportedAndTheLoopGoesOn) {
  MakeFile("c/b.txt", "B");
  MakeDir("c/Tree");
  // The destination lies inside C:\Tree, which is itself in the list, so copying Tree fails, and
  // so does the missing file; b.txt is still copied.
  CopyWithProgress({"C:\\missing.txt", "C:\\Tree", "C:\\b.txt"}, "C:\\Tree\\", owner);

  ASSERT_EQ(Errors.size(), 2u);
  // The user is told about the items as the desktop names them, not as host paths.
  EXPECT_THAT(Errors[0], HasSubstr("\"C:\\missing.txt\""));
  EXPECT_THAT(Errors[1], HasSubstr("\"C:\\Tree\""));
  // Root is the host directory behind the drives, and no message may contain it.
  for (const std::string& error : Errors) EXPECT_THAT(error, ::testing::Not(HasSubstr(Root)));
  EXPECT_EQ(ReadHost(Host("c/Tree/b.txt")), "B");
  ASSERT_TRUE(frmCopying);
  // Failed items count as done, so three items give a Tag of 3.
  EXPECT_EQ(frmCopying->prog->Tag, 3) << "the bar advances past failed items";
}

TEST_F(CopyProgressTest, AMissingDestinationIsReportedAsGiven) {
  MakeFile("c/a.txt", "A");
  CopyWithProgress({"C:\\a.txt"}, "D:\\nowhere\\", owner);
  ASSERT_EQ(Errors.size(), 1u);
  // The destination is quoted exactly as given, trailing backslash included.
  EXPECT_THAT(Errors[0], HasSubstr("\"D:\\nowhere\\\""));
}

// The inner copy starts from the outer copy's pause and takes frmCopying for a new window, while
// the outer loop keeps the window it began with.
TEST_F(CopyProgressTest, ACopyStartedMeanwhileGetsAWindowOfItsOwn) {
  MakeFile("c/1.txt", "1");
  MakeFile("c/2.txt", "2");
  MakeFile("c/x.txt", "x");
  tk::Ref<TfrmCopying> first;
  tk::Ref<TfrmCopying> second;
  screen->WhenIdle([&] {
    first = frmCopying;
    ASSERT_TRUE(first);
    screen->WhenIdle([&] {
      second = frmCopying;
      ASSERT_TRUE(first);
      EXPECT_NE(second.Get(), first.Get());
      EXPECT_TRUE(first->Visible());
      EXPECT_TRUE(second->Visible());
    });
    CopyWithProgress({"C:\\x.txt"}, "D:\\", owner);
    // The first copy's window is still its own, and still showing.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Visible());
    // The first window still shows its own count of two, not the inner copy's count of one.
    EXPECT_EQ(first->prog->Hint, "2");
  });

  CopyWithProgress({"C:\\1.txt", "C:\\2.txt"}, "D:\\", owner);

  EXPECT_TRUE(Exists("d/1.txt"));
  EXPECT_TRUE(Exists("d/2.txt"));
  EXPECT_TRUE(Exists("d/x.txt"));
  // The replaced window is freed only after a further message pass once its copy has ended.
  app->ProcessMessages();
  EXPECT_FALSE(first) << "a replaced window is freed when its copy ends";
  ASSERT_TRUE(second);
  EXPECT_EQ(frmCopying.Get(), second.Get());
  EXPECT_FALSE(second->Visible());
}

// Freeing the window during the pause after the first item ends the loop, so the second item is
// never copied.
TEST_F(CopyProgressTest, TheLoopStopsWhenItsWindowIsFreed) {
  MakeFile("c/1.txt", "1");
  MakeFile("c/2.txt", "2");
  // A rebuild of the desktop frees every form, the progress window included.
  screen->WhenIdle([&] {
    ASSERT_TRUE(frmCopying);
    frmCopying->Free();
  });
  CopyWithProgress({"C:\\1.txt", "C:\\2.txt"}, "D:\\", owner);
  EXPECT_TRUE(Exists("d/1.txt"));
  EXPECT_FALSE(Exists("d/2.txt"));
}

TEST_F(CopyProgressTest, TheBarEndsThreeInsideTheFrameForSeveralItemsAndFourForOne) {
  struct Case {
    int Done;
    int Total;
    int Right;  // first column of the frame's face left unfilled
  };
  // prog is 393 wide (8..401); filling up to 390 leaves columns 390..392, three inside the frame,
  // and 389 leaves four for a single item. With 0 of 3, Right is 2, the first face column, so
  // nothing is filled.
  for (const Case& c : {Case{3, 3, 390}, Case{1, 1, 389}, Case{1, 3, 128}, Case{0, 3, 2}}) {
    SCOPED_TRACE(std::to_string(c.Done) + " of " + std::to_string(c.Total));
    auto window = tk::Make<TfrmCopying>();
    window->prog->Hint = std::to_string(c.Total);
    window->prog->Tag = c.Done;
    // Shown, the window is active: the frame's face keeps its colour whatever count prog's
    // Tag holds (1 included), so only the bar is blue.
    window->Show();
    app->ProcessMessages();
    ASSERT_TRUE(window->Active());
    const tk::Bitmap& picture = window->Picture();
    const tk::Point origin = window->prog->OriginInForm();
    // Rows 2..22 carry the bar; rows 1 and 23 belong to the frame and must stay unfilled.
    for (int y = 2; y < 23; ++y) {
      for (int x = 2; x < c.Right; ++x)
        ASSERT_EQ(picture.Pixel(origin.X + x, origin.Y + y), clLookBlue) << x << "," << y;
      ASSERT_NE(picture.Pixel(origin.X + c.Right, origin.Y + y), clLookBlue) << y;
    }
    for (int x = 2; x < c.Right; ++x) {
      ASSERT_NE(picture.Pixel(origin.X + x, origin.Y + 1), clLookBlue) << x;
      ASSERT_NE(picture.Pixel(origin.X + x, origin.Y + 23), clLookBlue) << x;
    }
  }
}

// A count of zero draws no bar even when prog's Tag is set.
TEST_F(CopyProgressTest, NoBarBeforeTheItemsAreCounted) {
  auto window = tk::Make<TfrmCopying>();
  EXPECT_EQ(window->prog->Hint, "0");
  window->prog->Tag = 1;
  window->Show();
  app->ProcessMessages();
  const tk::Point origin = window->prog->OriginInForm();
  EXPECT_NE(window->Picture().Pixel(origin.X + 2, origin.Y + 2), clLookBlue);
}

TEST_F(CopyProgressTest, TheWindowLooksAndMovesAsDesigned) {
  auto window = tk::Make<TfrmCopying>();
  TfrmCopying& w = *window;
  EXPECT_EQ(w.ClientRect(), (tk::Rect{0, 0, 409, 165}));
  // Unlike the prompt, the title bar spans the full 409 width; the sides are 3 wide down to 162,
  // and the bottom strip runs from 162 to 165.
  EXPECT_EQ(w.titlebar->BoundsRect(), (tk::Rect{0, 0, 409, 21}));
  EXPECT_EQ(w.titlebar->Caption(), "Kestle window");
  EXPECT_EQ(w.APanel3->BoundsRect(), (tk::Rect{0, 0, 3, 162}));
  EXPECT_EQ(w.APanel2->BoundsRect(), (tk::Rect{406, 0, 409, 162}));
  EXPECT_EQ(w.APanel1->BoundsRect(), (tk::Rect{0, 162, 409, 165}));
  EXPECT_EQ(w.Label1->Caption(), "Now copying : ");
  EXPECT_EQ(w.prog->BoundsRect(), (tk::Rect{8, 72, 401, 97}));
  EXPECT_TRUE(w.prog->Inverted());
  EXPECT_EQ(w.btnCancel->BoundsRect(), (tk::Rect{160, 128, 233, 153}));
  EXPECT_EQ(w.btnCancel->Caption(), "Cancel");

  // A path is shown as it is.
  w.filename->SetCaption("C:\\R&D\\a.txt");
  // The '&' stays in the displayed text rather than being taken as a mnemonic marker.
  EXPECT_EQ(w.filename->DisplayText(), "C:\\R&D\\a.txt");

  w.SetBounds(100, 100, 409, 165);
  w.Show();
  app->ProcessMessages();
  EXPECT_EQ(w.NCHitTest(w.titlebar->ClientToScreen({50, 10})), tk::HitTest::Caption);
  EXPECT_EQ(w.NCHitTest(w.prog->ClientToScreen({5, 5})), tk::HitTest::Client);
  // With the window at 100,100, the point (300,110) lies on its title bar; the drag by 40,40 takes
  // it to 140,140.
  screen->Drag({300, 110}, {340, 150});
  app->ProcessMessages();
  EXPECT_EQ(w.Left(), 140);
  EXPECT_EQ(w.Top(), 140);
}

TEST_F(CopyProgressTest, TheChromeTakesTheTitleColourOnlyWhileActive) {
  auto window = tk::Make<TfrmCopying>();
  window->Show();
  app->ProcessMessages();
  ASSERT_TRUE(window->Active());
  for (TAPanel* panel : {window->titlebar, window->APanel1, window->APanel2, window->APanel3})
    EXPECT_EQ(panel->Color(), clLookBlue) << panel->Name;
  // prog is not part of the chrome and keeps its own colour while the window is active.
  EXPECT_NE(window->prog->Color(), clLookBlue);

  owner->SetBounds(600, 400, 100, 100);
  // Showing the owner takes the activation away from the copy window, which turns its chrome grey.
  owner->Show();
  app->ProcessMessages();
  ASSERT_FALSE(window->Active());
  for (TAPanel* panel : {window->titlebar, window->APanel1, window->APanel2, window->APanel3})
    EXPECT_EQ(panel->Color(), clLookGrey) << panel->Name;
}

}  // namespace
