/*
 * Checks `ListBox` and `DirectoryList`. The fixture's list sits at (10, 10), 120 x 70, with ten
 * 18-pixel rows. Its owner-draw handler logs each painted row as index, an `s` when selected, and
 * the row top, then fills the row navy or white. The tests cover painting from the top index,
 * selection tracking through list edits, keyboard and mouse selection with `OnClick`, multiple
 * columns, horizontal extent, and directory listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessFixture.h"
#include "toolkit/DirectoryList.h"
#include "toolkit/ListBox.h"

using namespace tk;

namespace {

class ListBoxTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 400, 300);
    list = New<ListBox>(form);
    list->SetParent(form);
    // 3 * 18 = 54, so rows at tops 0, 18 and 36 fit, and the fourth shows from 54 to 69.
    list->SetBounds(10, 10, 120, 70);  // three rows of 18 fit, a fourth shows in part
    list->SetItemHeight(18);
    // For example, selected row 1 at top 18 logs "1s@18".
    list->OnDrawItem = [this](Control*, int index, Canvas& canvas, Rect r, TOwnerDrawState s) {
      drawn.push_back(std::to_string(index) + (s.Contains(odSelected) ? "s" : "") + "@" +
                      std::to_string(r.Top));
      canvas.Brush.Color = s.Contains(odSelected) ? clNavy : clWhite;
      canvas.FillRect(r);
    };
    for (int i = 0; i < 10; ++i) list->Items().Add("item " + std::to_string(i));
    app->ProcessMessages();
  }

  Form* form = nullptr;
  ListBox* list = nullptr;
  std::vector<std::string> drawn;
};

TEST_F(ListBoxTest, RowsAreDrawnFromTheTopIndexWithTheirState) {
  // The log is cleared so that only the repaint after the new selection counts: rows 0..3 at tops
  // 0, 18, 36 and 54.
  drawn.clear();
  list->SetItemIndex(1);
  app->ProcessMessages();
  EXPECT_EQ(drawn, (std::vector<std::string>{"0@0", "1s@18", "2@36", "3@54"}));
  // Row 8 is scrolled to the last full row, so the top index becomes 6 and row 8 sits at top 36.
  // The point (5, 40) lies in 36..53 and hits row 8. Form pixel (12, 50) is list client (2, 40),
  // which is painted navy.
  list->SetItemIndex(8);  // scrolled into view
  EXPECT_EQ(list->TopIndex(), 6);
  EXPECT_EQ(list->ItemRect(8), Rect::FromSize(0, 36, list->ClientWidth(), 18));
  EXPECT_EQ(list->ItemAtPos({5, 40}), 8);
  app->ProcessMessages();
  EXPECT_EQ(form->Picture().Pixel(12, 10 + 40), clNavy);
}

TEST_F(ListBoxTest, AnIndexOutsideTheRowsSelectsNothingAndAStringOutsideThrows) {
  list->SetItemIndex(3);
  // 10 is one past the last row, so the selection is cleared to -1. Indexing `Items()` with -1
  // then throws `EListError`, whose message names the index.
  list->SetItemIndex(10);
  EXPECT_EQ(list->ItemIndex(), -1);
  try {
    (void)list->Items()[list->ItemIndex()];
    FAIL() << "no error";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
  }
  list->SetItemIndex(9);
  // Deleting the selected last row clears the selection.
  list->Items().Delete(9);
  EXPECT_EQ(list->ItemIndex(), -1);
}

// The index follows its row. Deleting above moves 4 to 3, and inserting at 4 pushes the selected
// row to 5. Renaming keeps the index. `Clear` and `Assign` drop the selection.
TEST_F(ListBoxTest, TheSelectionStaysWithItsRowAndEndsWithIt) {
  struct Case {
    const char* Name;
    std::function<void(ListItems&)> Change;
    int Index;        // the selection after the change, which starts on "item 4"
    const char* Row;  // the text of the selected row then, nullptr for no selection
  };
  const Case cases[] = {
      {"deleting the selected row", [](ListItems& l) { l.Delete(4); }, -1, nullptr},
      {"deleting a row above", [](ListItems& l) { l.Delete(1); }, 3, "item 4"},
      {"deleting a row below", [](ListItems& l) { l.Delete(7); }, 4, "item 4"},
      {"inserting above", [](ListItems& l) { l.Insert(0, "new"); }, 5, "item 4"},
      {"inserting at the selected row", [](ListItems& l) { l.Insert(4, "new"); }, 5, "item 4"},
      {"inserting below", [](ListItems& l) { l.Insert(5, "new"); }, 4, "item 4"},
      {"adding", [](ListItems& l) { l.Add("new"); }, 4, "item 4"},
      {"renaming the selected row", [](ListItems& l) { l.SetString(4, "renamed"); }, 4, "renamed"},
      {"clearing", [](ListItems& l) { l.Clear(); }, -1, nullptr},
      {"replacing every row", [](ListItems& l) { l.Assign({"a", "b", "c", "d", "e"}); }, -1, nullptr},
  };
  // Each case restores the ten rows and selects row 4 first, so the cases do not depend on each
  // other.
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) rows.push_back("item " + std::to_string(i));
    list->Items().Assign(rows);
    list->SetItemIndex(4);
    c.Change(list->Items());
    EXPECT_EQ(list->ItemIndex(), c.Index) << c.Name;
    if (c.Row != nullptr && list->ItemIndex() >= 0) {
      EXPECT_EQ(list->Items()[list->ItemIndex()], c.Row) << c.Name;
    }
  }
}

TEST_F(ListBoxTest, PressSelectsAndKeysMoveTheSelectionWithClicks) {
  int clicks = 0;
  list->OnClick = [&](Control*) { ++clicks; };
  // Client y 20 lies in row 1 (18..35). The press focuses the list and fires `OnClick` once.
  Click(list, 10, 20);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(list->Focused());
  EXPECT_EQ(clicks, 1);
  // Each key that changes the selection fires `OnClick`: Down goes to 2 and End goes to 9, giving
  // three in all.
  screen->PressKey(VK_DOWN);
  screen->PressKey(VK_END);
  app->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), 9);
  EXPECT_EQ(clicks, 3);
  screen->PressKey(VK_DOWN);  // already at the end: nothing changes
  app->ProcessMessages();
  EXPECT_EQ(clicks, 3);
  // Below the last row of a short list nothing is selected.
  list->Items().Assign({"a", "b"});
  list->SetItemIndex(0);
  // With two rows ending at y 36, a press at y 60 hits no row and leaves row 0 selected.
  Click(list, 10, 60);
  EXPECT_EQ(list->ItemIndex(), 0);
}

// With two columns, rows flow down and then across. `RowsPerPage` is the height left above the
// horizontal scroll bar, divided by 18. Each column is 60 wide, so item `rows` starts the second
// column at x 60.
TEST_F(ListBoxTest, ColumnsFlowDownAndScrollSideways) {
  list->SetBounds(10, 10, 120, 70);
  list->SetColumns(2);
  const int rows = list->RowsPerPage();
  ASSERT_EQ(rows, (70 - ScrollBarSize) / 18);
  EXPECT_EQ(list->ItemRect(rows), Rect::FromSize(60, 0, 60, 18));
  list->SetItemIndex(9);
  // Scrolling sideways moves by whole columns, so the top index stays a multiple of `rows`.
  EXPECT_EQ(list->TopIndex() % rows, 0);
  EXPECT_EQ(list->ItemRect(9).Top, (9 % rows) * 18);
  EXPECT_LT(list->ItemRect(9).Left, 120);
}

// An extent of 300 widens every row to 300 and adds a horizontal bar, which lowers the client
// height. Without the vertical bar, the client width is the full 120.
TEST_F(ListBoxTest, HorizontalExtentScrollsWideRows) {
  list->SetHorizontalExtent(300);
  EXPECT_EQ(list->ItemRect(0).Width(), 300);
  EXPECT_LT(list->ClientHeight(), 70);
  list->SetVertScrollBar(false);
  EXPECT_EQ(list->ClientWidth(), 120);
}

// Uses its own application on a 100 x 100 screen. The dot-named directory and the plain file are
// left out, and the rest sort without regard to case. A missing directory throws
// `std::runtime_error` and leaves the list empty.
TEST(DirectoryListTest, ListsOnlyVisibleSubdirectoriesSortedWithoutCase) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / "dirlist";
  fs::remove_all(root);
  for (const char* d : {"beta", "Alpha", "gamma", ".hidden"}) fs::create_directories(root / d);
  std::ofstream(root / "afile.bmp") << "x";
  auto backend = std::make_unique<HeadlessScreen>(100, 100);
  Application app(std::move(backend));
  Owned<Form> form = Make<Form>();
  auto* lister = New<DirectoryList>(form.get());
  lister->SetDirectory(root.string());
  EXPECT_EQ(lister->Items().Lines(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_THROW(lister->SetDirectory((root / "missing").string()), std::runtime_error);
  EXPECT_EQ(lister->Items().Count(), 0);
  fs::remove_all(root);
}

}  // namespace
