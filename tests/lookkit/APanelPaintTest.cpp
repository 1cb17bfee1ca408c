// The picture of TAPanel: bevels, fill, caption, list images, disabled stipple, paint hooks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "lookkit/APanel.h"

using namespace kdtest;

namespace {

// Every case paints a 20 x 12 panel of colour grey; the fills are the lines the bevel rules
// give for that size, in drawing order.
struct BevelCase {
  // Used both as the gtest instance name and by PrintTo, so it must be unique within BevelCases.
  std::string Name;
  // Runs on the fixture's panel before painting and only turns on the style flags or sides that
  // the case tests.
  std::function<void(TAPanel&)> Setup;
  // Each fill is a {left, top, right, bottom} rectangle whose right and bottom are exclusive,
  // drawn over the grey panel in the listed order, so a later fill wins where two overlap.
  std::vector<Fill> Lines;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BevelCase& c, std::ostream* out) { *out << c.Name; }

// The raised bevel is a light left and top and a dark right and bottom. Corners come from the
// order: the right line overwrites the top at (19, 0), and the bottom line overwrites the left at
// (0, 11). This leaves only the top-left corner white.
const std::vector<Fill> PlainRaised = {
    {{0, 0, 1, 12}, Wh}, {{0, 0, 20, 1}, Wh}, {{19, 0, 20, 11}, Bk}, {{0, 11, 20, 12}, Bk}};
// The same four lines at two pixels thick: columns 0–1 and 18–19, rows 0–1 and 10–11, with the
// right pair stopping above row 11 as in PlainRaised.
const std::vector<Fill> DoubleRaised = {
    {{0, 0, 2, 12}, Wh}, {{0, 0, 20, 2}, Wh}, {{18, 0, 20, 11}, Bk}, {{0, 10, 20, 12}, Bk}};

// Takes the first list by value so the shared PlainRaised and DoubleRaised tables stay untouched;
// appends the groove's inner ring after the outer bevel so it draws last.
std::vector<Fill> Join(std::vector<Fill> a, const std::vector<Fill>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Groovy keeps the outer bevel and adds a ring one pixel in with the colours swapped; Mono uses
// one colour on all four sides; Xen draws a black outline plus a white inner highlight on the left
// and top only.
const std::vector<BevelCase> BevelCases = {
    {"Plain", [](TAPanel&) {}, PlainRaised},
    {"Inverted", [](TAPanel& p) { p.SetInverted(true); },
     {{{0, 0, 1, 12}, Bk}, {{0, 0, 20, 1}, Bk}, {{19, 0, 20, 11}, Wh}, {{0, 11, 20, 12}, Wh}}},
    {"Double", [](TAPanel& p) { p.SetDoubleBorder(true); }, DoubleRaised},
    {"Groovy", [](TAPanel& p) { p.SetGroovy(true); },
     Join(PlainRaised, {{{1, 1, 2, 11}, Bk},
                        {{1, 1, 19, 2}, Bk},
                        {{18, 1, 19, 10}, Wh},
                        {{1, 10, 19, 11}, Wh}})},
    {"GroovyInverted",
     [](TAPanel& p) {
       // Inverting a groove swaps both rings, so the outer ring is dark at the top-left and the
       // inner ring is light there.
       p.SetGroovy(true);
       p.SetInverted(true);
     },
     {{{0, 0, 1, 12}, Bk},
      {{0, 0, 20, 1}, Bk},
      {{19, 0, 20, 11}, Wh},
      {{0, 11, 20, 12}, Wh},
      {{1, 1, 2, 11}, Wh},
      {{1, 1, 19, 2}, Wh},
      {{18, 1, 19, 10}, Bk},
      {{1, 10, 19, 11}, Bk}}},
    {"GroovyDouble",
     [](TAPanel& p) {
       p.SetGroovy(true);
       p.SetDoubleBorder(true);
     },
     Join(DoubleRaised, {{{1, 1, 3, 11}, Bk},
                         {{1, 1, 19, 3}, Bk},
                         {{17, 0, 19, 10}, Wh},
                         {{0, 9, 19, 11}, Wh}})},
    {"Mono", [](TAPanel& p) { p.SetMonoBorder(true); },
     {{{0, 0, 1, 12}, Wh}, {{0, 0, 20, 1}, Wh}, {{19, 0, 20, 11}, Wh}, {{0, 11, 20, 12}, Wh}}},
    {"MonoInverted",
     [](TAPanel& p) {
       // Mono with Inverted turns all four lines black instead of white.
       p.SetMonoBorder(true);
       p.SetInverted(true);
     },
     {{{0, 0, 1, 12}, Bk}, {{0, 0, 20, 1}, Bk}, {{19, 0, 20, 11}, Bk}, {{0, 11, 20, 12}, Bk}}},
    {"MonoGroovy",
     [](TAPanel& p) {
       p.SetMonoBorder(true);
       p.SetGroovy(true);
     },
     {{{0, 0, 1, 12}, Wh},
      {{0, 0, 20, 1}, Wh},
      {{19, 0, 20, 11}, Wh},
      {{0, 11, 20, 12}, Wh},
      {{1, 1, 2, 11}, Wh},
      {{1, 1, 19, 2}, Wh},
      {{18, 1, 19, 10}, Wh},
      {{1, 10, 19, 11}, Wh}}},
    {"Xen", [](TAPanel& p) { p.SetXen(true); },
     {{{0, 0, 1, 12}, Bk},
      {{0, 0, 20, 1}, Bk},
      {{19, 0, 20, 11}, Bk},
      {{0, 11, 20, 12}, Bk},
      {{1, 1, 2, 11}, Wh},
      {{1, 1, 19, 2}, Wh}}},
    {"XenInverted",
     [](TAPanel& p) {
       // Inverted Xen keeps the black outline and draws no inner highlight, giving just four black
       // lines.
       p.SetXen(true);
       p.SetInverted(true);
     },
     {{{0, 0, 1, 12}, Bk}, {{0, 0, 20, 1}, Bk}, {{19, 0, 20, 11}, Bk}, {{0, 11, 20, 12}, Bk}}},
    {"XenDouble",
     [](TAPanel& p) {
       p.SetXen(true);
       p.SetDoubleBorder(true);
     },
     {{{0, 0, 2, 12}, Bk},
      {{0, 0, 20, 2}, Bk},
      {{18, 0, 20, 11}, Bk},
      {{0, 10, 20, 12}, Bk},
      {{1, 1, 3, 11}, Wh},
      {{1, 1, 19, 3}, Wh}}},
    {"XenWithoutLeft",
     [](TAPanel& p) {
       p.SetXen(true);
       // Dropping the left side removes both the outer left line and the inner left highlight, yet
       // the inner top highlight still starts at x = 1.
       p.SetPanelSides({apsTop, apsRight, apsBottom});
     },
     {{{0, 0, 20, 1}, Bk}, {{19, 0, 20, 11}, Bk}, {{0, 11, 20, 12}, Bk}, {{1, 1, 19, 2}, Wh}}},
    {"LeftAndBottomOnly", [](TAPanel& p) { p.SetPanelSides({apsLeft, apsBottom}); },
     {{{0, 0, 1, 12}, Wh}, {{0, 11, 20, 12}, Bk}}},
    {"TopAndRightGroovy",
     [](TAPanel& p) {
       // With only top and right, the groove draws just its inner top and inner right lines; the
       // inner top still spans x 1 to 19.
       p.SetPanelSides({apsTop, apsRight});
       p.SetGroovy(true);
     },
     {{{0, 0, 20, 1}, Wh}, {{19, 0, 20, 11}, Bk}, {{1, 1, 19, 2}, Bk}, {{18, 1, 19, 10}, Wh}}},
    {"NoSides", [](TAPanel& p) { p.SetPanelSides({}); }, {}},
};

// Combines the panel fixture with a BevelCase parameter, so each table entry runs on a fresh
// panel.
class BevelTest : public PanelTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(BevelTest, DrawsTheLinesOfItsStyle) {
  GetParam().Setup(*panel);
  // The case name is passed along so that a mismatch can be told apart between cases.
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, GetParam().Lines), GetParam().Name));
}

