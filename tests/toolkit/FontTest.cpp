// Fonts resolve to installed faces, measure what they draw, and text lands where the canvas
// promises. Needs Debian's fonts-liberation and fonts-wine (installed by scripts/setup.sh).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/PixelTest.h"
#include "toolkit/Canvas.h"
#include "toolkit/FontFace.h"
#include "toolkit/FontLibrary.h"

using namespace tk;

namespace {

// Keeps only the last path component of the resolved face's file, so the expectations hold
// wherever the font files are installed.
std::string FileName(const Font& font) {
  return std::filesystem::path(font.Face().FileName()).filename().string();
}

// A default Font is 8 points. At 96 dpi its em is 8 x 96 / 72 = 10.67, which rounds to 11 and is
// stored as the negative height -11. Negative heights name the em and positive ones the whole
// cell.
TEST(FontTest, DefaultIsMsSansSerifEightPoints) {
  const Font font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Color(), clBlack);
  EXPECT_FALSE(font.Bold());
}

// Each height is points x 96 / 72 rounded and negated: 10 gives 13.33 -> -13, 12 gives exactly
// -16, 13 gives 17.33 -> -17 and 9 gives -12. Size() must turn each height back into the same
// point count.
TEST(FontTest, PointSizesAtNinetySixDpi) {
  struct Case {
    int Points;
    int Height;
  };
  for (const Case& c : {Case{8, -11}, Case{10, -13}, Case{12, -16}, Case{13, -17}, Case{9, -12}}) {
    Font font;
    font.SetSize(c.Points);
    EXPECT_EQ(font.Height(), c.Height) << c.Points << " points";
    EXPECT_EQ(font.Size(), c.Points) << c.Points << " points";
  }
}

// At 8 points, the cell is the ascent 11 plus the descent 2, giving TextHeight 13. At 10 points
// the cell grows to 16. A positive height of 20 asks for a 20-pixel cell and gets exactly that.
TEST(FontTest, MsSansSerifIsTheWineFaceWithItsClassicCell) {
  const Font font;  // 8 points
  EXPECT_EQ(FileName(font), "ms_sans_serif.ttf");
  EXPECT_FALSE(font.Face().Substitute());
  EXPECT_EQ(font.Ascent(), 11);
  EXPECT_EQ(font.Descent(), 2);
  EXPECT_EQ(font.TextHeight(), 13);

  Font larger;
  larger.SetSize(10);
  EXPECT_EQ(larger.TextHeight(), 16);
  Font cell("MS Sans Serif", 20);
  EXPECT_EQ(cell.TextHeight(), 20);
}

// "Arial" resolves to a file of another name, and that face still counts as the named face, not as
// a fallback.
TEST(FontTest, ArialIsItsMetricTwinAndNotASubstitute) {
  const Font arial("Arial", -13);
  EXPECT_EQ(FileName(arial), "LiberationSans-Regular.ttf");
  EXPECT_FALSE(arial.Face().Substitute());
  // usWinAscent 1854 and usWinDescent 434 of 2048 units, at a 13-pixel em.
  EXPECT_EQ(arial.Ascent(), 12);
  // Scaled to the 13-pixel em, 1854 x 13 / 2048 = 11.77 rounds to 12, and 434 x 13 / 2048 = 2.75
  // rounds to 3.
  EXPECT_EQ(arial.Descent(), 3);

  // The lower-case name still finds the face, and the Bold style selects the face's separate bold
  // file.
  const Font bold("arial", -13, clBlack, FontStyle::Bold);
  EXPECT_EQ(FileName(bold), "LiberationSans-Bold.ttf");
  EXPECT_GT(bold.TextWidth("Kestledesk"), arial.TextWidth("Kestledesk"));
}

