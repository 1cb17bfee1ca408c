/*
 * Reads a rectangle of the root window with XGetImage and turns it into a 0x00RRGGBB bitmap. Each
 * pixel is converted through the visual's channel masks, and above scale 1 one server pixel is
 * sampled for each program pixel.
 */
#include "toolkit/x11/X11ScreenCapture.h"

#include <X11/Xutil.h>

#include <bit>

namespace tk {

namespace {

// The 8-bit value of the channel held in the bits of `mask`.
uint32_t ChannelFromMask(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  int bits = std::popcount(mask);
  // Channels of 8 bits or more keep their top 8; narrower ones are stretched to 0-255: the 5-bit
  // value 16 gives 16*255/31 = 131, and 31 gives 255.
  return static_cast<uint32_t>(bits >= 8 ? value >> (bits - 8) : (value * 255) / ((1ul << bits) - 1));
}

}  // namespace

Bitmap CaptureScreenArea(X11Connection& connection, Rect area) {
  const X11Scale& scale = connection.Scale();
  // Clipped first because XGetImage fails for a rectangle that reaches outside the root.
  area = area.Intersect(Rect::FromSize(0, 0, scale.FromServer(connection.ScreenWidth()),
                                       scale.FromServer(connection.ScreenHeight())));
  if (area.IsEmpty()) return Bitmap();
  const Rect server = scale.ToServer(area);
  XImage* image = XGetImage(connection.Display(), connection.Root(), server.Left, server.Top,
                            static_cast<unsigned>(server.Width()),
                            static_cast<unsigned>(server.Height()), AllPlanes, ZPixmap);
  if (image == nullptr) throw X11Error("Cannot read the screen");
  Bitmap result(area.Width(), area.Height());
  ::Visual* visual = connection.Visual();
  // Each program pixel is shown by a square of server pixels; its top-left one stands for it.
  const int step = scale.Factor();
  for (int y = 0; y < area.Height(); ++y) {
    uint32_t* row = result.Row(y);
    for (int x = 0; x < area.Width(); ++x) {
      unsigned long pixel = XGetPixel(image, x * step, y * step);
      row[x] = (ChannelFromMask(pixel, visual->red_mask) << 16) |
               (ChannelFromMask(pixel, visual->green_mask) << 8) |
               ChannelFromMask(pixel, visual->blue_mask);
    }
  }
  XDestroyImage(image);
  return result;
}

}  // namespace tk