// gtest requires each generated name to be unique and made only of letters, digits and
// underscores, which constrains the Name strings above.
INSTANTIATE_TEST_SUITE_P(Styles, BevelTest, ::testing::ValuesIn(BevelCases),
                         [](const auto& info) { return info.param.Name; });

// With no bevel, a width of 3 leaves a white ring and insets the grey fill to {3, 3, 20 - 3, 12 -
// 3} = {3, 3, 17, 9}.
TEST_F(PanelTest, BorderWidthInsetsTheFillAndLeavesTheRingWhite) {
  panel->SetPanelSides({});
  panel->SetBorderWidth(3);
  EXPECT_TRUE(SamePicture(Painted(), Expected(Wh, {{{3, 3, 17, 9}, Gy}})));
}

// The fill shrinks by 6 on each edge, 12 - 2 × 6 = 0 rows, so only the bevel is drawn on the white
// background.
TEST_F(PanelTest, BorderWidthBeyondHalfThePanelFillsNothing) {
  panel->SetBorderWidth(6);  // 12 high: nothing is left inside
  EXPECT_TRUE(SamePicture(Painted(), Expected(Wh, PlainRaised)));
}

// Negative writes are clamped to the lowest allowed value, -1 for "no image" and 0 for the border,
// rather than stored.
TEST_F(PanelTest, WritesBelowTheirRangeAreClamped) {
  panel->SetImageIndex(-5);
  panel->SetBorderWidth(-3);
  EXPECT_EQ(panel->ImageIndex(), -1);
  EXPECT_EQ(panel->BorderWidth(), 0);
}

