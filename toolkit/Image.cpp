/*
 * Draws a bitmap inside a windowless control. Each setter stores its value and calls Invalidate so
 * that the next Paint shows it, and Paint places the bitmap at the origin or centred.
 */
#include "toolkit/Image.h"

namespace tk {

Image::Image(Component* owner) : GraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void Image::SetPicture(const Bitmap& picture) {
  FPicture = picture;
  Invalidate();
}

void Image::SetCenter(bool v) {
  FCenter = v;
  Invalidate();
}

void Image::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void Image::Paint() {
  if (FPicture.Empty()) return;
  tk::Canvas& canvas = Canvas();
  // Centring halves the leftover space. A picture larger than the control gets a negative offset.
  const int x = FCenter ? (Width() - FPicture.Width()) / 2 : 0;
  const int y = FCenter ? (Height() - FPicture.Height()) / 2 : 0;
  if (FTransparent)
    canvas.Draw(x, y, FPicture, FPicture.Pixel(0, FPicture.Height() - 1));
  else
    canvas.Draw(x, y, FPicture);
}

}  // namespace tk
