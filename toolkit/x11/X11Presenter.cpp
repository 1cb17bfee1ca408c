/*
 * Sends rectangles of a 0x00RRGGBB bitmap to an X drawable. The constructor reads the visual's
 * masks and probes a 1x1 image to decide whether bitmap rows can be copied byte for byte
 * (FDirectPixels), and whether MIT-SHM is offered. Present clips the area, sends single-colour
 * pieces as fills, and hands the rest either to PresentShared, which writes into one shared image
 * kept across calls and sized to the scaled bitmap, or to PresentPlain, which builds a client
 * image for each rectangle. Both fill rows through StoreScaledRow and StoreRow, which convert with
 * PixelValue when the layouts differ.
 */
#include "toolkit/x11/X11Presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "toolkit/PicturePieces.h"

namespace tk {

namespace {

// Places an 8-bit channel value into the bits of `mask`.
unsigned long ScaleToMask(uint32_t channel, unsigned long mask) {
  // A visual without this channel gets 0 in it.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  // The channel's top bits are kept or it is widened: with mask 0xF800 (5 bits at shift 11), 0xFF
  // becomes 0xFF >> 3 = 31 and then 0xF800; a 10-bit mask gets 0xFF << 2 = 0x3FC.
  unsigned long value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return (value << shift) & mask;
}

bool HostIsLittleEndian() { return std::endian::native == std::endian::little; }

}  // namespace

X11Presenter::X11Presenter(X11Connection& connection, ::Drawable target)
    : FConnection(connection), FTarget(target) {
  ::Display* dpy = FConnection.Display();
  FGc = XCreateGC(dpy, target, 0, nullptr);
  ::Visual* visual = FConnection.Visual();
  FRedMask = visual->red_mask;
  FGreenMask = visual->green_mask;
  FBlueMask = visual->blue_mask;
  // A 1x1 image without data is made only to learn the server's bits per pixel and byte order at
  // this depth.
  XImage* probe = XCreateImage(dpy, visual, FConnection.Depth(), ZPixmap, 0, nullptr, 1, 1, 32, 0);
  // Direct means a host uint32_t 0x00RRGGBB already is the server's pixel: 32 bits each, red,
  // green and blue in the low three bytes, and image byte order equal to the host's.
  FDirectPixels = probe != nullptr && probe->bits_per_pixel == 32 && FRedMask == 0xFF0000 &&
                  FGreenMask == 0xFF00 && FBlueMask == 0xFF &&
                  (probe->byte_order == LSBFirst) == HostIsLittleEndian();
  if (probe != nullptr) XDestroyImage(probe);
  // Only tells that the extension exists; whether an attach works is learned on the first present
  // that needs an image.
  FShmAvailable = XShmQueryExtension(dpy) == True;
}

X11Presenter::~X11Presenter() {
  // Detached first so the server no longer uses the segment when it goes.
  DetachSharedImage();
  XFreeGC(FConnection.Display(), FGc);
}

void X11Presenter::Present(const Bitmap& bitmap, Rect area) {
  // Clipping first keeps both the pieces and the images inside the bitmap's rows.
  area = area.Intersect(bitmap.BoundsRect());
  if (area.IsEmpty()) return;
  const std::vector<PicturePiece> pieces = SplitIntoPieces(bitmap, area);
  ::Display* dpy = FConnection.Display();
  const X11Scale& scale = FConnection.Scale();
  std::vector<Rect> images;
  for (const PicturePiece& piece : pieces) {
    if (!piece.Solid) {
      images.push_back(piece.Area);
      continue;
    }
    // Fills use server coordinates: at scale 2 a piece (3,4)-(5,6) becomes the fill (6,8)-(10,12).
    const Rect fill = scale.ToServer(piece.Area);
    XSetForeground(dpy, FGc, PixelValue(piece.Pixel));
    XFillRectangle(dpy, FTarget, FGc, fill.Left, fill.Top, static_cast<unsigned>(fill.Width()),
                   static_cast<unsigned>(fill.Height()));
  }
  // When every piece is a fill, no shared image is made at all.
  if (images.empty()) return;
  if (FShmAvailable) {
    const int width = scale.ToServer(bitmap.Width());
    const int height = scale.ToServer(bitmap.Height());
    // The shared image mirrors the whole bitmap at server size, so it is reused while the bitmap
    // does not grow; a smaller bitmap keeps the larger image.
    bool fits = FShmImage != nullptr && FShmImage->width >= width && FShmImage->height >= height;
    if (!fits) {
      DetachSharedImage();
      // A failed attach means a remote display: stay with plain images from now on.
      FShmAvailable = AttachSharedImage(width, height);
    }
  }
  if (FShmImage != nullptr) {
    for (const Rect& image : images) PresentShared(bitmap, image);
    // The server reads the shared memory while it executes the requests; the next present
    // must not write into it before that.
    XSync(dpy, False);
  } else {
    for (const Rect& image : images) PresentPlain(bitmap, image);
  }
}

bool X11Presenter::AttachSharedImage(int width, int height) {
  ::Display* dpy = FConnection.Display();
  XImage* image = XShmCreateImage(dpy, FConnection.Visual(), FConnection.Depth(), ZPixmap,
                                  nullptr, &FShmInfo, width, height);
  if (image == nullptr) return false;
  // The segment holds `height` rows of the stride the image chose, which can be wider than width
  // times the pixel size.
  FShmInfo.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                          IPC_CREAT | 0600);
  if (FShmInfo.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  void* memory = shmat(FShmInfo.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(FShmInfo.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  // Image data and segment address are the same memory, so what is stored in the image is what the
  // server reads.
  FShmInfo.shmaddr = image->data = static_cast<char*>(memory);
  FShmInfo.readOnly = False;
  bool attached = false;
  {
    X11ErrorTrap trap(dpy);
    attached = XShmAttach(dpy, &FShmInfo) == True && !trap.Failed();
  }
  // Marked for removal now, the segment disappears by itself once both sides let go of it.
  shmctl(FShmInfo.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(FShmInfo.shmaddr);
    // Data is cleared because XDestroyImage would otherwise free it as heap memory; the segment is
    // released with shmdt instead.
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  FShmImage = image;
  return true;
}

void X11Presenter::DetachSharedImage() {
  if (FShmImage == nullptr) return;
  ::Display* dpy = FConnection.Display();
  XShmDetach(dpy, &FShmInfo);
  // The server must process the detach before this side unmaps the segment.
  XSync(dpy, False);
  shmdt(FShmInfo.shmaddr);
  FShmImage->data = nullptr;
  XDestroyImage(FShmImage);
  FShmImage = nullptr;
}

void X11Presenter::PresentShared(const Bitmap& bitmap, Rect area) {
  // Each rectangle is stored at its own server position in the image, and the same rectangle is
  // copied to the same place on the target.
  const Rect server = FConnection.Scale().ToServer(area);
  for (int y = area.Top; y < area.Bottom; ++y) {
    StoreScaledRow(FShmImage, server.Left, FConnection.Scale().ToServer(y),
                   bitmap.Row(y) + area.Left, area.Width());
  }
  ::Display* dpy = FConnection.Display();
  XShmPutImage(dpy, FTarget, FGc, FShmImage, server.Left, server.Top, server.Left, server.Top,
               server.Width(), server.Height(), False);
}

void X11Presenter::PresentPlain(const Bitmap& bitmap, Rect area) {
  ::Display* dpy = FConnection.Display();
  const X11Scale& scale = FConnection.Scale();
  if (FDirectPixels && scale.Factor() == 1) {
    // The bitmap's rows already have the server's layout: lend them to an image for one request.
    auto* data = const_cast<char*>(reinterpret_cast<const char*>(bitmap.Row(0)));
    XImage* image = XCreateImage(dpy, FConnection.Visual(), FConnection.Depth(), ZPixmap, 0, data,
                                 bitmap.Width(), bitmap.Height(), 32, bitmap.Width() * 4);
    if (image == nullptr) return;
    XPutImage(dpy, FTarget, FGc, image, area.Left, area.Top, area.Left, area.Top, area.Width(),
              area.Height());
    // Data is cleared so that destroying the image does not free the bitmap's rows.
    image->data = nullptr;
    XDestroyImage(image);
    return;
  }
  const Rect server = scale.ToServer(area);
  XImage* image = XCreateImage(dpy, FConnection.Visual(), FConnection.Depth(), ZPixmap, 0,
                               nullptr, server.Width(), server.Height(), 32, 0);
  if (image == nullptr) return;
  std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * server.Height());
  image->data = data.data();
  for (int y = area.Top; y < area.Bottom; ++y) {
    // Rows go relative to the image's corner: at scale 2, bitmap row area.Top+3 fills image rows 6
    // and 7.
    StoreScaledRow(image, 0, scale.ToServer(y - area.Top), bitmap.Row(y) + area.Left,
                   area.Width());
  }
  XPutImage(dpy, FTarget, FGc, image, 0, 0, server.Left, server.Top, server.Width(),
            server.Height());
  image->data = nullptr;
  XDestroyImage(image);
}

unsigned long X11Presenter::PixelValue(uint32_t rgb) const {
  if (FDirectPixels) return rgb;
  return ScaleToMask((rgb >> 16) & 0xFF, FRedMask) | ScaleToMask((rgb >> 8) & 0xFF, FGreenMask) |
         ScaleToMask(rgb & 0xFF, FBlueMask);
}

void X11Presenter::StoreScaledRow(XImage* image, int x, int y, const uint32_t* pixels,
                                  int count) {
  const int factor = FConnection.Scale().Factor();
  if (factor == 1) {
    StoreRow(image, x, y, pixels, count);
    return;
  }
  // At factor 2, pixels [a,b,c] become FWide [a,a,b,b,c,c], which is stored on rows y and y+1.
  FWide.resize(static_cast<size_t>(count) * factor);
  for (int i = 0; i < count; ++i)
    std::fill_n(FWide.begin() + static_cast<std::ptrdiff_t>(i) * factor, factor, pixels[i]);
  for (int k = 0; k < factor; ++k) StoreRow(image, x, y + k, FWide.data(), count * factor);
}

void X11Presenter::StoreRow(XImage* image, int x, int y, const uint32_t* pixels,
                            int count) const {
  if (FDirectPixels) {
    // The offset is y rows of the image's stride plus 4 bytes for each pixel, which holds only in
    // the direct layout.
    std::memcpy(image->data + static_cast<size_t>(y) * image->bytes_per_line + x * 4, pixels,
                static_cast<size_t>(count) * 4);
    return;
  }
  // Any other layout goes pixel by pixel through XPutPixel, which follows the image's depth and
  // byte order.
  for (int i = 0; i < count; ++i) XPutPixel(image, x + i, y, PixelValue(pixels[i]));
}

}  // namespace tk
