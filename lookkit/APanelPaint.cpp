// The picture of a TAPanel and the caption of an icon under it.

#include "lookkit/APanel.h"
#include "platform/Paths.h"
#include "toolkit/Font.h"
#include "toolkit/WinControl.h"

namespace {

// The colour of the dots that grey out a disabled panel.
constexpr tk::TColor StippleColor = 0x141414;

void Line(tk::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// The path of an image's selected variant: "2" before the last four characters
// (def_drawer.bmp -> def_drawer2.bmp).
std::string SelectedVariant(const std::string& path) {
  // A path shorter than four characters has no room for the insertion, so it is returned
  // unchanged.
  if (path.size() < 4) return path;
  std::string variant = path;
  variant.insert(variant.size() - 4, "2");
  return variant;
}

}  // namespace

tk::Bitmap TAPanel::Compose() {
  // Starts white, so the hooks and the ring outside BorderWidth get the same background as the
  // direct path in Paint.
  tk::Bitmap offscreen(Width(), Height(), tk::clWhite);
  tk::Canvas& canvas = offscreen.Canvas();
  // The before hook draws first, so the fill covers whatever it drew inside BorderWidth; only the
  // ring outside the face keeps it.
  if (OnBeforePaint) OnBeforePaint(this, canvas);
  canvas.Font = Font();
  DrawLayers(canvas);
  if (OnAfterPaint) OnAfterPaint(this, canvas);
  return offscreen;
}

void TAPanel::DrawLayers(tk::Canvas& canvas) {
  const int w = Width();
  const int h = Height();
  canvas.Mode = tk::DrawMode::Copy;
  canvas.Brush.Color = Color();
  canvas.Brush.Style = tk::BrushStyle::Solid;
  // Example: a 20x10 panel with BorderWidth 3 fills {3, 3, 17, 7}; with BorderWidth 5 or more the
  // rect is empty and nothing is filled.
  const tk::Rect face = tk::Rect{0, 0, w, h}.Inflate(-FBorderWidth);
  if (!face.IsEmpty()) canvas.FillRect(face);

  const std::string& caption = Caption();
  if (!IsIcon && !caption.empty()) {
    canvas.Font = Font();
    const int textWidth = canvas.TextWidth(caption);
    // Example with w 100 and a caption 40 wide: left gives x 4, right 100 - 2 - 40 = 58, centre
    // (100 - 4 - 40) / 2 = 28.
    int x = 4;
    if (FAlignment == tk::taRightJustify) x = w - 2 - textWidth;
    if (FAlignment == tk::taCenter) x = (w - 4 - textWidth) / 2;
    canvas.TextOut(x, (h - canvas.TextHeight(caption)) / 2, caption);
  }

  if (FImageIndex != -1 && FImages != nullptr) {
    // Centred when there is no caption, otherwise at x 2. An icon's caption counts here even
    // though it is drawn outside the panel.
    const int x = caption.empty() ? (w - FImages->Width()) / 2 : 2;
    FImages->Draw(canvas, x, (h - FImages->Height()) / 2, FImageIndex,
                  tk::ImageDrawStyle::Transparent);
  }

  if (!ImagePath.empty()) {
    const tk::Bitmap& image = IconImage();
    if (!image.Empty()) canvas.Draw(2, 2, image, image.Pixel(0, 0));
  }
  DrawBevel(canvas);

  if (!Enabled()) {
    // Dots go on even rows only, every second pixel, shifted by one on rows 0, 4, 8 and so on.
    // This gives a diagonal mesh over the whole panel, bevel included.
    for (int y = 0; y < h; y += 2)
      for (int x = y % 4 == 0 ? 1 : 0; x < w; x += 2) canvas.SetPixel(x, y, StippleColor);
  }
}

const tk::Bitmap& TAPanel::IconImage() {
  if (IsIcon && Selected) {
    // The selected variant is optional; a missing or unreadable one gives the normal image.
    const std::string variant = SelectedVariant(ImagePath);
    // The cache is asked first, so a variant that is already loaded needs no file lookup on later
    // paints.
    if (ImageCache->Find(variant) != nullptr || platform::FileExists(variant)) {
      const tk::Bitmap& selected = ImageCache->Load(variant);
      if (!selected.Empty()) return selected;
    }
  }
  return ImageCache->Load(ImagePath);
}

const tk::Bitmap* TAPanel::SharedIconPicture() {
  constexpr int MaxSide = 4096;
  // Only a border-less icon without an image-list image qualifies, because then the fill covers
  // the whole bitmap and every input is in the key. Sides under 4096 fit the 16 bits each one
  // gets.
  if (!IsIcon || ImagePath.empty() || FBorderWidth != 0 || (FImageIndex != -1 && FImages) ||
      Width() <= 0 || Height() <= 0 || Width() >= MaxSide || Height() >= MaxSide) {
    return nullptr;
  }
  // Example: a 48x40 panel packs as 48 << 16 | 40 = 0x300028. The sides take bits 0 to 3 and the
  // flags take bits 8 to 13.
  const TImageCache::ComposedKey key{
      &IconImage(),
      {static_cast<uint32_t>(Width()) << 16 | static_cast<uint32_t>(Height()),
       static_cast<uint32_t>(Color()),
       FPanelSides.Bits() | uint32_t{FInverted} << 8 | uint32_t{FDoubleBorder} << 9 |
           uint32_t{FGroovy} << 10 | uint32_t{FMonoBorder} << 11 | uint32_t{FXen} << 12 |
           uint32_t{Enabled()} << 13}};
  if (const tk::Bitmap* picture = ImageCache->FindComposed(key)) return picture;
  tk::Bitmap picture(Width(), Height());
  DrawLayers(picture.Canvas());
  return &ImageCache->AddComposed(key, std::move(picture));
}

void TAPanel::DrawBevel(tk::Canvas& canvas) {
  const int w = Width();
  const int h = Height();
  tk::TColor light = FInverted ? tk::clBlack : tk::clWhite;
  tk::TColor dark = FInverted ? tk::clWhite : tk::clBlack;
  // MonoBorder gives the right and bottom sides the left and top colour; Xen then turns the outer
  // pens black but leaves the groove's colours alone.
  if (FMonoBorder) dark = light;
  const int p = FDoubleBorder ? 2 : 1;
  canvas.Pen.Width = p;

  canvas.Pen.Color = FXen ? tk::clBlack : light;
  if (FPanelSides.Contains(apsLeft)) Line(canvas, p - 1, p - 1, p - 1, h);
  if (FPanelSides.Contains(apsTop)) Line(canvas, p - 1, p - 1, w, p - 1);
  canvas.Pen.Color = FXen ? tk::clBlack : dark;
  if (FPanelSides.Contains(apsRight)) Line(canvas, w - 1, 0, w - 1, h - 1);
  if (FPanelSides.Contains(apsBottom)) Line(canvas, 0, h - 1, w, h - 1);

  if (FGroovy) {
    canvas.Pen.Color = dark;
    if (FPanelSides.Contains(apsLeft)) Line(canvas, p, p, p, h - 1);
    if (FPanelSides.Contains(apsTop)) Line(canvas, p, p, w - 1, p);
    canvas.Pen.Color = light;
    if (FPanelSides.Contains(apsRight)) Line(canvas, w - 2, 1, w - 2, h - 2);
    if (FPanelSides.Contains(apsBottom)) Line(canvas, 1, h - 2, w - 1, h - 2);
  }

  if (FXen && !FInverted) {
    canvas.Pen.Color = light;
    if (FPanelSides.Contains(apsLeft)) Line(canvas, p, p, p, h - 1);
    if (FPanelSides.Contains(apsTop)) Line(canvas, p, p, w - 1, p);
  }
}

void TAPanel::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Mode = tk::DrawMode::Copy;
  if (OnBeforePaint || OnAfterPaint) {
    const tk::Bitmap picture = Compose();
    canvas.Draw(0, 0, picture);
  } else if (const tk::Bitmap* picture = SharedIconPicture()) {
    canvas.Draw(0, 0, *picture);
  } else {
    // The form's picture is itself off screen and reaches the display in one step, so without
    // hooks the layers go straight onto it: a screen of icons is painted without a bitmap each.
    if (FBorderWidth > 0) {
      canvas.Brush.Color = tk::clWhite;
      canvas.Brush.Style = tk::BrushStyle::Solid;
      canvas.FillRect({0, 0, Width(), Height()});
    }
    DrawLayers(canvas);
  }
  // The caption lies outside the panel's bounds, on the parent, so it is redrawn after every paint
  // of the panel.
  PaintLabel();
}

