// The look's text list: columns measured from their texts, a header and rows stacked under it,
// and rows painted inside themselves, in the selection's colours when selected.

#include "lookkit/ListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "tests/support/PixelTest.h"
#include "tests/toolkit/HeadlessFixture.h"

namespace {

// The form's background, looked for just beside and under the rows to show that painting a row
// stays inside its bounds.
constexpr tk::TColor FormGreen = 0x00C000;

class ListViewTest : public HeadlessTest {
 protected:
  void SetUp() override {
    // Each test gets a 400 by 200 form at the origin.
    form = ShowForm(0, 0, 400, 200);
    form->SetColor(FormGreen);
  }

  // The list of the tests: a wide title over short sizes, so that the side a text lies on shows.
  TListView MakeList() {
    // The second column is right-justified, with a title far wider than its sizes. This puts its
    // texts clearly at the right of the column.
    view = AddListView(*form, {{"Name"}, {"Size of the item", tk::taRightJustify}},
                       {{"b\\", {"b", "7"}}, {"apple", {"apple", "12345"}}});
    // Header and rows are moved 20 pixels in, so the green pixels at x 19 and just past the right
    // edge stay visible for the bounds checks.
    for (TListRow* row : view.Rows) row->SetLeft(20);
    view.Header->SetLeft(20);
    return view;
  }

  // Invalidates the whole form and paints it before reading pixels, so the picture shows any
  // selection set since the form was shown.
  const tk::Bitmap& Painted() {
    form->Invalidate();
    form->PaintInvalid();
    return form->Picture();
  }