// In a process of its own, so that the fonts are not loaded yet when the test starts.
TEST(FontDeathTest, FontsLoadedAheadResolveAsFontsLoadedAtTheFirstText) {
  // The threadsafe style re-executes the test binary for the child, so the block starts in a fresh
  // process with no fonts loaded. The default fork style would inherit whatever earlier tests
  // loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, which is 0 only if Arial and the default font resolve
  // to the same files as when fonts load on first use. Repeated StartLoadingFonts calls, before
  // and after fonts are in use, must not change that.
  EXPECT_EXIT(
      {
        StartLoadingFonts();
        StartLoadingFonts();
        const Font arial("Arial", -13);
        const bool right = FileName(arial) == "LiberationSans-Regular.ttf" &&
                           !arial.Face().Substitute() && FileName(Font()) == "ms_sans_serif.ttf";
        StartLoadingFonts();
        std::exit(right ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A positive height is kept as the cell height exactly, with no rounding through the em.
TEST(FontTest, CellHeightIsKeptExactly) {
  for (int height : {10, 13, 15, 22}) {
    const Font font("Arial", height);
    EXPECT_EQ(font.TextHeight(), height);
  }
}

// Stderr is captured around two fonts with the same missing name at different heights, so the
// warning can be counted across both lookups.
TEST(FontTest, MissingFaceFallsBackAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  const Font missing("No Such Face Kd", -13);
  const FontFace& face = missing.Face();
  const Font again("No Such Face Kd", -20);
  // Calling Face() here only makes the second font resolve, and so give any second warning; the
  // result is unused.
  again.Face();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(face.Substitute());
  // The fallback is still a face with a file, so measuring with it gives sizes above zero.
  EXPECT_FALSE(face.FileName().empty());
  EXPECT_GT(missing.TextWidth("abc"), 0);
  EXPECT_GT(missing.TextHeight(), 0);
  EXPECT_NE(said.find("\"No Such Face Kd\" is not installed"), std::string::npos) << said;
  // With the check above, find equal to rfind means the phrase occurs exactly once: the warning is
  // given once per name, not once per height.
  EXPECT_EQ(said.find("not installed"), said.rfind("not installed")) << said;
}

// Bold MS Sans Serif is simulated here, and each glyph's advance grows by one pixel, so three
// glyphs measure three pixels wider.
TEST(FontTest, SimulatedBoldWidensEveryGlyph) {
  const Font regular;
  const Font bold("MS Sans Serif", -11, clBlack, FontStyle::Bold);
  EXPECT_EQ(bold.TextWidth("abc"), regular.TextWidth("abc") + 3);
}

// The empty text is zero wide. Splitting "Work" between o and r must not change the total, so that
// pair of glyphs gets no adjustment for being neighbours.
TEST(FontTest, WidthIsTheSumOfAdvances) {
  const Font font("Arial", -13);
  EXPECT_EQ(font.TextWidth(""), 0);
  EXPECT_EQ(font.TextWidth("Work"), font.TextWidth("Wo") + font.TextWidth("rk"));
  // The two bytes decode as UTF-8 into a single code point, so the width is one glyph's advance.
  EXPECT_EQ(font.TextWidth("\xC3\xA9"), font.Face().GlyphFor(U'\u00E9').Advance);
}

// Faces are shared by name, compared without regard to case, and by height. Colour is not part of
// the match, so a red "ARIAL" uses the same face object as a black "Arial".
TEST(FontTest, SameFontsShareOneFace) {
  const Font a("Arial", -13);
  const Font b("ARIAL", -13, clRed);
  EXPECT_EQ(&a.Face(), &b.Face());
  // The copy shares the face until its height changes; then it resolves to a face of its own.
  Font c = a;
  c.SetHeight(-14);
  EXPECT_NE(&a.Face(), &c.Face());
}

// One decoding case: a label for failure messages, the raw bytes, and the code points those bytes
// must decode to.
struct Utf8Case {
  const char* Name;
  std::string Text;
  std::u32string Expected;
};

// A rejected sequence yields one U+FFFD per byte: two for the cut-short pair, three for the
// surrogate, and four for the sequence past the Unicode range. A valid byte after a lone
// continuation still decodes normally.
TEST(FontTest, Utf8DecodingReplacesWhatIsMalformed) {
  const Utf8Case cases[] = {
      {"ascii", "Ab", U"Ab"},
      {"two bytes", "\xC3\xA9!", U"\u00E9!"},
      {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"lone continuation", "\x80x", U"\uFFFDx"},
      {"cut short", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Utf8Case& c : cases) {
    std::u32string decoded;
    // NextCodePoint moves pos past what it consumed. The loop ends only because every call
    // advances at least one byte.
    for (size_t pos = 0; pos < c.Text.size();) decoded += NextCodePoint(c.Text, pos);
    EXPECT_EQ(decoded, c.Expected) << c.Name;
  }
}

// Text pixels: ink only in the font colour, only inside the text's cell, the rest of the cell
// in the brush colour when opaque and untouched when transparent.
class TextTest : public ::testing::Test {
 protected:
  // Paper, the yellow brush and the red ink are three distinct colours, so each pixel shows
  // whether it was left alone, filled or inked.
  static constexpr TColor Paper = clAqua;
  Bitmap Picture{80, 30, Paper};
  // C is a reference into Picture, so Picture must stay declared above it: members initialise in
  // declaration order, and C would otherwise bind to an unconstructed bitmap.
  Canvas& C = Picture.Canvas();

  void SetUp() override {
    C.Font = Font("Arial", -13, clRed);
    C.Brush.Color = clYellow;
  }

  // Counts red pixels in the half-open rectangle; the Right column and Bottom row are excluded.
  int CountInk(const Rect& r) const {
    int ink = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) ink += Picture.Pixel(x, y) == clRed ? 1 : 0;
    }
    return ink;
  }
};

// Inside the text's cell only brush or ink may appear, and outside it only paper. ASSERT stops at
// the first stray pixel instead of reporting thousands.
TEST_F(TextTest, OpaqueTextFillsItsCellAndNothingElse) {
  const int w = C.TextWidth("Hello");
  const int h = C.TextHeight("Hello");
  C.TextOut(5, 6, "Hello");
  const Rect cell = Rect::FromSize(5, 6, w, h);
  for (int y = 0; y < Picture.Height(); ++y) {
    for (int x = 0; x < Picture.Width(); ++x) {
      const TColor c = Picture.Pixel(x, y);
      if (cell.Contains({x, y})) {
        EXPECT_TRUE(c == clYellow || c == clRed) << x << ", " << y;
      } else {
        ASSERT_EQ(c, Paper) << x << ", " << y;
      }
    }
  }
  // More than 20 red pixels rule out a cell that was only filled.
  EXPECT_GT(CountInk(cell), 20);
  // Ink reaches from near the cell's left edge to near its right edge: width matches drawing.
  int leftmost = Picture.Width();
  int rightmost = -1;
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    for (int x = cell.Left; x < cell.Right; ++x) {
      if (Picture.Pixel(x, y) != clRed) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_LE(leftmost - cell.Left, 2);
  // cell.Right - 1 is the last column inside the cell. The ink must end within two pixels of it,
  // so a TextWidth wider than what is drawn would fail here.
  EXPECT_LE(cell.Right - 1 - rightmost, 2);
}

// Opaque text is drawn in one pass where its ink stays inside the cell; the picture must be
// that of filling the cell and drawing the glyphs over it, however the text is placed or cut.
TEST(OpaqueTextTest, IsTheCellFilledThenTheInk) {
  struct Case {
    const char* Name;
    Font TextFont;
    std::string Text;
    Point Origin;
    Rect Clip;  // in the canvas's coordinates; empty for none
  };
  const std::string pangram = "The quick brown fox jumps over the lazy dog, 0123456789!";
  const Case cases[] = {
      {"label", Font(), "File 123.txt", {}, {}},
      {"wider than one word of the mask", Font("Arial", -13, clRed), pangram, {}, {}},
      {"bold, made thicker", Font("MS Sans Serif", -11, clRed, FontStyle::Bold), "Drawer 7", {}, {}},
      {"accented and wide", Font("Arial", -16, clNavy), "Größe café ÆØÅ", {}, {}},
      {"glyphs that may reach outside", Font("Arial", -13, clRed), "jfj/", {}, {}},
      {"moved origin", Font(), "Trash", {13, 7}, {}},
      {"cut on odd columns and rows", Font("Arial", -13, clRed), pangram, {}, {5, 9, 211, 19}},
      {"cut away entirely", Font(), "Nothing shows", {}, {300, 0, 320, 5}},
      {"taller than the quick way takes", Font("Arial", -90, clRed), "Ag", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto draw = [&](bool fillFirst) {
      Bitmap picture(420, 120, clAqua);
      Canvas& canvas = picture.Canvas();
      canvas.Font = c.TextFont;
      canvas.Brush.Color = clYellow;
      // Origin and clip are set the same way in both drawings, so any difference can come only
      // from the one-call opaque path.
      canvas.SetOrigin(c.Origin);
      if (!c.Clip.IsEmpty()) canvas.IntersectClip(c.Clip);
      const Point at{3, 4};
      if (fillFirst) {
        canvas.FillRect(Rect::FromSize(at.X, at.Y, canvas.TextWidth(c.Text),
                                       canvas.TextHeight(c.Text)));
        // The brush is cleared after the fill, so the following TextOut adds ink only and does not
        // fill the cell again.
        canvas.Brush.Style = BrushStyle::Clear;
      }
      canvas.TextOut(at.X, at.Y, c.Text);
      return picture;
    };
    EXPECT_TRUE(kdtest::SamePicture(draw(false), draw(true), c.Name));
  }
}

// Opaque texts keep their ink for the next paint: a text drawn again, in another face, or after
// the kept inks were let go must give the picture of the text itself, never of another.
TEST(OpaqueTextTest, KeptInksBelongToTheirTextAndFace) {
  const Font faces[] = {Font(), Font("Arial", -13, clRed)};
  // Builds the same pair of pictures as the test above: opaque text in one call, or the cell
  // filled and the text drawn over it with a clear brush.
  const auto draw = [](const Font& font, const std::string& text, bool fillFirst) {
    Bitmap picture(200, 30, clAqua);
    Canvas& canvas = picture.Canvas();
    canvas.Font = font;
    canvas.Brush.Color = clYellow;
    if (fillFirst) {
      canvas.FillRect(Rect::FromSize(2, 3, canvas.TextWidth(text), canvas.TextHeight(text)));
      canvas.Brush.Style = BrushStyle::Clear;
    }
    canvas.TextOut(2, 3, text);
    return picture;
  };
  // "File 1.txt" and "File 2.txt" differ in one character, and "File 1.tx" only lacks the last
  // one. An ink shown for the wrong text would therefore surface as a mismatch.
  const std::string texts[] = {"File 1.txt", "File 2.txt", "File 1.tx", "Drawer"};
  const auto drawAll = [&](const char* when) {
    for (const Font& font : faces) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::string(when) + ": " + font.Name() + ", " + text);
        EXPECT_TRUE(kdtest::SamePicture(draw(font, text, false), draw(font, text, true), text));
      }
    }
  };
  drawAll("first");
  // The second pass draws exactly the texts of the first, after the first pass's opaque draws have
  // had the chance to keep their inks.
  drawAll("again");
  // More texts than are kept: the inks start again and stay right.
  const Font& first = faces[0];
  // The inclusive bound asks for MaxTexts + 1 distinct texts, one more than are kept, so at least
  // one kept ink must be let go. Every request must still yield an ink.
  for (size_t i = 0; i <= TextInkCache::MaxTexts; ++i)
    ASSERT_NE(first.Face().InkOf("Icon " + std::to_string(i)), nullptr) << i;
  drawAll("after letting them go");
}

TEST(TextInkCacheTest, KeepsAtMostItsBound) {
  const Font font;
  TextInkCache cache;
  const TextInk* ink = nullptr;
  // Puts 2 x MaxTexts + 5 distinct texts through the cache and checks its size after each. The
  // last text, number 2 x MaxTexts + 4, must still come back with the width and height the font
  // measures for it.
  for (size_t i = 0; i < 2 * TextInkCache::MaxTexts + 5; ++i) {
    ink = cache.Get(font.Face(), "Icon " + std::to_string(i));
    ASSERT_LE(cache.Size(), TextInkCache::MaxTexts);
  }
  ASSERT_NE(ink, nullptr);
  EXPECT_EQ(ink->Width, font.TextWidth("Icon " + std::to_string(2 * TextInkCache::MaxTexts + 4)));
  EXPECT_EQ(ink->Height, font.TextHeight());
  // The empty text is zero wide, so Get returns null instead of an ink.
  EXPECT_EQ(cache.Get(font.Face(), ""), nullptr) << "an empty text has no cell to draw";
}

TEST_F(TextTest, TransparentTextChangesOnlyInkPixels) {
  // With a clear brush no yellow may appear anywhere, only paper or red.
  C.Brush.Style = BrushStyle::Clear;
  C.TextOut(5, 6, "Hello");
  for (int y = 0; y < Picture.Height(); ++y) {
    for (int x = 0; x < Picture.Width(); ++x) {
      const TColor c = Picture.Pixel(x, y);
      ASSERT_TRUE(c == Paper || c == clRed) << x << ", " << y;
    }
  }
  EXPECT_GT(CountInk(Picture.BoundsRect()), 20);
}

// Draws "Ag" twice with a clear brush and compares the two w x h blocks pixel by pixel, so the ink
// may not depend on where the text is placed.
TEST_F(TextTest, SameTextDrawsTheSameInkAtAnyPlace) {
  C.Brush.Style = BrushStyle::Clear;
  C.TextOut(2, 1, "Ag");
  C.TextOut(40, 12, "Ag");
  const int h = C.TextHeight("Ag");
  const int w = C.TextWidth("Ag");
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(Picture.Pixel(2 + x, 1 + y), Picture.Pixel(40 + x, 12 + y)) << x << ", " << y;
    }
  }
}