// A panel created fresh on the form, so defaults are not hidden by the fixture's own 20 × 12
// setup.
TEST_F(PanelTest, ConstructionDefaults) {
  TAPanel* fresh = tk::New<TAPanel>(form);
  EXPECT_EQ(fresh->Width(), 100);
  EXPECT_EQ(fresh->Height(), 100);
  EXPECT_EQ(fresh->PanelSides(), AllPanelSides);
  EXPECT_EQ(fresh->ImageIndex(), -1);
  EXPECT_EQ(fresh->Alignment(), tk::taLeftJustify);
  EXPECT_EQ(fresh->Kind, apkStd);
  EXPECT_NE(fresh->ImageCache, nullptr);
}

// Disabled panels get a stipple on even rows only: row 0 at odd x (1, 3) and row 2 at even x (0,
// 2). Rows 1 and 3 stay grey.
TEST_F(PanelTest, DisabledFourByFourPanelGetsFourDots) {
  panel->SetBounds(PanelLeft, PanelTop, 4, 4);
  panel->SetPanelSides({});
  panel->SetEnabled(false);
  constexpr tk::TColor dot = 0x141414;
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, {{{1, 0, 2, 1}, dot},
                                                   {{3, 0, 4, 1}, dot},
                                                   {{0, 2, 1, 3}, dot},
                                                   {{2, 2, 3, 3}, dot}})));
}

// The stipple is drawn after the bevel and over it. Row 4 repeats row 0's phase, so (1, 0) lands
// on the white top line and (5, 4) on the black corner.
TEST_F(PanelTest, StippleCoversTheBevel) {
  panel->SetBounds(PanelLeft, PanelTop, 6, 5);
  panel->SetEnabled(false);
  constexpr tk::TColor dot = 0x141414;
  std::vector<Fill> fills = {
      {{0, 0, 1, 5}, Wh}, {{0, 0, 6, 1}, Wh}, {{5, 0, 6, 4}, Bk}, {{0, 4, 6, 5}, Bk}};
  // The dots go after the bevel lines so they overwrite them, as the panel's drawing order does.
  for (tk::Point p : {tk::Point{1, 0}, {3, 0}, {5, 0}, {0, 2}, {2, 2}, {4, 2}, {1, 4}, {3, 4},
                      {5, 4}})
    fills.push_back({{p.X, p.Y, p.X + 1, p.Y + 1}, dot});
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, fills)));
}