  tk::Form* form = nullptr;
  TListView view;
};

TEST_F(ListViewTest, ColumnsAreAsWideAsTheirWidestTextAndRowsAsHighAsTheFont) {
  const tk::Font font = LookFormFont();
  const TListLayout layout = MeasureListLayout(
      {{"Name"}, {"Size of the item", tk::taRightJustify}}, {{"a much longer name", "7"}, {"b"}}, font);
  // A column is its widest text plus padding on both sides. In the first column the widest text is
  // a row cell. In the second it is the title, since "7" is narrower.
  const int first = font.TextWidth("a much longer name") + 2 * ListCellPadding;
  const int second = font.TextWidth("Size of the item") + 2 * ListCellPadding;
  // Lefts are running sums of the widths: 0 for the first column, then first for the second.
  EXPECT_EQ(layout.Lefts, (std::vector<int>{0, first})) << "a row with fewer texts counts too";
  EXPECT_EQ(layout.Widths, (std::vector<int>{first, second}));
  EXPECT_EQ(layout.Width(), first + second);
  EXPECT_EQ(layout.RowHeight, font.TextHeight() + 4);
  // A left-aligned text starts one padding into its column.
  EXPECT_EQ(layout.TextLeft(0, 10), ListCellPadding);
  // A right-justified text 10 wide ends one padding short of the column's right edge at first +
  // second. So it starts at first + second - padding - 10.
  EXPECT_EQ(layout.TextLeft(1, 10), first + second - ListCellPadding - 10);
}

TEST_F(ListViewTest, TheHeaderComesFirstAndEveryEntryGetsAnIconRowUnderIt) {
  MakeList();
  ASSERT_NE(view.Header, nullptr);
  ASSERT_EQ(view.Rows.size(), 2u);
  const TListLayout& layout = view.Header->Layout();
  EXPECT_FALSE(view.Header->IsIcon) << "the header selects nothing";
  EXPECT_EQ(view.Header->Width(), layout.Width());
  // Rows stack without gaps, starting right under the header, each starting where the one above
  // ends.
  int top = view.Header->Top() + view.Header->Height();
  const std::vector<std::string> captions{"b\\", "apple"};
  for (size_t i = 0; i < view.Rows.size(); ++i) {
    const TListRow& row = *view.Rows[i];
    SCOPED_TRACE(captions[i]);
    EXPECT_TRUE(row.IsIcon);
    EXPECT_EQ(row.Caption(), captions[i]);
    EXPECT_EQ(row.Top(), top);
    EXPECT_EQ(row.Height(), layout.RowHeight);
    EXPECT_EQ(row.Width(), layout.Width());
    // Compares addresses, so every row and the header must share the same layout object, not equal
    // copies.
    EXPECT_EQ(&row.Layout(), &layout) << "one layout for the header and every row";
    top += row.Height();
  }
  EXPECT_EQ(view.Rows[1]->Cells(), (std::vector<std::string>{"apple", "12345"}));
}

TEST_F(ListViewTest, ARowPaintsItsTextsInTheirColumnsAndNothingOutsideItself) {
  MakeList();
  TListRow& row = *view.Rows[0];
  // Selecting the first row makes it paint in the selection colours, blue with white text. The
  // second row stays grey with black text.
  row.Selected = true;
  const tk::Bitmap& picture = Painted();
  struct Case {
    const TListRow* Row;
    tk::TColor Face;
    tk::TColor Text;
  };
  for (const Case& c : {Case{view.Rows[0], clLookBlue, tk::clWhite},
                        Case{view.Rows[1], clLookGrey, tk::clBlack}}) {
    SCOPED_TRACE(c.Row->Caption());
    const tk::Rect r = c.Row->BoundsRect();
    const TListLayout& layout = c.Row->Layout();
    // Screen x where the right-justified size column begins inside this row.
    const int sizeLeft = r.Left + layout.Lefts[1];
    int faces = 0;
    // Start at the opposite edges, so the first ink found right of sizeLeft sets both bounds.
    int inkLeft = r.Right;
    int inkRight = r.Left;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const tk::TColor p = picture.Pixel(x, y);
        if (p == c.Face) ++faces;
        // No pixel of a row may carry the face colour of the other state.
        EXPECT_NE(p, c.Face == clLookBlue ? clLookGrey : clLookBlue) << x << "," << y;
        if (p != c.Face && x >= sizeLeft) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
      }
    // More than half of the row is face colour, so the face fills the row behind its texts.
    EXPECT_GT(faces, r.Width() * r.Height() / 2);
    // The short size lies at the right of its wide column, inside the padding.
    EXPECT_GT(inkLeft, sizeLeft + layout.Widths[1] / 2);
    // The rightmost ink lies no further right than the last pixel before the right padding.
    EXPECT_LT(inkRight, r.Left + layout.Width() - ListCellPadding + 1);
    // Both corners show the face, so the row is filled to its full bounds.
    EXPECT_EQ(picture.Pixel(r.Left, r.Top), c.Face);
    EXPECT_EQ(picture.Pixel(r.Right - 1, r.Bottom - 1), c.Face);
  }
  // Text of the selected row is white: some pixel of it is.
  bool white = false;
  // Only the first column of the selected row is searched, where the caption is written.
  for (int x = row.Left(); x < row.Left() + row.Layout().Lefts[1]; ++x)
    for (int y = row.Top(); y < row.Top() + row.Height(); ++y) white = white || picture.Pixel(x, y) == tk::clWhite;
  EXPECT_TRUE(white);
  // Left and right of the rows the form is untouched.
  for (int y = view.Header->Top(); y < view.Rows[1]->BoundsRect().Bottom; ++y) {
    // x 19 lies just left of the rows, which start at 20. 20 + width lies just right of them.
    EXPECT_EQ(picture.Pixel(19, y), FormGreen) << y;
    EXPECT_EQ(picture.Pixel(20 + row.Width(), y), FormGreen) << y;
  }
  // The first pixel under the last row is still the form's.
  EXPECT_EQ(picture.Pixel(20, view.Rows[1]->BoundsRect().Bottom), FormGreen);
}

TEST_F(ListViewTest, TheHeaderFramesEachColumnWithItsTitle) {
  MakeList();
  const tk::Bitmap& picture = Painted();
  const TListHeader& header = *view.Header;
  const TListLayout& layout = header.Layout();
  for (size_t c = 0; c < layout.Columns.size(); ++c) {
    SCOPED_TRACE(layout.Columns[c].Title);
    // Each column's frame spans its own width, so a column's frame edges are checked at its own
    // left and right.
    const int left = header.Left() + layout.Lefts[c];
    const int right = left + layout.Widths[c] - 1;
    const int bottom = header.Top() + header.Height() - 1;
    // The frame is white on its top and left edges, black on its right and bottom edges, and grey
    // inside the frame.
    EXPECT_EQ(picture.Pixel(left, header.Top() + 3), tk::clWhite);
    EXPECT_EQ(picture.Pixel(left + 3, header.Top()), tk::clWhite);
    EXPECT_EQ(picture.Pixel(right, header.Top() + 3), tk::clBlack);
    EXPECT_EQ(picture.Pixel(left + 3, bottom), tk::clBlack);
    EXPECT_EQ(picture.Pixel(left + 2, header.Top() + 2), clLookGrey);
    int ink = 0;
    for (int y = header.Top() + 1; y < bottom; ++y)
      for (int x = left + 1; x < right; ++x) ink += picture.Pixel(x, y) == tk::clBlack;
    EXPECT_GT(ink, 10) << "the title is written";
  }
}

}  // namespace
