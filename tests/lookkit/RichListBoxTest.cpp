/*
 * Checks TRichListBox and SyncListThumb by rendering on a headless form and counting pixels of the
 * form's picture. RichListBoxTest places a 267 x 70 list on a grey form beside an edit that can
 * take focus away. RowInForm maps a row into form coordinates clipped to the list's client area.
 * Picture processes pending messages first, so each count sees the latest paint. SyncListThumbTest
 * adds an 11 x 71 track whose thumb panel fills it, then checks the size and place SyncListThumb
 * gives the thumb.
 */
#include "lookkit/ListBoxEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookkit/LookColors.h"
#include "tests/support/PixelTest.h"
#include "tests/toolkit/HeadlessFixture.h"
#include "toolkit/Edit.h"
#include "toolkit/Panel.h"

namespace {

using tk::Rect;
using tk::TColor;

// A 267 x 70 list of 18-pixel rows on a form, set up as the system's dialogs use it: the look's
// blue for the selection over the whole row, white Arial for selected text, no focus rectangle.
class RichListBoxTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(10, 10, 320, 120);
    form->SetColor(clLookGrey);
    list = tk::New<TRichListBox>(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 267, 70);
    // The list takes the form's colour, so unselected rows are expected in clLookGrey.
    list->SetParentColor(true);
    list->SetFont(tk::Font("Arial", -13));
    list->SetSelectionColor(clLookBlue);
    list->SetSelFont(tk::Font("Arial", -13, tk::clWhite));
    list->SetHideFocusRect(true);
    other = tk::New<tk::Edit>(form);
    other->SetParent(form);
    other->SetBounds(10, 90, 100, 21);
  }

  void AddRows(std::initializer_list<const char*> rows) {
    for (const char* row : rows) list->Items().Add(row);
  }

  // The list's row rectangle, in form coordinates.
  Rect RowInForm(int index) const {
    const tk::Point o = list->OriginInForm();
    // The intersection clips rows that run past the list: the fourth 18-pixel row starts at 54 and
    // would end at 72, below the 70-pixel client area.
    return list->ItemRect(index).Offset(o).Intersect(list->ClientRect().Offset(o));
  }

  const tk::Bitmap& Picture() {
    app->ProcessMessages();
    return form->Picture();
  }

  // Counts exact colour matches inside r, with the right and bottom edges excluded.
  int CountPixels(const Rect& r, TColor color) {
    const tk::Bitmap& picture = Picture();
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) count += picture.Pixel(x, y) == color;
    return count;
  }

  // Pixels of the row's one-pixel border that are not color: the dotted focus frame would
  // change some; text never reaches the border.
  int RingPixelsOtherThan(const Rect& r, TColor color) {
    const tk::Bitmap& picture = Picture();
    int count = 0;
    for (int x = r.Left; x < r.Right; ++x) {
      count += picture.Pixel(x, r.Top) != color;
      count += picture.Pixel(x, r.Bottom - 1) != color;
    }
    for (int y = r.Top; y < r.Bottom; ++y) {
      count += picture.Pixel(r.Left, y) != color;
      count += picture.Pixel(r.Right - 1, y) != color;
    }
    return count;
  }

  tk::Form* form = nullptr;
  TRichListBox* list = nullptr;
  tk::Edit* other = nullptr;
};

TEST_F(RichListBoxTest, ConstructionDefaults) {
  const auto fresh = tk::Make<TRichListBox>();
  EXPECT_EQ(fresh->ItemHeight(), 18);
  EXPECT_EQ(fresh->Font().Color(), tk::clWindowText);
  EXPECT_EQ(fresh->SelFont().Color(), tk::clHighlightText);
  EXPECT_EQ(fresh->SelectionColor(), tk::clHighlight);
  EXPECT_EQ(fresh->SelectionType(), stRow);
  EXPECT_TRUE(fresh->DitherImages());
  EXPECT_FALSE(fresh->HideSelection());
  EXPECT_FALSE(fresh->HideFocusRect());
  EXPECT_FALSE(fresh->NoVertScrollbar());
  EXPECT_FALSE(TRichListBox::About().empty());
}

TEST_F(RichListBoxTest, SelectedRowIsAFullWidthBlueBarInTheSelectionFont) {
  AddRows({"first", "WWWW selected", "third"});
  list->SetItemIndex(1);
  list->SetFocus();
  const Rect row = RowInForm(1);
  // These asserts stop the test if the layout differs, since the border checks below rely on the
  // row spanning the full list width.
  ASSERT_EQ(row.Width(), 267);
  ASSERT_EQ(row.Height(), 18);

  // An all-blue border means the bar reaches every edge and no dotted frame changed a pixel.
  EXPECT_EQ(RingPixelsOtherThan(row, clLookBlue), 0) << "no focus frame, bar to the edges";
  EXPECT_GT(CountPixels(row, tk::clWhite), 20) << "text in the white selection font";
  EXPECT_EQ(CountPixels(row, tk::clBlack), 0) << "not in the list's black font";
  // The rows around it stay in the list's colour with black text.
  EXPECT_EQ(RingPixelsOtherThan(RowInForm(0), clLookGrey), 0);
  EXPECT_GT(CountPixels(RowInForm(0), tk::clBlack), 10);
  EXPECT_EQ(CountPixels(RowInForm(2), clLookBlue), 0);
}

