// The owner-drawn menu item in both menu looks: frame lines, separators, check column,
// right-aligned hints, highlight colours and the disabled checkerboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookkit/LookPrefs.h"
#include "lookkit/MenuItemDraw.h"
#include "lookkit/SymbolSets.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"
#include "toolkit/Component.h"
#include "toolkit/MenuItem.h"

using kdtest::Paint;
using kdtest::SamePicture;

namespace {

// Checks DrawMenuItem against hand-built pictures. Each test sets the look's global menu
// preferences through Use, builds a menu with Items, and renders one item into a 120 x 21 bitmap
// prefilled with a colour no expectation uses. It then compares that bitmap with one built from
// Paint, Text and the frame helpers. The fixture saves the preferences and MenuSymbols in its
// constructor and restores them in its destructor, so tests may change them freely. Items only
// appends to the menu, so looping tests replace menu before each case.
constexpr int W = 120;
constexpr int H = 21;
// No expected picture uses this colour, so any pixel DrawMenuItem leaves unpainted shows up as a
// difference.
constexpr tk::TColor Untouched = 0x00FF00;
// The strip is added to the image list with this as its mask colour, so only the inked pixels of a
// symbol take part in drawing.
constexpr tk::TColor MaskKey = 0xFF00FF;
// The strip's ink differs from every text colour, yet the check column test expects the tick in
// the text colour, so the comparison fails if the symbol is copied with its own ink.
constexpr tk::TColor SymbolInk = 0x0000FF;
// The check symbol of the test set: a 5 x 5 block and one pixel, inside its 21 x 21 cell.
const tk::Rect CheckBlock{8, 8, 13, 13};
// A lone pixel away from the block, so a symbol drawn shifted or cropped does not match.
const tk::Point CheckDot{3, 16};

// The seven menu preferences DrawMenuItem reads, grouped so that Use can set them all and the
// fixture can save them all.
struct MenuLook {
  bool Zephyl;
  bool Frames;
  bool Gap;
  tk::TColor Bg, Text, SelBg, SelText;
};

// Black on white with the highlight inverted, no Zephyl look, no frames and dashed separators.
const MenuLook Classic{false, false, false, tk::clWhite, tk::clBlack, tk::clBlack, tk::clWhite};
const MenuLook Zephyl{true, true, false, 0xAAAAAA, tk::clBlack, 0xBB8866, tk::clWhite};

class MenuItemDrawTest : public ::testing::Test {
 protected:
  // All preferences and MenuSymbols are saved before the constructor body changes any of them, and
  // every test starts in the Classic look.
  MenuItemDrawTest()
      : FSaved{ZephylLook, MenuFrames, SeparatorGap, MenuBgColor, MenuTextColor, MenuBgSelColor,
               MenuTextSelColor},
        FSavedSymbols(MenuSymbols),
        menu(tk::Make<tk::MenuItem>()) {
    // Ten cells wide and one cell high, all mask colour except the cell at symCheck.
    tk::Bitmap strip(SymbolCellSize * 10, SymbolCellSize, MaskKey);
    // Offset moves the block sideways into the symCheck cell only; the strip is one cell high, so
    // y stays as given.
    Paint(strip, CheckBlock.Offset(SymbolCellSize * symCheck, 0), SymbolInk);
    strip.SetPixel(SymbolCellSize * symCheck + CheckDot.X, CheckDot.Y, SymbolInk);
    MenuSymbols = tk::ImageList(SymbolCellSize, SymbolCellSize);
    MenuSymbols.Add(strip, MaskKey);
    font = tk::Font("Arial", -13);
    Use(Classic);
  }
  // The preferences are globals, so without this restore a test's look would leak into every later
  // test.
  ~MenuItemDrawTest() override {
    ZephylLook = FSaved.Zephyl;
    MenuFrames = FSaved.Frames;
    SeparatorGap = FSaved.Gap;
    MenuBgColor = FSaved.Bg;
    MenuTextColor = FSaved.Text;
    MenuBgSelColor = FSaved.SelBg;
    MenuTextSelColor = FSaved.SelText;
    MenuSymbols = FSavedSymbols;
  }

