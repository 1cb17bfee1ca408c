// The screen menu: its items and their states, items drawn by the menu renderer and measured
// larger, and the right press that opens it on the screen and on drawer windows.

#include "desktop/screen/ScreenMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "lookkit/MenuItemDraw.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Bitmap.h"

namespace {

using ScreenMenuTest = kdtest::ScreenFixture;

// An item as the menu shows it: its caption, and "off" when it is disabled.
std::vector<std::string> Shown(const tk::MenuItem& parent) {
  // Each caption gets " (off)" appended only when the item is disabled, so one string list checks
  // both captions and states; for example, a disabled "Copy" reads "Copy (off)".
  std::vector<std::string> items;
  for (const tk::MenuItem* item : parent.Items())
    items.push_back(item->Caption + (item->Enabled ? "" : " (off)"));
  return items;
}

// Finds the item by its component name, not its caption, and throws if the name is missing or
// belongs to something other than a menu item, so a renamed item fails loudly.
const tk::MenuItem& Item(const tk::Component& owner, const char* name) {
  const auto* item = dynamic_cast<const tk::MenuItem*>(owner.FindComponent(name));
  if (item == nullptr) throw std::logic_error(std::string("no menu item ") + name);
  return *item;
}

// The lists give each item in the menu's own order, so inserting or reordering an item breaks this
// test as well as removing one.
TEST_F(ScreenMenuTest, HoldsEveryItemWithItsState) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Shown(menu->Items()), (V{"Kestle", "Window", "Icons", "Tools", "Demos"}));
  EXPECT_EQ(Shown(*menu->Ciao1), (V{"Backdrop (off)", "Execute command ...", "Redraw All",
                                    "Update All", "Last Message (off)", "About...", "Quit"}));
  EXPECT_EQ(Shown(*menu->by1),
            (V{"New Drawer (off)", "Open Parent (off)", "Close", "Update", "Select Contents",
               "Clean Up (off)", "Snapshot (off)", "Show (off)", "View By (off)"}));
  EXPECT_EQ(Shown(*menu->Snapshot1), (V{"Window", "All"}));
  EXPECT_EQ(Shown(*menu->Show1), (V{"Only Icons", "All Files"}));
  EXPECT_EQ(Shown(*menu->ViewBy1), (V{"Icon", "Name", "Date", "Size"}));
  EXPECT_EQ(Shown(*menu->me1),
            (V{"Open", "Copy (off)", "Rename...", "Information...", "Snapshot (off)",
               "UnSnapshot (off)", "Leave Out (off)", "Put Away (off)", "- (off)",
               "Delete... (off)", "Format Disk... (off)", "Empty Trash (off)"}));
  EXPECT_EQ(Shown(*menu->Tools1), (V{"ResetKS"}));
  EXPECT_EQ(Shown(*menu->Demo1), (V{"Screen flash", "Recoverable alert"}));

  // "Backdrop" alone has the check column, and shows its mark.
  EXPECT_TRUE(menu->Backdrop1->Checked);
  EXPECT_EQ(menu->Backdrop1->HelpContext, 1);
  EXPECT_TRUE(menu->N1->IsLine());
  for (const char* name : {"Window1", "All1", "OnlyIcons1", "AllFile1", "Icon1", "Name1", "Date1",
                           "Size1", "Copy1", "Delete1", "Backdrop1"}) {
    SCOPED_TRACE(name);
    // OnClick is a callable that converts to false when it is empty, so these items can be shown
    // and chosen but run nothing.
    EXPECT_FALSE(Item(*menu, name).OnClick) << "a placeholder does nothing";
  }
  for (const tk::MenuItem* item : {menu->Executecommand1, menu->Open1, menu->ResetKS1,
                                   menu->Recoverablealert1, menu->SelectContents1})
    EXPECT_TRUE(item->OnClick) << item->Name;
}