TEST_F(TextTest, BaselineSitsAtTheAscent) {
  // A capital stands on the baseline: its lowest ink row is the last row of the ascent.
  C.Brush.Style = BrushStyle::Clear;
  C.TextOut(3, 4, "H");
  // Rows are scanned top to bottom, so lowest ends as the last row that holds any red.
  int lowest = -1;
  for (int y = 0; y < Picture.Height(); ++y) {
    for (int x = 0; x < Picture.Width(); ++x) {
      if (Picture.Pixel(x, y) == clRed) lowest = y;
    }
  }
  // The Arial -13 ascent is 12, so text at y = 4 has its ascent on rows 4 to 15, and the H's
  // lowest ink lies on row 15.
  EXPECT_EQ(lowest, 4 + C.Font.Ascent() - 1);
}

TEST_F(TextTest, TextRectClipsAndFillsTheWholeRectangle) {
  const Rect r{10, 5, 22, 25};
  // TextRect may change no pixel outside r, even where the six W's run past it. Every pixel inside
  // r must end up brush or ink, so the fill covers r itself, not only the text's cell.
  C.TextRect(r, 8, 8, "WWWWWW");
  for (int y = 0; y < Picture.Height(); ++y) {
    for (int x = 0; x < Picture.Width(); ++x) {
      const TColor c = Picture.Pixel(x, y);
      if (r.Contains({x, y})) {
        ASSERT_TRUE(c == clYellow || c == clRed) << x << ", " << y;
      } else {
        ASSERT_EQ(c, Paper) << x << ", " << y;
      }
    }
  }
  // More than 10 red pixels show that the clipped text was still drawn inside r.
  EXPECT_GT(CountInk(r), 10);
}

TEST_F(TextTest, XorTextTwiceRestores) {
  C.Brush.Style = BrushStyle::Clear;
  // XOR applied twice to the same pixels gives back their colours, so the second identical draw
  // must touch exactly the pixels the first one did.
  C.Mode = DrawMode::Xor;
  const Bitmap before = Picture;
  C.TextOut(4, 4, "Xor me");
  // This check proves the first draw changed something, so the restore checked below is not
  // trivially true.
  EXPECT_FALSE(Picture.SamePixels(before));
  C.TextOut(4, 4, "Xor me");
  EXPECT_TRUE(kdtest::SamePicture(Picture, before));
}

}  // namespace
