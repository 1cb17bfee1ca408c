/*
 * Builds a popup menu on a headless form whose owner-draw hooks record each drawn caption with its
 * selected, disabled and checked states, plus its width. OnClick records captions. Open queues
 * steps with screen->WhenIdle, pops the menu up at (100, 100) and processes messages, so the steps
 * run in order while the menu is up. screen->Stack holds one more entry for each open menu level
 * than the form alone. The tests cover measuring and drawing, opening a submenu by hovering,
 * breaking a tall submenu into columns, the keyboard, dismissing by an outside press, and a
 * command that frees the form.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/PopupMenu.h"

using namespace tk;

namespace {

// A menu "Kestle" > {"Backdrop" (disabled, checked), "About..."}, "Quit", "-", "Off" (disabled)
// opened at (100, 100), drawn by owner-draw hooks that record what they are given.
class PopupMenuTest : public HeadlessTest {
 protected:
  // Top level: Kestle, Quit, a separator, Off; Backdrop and About... sit under Kestle.
  void SetUp() override {
    form = ShowForm(0, 0, 400, 400);
    menu = New<PopupMenu>(form);
    kestle = Item("Kestle");
    backdrop = Item("Backdrop", kestle);
    backdrop->Enabled = false;
    backdrop->Checked = true;
    about = Item("About...", kestle);
    quit = Item("Quit");
    Item("-");
    off = Item("Off");
    off->Enabled = false;
  }

  // The measure hook widens each item by 15 and fixes its height at 20, so row n of a menu spans y
  // from Top + 20n to Top + 20n + 20.
  MenuItem* Item(const std::string& caption, MenuItem* parent = nullptr) {
    auto* item = New<MenuItem>(form);
    item->Caption = caption;
    item->OnClick = [this](MenuItem* i) { chosen.push_back(i->Caption); };
    item->OnMeasureItem = [](MenuItem*, Canvas&, int& w, int& h) {
      w += 15;
      h = 20;
    };
    // Fills black when selected and white otherwise, so screenshots show the highlight.
    item->OnAdvancedDrawItem = [this](MenuItem* i, Canvas& canvas, Rect r, TOwnerDrawState s) {
      std::string state = i->Caption;
      if (s.Contains(odSelected)) state += " selected";
      if (s.Contains(odDisabled)) state += " disabled";
      if (s.Contains(odChecked)) state += " checked";
      draws.push_back(state);
      widths.push_back(r.Width());
      canvas.Brush.Color = s.Contains(odSelected) ? clBlack : clWhite;
      canvas.FillRect(r);
    };
    (parent ? *parent : menu->Items()).Add(item);
    return item;
  }

  // Opens the menu; steps run while it is open.
  void Open(std::vector<std::function<void()>> steps) {
    // Steps are queued before Popup because they have to run while the menu is showing.
    for (auto& step : steps) screen->WhenIdle(std::move(step));
    menu->Popup(100, 100);
    app->ProcessMessages();
  }

  void ClickAt(int x, int y) { screen->Click(x, y); }

  Form* form = nullptr;
  PopupMenu* menu = nullptr;
  MenuItem* kestle = nullptr;
  MenuItem* backdrop = nullptr;
  MenuItem* about = nullptr;
  MenuItem* quit = nullptr;
  MenuItem* off = nullptr;
  std::vector<std::string> chosen;
  std::vector<std::string> draws;
  std::vector<int> widths;
};

TEST_F(PopupMenuTest, MeasureHookSizesTheItemsAndTheDrawHookPaintsThem) {
  Open({[&] {
    const auto stack = screen->Stack();
    // Two entries: the form and the top-level menu.
    ASSERT_EQ(stack.size(), 2u);
    const Rect bounds = stack.back()->Bounds();
    EXPECT_EQ(bounds.TopLeft(), (Point{100, 100}));
    // Four top-level rows of 20 make 80.
    EXPECT_EQ(bounds.Height(), 4 * 20);
    // Escape closes the menu without choosing anything.
    screen->PressKey(VK_ESCAPE);
  }});
  // Every item is drawn as wide as the widest measured one, which the hook made wider.
  ASSERT_EQ(widths.size(), 4u);
  // A scratch canvas measures Kestle's default size the same way for comparison.
  Bitmap scratch(1, 1);
  Canvas canvas(scratch);
  EXPECT_EQ(widths[0], kestle->DefaultSize(canvas).Width + 15);
  EXPECT_TRUE(std::all_of(widths.begin(), widths.end(), [&](int w) { return w == widths[0]; }));
  // The separator is handed to the hook too, and Off is drawn disabled.
  EXPECT_EQ(draws, (std::vector<std::string>{"Kestle", "Quit", "-", "Off disabled"}));
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(screen->Stack().size(), 1u);
}

TEST_F(PopupMenuTest, HoveringOpensTheSubmenuAndAClickChoosesAfterTheMenuClosed) {
  // Records whether the menu was still open when the command ran.
  about->OnClick = [&](MenuItem* i) {
    chosen.push_back(i->Caption + (menu->Open() ? " open" : " closed"));
  };
  Open({[&] {
          // (110, 110) falls in the first row, 100..120.
          screen->MoveTo(110, 110);  // over "Kestle"
        },
        [&] {
          ASSERT_EQ(screen->Stack().size(), 3u);
          const Rect sub = screen->Stack().back()->Bounds();
          EXPECT_EQ(sub.Top, 100);
          // The submenu opens level with Kestle, against the right edge of the top-level menu.
          EXPECT_EQ(sub.Left, screen->Stack()[1]->Bounds().Right);
          draws.clear();
          ClickAt(sub.Left + 5, sub.Top + 5);  // "Backdrop": disabled, nothing happens
        },
        [&] {
          EXPECT_TRUE(menu->Open());
          // Clicking the disabled Backdrop only redraws it as selected, and the menu stays open.
          EXPECT_EQ(draws, (std::vector<std::string>{"Backdrop selected disabled checked", "About..."}));
          const Rect sub = screen->Stack().back()->Bounds();
          // Top + 25 falls in the second row, About....
          ClickAt(sub.Left + 5, sub.Top + 25);  // "About..."
        }});
  // The recorded "closed" shows that the command ran only after the menu had closed.
  EXPECT_EQ(chosen, std::vector<std::string>{"About... closed"});
}

TEST_F(PopupMenuTest, ASubmenuTallerThanTheScreenBreaksIntoColumnsWithEveryItemInReach) {
  constexpr TColor grey = 0xAAAAAA;
  // 200 items are appended after Backdrop and About..., making 202 in the submenu.
  for (int i = 0; i < 200; ++i)
    Item(std::to_string(i), kestle)->OnAdvancedDrawItem = [](MenuItem*, Canvas& canvas, Rect r,
                                                             TOwnerDrawState) {
      canvas.Brush.Color = grey;
      canvas.FillRect(r);
    };
  // 30 rows of 20 px fit in a column.
  const int perColumn = 600 / 20;
  Open({[&] { screen->MoveTo(110, 110); },
        [&] {
          ASSERT_EQ(screen->Stack().size(), 3u);
          const Rect sub = screen->Stack().back()->Bounds();
          EXPECT_GE(sub.Left, 0);
          EXPECT_GE(sub.Top, 0);
          EXPECT_LE(sub.Right, 800);
          EXPECT_EQ(sub.Height(), perColumn * 20) << "as many items a column as the screen holds";
          // Rounding up, 202 / 30 gives 7 columns.
          const int columns = (2 + 200 + perColumn - 1) / perColumn;
          const int width = sub.Width() / columns;
          EXPECT_EQ(sub.Width(), columns * width);
          // Below the short last column, the items' own background, not a hole.
          const Bitmap shot = screen->Compose();
          // 202 % 30 = 22 items sit in the last column, so the pixel 5 below row 22 lies in its
          // empty lower part.
          const int lastRows = 202 % perColumn;
          EXPECT_EQ(shot.Pixel(sub.Right - 3, sub.Top + lastRows * 20 + 5), grey);
          // The last item: in the last column, below the items before it in that column.
          screen->MoveTo(sub.Left + (columns - 1) * width + 5, sub.Top + (lastRows - 1) * 20 + 5);
        },
        [&] {
          const Rect sub = screen->Stack().back()->Bounds();
          const int columns = (2 + 200 + perColumn - 1) / perColumn;
          const int width = sub.Width() / columns;
          // Item "199" is the 22nd of the last column: row index 21, so its y is Top + 21 * 20 +
          // 5.
          ClickAt(sub.Left + (columns - 1) * width + 5, sub.Top + (202 % perColumn - 1) * 20 + 5);
        }});
  EXPECT_EQ(chosen, std::vector<std::string>{"199"});
}

TEST_F(PopupMenuTest, KeyboardMovesOpensAndChooses) {
  Open({[&] {
    screen->PressKey(VK_DOWN);   // Kestle
    screen->PressKey(VK_RIGHT);  // its submenu: the disabled Backdrop is passed, About...
    screen->PressKey(VK_LEFT);   // back to the top level
    screen->PressKey(VK_DOWN);   // Quit
    screen->PressKey(VK_UP);     // Kestle
    screen->PressKey(VK_UP);     // round to Quit: the disabled Off and the separator are passed
    screen->PressKey(VK_DOWN);   // round to Kestle
    screen->PressKey(VK_RETURN);  // opens the submenu at About...
    // The second Return chooses About....
    screen->PressKey(VK_RETURN);
  }});
  EXPECT_EQ(chosen, std::vector<std::string>{"About..."});
}

TEST_F(PopupMenuTest, APressOutsideDismissesAndIsNotPassedOn) {
  int presses = 0;
  form->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) { ++presses; };
  // (20, 20) lies outside the menu, which starts at (100, 100).
  Open({[&] { ClickAt(20, 20); }});
  EXPECT_TRUE(chosen.empty());
  // The press that dismissed the menu must not reach the form.
  EXPECT_EQ(presses, 0);
  // With the menu gone, the next press reaches the form.
  ClickAt(20, 20);
  app->ProcessMessages();
  EXPECT_EQ(presses, 1);
}

TEST_F(PopupMenuTest, AChosenCommandMayFreeTheMenuAndItsForm) {
  quit->OnClick = [&](MenuItem*) { form->Free(); };
  // (110, 130) falls in the second row, Quit; freeing the form from its command must leave no
  // forms behind.
  Open({[&] { ClickAt(110, 130); }});
  EXPECT_TRUE(app->Forms().empty());
}

}  // namespace