TEST_F(ScreenMenuTest, EveryItemIsMeasuredFifteenWiderAndFourTaller) {
  // The one-pixel bitmap only supplies a canvas with the menu's font to measure against; nothing
  // is drawn on it.
  tk::Bitmap bitmap(1, 1);
  tk::Canvas& canvas = bitmap.Canvas();
  canvas.Font = tk::Font("Arial", -13);
  // A stack walk over the whole tree: each popped item pushes its own children, so every item at
  // every depth is measured exactly once.
  std::vector<tk::MenuItem*> pending(menu->Items().Items());
  int measured = 0;
  while (!pending.empty()) {
    tk::MenuItem* item = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), item->Items().begin(), item->Items().end());
    const tk::Size plain = item->DefaultSize(canvas);
    EXPECT_EQ(item->Measure(canvas), (tk::Size{plain.Width + 15, plain.Height + 4})) << item->Name;
    ++measured;
  }
  // The total is the sum of the lists above: 5 top items plus 7, 9, 2, 2, 4, 12, 1 and 2 sub-items
  // gives 44.
  EXPECT_EQ(measured, 44);
}

TEST_F(ScreenMenuTest, EveryItemIsDrawnByTheMenuRendererInItsPlace) {
  struct Case {
    tk::MenuItem* Item;
    tk::TOwnerDrawState State;
  };
  const tk::TOwnerDrawState highlighted{tk::odSelected};
  for (const Case& c : {Case{menu->Backdrop1, {tk::odDisabled}}, Case{menu->Open1, highlighted},
                        Case{menu->N1, {}}, Case{menu->Quit1, {}}}) {
    SCOPED_TRACE(c.Item->Name);
    // The place is set in from the corner of a fuchsia bitmap, so any pixel that Draw paints
    // outside its rectangle shows up as a difference.
    const tk::Rect place{7, 5, 7 + 120, 5 + 21};
    tk::Bitmap actual(140, 40, tk::clFuchsia);
    tk::Canvas& canvas = actual.Canvas();
    canvas.Font = tk::Font("Arial", -13);
    c.Item->Draw(canvas, place, c.State);

    tk::Bitmap item(place.Width(), place.Height());
    item.Canvas().Font = canvas.Font;
    // The expected picture is the renderer's own drawing at the origin, copied into the same place
    // on fuchsia, so Draw must match DrawMenuItem and also respect the offset.
    DrawMenuItem(*c.Item, item.Canvas(), {0, 0, place.Width(), place.Height()}, c.State);
    tk::Bitmap expected(140, 40, tk::clFuchsia);
    expected.Canvas().Draw(place.Left, place.Top, item);
    EXPECT_TRUE(kdtest::SamePicture(actual, expected, c.Item->Name));
  }
}

TEST_F(ScreenMenuTest, ARightPressOpensItOnTheScreenAndOnDrawerWindows) {
  MakeDir("c/Docs");
  TKsWindow& window = OpenVolume("C:\\");
  window.SetBounds(300, 200, 535, 291);
  app->ProcessMessages();
  // The window's surfaces first: a press on the screen brings it to the front here, where no
  // window manager keeps it below. Each is pressed at a point no other control covers.
  struct Surface {
    const tk::Control* Control;
    tk::Point At;
  };
  const tk::Control* title = ksScreen->KSScreenTitle;
  const std::vector<Surface> surfaces = {
      {window.titlebar, {2, 2}},         {window.closebutton, {2, 2}},
      {window.depthbutton, {2, 2}},      {window.sizebox, {2, 2}},
      {window.ScrollBox1, {2, 2}},       {window.arrleft, {2, 2}},
      {window.arrbottom, {2, 2}},        {window.APanel4, {1, 1}},
      {title, {title->Width() - 30, 10}},
      {ksScreen->ScrollBox1, {2, 2}},    {ksScreen->ScreenTitlePanel, {2, 2}},
      {ksScreen->APanel1, {2, 2}}};
  for (const auto& [surface, at] : surfaces) {
    SCOPED_TRACE(surface->Name);
    int opened = 0;
    // Escape is queued for when the loop goes idle, which closes the popup so that Press returns;
    // without it the menu would stay open and the test would hang.
    menu->OnPopup = [&](tk::PopupMenu*) {
      ++opened;
      screen->WhenIdle([this] { screen->PressKey(tk::VK_ESCAPE); });
    };
    const tk::Rect before = window.BoundsRect();
    // The button stays down while the press is handled, as a hand holds it.
    const tk::Point p = surface->ClientToScreen(at);
    screen->MoveTo(p.X, p.Y);
    screen->Press(tk::mbRight);
    app->ProcessMessages();
    screen->Release(tk::mbRight);
    app->ProcessMessages();
    EXPECT_EQ(opened, 1);
    // PopupComponent must name the exact control that was pressed, not its window or a parent, for
    // every surface in the list.
    EXPECT_EQ(menu->PopupComponent(), surface);
    EXPECT_EQ(window.BoundsRect(), before) << "a right press moves and sizes nothing";
  }
  menu->OnPopup = nullptr;
}

