#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Geometry.h"
#include "toolkit/x11/X11Connection.h"

namespace tk {

// Puts rectangles of a bitmap on a window (or the root), pixel for pixel at the same
// coordinates; with the connection's scale above 1 each pixel becomes a square of scale x scale
// server pixels at the multiplied place. Areas of one colour go as fills (SplitIntoPieces), so
// that the server need not be sent the megabytes of a mostly flat screen; the other parts go in
// a shared-memory image when the server offers one (a local display) and by plain XPutImage
// otherwise. Bitmap rows are 0x00RRGGBB; on the usual 24-bit TrueColor visual with 32 bits per
// pixel they go across unchanged (at scale 1), any other visual gets each pixel converted.
class X11Presenter {
public:
  X11Presenter(X11Connection& connection, ::Drawable target);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Copies `area` of `bitmap` to the same place on the target; parts outside the bitmap are
  // skipped. Returns when the server has taken the pixels.
  void Present(const Bitmap& bitmap, Rect area);

  bool UsesSharedMemory() const { return FShmImage != nullptr; }

private:
  bool AttachSharedImage(int width, int height);
  void DetachSharedImage();
  void PresentShared(const Bitmap& bitmap, Rect area);
  void PresentPlain(const Bitmap& bitmap, Rect area);
  // The server's pixel value of a 0x00RRGGBB colour.
  unsigned long PixelValue(uint32_t rgb) const;
  // Writes one row of 0x00RRGGBB pixels into an image at (x, y).
  void StoreRow(XImage* image, int x, int y, const uint32_t* pixels, int count) const;
  // Writes `count` pixels of a bitmap row into an image at the server's (x, y), each pixel
  // widened and the row repeated to the scale.
  void StoreScaledRow(XImage* image, int x, int y, const uint32_t* pixels, int count);

  X11Connection& FConnection;
  ::Drawable FTarget;
  GC FGc;
  bool FDirectPixels;
  bool FShmAvailable;
  XShmSegmentInfo FShmInfo{};
  XImage* FShmImage = nullptr;
  unsigned long FRedMask, FGreenMask, FBlueMask;
  // One widened row, kept between rows so that it is not allocated for each.
  std::vector<uint32_t> FWide;
};

}  // namespace tk