TEST_F(RichListBoxTest, FocusFrameAndSelectionLookFollowTheSettings) {
  AddRows({"one", "two", "three"});
  list->SetItemIndex(0);
  struct Case {
    const char* Name;
    bool Focused;
    bool HideFocusRect;
    bool HideSelection;
    bool Bar;        // the row shows the selection colour
    bool FocusFrame; // the dotted frame changes the row's border
  };
  const Case cases[] = {
      {"focused, frame hidden", true, true, false, true, false},
      {"focused, frame shown", true, false, false, true, true},
      {"unfocused keeps the selection", false, true, false, true, false},
      {"unfocused hides the selection", false, true, true, false, false},
  };
  // The selection stays on row 0 throughout, and each case applies both settings before moving the
  // focus.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    list->SetHideFocusRect(c.HideFocusRect);
    list->SetHideSelection(c.HideSelection);
    if (c.Focused)
      list->SetFocus();
    else
      other->SetFocus();
    const Rect row = RowInForm(0);
    EXPECT_EQ(CountPixels(row, clLookBlue) > 0, c.Bar);
    // The border is checked against the bar colour where a bar is expected, and against the list
    // colour otherwise.
    const int ring = RingPixelsOtherThan(row, c.Bar ? clLookBlue : clLookGrey);
    EXPECT_EQ(ring > 0, c.FocusFrame) << ring;
  }
}

TEST_F(RichListBoxTest, WordSelectionColoursOnlyTheText) {
  AddRows({"word"});
  // Word selection with the focus frame switched on, so both the narrow fill and the frame around
  // the word can be checked.
  list->SetSelectionType(stWord);
  list->SetHideFocusRect(false);
  list->SetItemIndex(0);
  list->SetFocus();
  const Rect row = RowInForm(0);
  const tk::Point o = list->OriginInForm();
  const int textWidth = tk::Font("Arial", -13).TextWidth("word");
  const tk::Bitmap& picture = Picture();
  // The brush fills from x - 1 to x + width + 2 between rows 2 and 16 of the row; the focus
  // frame lies one pixel outside it, and the rest of the row keeps the list's colour.
  EXPECT_EQ(picture.Pixel(o.X + 1, row.Top + 8), clLookBlue);
  // With the text starting at x 2, the fill still covers x + width + 1 but not x + width + 4.
  EXPECT_EQ(picture.Pixel(o.X + 2 + textWidth + 1, row.Top + 8), clLookBlue);
  EXPECT_EQ(picture.Pixel(o.X + 2 + textWidth + 4, row.Top + 8), clLookGrey);
  EXPECT_EQ(picture.Pixel(row.Right - 1, row.Top + 8), clLookGrey);
  // The dotted focus frame starts at (x - 2, 1) in the row; the opaque text may cover its top.
  EXPECT_EQ(picture.Pixel(o.X, row.Top + 9), clLookGrey ^ 0xFFFFFF) << "focus frame, left side";
  EXPECT_EQ(picture.Pixel(o.X, row.Top + 8), clLookGrey);
  EXPECT_FALSE(list->FocusRect) << "no toolkit frame around the whole row";
}

TEST_F(RichListBoxTest, ItemPropsAreMadeOnFirstUseAndBadIndexesRaise) {
  AddRows({"a", "b", "c"});
  list->SetColor(0x123456);
  // Props are made on first use and the same object is returned later; the new props copy the
  // list's current colour, set just before.
  TItemProps& props = list->ItemProps(1);
  EXPECT_EQ(&list->ItemProps(1), &props);
  EXPECT_EQ(props.Owner, list);
  EXPECT_EQ(props.ImageIndex, -1);
  EXPECT_EQ(props.CheckKind, 0);
  EXPECT_TRUE(props.UseListFonts);
  EXPECT_TRUE(props.UseListColor);
  EXPECT_TRUE(props.Selectable);
  EXPECT_FALSE(props.Ticked);
  EXPECT_EQ(props.Color, 0x123456);
  EXPECT_EQ(props.SelFont(), list->SelFont());

  // Data of another type in the slot is replaced by a fresh TItemProps with default values rather
  // than rejected.
  struct Foreign : tk::ItemData {};
  list->Items().SetObject(2, std::make_unique<Foreign>());
  EXPECT_EQ(list->ItemProps(2).Indent, 0);
  EXPECT_NE(dynamic_cast<TItemProps*>(list->Items().Object(2)), nullptr);

  // One past the last of three rows and -1 both raise EItemPropsError with this exact message.
  for (int bad : {3, -1}) {
    try {
      list->ItemProps(bad);
      ADD_FAILURE() << bad << " did not raise";
    } catch (const EItemPropsError& e) {
      EXPECT_EQ(std::string(e.what()), "List index (" + std::to_string(bad) + ") out of bounds");
    }
  }
}

