/*
 * Drives drag and drop through the headless screen's pointer and keys. An icon in one form is
 * dragged to a target in another form or to foreign windows the screen simulates, and files from
 * another program are dropped onto the forms. The fixture handlers append to log (start, drop,
 * end, click) and overs (drag-over visits). Each test compares those sequences after
 * app->ProcessMessages().
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/DragManager.h"

using namespace tk;

namespace {

// An icon in one form that arms a drag of 15 pixels when pressed, and a target in another.
class DragDropTest : public HeadlessTest {
 protected:
  void SetUp() override {
    from = ShowForm(50, 50, 200, 200, "From");
    to = ShowForm(400, 100, 300, 300, "To");
    icon = New<GraphicControl>(from);
    icon->Name = "icon";
    icon->SetParent(from);
    icon->SetBounds(20, 20, 40, 40);
    // With false the drag is only armed. The drag manager then reports Active, and it reports
    // Dragging once the pointer passes the threshold.
    icon->OnMouseDown = [this](Control* c, TMouseButton b, TShiftState, int, int) {
      if (b == mbLeft) c->BeginDrag(false, 15);
    };
    icon->OnStartDrag = [this](Control*) { log.push_back("start"); };
    icon->OnEndDrag = [this](Control*, Control* target, int x, int y) {
      log.push_back("end " + (target ? target->Name + " " + std::to_string(x) + "," +
                                           std::to_string(y)
                                     : std::string("none")));
    };
    icon->OnClick = [this](Control*) { log.push_back("click"); };
    target = New<GraphicControl>(to);
    target->Name = "target";
    target->SetParent(to);
    target->SetBounds(100, 50, 80, 80);
    target->OnDragOver = [this](Control*, Control* source, int x, int y, TDragState state,
                                bool& accept) {
      // Indexed by the TDragState value, so this order must match the enum's.
      const char* names[] = {"enter", "leave", "move"};
      overs.push_back(std::string(names[state]) + " " + std::to_string(x) + "," +
                      std::to_string(y));
      // Through accepting, a test can make the target refuse.
      accept = accepting && source == icon;
    };
    target->OnDragDrop = [this](Control*, Control* source, int x, int y) {
      log.push_back("drop " + source->Name + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }

  Form* from = nullptr;
  Form* to = nullptr;
  GraphicControl* icon = nullptr;
  GraphicControl* target = nullptr;
  bool accepting = true;
  std::vector<std::string> log;
  std::vector<std::string> overs;
};

// Three move steps enter the target before release. Drop and end both carry the target-local point
// 30,25, and the drop is logged before end.
TEST_F(DragDropTest, DropOnAControlOfAnotherFormGetsTargetCoordinates) {
  screen->Drag(At(icon, 10, 10), At(target, 30, 25), 3);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "drop icon 30,25", "end target 30,25"}));
  ASSERT_FALSE(overs.empty());
  EXPECT_EQ(overs.front().substr(0, 5), "enter");
  EXPECT_EQ(overs.back().substr(overs.back().size() - 5), "30,25");
  EXPECT_FALSE(app->DragManager().Active());
}

// A move of 14 on both axes stays below the threshold, though it is about 20 pixels away
// diagonally, while 15 on one axis reaches it; so each axis is compared on its own.
TEST_F(DragDropTest, TheDragStartsOnlyAtTheThreshold) {
  const Point p = At(icon, 10, 10);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(p.X + 14, p.Y - 14);
  app->ProcessMessages();
  EXPECT_TRUE(app->DragManager().Active());
  EXPECT_FALSE(app->DragManager().Dragging());
  screen->MoveTo(p.X + 15, p.Y);
  app->ProcessMessages();
  EXPECT_TRUE(app->DragManager().Dragging());
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
}

// A release under the threshold still logs start and then end none. No OnDragOver visit happens,
// and the press is not taken as a click.
TEST_F(DragDropTest, ReleaseBeforeTheThresholdEndsWithoutDropOrClick) {
  const Point p = At(icon, 10, 10);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(p.X + 3, p.Y + 3);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
  EXPECT_TRUE(overs.empty());
}

// A refused drop ends with a leave at the release point instead of a drop, and end reports no
// target.
TEST_F(DragDropTest, ARefusingTargetGetsNoDropAndLeaveEndsItsVisit) {
  accepting = false;
  screen->Drag(At(icon, 10, 10), At(target, 30, 25), 2);
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
  ASSERT_GE(overs.size(), 2u);
  EXPECT_EQ(overs.front().substr(0, 5), "enter");
  EXPECT_EQ(overs.back(), "leave 30,25");
}

// Escape while the button is down cancels the drag. The target gets a leave, no drop follows, and
// end has no target.
TEST_F(DragDropTest, EscapeCancelsARunningDrag) {
  const Point p = At(icon, 10, 10);
  const Point t = At(target, 30, 25);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(t.X, t.Y);
  screen->PressKey(VK_ESCAPE);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
  EXPECT_EQ(overs.back(), "leave 30,25");
}

// Freeing the source ends the drag at once without OnEndDrag, so the later move and release log
// nothing.
TEST_F(DragDropTest, TheDraggedControlBeingFreedEndsTheDrag) {
  const Point p = At(icon, 10, 10);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  screen->MoveTo(p.X + 40, p.Y);
  app->ProcessMessages();
  ASSERT_TRUE(app->DragManager().Dragging());
  icon->Free();
  EXPECT_FALSE(app->DragManager().Active());
  const Point t = At(target, 30, 25);
  screen->MoveTo(t.X, t.Y);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(log, std::vector<std::string>{"start"});
}

// The cursor is crDrag over the accepting target, crNoDrop where nothing accepts, and crDefault
// once released.
TEST_F(DragDropTest, TheCursorShowsWhetherTheTargetAccepts) {
  const Point p = At(icon, 10, 10);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  const Point t = At(target, 30, 25);
  screen->MoveTo(t.X, t.Y);
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), crDrag);
  screen->MoveTo(t.X + 200, t.Y + 200);
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), crNoDrop);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), crDefault);
}

// The first drag ends over the refusing foreign window (400 to 800 across), which gets no files.
// The second crosses the target and ends at (100, 500) in the taking window, which receives the
// two paths once. FilesOfSource is asked on both drags, and escape over a foreign window leaves
// the drop count at one.
TEST_F(DragDropTest, OutsideOurWindowsTheSourcesFilesGoToTheOtherProgramThatTakesThem) {
  const int takes = screen->AddForeignWindow({0, 420, 400, 600}, true);
  const int refuses = screen->AddForeignWindow({400, 420, 800, 600}, false);
  std::vector<Control*> asked;
  app->DragManager().FilesOfSource = [&](Control* source) {
    asked.push_back(source);
    return std::vector<std::string>{"/x/a b", "/x/c"};
  };
  screen->Drag(At(icon, 10, 10), {600, 500}, 3);
  app->ProcessMessages();
  EXPECT_TRUE(screen->ForeignDrops(refuses).empty());
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
  log.clear();
  // Over our own target on the way, then out to the program that takes the files.
  screen->MoveTo(At(icon, 10, 10).X, At(icon, 10, 10).Y);
  screen->Press();
  screen->MoveTo(At(target, 10, 10).X, At(target, 10, 10).Y);
  screen->MoveTo(100, 500);
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), crDrag);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(screen->ForeignDrops(takes), (std::vector<std::vector<std::string>>{{"/x/a b", "/x/c"}}));
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end none"}));
  // The files are asked of the source once per drag that leaves our windows.
  EXPECT_EQ(asked, (std::vector<Control*>{icon, icon}));
  // Escape over the other program ends the drag there without a drop.
  screen->MoveTo(At(icon, 10, 10).X, At(icon, 10, 10).Y);
  screen->Press();
  screen->MoveTo(100, 500);
  screen->PressKey(VK_ESCAPE);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(screen->ForeignDrops(takes).size(), 1u);
}

// The target accepts only x below 40 in its own coordinates. At 60 it refuses, and the form takes
// the drop at form point 100 + 60, 50 + 20 = 160,70. The From form and the bare screen have no
// handler and refuse.
TEST_F(DragDropTest, FilesOfAnotherProgramGoToTheFirstControlUpTheTreeThatTakesThem) {
  std::vector<std::string> drops;
  target->OnFilesOver = [](Control*, int x, int, bool& accept) { accept = x < 40; };
  target->OnFilesDrop = [&](Control*, const std::vector<std::string>& files, int x, int y,
                           FileDropAction) {
    drops.push_back("target " + files.front() + " " + std::to_string(x) + "," + std::to_string(y));
  };
  to->OnFilesOver = [](Control*, int, int, bool& accept) { accept = true; };
  to->OnFilesDrop = [&](Control*, const std::vector<std::string>& files, int x, int y,
                           FileDropAction) {
    drops.push_back("form " + files.front() + " " + std::to_string(x) + "," + std::to_string(y));
  };
  const auto dropAt = [&](Point p) {
    screen->ForeignDragTo(p);
    app->ProcessMessages();
    const bool accepted = screen->ForeignDragAccepted();
    screen->ForeignDrop({"/f"});
    app->ProcessMessages();
    return accepted;
  };
  EXPECT_TRUE(dropAt(At(target, 10, 20)));
  EXPECT_TRUE(dropAt(At(target, 60, 20)));
  EXPECT_FALSE(dropAt(At(icon, 5, 5)));  // the other form takes nothing
  EXPECT_FALSE(dropAt({750, 50}));       // nor does the bare screen
  EXPECT_EQ(drops, (std::vector<std::string>{"target /f 10,20", "form /f 160,70"}));
}

}  // namespace
