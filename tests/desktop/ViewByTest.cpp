// "View By": a drawer window as a text list sorted by name, date or size, whose rows are icons
// for selecting, opening, dragging and dropping; the choice belongs to one window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/drawer/DrawerList.h"
#include "desktop/info/FileInfo.h"
#include "desktop/info/InfoFile.h"
#include "desktop/commands/RenameCommand.h"
#include "lookkit/ListView.h"

namespace {

using V = std::vector<std::string>;

class ViewByTest : public kdtest::FullMenuFixture {
 protected:
  void SetUp() override {
    FullMenuFixture::SetUp();
    // Sizes, ages and names each in another order.
    MakeFile("c/b.txt", "12345");
    MakeFile("c/a.txt", "1");
    MakeFile("c/c.txt", "123");
    Age("c/a.txt", 3);
    Age("c/b.txt", 1);
    Age("c/c.txt", 2);
    MakeDir("c/Zoo");
    MakeDir("c/Attic");
    // The two drawers get ages too, 5 and 4 hours, so they have change times to sort and show.
    Age("c/Zoo", 5);
    Age("c/Attic", 4);
  }

  // Makes a file the given number of hours old.
  void Age(const std::string& relative, int hours) {
    // The time is set from the file clock's now minus the hours, so ages are relative to when the
    // test runs.
    std::filesystem::last_write_time(Host(relative), std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::hours(hours));
  }