  // Changes only the preferences; the menu and the font stay as they are.
  static void Use(const MenuLook& look) {
    ZephylLook = look.Zephyl;
    MenuFrames = look.Frames;
    SeparatorGap = look.Gap;
    MenuBgColor = look.Bg;
    MenuTextColor = look.Text;
    MenuBgSelColor = look.SelBg;
    MenuTextSelColor = look.SelText;
  }

  // Adds count items to the menu; the one at index is returned for the test to set up.
  tk::MenuItem& Items(int count, int index, const std::string& caption = "Open") {
    // Appends count items, so a menu reused from an earlier case would still hold its old items.
    // The item at index gets caption and the rest "Other", so with 3 and 1 the item has a
    // neighbour on each side.
    for (int i = 0; i < count; ++i) {
      auto* item = tk::New<tk::MenuItem>(menu.get());
      item->Caption = i == index ? caption : "Other";
      menu->Add(item);
    }
    return *menu->Item(index);
  }

  // Draws into a fresh bitmap over its whole area with the same font that Text uses for the
  // expectations, so captions match pixel for pixel.
  tk::Bitmap Render(tk::MenuItem& item, tk::TOwnerDrawState state) {
    tk::Bitmap picture(W, H, Untouched);
    tk::Canvas canvas(picture);
    canvas.Font = font;
    DrawMenuItem(item, canvas, {0, 0, W, H}, state);
    return picture;
  }

  // Hand-made expectations.
  tk::Bitmap Expected(tk::TColor bg) const { return tk::Bitmap(W, H, bg); }
  // The brush colour makes the text cell opaque in bg, as the rendered caption is, so the glyph
  // background matches too.
  void Text(tk::Bitmap& b, int x, const std::string& text, tk::TColor ink, tk::TColor bg) const {
    tk::Canvas canvas(b);
    canvas.Font = font;
    canvas.Font.SetColor(ink);
    canvas.Brush.Color = bg;
    canvas.TextOut(x, TextY(), text);
  }
  // Centres the text vertically, rounding down: a text height of 16 gives (21 - 16) / 2 = 2.
  int TextY() const { return (H - font.TextHeight()) / 2; }
  // Classic items always get one-pixel black lines down both sides; the top and bottom lines
  // depend on the item's place and are added by the tests.
  static void ClassicSides(tk::Bitmap& b) {
    Paint(b, {0, 0, 1, H}, tk::clBlack);
    Paint(b, {W - 1, 0, W, H}, tk::clBlack);
  }
  // Restores bg on every pixel whose x + y is even, such as (1, 1), (1, 3) and (2, 0). Columns 0
  // and W - 1 are left out, so side lines survive whether they are drawn before or after.
  static void Checkerboard(tk::Bitmap& b, tk::TColor bg) {
    for (int x = 1; x <= W - 2; ++x)
      for (int y = x % 2; y < H; y += 2) b.SetPixel(x, y, bg);
  }