TEST_F(ScreenMenuTest, ARightPressOnAnIconKeepsTheSelection) {
  TAPanel& c = Volume("C:\\");
  Select(&c);
  int opened = 0;
  menu->OnPopup = [&](tk::PopupMenu*) {
    ++opened;
    screen->WhenIdle([this] { screen->PressKey(tk::VK_ESCAPE); });
  };
  // A right click would replace the selection if it were treated like a left one; the icon must
  // stay selected after the menu closes.
  ClickOn(&c, tk::mbRight);
  app->ProcessMessages();
  menu->OnPopup = nullptr;
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(c.Selected);
}

TEST_F(ScreenMenuTest, ACommandChosenByKeyboardRunsOnceTheMenuHasClosed) {
  MakeFile("c/a.txt");
  MakeFile("c/b.txt");
  TKsWindow& window = OpenVolume("C:\\");
  const std::vector<TAPanel*> icons = IconsIn(*window.ScrollBox1);
  ASSERT_EQ(icons.size(), 2u);
  std::vector<std::string> chosen;
  // The original handler is kept and called from the wrapper, so the command still selects the
  // icons while the wrapper records the call.
  const auto record = menu->SelectContents1->OnClick;
  menu->SelectContents1->OnClick = [&](tk::MenuItem* sender) {
    chosen.push_back(sender->Name);
    // The command runs only after the popup has closed, never from inside the menu's key loop.
    EXPECT_FALSE(menu->Open());
    record(sender);
  };
  // "Window", then down its enabled items to "Select Contents": Right passes the disabled "New
  // Drawer" and "Open Parent" and lands on "Close".
  menu->OnPopup = [this](tk::PopupMenu*) {
    screen->WhenIdle([this] {
      // The pointer leaves the menu, so that only the keys choose.
      screen->MoveTo(0, ScreenHeight - 1);
      for (int key : {tk::VK_DOWN, tk::VK_DOWN, tk::VK_RIGHT, tk::VK_DOWN, tk::VK_DOWN,
                      tk::VK_RETURN})
        screen->PressKey(key);
    });
  };
  // This point lies near the area's top right corner, so the right press falls on the icon area
  // itself.
  const tk::Point free = window.ScrollBox1->ClientToScreen({window.ScrollBox1->Width() - 5, 5});
  screen->MoveTo(free.X, free.Y);
  screen->Press(tk::mbRight);
  app->ProcessMessages();
  screen->Release(tk::mbRight);
  app->ProcessMessages();
  menu->OnPopup = nullptr;
  EXPECT_EQ(chosen, std::vector<std::string>{"SelectContents1"});
  // Select Contents marks both icons of the volume's window, so both must be selected here.
  for (const TAPanel* icon : icons) EXPECT_TRUE(icon->Selected) << icon->Caption();
}

}  // namespace
