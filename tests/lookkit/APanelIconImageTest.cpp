// Icon bitmaps of TAPanel: the selected "2" variant, the transparent colour, the shared cache,
// and the caption drawn under an icon.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LookTestSupport.h"
#include "PanelFixture.h"
#include "lookkit/APanel.h"
#include "lookkit/ImageCache.h"

using namespace kdtest;

namespace {

// A 10 x 8 icon picture: transparent fuchsia (its top-left pixel) around a 6 x 4 block of
// the given colour, with one fuchsia pixel inside the block.
tk::Bitmap IconPicture(tk::TColor block) {
  // The whole picture starts fuchsia, so its top-left pixel, the colour the panel is expected to
  // treat as transparent, is fuchsia.
  tk::Bitmap image(10, 8, tk::clFuchsia);
  // Columns 2 to 7 and rows 2 to 5 give the 6 x 4 block, covering picture rectangle (2, 2)–(8, 6).
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 8; ++x) image.SetPixel(x, y, block);
  // A transparent hole inside the block. Drawn at offset (2, 2), it lands at panel pixel (6, 5),
  // where the fill must show through.
  image.SetPixel(4, 3, tk::clFuchsia);
  return image;
}

class IconImageTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/kd-icons-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    WriteBmp(dir + "/def_drawer.bmp", IconPicture(tk::clRed));
    // 14 x 12 is the 10 x 8 picture plus 2 pixels on every side. With no sides drawn, only the
    // fill and the image remain to compare.
    panel->SetBounds(PanelLeft, PanelTop, 14, 12);
    panel->SetPanelSides({});
    panel->IsIcon = true;
    panel->ImagePath = dir + "/def_drawer.bmp";
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps teardown from throwing when the directory is already gone.
    std::filesystem::remove_all(dir, ignored);
  }

  // The panel's fill with the block drawn at (2, 2) + (2, 2), the hole showing the fill.
  tk::Bitmap WithBlock(tk::TColor block) const {
    // Block (2, 2)–(8, 6) shifted by the (2, 2) offset gives (4, 4)–(10, 8). Hole (4, 3) gives (6,
    // 5)–(7, 6), which is painted back in the fill colour.
    return Expected(Gy, {{{4, 4, 10, 8}, block}, {{6, 5, 7, 6}, Gy}});
  }

  std::string dir;
};

TEST_F(IconImageTest, ImageIsDrawnAtTwoTwoWithItsTopLeftColourTransparent) {
  EXPECT_TRUE(SamePicture(Painted(), WithBlock(tk::clRed)));
}

TEST_F(IconImageTest, SelectedIconUsesItsSelectedVariant) {
  // The variant sits beside the image, with "2" before the extension.
  WriteBmp(dir + "/def_drawer2.bmp", IconPicture(tk::clBlue));
  panel->Selected = true;
  EXPECT_TRUE(SamePicture(Painted(), WithBlock(tk::clBlue)));
  // Deselecting brings the normal image back, so the variant is chosen again at each paint.
  panel->Selected = false;
  EXPECT_TRUE(SamePicture(Painted(), WithBlock(tk::clRed)));
}

TEST_F(IconImageTest, SelectedIconWithoutVariantShowsItsNormalImageInverted) {
  panel->SetPanelSides(AllPanelSides);
  panel->Selected = true;
  panel->SetInverted(true);
  // Besides the red block, the sides are drawn sunken: black along the left and top, white along
  // the right and bottom.
  const tk::Bitmap expected =
      Expected(Gy, {{{4, 4, 10, 8}, tk::clRed}, {{6, 5, 7, 6}, Gy},
                    {{0, 0, 1, 12}, Bk}, {{0, 0, 14, 1}, Bk},
                    {{13, 0, 14, 11}, Wh}, {{0, 11, 14, 12}, Wh}});
  EXPECT_TRUE(SamePicture(Painted(), expected));
}

TEST_F(IconImageTest, UnreadableVariantFallsBackToTheNormalImage) {
  // The file exists but cannot be read as a bitmap.
  std::ofstream(dir + "/def_drawer2.bmp") << "not a bitmap";
  panel->Selected = true;
  EXPECT_TRUE(SamePicture(Painted(), WithBlock(tk::clRed)));
}

TEST_F(IconImageTest, VariantOnlyAppliesToIcons) {
  WriteBmp(dir + "/def_drawer2.bmp", IconPicture(tk::clBlue));
  panel->IsIcon = false;
  panel->Selected = true;
  EXPECT_TRUE(SamePicture(Painted(), WithBlock(tk::clRed)));
}

TEST_F(IconImageTest, MissingImageLeavesTheFill) {
  // A path with no file draws no image and leaves only the fill.
  panel->ImagePath = dir + "/none.bmp";
  EXPECT_TRUE(SamePicture(Painted(), Expected(Gy, {})));
}