TEST_F(RichListBoxTest, ImagesCheckBoxesAndIndentPlaceTheText) {
  // A solid red 10 x 8 image with no transparent colour, so every one of its pixels shows.
  tk::ImageList images(10, 8);
  images.Add(tk::Bitmap(10, 8, tk::clRed), tk::clNone);
  list->SetImages(&images);
  AddRows({"image", "check", "radio"});
  list->ItemProps(0).ImageIndex = 0;
  list->ItemProps(0).Indent = 5;
  list->ItemProps(1).CheckKind = 1;
  list->ItemProps(1).Ticked = true;
  // The check box takes the image's place, so this image index is not drawn.
  list->ItemProps(1).ImageIndex = 0;  // a row with a check box shows no image
  list->ItemProps(2).CheckKind = 2;
  std::vector<int> rightOffsets;
  // Records the right value each row reports after drawing.
  list->OnAfterDrawItem = [&](tk::Control*, int, tk::Canvas&, Rect, tk::TOwnerDrawState,
                              TItemProps&, int right) { rightOffsets.push_back(right); };
  list->Invalidate();
  const tk::Point o = list->OriginInForm();
  const tk::Bitmap& picture = Picture();

  // The image at x = 2 + indent, centred in the row: rows 5 to 12.
  EXPECT_EQ(CountPixels(Rect::FromSize(o.X + 7, o.Y + 5, 10, 8), tk::clRed), 80);
  EXPECT_EQ(picture.Pixel(o.X + 6, o.Y + 8), clLookGrey);
  EXPECT_EQ(picture.Pixel(o.X + 7, o.Y + 4), clLookGrey);
  // The check box fills (2, 20) to (16, 34) with a white inside and a black tick; no image.
  const Rect box{o.X + 2, o.Y + 20, o.X + 16, o.Y + 34};
  EXPECT_EQ(CountPixels(RowInForm(1), tk::clRed), 0);
  EXPECT_GT(CountPixels(box.Inflate(-2), tk::clWhite), 20);
  EXPECT_GT(CountPixels(box.Inflate(-2), tk::clBlack), 10);
  EXPECT_EQ(picture.Pixel(box.Right, o.Y + 27), clLookGrey);
  // The radio button is not ticked: white and frame only.
  const Rect radio{o.X + 2, o.Y + 38, o.X + 16, o.Y + 52};
  EXPECT_GT(CountPixels(radio, tk::clWhite), 50);
  EXPECT_EQ(CountPixels(radio.Inflate(-4), tk::clBlack), 0);

  const tk::Font font("Arial", -13);
  ASSERT_GE(rightOffsets.size(), 3u);
  // The image row ends at left 2 + indent 5 + image 10 + gap 3 + text width. Check rows put the
  // text 17 pixels after x 2, with no indent.
  EXPECT_EQ(rightOffsets[0], 2 + 5 + 10 + 3 + font.TextWidth("image"));
  EXPECT_EQ(rightOffsets[1], 2 + 17 + font.TextWidth("check"));
  EXPECT_EQ(rightOffsets[2], 2 + 17 + font.TextWidth("radio"));
}

TEST_F(RichListBoxTest, SelectedImageIsBlendedWithTheSelectionColour) {
  tk::ImageList images(10, 8);
  images.Add(tk::Bitmap(10, 8, tk::clWhite), tk::clNone);
  list->SetImages(&images);
  AddRows({"image"});
  list->ItemProps(0).ImageIndex = 0;
  list->SetItemIndex(0);
  const Rect image = Rect::FromSize(list->OriginInForm().X + 2, list->OriginInForm().Y + 5, 10, 8);
  // Half white, half $BB8866, each channel rounded down.
  const TColor blended = tk::RGB((0xFF + 0x66) / 2, (0xFF + 0x88) / 2, (0xFF + 0xBB) / 2);
  EXPECT_EQ(CountPixels(image, blended), 80);
  // With dithering off the selected image is drawn with its own colours.
  list->SetDitherImages(false);
  EXPECT_EQ(CountPixels(image, tk::clWhite), 80);
  // Drawing leaves the image list's BkColor at clNone.
  EXPECT_EQ(images.BkColor, tk::clNone) << "the shared list keeps its own settings";
}