  tk::Font font;
  MenuLook FSaved;
  tk::ImageList FSavedSymbols;
  // Owns the items; assigning a new menu drops those of the previous case.
  tk::Owned<tk::MenuItem> menu;
};

TEST_F(MenuItemDrawTest, ClassicFrameLinesDependOnThePlaceInTheMenu) {
  struct Case {
    int Count, Index;
    bool Top, Bottom;
  };
  // The first of three items gets the top line, the last the bottom line, the middle neither and a
  // lone item both.
  for (const Case& c : std::vector<Case>{
           {3, 0, true, false}, {3, 1, false, false}, {3, 2, false, true}, {1, 0, true, true}}) {
    SCOPED_TRACE("item " + std::to_string(c.Index) + " of " + std::to_string(c.Count));
    menu = tk::Make<tk::MenuItem>();
    tk::MenuItem& item = Items(c.Count, c.Index);
    tk::Bitmap expected = Expected(tk::clWhite);
    // Without a check column the caption starts at x 5.
    Text(expected, 5, "Open", tk::clBlack, tk::clWhite);
    ClassicSides(expected);
    if (c.Top) Paint(expected, {0, 0, W, 1}, tk::clBlack);
    if (c.Bottom) Paint(expected, {0, H - 1, W, H}, tk::clBlack);
    EXPECT_TRUE(SamePicture(Render(item, {}), expected, "frame"));
  }
}

// The middle of three items, so only the side lines are expected; the background and the text swap
// colours.
TEST_F(MenuItemDrawTest, ClassicHighlightIsWhiteOnBlack) {
  tk::MenuItem& item = Items(3, 1);
  tk::Bitmap expected = Expected(tk::clBlack);
  Text(expected, 5, "Open", tk::clWhite, tk::clBlack);
  ClassicSides(expected);
  EXPECT_TRUE(SamePicture(Render(item, {tk::odSelected}), expected, "highlight"));
}

// Disabled beats highlighted: the expectation uses Bg and Text rather than the selection colours,
// and the Zephyl look draws no side lines.
TEST_F(MenuItemDrawTest, HighlightedDisabledItemKeepsItsColoursAndIsPierced) {
  Use(Zephyl);
  tk::MenuItem& item = Items(3, 1);
  item.Enabled = false;
  tk::Bitmap expected = Expected(Zephyl.Bg);
  Text(expected, 5, "Open", Zephyl.Text, Zephyl.Bg);
  Checkerboard(expected, Zephyl.Bg);
  EXPECT_TRUE(SamePicture(Render(item, {tk::odSelected}), expected, "disabled"));
}

// HelpContext set to 1 gives the item a check column, which moves the caption from x 5 to x 30.
TEST_F(MenuItemDrawTest, CheckColumnShowsTheTickInTheTextColour) {
  // The desktop's "Backdrop" entry: ticked, disabled, with a check column.
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    menu = tk::Make<tk::MenuItem>();
    tk::MenuItem& item = Items(3, 1, "Backdrop");
    item.HelpContext = 1;
    item.Checked = true;
    item.Enabled = enabled;
    tk::Bitmap expected = Expected(tk::clWhite);
    // The symbol cell is centred vertically; with the 21-pixel cell this is 0, so the block covers
    // x 13 to 17 and y 8 to 12, and the dot lands at (8, 16).
    const int cellTop = (H - SymbolCellSize) / 2;
    Paint(expected, CheckBlock.Offset(5, cellTop), tk::clBlack);
    expected.SetPixel(5 + CheckDot.X, cellTop + CheckDot.Y, tk::clBlack);
    Text(expected, 30, "Backdrop", tk::clBlack, tk::clWhite);
    // A disabled item is pierced over the tick as well as over the caption.
    if (!enabled) Checkerboard(expected, tk::clWhite);
    ClassicSides(expected);
    EXPECT_TRUE(SamePicture(Render(item, {}), expected, "checked"));
  }
}

TEST_F(MenuItemDrawTest, CheckColumnWithoutTickStillMovesTheCaption) {
  tk::MenuItem& item = Items(3, 1);
  item.HelpContext = 1;
  tk::Bitmap expected = Expected(tk::clWhite);
  Text(expected, 30, "Open", tk::clBlack, tk::clWhite);
  ClassicSides(expected);
  EXPECT_TRUE(SamePicture(Render(item, {}), expected, "unchecked"));

  // A tick without the check column is not shown.
  menu = tk::Make<tk::MenuItem>();
  // Checked alone, without HelpContext, neither shows the tick nor moves the caption.
  tk::MenuItem& plain = Items(3, 1);
  plain.Checked = true;
  tk::Bitmap noColumn = Expected(tk::clWhite);
  Text(noColumn, 5, "Open", tk::clBlack, tk::clWhite);
  ClassicSides(noColumn);
  EXPECT_TRUE(SamePicture(Render(plain, {}), noColumn, "no-column"));
}

// The text after the caret is placed by the width of the whole hint, caret included, so it ends
// short of the right edge by the caret's width.
TEST_F(MenuItemDrawTest, CaretHintIsRightAlignedByTheWidthOfTheWholeHint) {
  tk::MenuItem& item = Items(3, 1);
  item.Hint = "^Alt+F4";
  tk::Bitmap expected = Expected(tk::clWhite);
  Text(expected, 5, "Open", tk::clBlack, tk::clWhite);
  Text(expected, W - font.TextWidth("^Alt+F4"), "Alt+F4", tk::clBlack, tk::clWhite);
  ClassicSides(expected);
  EXPECT_TRUE(SamePicture(Render(item, {}), expected, "hint"));

  // A hint without the caret is no key text.
  item.Hint = "Alt+F4";
  // Without a leading caret the hint draws nothing on the right.
  tk::Bitmap plain = Expected(tk::clWhite);
  Text(plain, 5, "Open", tk::clBlack, tk::clWhite);
  ClassicSides(plain);
  EXPECT_TRUE(SamePicture(Render(item, {}), plain, "plain-hint"));
}