  // The rows of an area in their order from the top.
  static std::vector<TListRow*> Rows(const tk::WinControl& area) {
    std::vector<TListRow*> rows;
    for (tk::Control* c : area.Controls())
      if (auto* row = dynamic_cast<TListRow*>(c)) rows.push_back(row);
    // Rows are ordered by Top, so the result reads from the top whatever order Controls returns.
    std::sort(rows.begin(), rows.end(), [](const TListRow* a, const TListRow* b) { return a->Top() < b->Top(); });
    return rows;
  }
  static V RowCaptions(const tk::WinControl& area) {
    V captions;
    for (const TListRow* row : Rows(area)) captions.push_back(row->Caption());
    return captions;
  }
  static TListRow* Row(const tk::WinControl& area, const std::string& caption) {
    for (TListRow* row : Rows(area))
      if (row->Caption() == caption) return row;
    // A missing row throws with its caption, so the test fails by name.
    throw std::logic_error("no row " + caption);
  }
  static TListHeader* Header(const tk::WinControl& area) {
    for (tk::Control* c : area.Controls())
      if (auto* header = dynamic_cast<TListHeader*>(c)) return header;
    // nullptr means the area has no list header, as in icon view.
    return nullptr;
  }
};

TEST_F(ViewByTest, EachKeySortsTheRowsWithDrawersFirst) {
  TKsWindow& window = OpenActive("C:\\");
  struct Case {
    const char* Item;
    V Expected;
  };
  // Drawers come before files under every key. Date and size both give b, c, a for the files: b is
  // both the newest and the largest.
  for (const Case& c : {Case{"Name1", {"Attic\\", "Zoo\\", "a.txt", "b.txt", "c.txt"}},
                        Case{"Date1", {"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}},
                        Case{"Size1", {"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}}}) {
    SCOPED_TRACE(c.Item);
    Item(c.Item).Click();
    EXPECT_EQ(RowCaptions(*window.ScrollBox1), c.Expected);
    TListHeader* header = Header(*window.ScrollBox1);
    ASSERT_NE(header, nullptr);
    std::vector<std::string> titles;
    for (const TListColumn& column : header->Layout().Columns) titles.push_back(column.Title);
    EXPECT_EQ(titles, (V{"Name", "Size", "Last changed", "Flags"}));
    // The header sits above the first row.
    EXPECT_LT(header->Top(), Rows(*window.ScrollBox1).front()->Top());
    // Five icons for five entries means no separate icon stands beside a row.
    EXPECT_EQ(IconsIn(*window.ScrollBox1).size(), 5u) << "the rows are the only icons";
  }
  // Equal sizes keep name order.
  MakeFile("c/d.txt", "12345");
  Item("Size1").Click();
  EXPECT_EQ(RowCaptions(*window.ScrollBox1), (V{"Attic\\", "Zoo\\", "b.txt", "d.txt", "c.txt", "a.txt"}));

  Item("Icon1").Click();
  // Icon view removes every row and the header, and shows icons by name.
  EXPECT_TRUE(Rows(*window.ScrollBox1).empty());
  EXPECT_EQ(Header(*window.ScrollBox1), nullptr);
  EXPECT_EQ(Captions(*window.ScrollBox1), (V{"Attic\\", "Zoo\\", "a.txt", "b.txt", "c.txt", "d.txt"}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ViewByTest, AClickOnAColumnsHeaderSortsByItAndASecondTurnsItRound) {
  TKsWindow& window = OpenActive("C:\\");
  Item("Name1").Click();
  Select(Row(*window.ScrollBox1, "c.txt"));
  struct Case {
    const char* Column;
    V Expected;
  };
  // The first Size click gives largest first. The second reverses everything, drawers included.
  // Name clicked twice goes from a to z and then back.
  for (const Case& c : {Case{"Size", {"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}},
                        Case{"Size", {"Zoo\\", "Attic\\", "a.txt", "c.txt", "b.txt"}},
                        Case{"Last changed", {"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}},
                        Case{"Flags", {"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}},
                        Case{"Name", {"Attic\\", "Zoo\\", "a.txt", "b.txt", "c.txt"}},
                        Case{"Name", {"Zoo\\", "Attic\\", "c.txt", "b.txt", "a.txt"}}}) {
    SCOPED_TRACE(std::string("after a click on ") + c.Column);
    TListHeader* header = Header(*window.ScrollBox1);
    ASSERT_NE(header, nullptr);
    const TListLayout& layout = header->Layout();
    size_t column = 0;
    while (column < layout.Columns.size() && layout.Columns[column].Title != c.Column) ++column;
    ASSERT_LT(column, layout.Columns.size());
    // The click lands in the middle of the column's header cell: Lefts plus half of Widths across,
    // half the header height down.
    const tk::Point at =
        header->ClientToScreen({layout.Lefts[column] + layout.Widths[column] / 2, header->Height() / 2});
    screen->Click(at.X, at.Y);
    app->ProcessMessages();
    EXPECT_EQ(RowCaptions(*window.ScrollBox1), c.Expected);
    // c.txt was selected once before the loop, and it must still be selected after each re-sort.
    EXPECT_TRUE(Row(*window.ScrollBox1, "c.txt")->Selected) << "the selection stays";
  }
  // The menu's choice starts its key the usual way round again.
  Item("Date1").Click();
  // After the reversed Name order, the Date menu item sorts newest first again.
  EXPECT_EQ(RowCaptions(*window.ScrollBox1), (V{"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ViewByTest, ARowShowsNameSizeChangeTimeAndProtectionFlags) {
  MakeFile("c/run.sh", "#!/bin/sh\n");
  // run.sh is marked script and executable and protected from deletion. a.txt is made read-only
  // with mode 0444, so its flags cell differs from b.txt's.
  TInfoFields flags;
  flags.Script = true;
  flags.Executable = true;
  flags.Deletable = false;
  WriteInfoFields(InfoFileName("C:\\run.sh"), flags);
  chmod(Host("c/a.txt").c_str(), 0444);
  TKsWindow& window = OpenActive("C:\\");
  Item("Name1").Click();
  struct Case {
    const char* Caption;
    V Cells;
  };
  // Each file's expected time is formatted from TFileInfo's modified time. The drawer's time comes
  // from GetEntryChangeTime instead.
  const auto changed = [](const char* path) { return FormatChangeTime(TFileInfo(path).GetModified()); };
  const std::optional<platform::LocalDateTime> attic = platform::GetEntryChangeTime("C:\\Attic");
  ASSERT_TRUE(attic.has_value());
  // Cells are name, size, change time and flags. A drawer shows its name without the backslash and
  // "Drawer" as its size. run.sh's "10" is the byte length of its one line with its newline.
  for (const Case& c : {Case{"Attic\\", {"Attic", "Drawer", FormatChangeTime(*attic), "--rw-d"}},
                        Case{"a.txt", {"a.txt", "1", changed("C:\\a.txt"), "-ar--d"}},
                        Case{"b.txt", {"b.txt", "5", changed("C:\\b.txt"), "-arw-d"}},
                        Case{"run.sh", {"run.sh", "10", changed("C:\\run.sh"), "sarwe-"}}}) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(Row(*window.ScrollBox1, c.Caption)->Cells(), c.Cells);
  }
}

TEST_F(ViewByTest, RowsSelectOpenAndDropLikeIcons) {
  TKsWindow& window = OpenActive("C:\\");
  window.SetBounds(150, 40, 500, 300);
  Item("Name1").Click();
  app->ProcessMessages();

  // A click selects one row, a shifted click adds one.
  ClickOn(Row(*window.ScrollBox1, "a.txt"));
  app->ProcessMessages();
  screen->KeyDown(tk::VK_SHIFT);
  app->ProcessMessages();
  ClickOn(Row(*window.ScrollBox1, "c.txt"));
  app->ProcessMessages();
  screen->KeyUp(tk::VK_SHIFT);
  app->ProcessMessages();
  V selected;
  for (const TAPanel* icon : SelectedIconPanels(*window.ScrollBox1)) selected.push_back(icon->Caption());
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (V{"a.txt", "c.txt"}));

  // Dragged onto a drawer's row: the selection is copied into it; within the list no row moves.
  TListRow* attic = Row(*window.ScrollBox1, "Attic\\");
  // Both places are kept to show that the drop copies files without moving any row.
  const tk::Rect atticPlace = attic->BoundsRect();
  const tk::Rect cPlace = Row(*window.ScrollBox1, "c.txt")->BoundsRect();
  // Shift adds the pressed row to the selection; it is let go before the drop, which would
  // move with Shift held.
  screen->MoveTo(Row(*window.ScrollBox1, "c.txt")->ClientToScreen({5, 5}).X,
                 Row(*window.ScrollBox1, "c.txt")->ClientToScreen({5, 5}).Y);
  screen->KeyDown(tk::VK_SHIFT);
  screen->Press();
  app->ProcessMessages();
  screen->KeyUp(tk::VK_SHIFT);
  const tk::Point to = attic->ClientToScreen({20, 5});
  // Eight small steps end on the Attic row. Shift is already up, so the selection is copied into
  // Attic.
  for (int step = 1; step <= 8; ++step) screen->MoveTo(to.X - 8 + step, to.Y);
  screen->Release();
  app->ProcessMessages();
  EXPECT_EQ(ReadHost(Host("c/Attic/a.txt")), "1");
  EXPECT_EQ(ReadHost(Host("c/Attic/c.txt")), "123");
  EXPECT_EQ(attic->BoundsRect(), atticPlace);
  EXPECT_EQ(Row(*window.ScrollBox1, "c.txt")->BoundsRect(), cPlace);

  TListRow* b = Row(*window.ScrollBox1, "b.txt");
  const tk::Rect bPlace = b->BoundsRect();
  ksScreen->DeselectAllIcons();
  // The drop point lies in the list's empty space below the rows. A row dropped there keeps its
  // bounds.
  screen->Drag(b->ClientToScreen({5, 5}), window.ScrollBox1->ClientToScreen({300, 250}), 8);
  app->ProcessMessages();
  EXPECT_EQ(b->BoundsRect(), bPlace) << "a row dropped in its own list stays in its place";

  // A double click on a drawer's row opens it, as icons, in a window of its own.
  screen->Advance(1000);
  const tk::Point at = Row(*window.ScrollBox1, "Zoo\\")->ClientToScreen({5, 5});
  screen->DoubleClick(at.X, at.Y);
  app->ProcessMessages();
  const std::vector<TKsWindow*> windows = Shown<TKsWindow>();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1]->Hint, "C:\\Zoo");
  // The window opened from a row starts in icon view. The list choice stays with the window it was
  // made in.
  EXPECT_EQ(windows[1]->ViewBy, TViewBy::Icon);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ViewByTest, TheChoiceBelongsToItsWindowAndOutlivesChangesOnDisk) {
  TKsWindow& listed = OpenActive("C:\\");
  // Both windows show C:\. Only the active one is switched to Date.
  TKsWindow& other = OpenVolume("C:\\");
  Activate(listed);
  Item("Date1").Click();
  EXPECT_EQ(Rows(*other.ScrollBox1).size(), 0u) << "the other window keeps its icons";

  Select(Row(*listed.ScrollBox1, "c.txt"));
  // Update re-reads the drawer but keeps the Date order.
  menu->Update1->Click();
  EXPECT_EQ(RowCaptions(*listed.ScrollBox1), (V{"Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}));

  // A new drawer joins the list in its order; the selection stays.
  Select(Row(*listed.ScrollBox1, "c.txt"));
  AnswerQuestion("Middle");
  menu->NewDrawer1->Click();
  EXPECT_EQ(RowCaptions(*listed.ScrollBox1), (V{"Middle\\", "Attic\\", "Zoo\\", "b.txt", "c.txt", "a.txt"}));
  EXPECT_TRUE(Row(*listed.ScrollBox1, "c.txt")->Selected);
  EXPECT_NE(IconIn(*other.ScrollBox1, "Middle\\"), nullptr);

  // Snapshot keeps no row places; Clean Up leaves the list as it is.
  const tk::Rect aPlace = Row(*listed.ScrollBox1, "a.txt")->BoundsRect();
  Select(Row(*listed.ScrollBox1, "a.txt"));
  Item("Window1").Click();
  menu->Snapshot2->Click();
  menu->CleanUp1->Click();
  // Snapshot writes no info file for a.txt.
  EXPECT_FALSE(InfoFileExists(InfoFileName("C:\\a.txt")));
  const std::string placed = ReadHost(Host("c/.~info"));
  // X= is looked for only at the start of a line, so only a whole key of that name counts.
  EXPECT_FALSE(placed.starts_with("X=") || placed.find("\nX=") != std::string::npos) << placed;
  EXPECT_NE(ReadHost(Host("c/.~info")).find("WINW="), std::string::npos) << "the window's place is kept";
  // Clean Up leaves a.txt's row exactly where it was.
  EXPECT_EQ(Row(*listed.ScrollBox1, "a.txt")->BoundsRect(), aPlace);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ViewByTest, OnlyIconsAppliesToTheListToo) {
  // Only b.txt gets an info file.
  MakeFile("c/b.txt.~info", "COMMENT=b");
  TKsWindow& window = OpenActive("C:\\");
  Item("Size1").Click();
  Item("OnlyIcons1").Click();
  // Only Icons then keeps the drawers and b.txt in the list.
  EXPECT_EQ(RowCaptions(*window.ScrollBox1), (V{"Attic\\", "Zoo\\", "b.txt"}));
  // The window stays in size view after Only Icons.
  EXPECT_EQ(window.ViewBy, TViewBy::Size);
}

}  // namespace