TEST_F(RichListBoxTest, DrawHandlersMayChangeTheTextOrDrawTheRowThemselves) {
  AddRows({"shown", "own"});
  // Row 0 only changes its text to a long one; row 1 paints itself red and stops the list from
  // drawing anything more.
  list->OnDrawItem = [](tk::Control*, int index, tk::Canvas& canvas, Rect r, tk::TOwnerDrawState,
                        TItemProps&, std::string& text, bool& continueToDraw) {
    if (index == 0) {
      text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
      return;
    }
    canvas.Brush.Color = tk::clRed;
    canvas.FillRect(r);
    continueToDraw = false;
  };
  list->Invalidate();
  // All 267 * 18 pixels red means the list drew nothing over the handler's fill.
  EXPECT_EQ(CountPixels(RowInForm(1), tk::clRed), 267 * 18);
  const Rect textArea = RowInForm(0);
  // Only the replaced text can put black pixels this far right; "shown" would end well before x
  // 200 of the row.
  const int wide = CountPixels(Rect{textArea.Left + 200, textArea.Top, textArea.Right, textArea.Bottom}, tk::clBlack);
  EXPECT_GT(wide, 0) << "the replaced, longer text reaches far right";
}

// SyncListThumb on a track of 71 pixels beside a list of 18-pixel rows.
class SyncListThumbTest : public RichListBoxTest {
 protected:
  void SetUp() override {
    RichListBoxTest::SetUp();
    track = tk::New<tk::Panel>(form);
    track->SetParent(form);
    track->SetBevelOuter(tk::bvNone);
    // One pixel taller than the 70-pixel list; the case comments below compute with these 71
    // pixels.
    track->SetBounds(290, 10, 11, 71);
    thumb = tk::New<TAPanel>(form);
    thumb->SetParent(track);
    // The thumb starts out filling the track, as SyncListThumb leaves it when every row fits.
    thumb->SetAlign(tk::alClient);
  }

  void Rows(int count) {
    list->Items().Clear();
    for (int i = 0; i < count; ++i) list->Items().Add("row " + std::to_string(i));
  }

  tk::Panel* track = nullptr;
  TAPanel* thumb = nullptr;
};

TEST_F(SyncListThumbTest, ThumbShowsTheVisibleShareAndTheCurrentRow) {
  struct Case {
    int ListHeight;
    int Rows;
    int ItemIndex;
    bool Fills;
    int Height;
    int Top;
  };
  // A 70-pixel list shows 70 / 18 = 3 rows. The height is 71 * 3 / (rows - 1) with a floor of 15,
  // and the top is index * (71 - height) / (rows - 1). Ten rows at row 4 give height 213 / 9 = 23
  // and top 4 * 48 / 9 = 21. When every row fits, or the list is lower than one row, the thumb is
  // left filling the track.
  const Case cases[] = {
      {70, 10, 9, false, 23, 48},   // 71 * 3 / 9 and 9 * 48 / 9
      {70, 10, 0, false, 23, 0},
      {70, 10, 4, false, 23, 21},   // 4 * 48 / 9
      {70, 4, 3, false, 71, 0},     // 71 * 3 / 3: as tall as the trough
      {70, 3, 2, true, 71, 0},      // every row fits
      {70, 0, -1, true, 71, 0},
      {70, 100, 99, false, 15, 56}, // 71 * 3 / 99 is 2: at least 15
      {10, 1, 0, true, 71, 0},      // lower than one row: no division by zero
      {10, 5, 4, true, 71, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ListHeight << " high, " << c.Rows << " rows, row "
                                    << c.ItemIndex);
    list->SetHeight(c.ListHeight);
    Rows(c.Rows);
    list->SetItemIndex(c.ItemIndex);
    // The thumb is reset before each case, so no case inherits the previous one's placement.
    thumb->SetAlign(tk::alClient);
    thumb->SetTop(0);
    SyncListThumb(*list, *track, *thumb);
    EXPECT_EQ(thumb->Align() == tk::alClient, c.Fills);
    EXPECT_EQ(thumb->Height(), c.Height);
    EXPECT_EQ(thumb->Top(), c.Top);
    // The width always stays the track's 11, whichever case applies.
    EXPECT_EQ(thumb->Width(), 11);
  }
}

TEST_F(SyncListThumbTest, WithoutACurrentRowTheThumbKeepsItsPlace) {
  Rows(10);
  list->SetItemIndex(9);
  SyncListThumb(*list, *track, *thumb);
  ASSERT_EQ(thumb->Top(), 48);
  // Without a current row SyncListThumb leaves the top and the height at the values from the
  // previous call.
  list->SetItemIndex(-1);
  SyncListThumb(*list, *track, *thumb);
  EXPECT_EQ(thumb->Top(), 48);
  EXPECT_EQ(thumb->Height(), 23);
}

}  // namespace