tk::Rect TAPanel::LabelRect(const tk::Font& font) const {
  const std::string& caption = Caption();
  const int textWidth = font.TextWidth(caption);
  // Example: an icon at Left 50, 32 wide, with text 60 wide gives x = 50 - (60 - 32) / 2 = 36,
  // which centres the text on the icon.
  const int x = Left() - (textWidth - Width()) / 2;
  const int y = Top() + Height() + 2;
  return tk::Rect::FromSize(x, y, textWidth, font.TextHeight());
}

void TAPanel::PaintLabel() {
  if (!IsIcon || Caption().empty() || Parent() == nullptr) return;
  tk::Canvas& canvas = Parent()->Canvas();
  const tk::CanvasState saved(canvas);
  // The parent's client area: a caption never covers a scroll box's bars.
  canvas.IntersectClip(Parent()->ClientRect());
  canvas.Font = tk::DefaultFont();
  canvas.Brush.Color = Parent()->Color();
  canvas.Brush.Style = tk::BrushStyle::Solid;
  canvas.Mode = tk::DrawMode::Copy;
  const tk::Rect where = LabelRect(canvas.Font);
  canvas.TextOut(where.Left, where.Top, Caption());
}

void TAPanel::InvalidateLabel() {
  if (!IsIcon || Caption().empty() || Parent() == nullptr) return;
  // Uses the default font, as PaintLabel does, so the invalidated area matches the drawn one.
  Parent()->Invalidate(LabelRect(tk::DefaultFont()));
}