TEST_F(MenuItemDrawTest, SeparatorStyles) {
  struct Case {
    std::string Name;
    bool Gap;
    bool Enabled;
  };
  for (const Case& c : std::vector<Case>{{"dashes", false, true},
                                         {"gap", true, true},
                                         {"disabled-dashes", false, false}}) {
    SCOPED_TRACE(c.Name);
    menu = tk::Make<tk::MenuItem>();
    // Set before rendering, because the separator style is read from the global when the item is
    // drawn.
    SeparatorGap = c.Gap;
    tk::MenuItem& item = Items(3, 1, "-");
    item.Enabled = c.Enabled;
    tk::Bitmap expected = Expected(tk::clWhite);
    // The gap style is an etched line: black on row 4 and white on row 5, from x 3 to x W - 4.
    if (c.Gap) {
      Paint(expected, {3, 4, W - 3, 5}, tk::clBlack);
      Paint(expected, {3, 5, W - 3, 6}, tk::clWhite);
    } else {
      // Each 4-pixel step puts 2 black pixels on row 4 and the next 2 on row 5. x runs 3, 7, ...
      // 111, so the last pair ends at x 114.
      for (int x = 3; x < W - 5; x += 4) {
        Paint(expected, {x, 4, x + 2, 5}, tk::clBlack);
        Paint(expected, {x + 2, 5, x + 4, 6}, tk::clBlack);
      }
    }
    if (!c.Enabled) Checkerboard(expected, tk::clWhite);
    ClassicSides(expected);
    EXPECT_TRUE(SamePicture(Render(item, {}), expected, c.Name));
  }
}

// Sunken frame: black top and left, white bottom and right. The top-right corner ends up white and
// the bottom-left corner black, from the order of the fills.
TEST_F(MenuItemDrawTest, ZephylHighlightGetsASunkenFrameWhenFramesAreOn) {
  Use(Zephyl);
  // One lone item, so any frame pixels here come from the highlight and not from the item's place
  // in the menu.
  for (const bool frames : {true, false}) {
    SCOPED_TRACE(frames ? "frames" : "no frames");
    MenuFrames = frames;
    menu = tk::Make<tk::MenuItem>();
    tk::MenuItem& item = Items(1, 0);
    tk::Bitmap expected = Expected(Zephyl.SelBg);
    Text(expected, 5, "Open", Zephyl.SelText, Zephyl.SelBg);
    if (frames) {
      Paint(expected, {0, 1, 1, H}, tk::clBlack);
      Paint(expected, {0, 0, W - 1, 1}, tk::clBlack);
      Paint(expected, {W - 1, 0, W, H - 1}, tk::clWhite);
      Paint(expected, {1, H - 1, W, H}, tk::clWhite);
    }
    EXPECT_TRUE(SamePicture(Render(item, {tk::odSelected}), expected, "zephyl"));
  }
}

// Zephyl with Frames on, yet an item without highlight gets no lines at all.
TEST_F(MenuItemDrawTest, ZephylItemsWithoutHighlightHaveNoFrameAtAll) {
  Use(Zephyl);
  tk::MenuItem& item = Items(1, 0);
  tk::Bitmap expected = Expected(Zephyl.Bg);
  Text(expected, 5, "Open", Zephyl.Text, Zephyl.Bg);
  EXPECT_TRUE(SamePicture(Render(item, {}), expected, "plain"));

  // A highlighted separator shows the highlight colour but no sunken frame.
  menu = tk::Make<tk::MenuItem>();
  // A highlighted separator takes SelBg as background but keeps black dashes rather than SelText.
  tk::MenuItem& line = Items(1, 0, "-");
  tk::Bitmap separator = Expected(Zephyl.SelBg);
  for (int x = 3; x < W - 5; x += 4) {
    Paint(separator, {x, 4, x + 2, 5}, tk::clBlack);
    Paint(separator, {x + 2, 5, x + 4, 6}, tk::clBlack);
  }
  EXPECT_TRUE(SamePicture(Render(line, {tk::odSelected}), separator, "separator"));
}

}  // namespace