// The caption drawn by the panel matches the same text drawn at the expected place.
struct CaptionCase {
  std::string Name;
  tk::TAlignment Alignment;
  // Expected left edge for a panel width and text width.
  std::function<int(int width, int textWidth)> X;
};

void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.Name; }

// Each CaptionCase runs on a fresh fixture panel with its own alignment.
class CaptionTest : public PanelTest, public ::testing::WithParamInterface<CaptionCase> {};

// Builds the reference by drawing the same text with the panel's font onto a plain grey picture at
// the place the alignment rule gives. Vertical centring is (25 - text height) / 2 in every case.
TEST_P(CaptionTest, CaptionLiesWhereItsAlignmentPutsIt) {
  const std::string text = "Kestle";
  panel->SetBounds(PanelLeft, PanelTop, 100, 25);
  panel->SetPanelSides({});
  panel->SetCaption(text);
  panel->SetAlignment(GetParam().Alignment);
  const tk::Font font = panel->Font();
  const int x = GetParam().X(100, font.TextWidth(text));
  const int y = (25 - font.TextHeight()) / 2;

  tk::Bitmap expected = Expected(Gy, {});
  tk::Canvas& canvas = expected.Canvas();
  // Clipping to the panel's bounds keeps any glyph overhang out of the reference, matching what
  // the panel itself can draw.
  canvas.IntersectClip(panel->BoundsRect());
  canvas.Font = font;
  // A grey brush makes the text background match the panel fill, so only the glyph pixels differ
  // from plain grey.
  canvas.Brush.Color = Gy;
  canvas.TextOut(PanelLeft + x, PanelTop + y, text);
  EXPECT_TRUE(SamePicture(Painted(), expected, GetParam().Name));
}

// For a 40-pixel text in a 100-pixel panel: Left puts it at 4, Right at 100 - 2 - 40 = 58, and
// Center at (100 - 4 - 40) / 2 = 28.
INSTANTIATE_TEST_SUITE_P(
    Alignments, CaptionTest,
    ::testing::Values(CaptionCase{"Left", tk::taLeftJustify, [](int, int) { return 4; }},
                      CaptionCase{"Right", tk::taRightJustify,
                                  [](int w, int tw) { return w - 2 - tw; }},
                      CaptionCase{"Center", tk::taCenter,
                                  [](int w, int tw) { return (w - 4 - tw) / 2; }}),
    [](const auto& info) { return info.param.Name; });

// (100 - 4 - 40) / 2 = 28 is the expected start, checked both by scanning for ink and against a
// reference picture.
TEST_F(PanelTest, CentredCaptionOfFortyPixelsOnHundredStartsAtTwentyEight) {
  panel->SetBounds(PanelLeft, PanelTop, 100, 25);
  panel->SetPanelSides({});
  panel->SetAlignment(tk::taCenter);
  // A text 40 pixels wide, found among runs of one letter in the panel's font.
  const tk::Font font = panel->Font();
  std::string text;
  // Grows a run of each letter until it is wider than 40 pixels and keeps a run of exactly 40; the
  // search stops at the first letter that yields one.
  for (char c : std::string("iIl1tfjrnoeaWM")) {
    for (std::string run(1, c); font.TextWidth(run) <= 40; run += c)
      if (font.TextWidth(run) == 40) text = run;
    if (!text.empty()) break;
  }
  // Stops the test rather than checking an empty caption when the font offers no such run.
  ASSERT_FALSE(text.empty()) << "no 40-pixel text in this font";
  panel->SetCaption(text);
  const tk::Bitmap& picture = Painted();
  // The leftmost ink of the text: no text pixel before x = 28.
  int firstInk = -1;
  // Scans column by column from the left and stops at the first column holding any non-grey pixel.
  for (int x = 0; x < 100 && firstInk < 0; ++x)
    for (int y = 0; y < 25; ++y)
      if (picture.Pixel(PanelLeft + x, PanelTop + y) != Gy) {
        firstInk = x;
        break;
      }
  // The first ink may lie right of 28, since glyphs can have blank side bearings, but must fall
  // inside the 40-pixel text.
  EXPECT_GE(firstInk, 28);
  EXPECT_LT(firstInk, 28 + 40);
  // Draws at 28 in a panel-sized bitmap and compares with the panel's crop, so the whole caption
  // is checked, not just its start.
  tk::Bitmap reference(100, 25, Gy);
  reference.Canvas().Font = font;
  reference.Canvas().Brush.Color = Gy;
  reference.Canvas().TextOut(28, (25 - font.TextHeight()) / 2, text);
  EXPECT_TRUE(SamePicture(Crop(picture, panel->BoundsRect()), reference));
}