TEST_F(IconImageTest, SharedCacheReadsEachPathOnceWhateverItsLetterCase) {
  auto shared = std::make_shared<TImageCache>();
  panel->ImageCache = shared;
  // The first paint reads the file into the shared cache. Removing it afterwards means the second
  // panel can only get its picture from there.
  Painted();
  std::filesystem::remove(dir + "/def_drawer.bmp");
  TAPanel* second = tk::New<TAPanel>(form);
  second->SetParent(form);
  second->SetBounds(60, 10, 14, 12);
  second->SetPanelSides({});
  second->SetColor(Gy);
  second->IsIcon = true;
  second->ImagePath = dir + "/DEF_DRAWER.BMP";
  second->ImageCache = shared;
  const tk::Bitmap& picture = Painted();
  // The second panel's left edge is at 60, and the block starts 4 pixels in from the edge, so this
  // is its first red pixel.
  EXPECT_EQ(picture.Pixel(60 + 4, 10 + 4), tk::clRed);
  EXPECT_EQ(shared->Count(), 1);
  // The entry keeps the spelling of the path first read, not the upper-case one.
  EXPECT_EQ(shared->Path(0), dir + "/def_drawer.bmp");
}

TEST_F(IconImageTest, PanelFreesOnlyTheCacheItMade) {
  // A weak pointer observes the panel's own cache without keeping it alive, so expiry proves the
  // panel freed it.
  const std::weak_ptr<TImageCache> own = panel->ImageCache.Get();
  auto shared = std::make_shared<TImageCache>();
  TAPanel* other = tk::New<TAPanel>(form);
  other->ImageCache = shared;
  panel->Free();
  other->Free();
  EXPECT_TRUE(own.expired());
  // Only this test's pointer remains: the freed panel dropped its reference without ending the
  // cache it was handed.
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(ImageCacheTest, KeepsEntriesInTheOrderTheyCameAndReplacesByPath) {
  TImageCache cache;
  cache.Add("C:\\Icons\\a.bmp", tk::Bitmap(2, 2));
  cache.Add("C:\\Icons\\b.bmp", tk::Bitmap(3, 3));
  // Differs from the first path only in letter case, so it replaces that entry in place rather
  // than adding a third.
  cache.Add("c:\\icons\\A.BMP", tk::Bitmap(4, 4));
  ASSERT_EQ(cache.Count(), 2);
  // The replaced entry keeps both its position and its first spelling. Only its bitmap changes, as
  // the width of 4 shows.
  EXPECT_EQ(cache.Path(0), "C:\\Icons\\a.bmp");
  EXPECT_EQ(cache.Path(1), "C:\\Icons\\b.bmp");
  ASSERT_NE(cache.Find("C:\\ICONS\\A.bmp"), nullptr);
  EXPECT_EQ(cache.Find("C:\\ICONS\\A.bmp")->Width(), 4);
  EXPECT_EQ(cache.Find("C:\\Icons\\c.bmp"), nullptr);
}

// The caption of an icon under it, on the parent.
class IconLabelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel->SetBounds(40, 20, 14, 12);
    panel->IsIcon = true;
    panel->SetCaption("Disk");
  }

  // Where the label goes and what it looks like there: the default font on the form colour.
  tk::Rect LabelArea() const {
    const tk::Font font;
    const int width = font.TextWidth("Disk");
    // The label is centred on the 14-pixel-wide panel and starts 2 pixels below its bottom at 20 +
    // 12. For a text 30 pixels wide, x = 40 - 8 = 32, so it spans 32 to 62 around the panel's
    // centre at 47.
    return tk::Rect::FromSize(40 - (width - 14) / 2, 20 + 12 + 2, width, font.TextHeight());
  }
  tk::Bitmap LabelPicture() const {
    const tk::Rect area = LabelArea();
    tk::Bitmap label(area.Width(), area.Height(), FormGreen);
    // The text background must match the form's green, or the crop comparison fails around the
    // glyphs.
    label.Canvas().Brush.Color = FormGreen;
    label.Canvas().TextOut(0, 0, "Disk");
    return label;
  }
};

TEST_F(IconLabelTest, LabelIsCentredTwoPixelsUnderTheIcon) {
  const tk::Bitmap& picture = Painted();
  EXPECT_TRUE(SamePicture(Crop(picture, LabelArea()), LabelPicture()));
  // Nothing but the label is drawn around it.
  const tk::Rect ring = LabelArea().Inflate(1);
  for (int x = ring.Left; x < ring.Right; ++x) {
    EXPECT_EQ(picture.Pixel(x, ring.Top), FormGreen) << x;
    // Right and Bottom are exclusive, so the last row and column of the ring are at Bottom - 1 and
    // Right - 1.
    EXPECT_EQ(picture.Pixel(x, ring.Bottom - 1), FormGreen) << x;
  }
  for (int y = ring.Top; y < ring.Bottom; ++y) {
    EXPECT_EQ(picture.Pixel(ring.Left, y), FormGreen) << y;
    EXPECT_EQ(picture.Pixel(ring.Right - 1, y), FormGreen) << y;
  }
}

TEST_F(IconLabelTest, PanelsThatAreNoIconsHaveNoLabel) {
  panel->IsIcon = false;
  const tk::Bitmap& picture = Painted();
  EXPECT_TRUE(SamePicture(Crop(picture, LabelArea()),
                          tk::Bitmap(LabelArea().Width(), LabelArea().Height(), FormGreen)));
}

TEST_F(IconLabelTest, InvalidateLabelErasesItAtTheNextPaint) {
  Painted();
  // Only marks the label's area invalid. Nothing is redrawn until PaintInvalid.
  panel->InvalidateLabel();
  EXPECT_TRUE(form->HasInvalid());
  form->PaintInvalid();
  EXPECT_TRUE(SamePicture(Crop(form->Picture(), LabelArea()),
                          tk::Bitmap(LabelArea().Width(), LabelArea().Height(), FormGreen)));
}

}  // namespace
