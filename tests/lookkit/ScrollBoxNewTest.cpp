// The icon area's paint event and the captions it keeps under the icons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "lookkit/APanel.h"
#include "lookkit/ScrollBoxNew.h"

using namespace kdtest;

namespace {

// Drives a TScrollBoxNew on a headless form and checks its paint event. Without a handler it must
// paint like a plain tk::ScrollBox. A handler draws after the background but under the child
// controls, and captions drawn from the handler must come out right after icons move, after
// scrolling, and beside the scroll bars. SetUp builds a 400x300 form with a 200x150 box at (10,
// 10). Icon adds caption-carrying panels, DrawCaptionsOnPaint installs the handler that makes each
// panel paint its label, and Painted forces a full repaint. LabelArea and LabelPicture give where
// a caption should land and how it should look, to compare with crops of the form's picture.
class ScrollBoxNewTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 400, 300);
    // The form's colour differs from the box's Gy, so any place where the box fails to paint its
    // background shows up as FormGreen.
    form->SetColor(FormGreen);
    box = tk::New<TScrollBoxNew>(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 200, 150);
    // Gy is the background every caption picture is compared against.
    box->SetColor(Gy);
  }

  // An icon panel in the box, as the desktop makes them.
  TAPanel* Icon(tk::ScrollBox* parent, int left, int top, const std::string& caption) {
    auto* icon = tk::New<TAPanel>(form);
    icon->SetParent(parent);
    icon->SetBounds(left, top, 20, 16);
    icon->IsIcon = true;
    icon->SetCaption(caption);
    return icon;
  }

  // The owners' handler: every panel of the box draws its caption.
  void DrawCaptionsOnPaint() {
    box->OnPaint = [this](tk::Control* sender) {
      senders.push_back(sender);
      for (tk::Control* c : box->Controls())
        if (auto* panel = dynamic_cast<TAPanel*>(c)) panel->PaintLabel();
    };
  }

  const tk::Bitmap& Painted() {
    // Invalidating the whole form first makes every control redraw, not only regions dirtied since
    // the last paint. The returned reference is the form's own picture, so a later paint changes
    // it.
    form->Invalidate();
    form->PaintInvalid();
    return form->Picture();
  }

  // Where an icon's caption lies in form coordinates.
  static tk::Rect LabelArea(const TAPanel* icon) {
    const tk::Font font;
    const int width = font.TextWidth(icon->Caption());
    const tk::Point origin = icon->Parent()->OriginInForm();
    // The caption is centred on the icon and its top is 2 pixels below it, using integer division.
    // For a 20x16 icon at (40, 20) in a box whose origin is (10, 10), a 60-pixel caption starts at
    // x = 10 + 40 - (60 - 20) / 2 = 30, and its top is at y = 10 + 20 + 16 + 2 = 48.
    return tk::Rect::FromSize(origin.X + icon->Left() - (width - icon->Width()) / 2,
                              origin.Y + icon->Top() + icon->Height() + 2, width,
                              font.TextHeight());
  }
  static tk::Bitmap LabelPicture(const TAPanel* icon, tk::TColor background) {
    const tk::Rect area = LabelArea(icon);
    tk::Bitmap label(area.Width(), area.Height(), background);
    // The brush is set to the background so TextOut's cell is filled with the same colour as the
    // fresh bitmap.
    label.Canvas().Brush.Color = background;
    label.Canvas().TextOut(0, 0, icon->Caption());
    return label;
  }

  tk::Form* form = nullptr;
  TScrollBoxNew* box = nullptr;
  // Every sender the handler was called with, in order, so tests can count paint events.
  std::vector<tk::Control*> senders;
};

TEST_F(ScrollBoxNewTest, TakesItsFormsColourUntilGivenOne) {
  auto* area = tk::New<TScrollBoxNew>(form);
  area->SetParent(form);
  area->SetBounds(220, 10, 150, 120);
  EXPECT_EQ(area->Color(), FormGreen);
  // The centre of the new box: it must have painted the colour it took from the form.
  EXPECT_EQ(Painted().Pixel(220 + 75, 10 + 60), FormGreen);
}

TEST_F(ScrollBoxNewTest, WithoutHandlerPaintsLikeAPlainScrollBox) {
  auto* plain = tk::New<tk::ScrollBox>(form);
  plain->SetParent(form);
  plain->SetBounds(220, 10, 150, 120);
  plain->SetColor(Gy);
  box->SetBounds(10, 10, 150, 120);
  for (tk::ScrollBox* b : {static_cast<tk::ScrollBox*>(box), plain}) {
    Icon(b, 20, 20, "Disk");
    // Both boxes get the same icons, and the far one forces a vertical bar, so the bar's painting
    // is compared too.
    Icon(b, 60, 200, "Far below");  // makes the vertical bar show
  }
  const tk::Bitmap& picture = Painted();
  EXPECT_TRUE(SamePicture(Crop(picture, box->BoundsRect()), Crop(picture, plain->BoundsRect())));
}