// C++ integer division truncates toward zero: with width = text width + 1, (width - 4 - text
// width) = -3 and -3 / 2 = -1. The text therefore starts one pixel left of the panel, with its
// first column cut off.
TEST_F(PanelTest, CentredCaptionWiderThanThePanelTruncatesTowardZero) {
  const std::string text = "Workbench";
  const tk::Font font = panel->Font();
  const int textWidth = font.TextWidth(text);
  // (width - 4 - textWidth) = -3, whose half is -1 (not -2).
  panel->SetBounds(PanelLeft, PanelTop, textWidth + 1, 20);
  panel->SetPanelSides({});
  panel->SetAlignment(tk::taCenter);
  panel->SetCaption(text);
  tk::Bitmap reference(textWidth + 1, 20, Gy);
  reference.Canvas().Font = font;
  reference.Canvas().Brush.Color = Gy;
  reference.Canvas().TextOut(-1, (20 - font.TextHeight()) / 2, text);
  EXPECT_TRUE(SamePicture(Crop(Painted(), panel->BoundsRect()), reference));
}

// IsIcon suppresses the caption, so the panel's 20 × 12 crop must be plain grey.
TEST_F(PanelTest, IconsDrawNoCaptionInside) {
  panel->SetPanelSides({});
  panel->SetCaption("Disk");
  panel->IsIcon = true;
  EXPECT_TRUE(SamePicture(Crop(Painted(), panel->BoundsRect()), tk::Bitmap(20, 12, Gy)));
}

// A list of 21 x 21 cells; image 0 has a red 3 x 3 block in its middle, the rest masked.
class PanelImageTest : public PanelTest {
 protected:
  // Fuchsia is given to Add as the mask colour, so only the red 3 × 3 block at (9..11, 9..11) of
  // image 0 is drawn. The panel is sized 24 × 21 to hold one cell, with no bevel to hide it.
  void SetUp() override {
    PanelTest::SetUp();
    tk::Bitmap cell(21, 21, tk::clFuchsia);
    for (int y = 9; y < 12; ++y)
      for (int x = 9; x < 12; ++x) cell.SetPixel(x, y, tk::clRed);
    images.SetSize(21, 21);
    images.Add(cell, tk::clFuchsia);
    panel->SetBounds(PanelLeft, PanelTop, 24, 21);
    panel->SetPanelSides({});
    panel->SetImages(&images);
  }

  // The expected panel: grey with the red block's top-left corner at panel coordinates (x, y).
  tk::Bitmap WithBlockAt(int x, int y) const {
    return Expected(Gy, {{{x, y, x + 3, y + 3}, tk::clRed}});
  }

  tk::ImageList images;
};

TEST_F(PanelImageTest, ImageIsCentredWithoutCaption) {
  panel->SetImageIndex(0);
  // Cell at ((24 - 21) div 2, (21 - 21) div 2) = (1, 0); the block lies 9 pixels into it.
  EXPECT_TRUE(SamePicture(Painted(), WithBlockAt(10, 9)));
}

// With a caption, the block lies at x = 11, so the cell starts at x = 2.
TEST_F(PanelImageTest, ImageSitsAtTheLeftWithCaption) {
  panel->SetImageIndex(0);
  panel->SetCaption(" ");
  EXPECT_TRUE(SamePicture(Painted(), WithBlockAt(11, 9)));
}

// Index 3 lies beyond the one-image list, and a null list with index 0 must also paint only the
// grey fill.
TEST_F(PanelImageTest, IndexBeyondTheListOrNoListDrawsNothing) {
  panel->SetImageIndex(3);
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, {})));
  panel->SetImageIndex(0);
  panel->SetImages(nullptr);
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, {})));
}