TEST_F(ScrollBoxNewTest, HandlerDrawsOverTheBackgroundAndUnderTheControls) {
  TAPanel* icon = Icon(box, 20, 20, "");
  icon->SetPanelSides({});
  icon->SetColor(tk::clBlue);
  box->OnPaint = [this](tk::Control* sender) {
    senders.push_back(sender);
    tk::Canvas& canvas = box->Canvas();
    canvas.Brush.Color = tk::clRed;
    // Red covers the box's top-left 30x30 square, and the blue icon covers 20..40. So (5, 5) must
    // be red, (25, 25) blue because controls draw after the handler, and (35, 5) the plain Gy
    // background.
    canvas.FillRect({0, 0, 30, 30});
  };
  const tk::Bitmap& picture = Painted();
  EXPECT_EQ(senders, (std::vector<tk::Control*>{box}));
  EXPECT_EQ(picture.Pixel(10 + 5, 10 + 5), tk::clRed);
  EXPECT_EQ(picture.Pixel(10 + 25, 10 + 25), tk::clBlue);
  EXPECT_EQ(picture.Pixel(10 + 35, 10 + 5), Gy);
  // A second full paint must call the handler again, once.
  Painted();
  EXPECT_EQ(senders.size(), 2u);
}

TEST_F(ScrollBoxNewTest, MovingAnIconAwayUncoversTheCaptionItLayOn) {
  DrawCaptionsOnPaint();
  TAPanel* wide = Icon(box, 40, 20, "A rather long caption");
  TAPanel* neighbour = Icon(box, 30, 36, "");  // lies across wide's caption
  neighbour->SetBounds(30, 36, 12, 20);
  Painted();
  // Only the neighbour's old and new bounds are invalidated, and PaintInvalid is called without a
  // full Invalidate. The handler must redraw wide's caption where the neighbour used to lie.
  neighbour->SetLeft(150);  // only the old and new places of the neighbour are painted
  form->PaintInvalid();
  EXPECT_TRUE(SamePicture(Crop(form->Picture(), LabelArea(wide)), LabelPicture(wide, Gy)));
}

TEST_F(ScrollBoxNewTest, ScrollingKeepsEveryCaptionUnderItsIcon) {
  DrawCaptionsOnPaint();
  std::vector<TAPanel*> icons;
  for (int i = 0; i < 8; ++i)
    icons.push_back(Icon(box, 40, 16 + i * 46, "File " + std::to_string(i)));
  Painted();
  box->VertScrollBar().SetPosition(100);
  form->PaintInvalid();
  const tk::Rect client = box->ClientRect().Offset(box->Left(), box->Top());
  int checked = 0;
  for (TAPanel* icon : icons) {
    const tk::Rect area = LabelArea(icon);
    // Captions cut by the client edge are skipped. At least two whole ones must still be checked.
    if (area.Intersect(client) != area) continue;
    ++checked;
    EXPECT_TRUE(SamePicture(Crop(form->Picture(), area), LabelPicture(icon, Gy), icon->Caption()));
  }
  EXPECT_GE(checked, 2);
}

TEST_F(ScrollBoxNewTest, CaptionsStayOutOfTheScrollBars) {
  DrawCaptionsOnPaint();
  Icon(box, 170, 20, "Reaches into the bar");
  Icon(box, 20, 400, "Below");  // the vertical bar shows
  const tk::Bitmap withCaptions = Crop(Painted(), box->BoundsRect());
  box->OnPaint = nullptr;
  // With the handler removed and captions emptied, the second picture shows the same box with no
  // captions drawn.
  for (tk::Control* c : box->Controls()) static_cast<TAPanel*>(c)->SetCaption("");
  const tk::Bitmap bare = Crop(Painted(), box->BoundsRect());
  const tk::Rect client = box->ClientRect();
  // The check needs the vertical bar to be present, so the client area must end before the box's
  // right edge.
  ASSERT_LT(client.Right, box->Width());
  for (int y = 0; y < box->Height(); ++y)
    for (int x = client.Right; x < box->Width(); ++x)
      ASSERT_EQ(withCaptions.Pixel(x, y), bare.Pixel(x, y)) << x << "," << y;
}

}  // namespace