// Painted() first flushes the repaint left over from SetUp. Swapping lists while ImageIndex is -1
// must not invalidate. After choosing image 0 and painting, swapping back must invalidate.
TEST_F(PanelImageTest, ChangingTheListRepaintsOnlyWhenAnImageIsChosen) {
  tk::ImageList other(21, 21);
  Painted();
  panel->SetImages(&other);
  EXPECT_FALSE(form->HasInvalid());
  panel->SetImageIndex(0);
  form->PaintInvalid();
  panel->SetImages(&images);
  EXPECT_TRUE(form->HasInvalid());
}

// Every write whose effect is a repaint invalidates the panel.
TEST_F(PanelTest, PropertyWritesRepaint) {
  // The writes pile up on the same panel, so each one must change the state left by those before
  // it for the check to mean anything.
  const std::vector<std::pair<std::string, std::function<void(TAPanel&)>>> writes = {
      {"PanelSides", [](TAPanel& p) { p.SetPanelSides({apsTop}); }},
      {"ImageIndex", [](TAPanel& p) { p.SetImageIndex(2); }},
      {"Inverted", [](TAPanel& p) { p.SetInverted(true); }},
      {"Caption", [](TAPanel& p) { p.SetCaption("x"); }},
      {"DoubleBorder", [](TAPanel& p) { p.SetDoubleBorder(true); }},
      {"BorderWidth", [](TAPanel& p) { p.SetBorderWidth(2); }},
      {"Alignment", [](TAPanel& p) { p.SetAlignment(tk::taCenter); }},
      {"Groovy", [](TAPanel& p) { p.SetGroovy(true); }},
      {"MonoBorder", [](TAPanel& p) { p.SetMonoBorder(true); }},
      {"Xen", [](TAPanel& p) { p.SetXen(true); }},
  };
  for (const auto& [name, write] : writes) {
    // Clears pending repaints first so each write's invalidation is seen on its own.
    form->PaintInvalid();
    ASSERT_FALSE(form->HasInvalid());
    write(*panel);
    EXPECT_TRUE(form->HasInvalid()) << name;
  }
}

// The before-paint hook fills the whole offscreen canvas red. The panel then fills only inside
// border width 2 at {2, 2, 18, 10} and draws its bevel, so the ring between them stays red. The
// after-paint hook's blue pixel at (0, 0) is drawn last, over the white corner.
TEST_F(PanelTest, PaintHooksSeeTheOffscreenCanvasBeforeAndAfter) {
  panel->SetBorderWidth(2);
  std::vector<tk::Control*> senders;
  panel->OnBeforePaint = [&](tk::Control* sender, tk::Canvas& canvas) {
    senders.push_back(sender);
    canvas.Brush.Color = tk::clRed;
    canvas.Brush.Style = tk::BrushStyle::Clear;  // the panel's own fill must still be solid
    canvas.FillRect({0, 0, 20, 12});
    // Restoring the solid style before filling makes the red fill actually cover the canvas.
    canvas.Brush.Style = tk::BrushStyle::Solid;
    canvas.FillRect({0, 0, 20, 12});
  };
  panel->OnAfterPaint = [&](tk::Control* sender, tk::Canvas& canvas) {
    senders.push_back(sender);
    canvas.SetPixel(0, 0, tk::clBlue);
  };
  const std::vector<Fill> fills = {{{2, 2, 18, 10}, Gy},    {{0, 0, 1, 12}, Wh},
                                   {{0, 0, 20, 1}, Wh},     {{19, 0, 20, 11}, Bk},
                                   {{0, 11, 20, 12}, Bk},   {{0, 0, 1, 1}, tk::clBlue}};
  EXPECT_TRUE(SamePicture(Painted(), Expected(tk::clRed, fills)));
  // Both hooks must receive the panel itself as sender, before-paint first.
  EXPECT_EQ(senders, (std::vector<tk::Control*>{panel, panel}));
}

}  // namespace
