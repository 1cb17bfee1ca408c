/*
 * Turns the bytes of a BMP file held in memory into a Bitmap. DecodeBmp runs a one-shot
 * BmpDecoder, whose ReadHeader gathers size, bit depth, compression, channel masks and palette
 * into fields. The pixel data is then validated before anything is allocated: uncompressed rows by
 * their length, run-length data by a dry walk through its codes. Only after that is the Bitmap
 * made, and a second pass decodes into it. Each read is bounds-checked, and each failure throws
 * EInvalidGraphic carrying the file name.
 */
#include "toolkit/BmpReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

namespace tk {

namespace {

// The numeric values are the compression codes stored in the info header.
enum Compression : uint32_t {
  BiRgb = 0,
  BiRle8 = 1,
  BiRle4 = 2,
  BiBitfields = 3,
  BiAlphaBitfields = 6,
};

class BmpDecoder {
 public:
  // FName is a reference to the caller's string, so the decoder must not outlive the call that
  // made it.
  BmpDecoder(std::span<const uint8_t> data, const std::string& name) : FData(data), FName(name) {}

  Bitmap Decode() {
    // 18 bytes cover the 14-byte file header and the 4-byte header-size field, the least needed
    // before offsets 10 and 14 can be read.
    if (FData.size() < 18 || FData[0] != 'B' || FData[1] != 'M') Fail("it is no BMP file");
    const uint32_t pixelOffset = U32(10);
    const uint32_t headerSize = U32(14);
    ReadHeader(headerSize);
    if (pixelOffset >= FData.size()) Fail("the pixel data lies outside the file");
    FPixels = FData.subspan(pixelOffset);
    const bool runLength = FCompression == BiRle8 || FCompression == BiRle4;
    // The first pass has no bitmap: it only proves that the codes are complete, so a truncated
    // file fails before the picture is allocated.
    if (runLength)
      DecodeRle(nullptr);
    else
      CheckRows();
    // Pixels that no run-length code reaches keep palette entry 0; formats without a palette start
    // black.
    Bitmap bitmap(FWidth, FHeight, FPalette.empty() ? clBlack : RgbToColor(FPalette[0]));
    if (runLength)
      DecodeRle(&bitmap);
    else
      DecodeRows(bitmap);
    return bitmap;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw EInvalidGraphic("Cannot read the bitmap \"" + FName + "\": " + reason);
  }

  void Need(size_t offset, size_t count) const {
    // Written as a subtraction so that offset + count cannot wrap around.
    if (offset > FData.size() || count > FData.size() - offset) Fail("the file is truncated");
  }
  uint16_t U16(size_t offset) const {
    Need(offset, 2);
    // All multi-byte fields are little-endian.
    return static_cast<uint16_t>(FData[offset] | (FData[offset + 1] << 8));
  }
  uint32_t U32(size_t offset) const {
    Need(offset, 4);
    return static_cast<uint32_t>(FData[offset]) | (static_cast<uint32_t>(FData[offset + 1]) << 8) |
           (static_cast<uint32_t>(FData[offset + 2]) << 16) |
           (static_cast<uint32_t>(FData[offset + 3]) << 24);
  }

  void ReadHeader(uint32_t headerSize) {
    constexpr size_t Start = 14;
    int64_t width = 0;
    int64_t height = 0;
    size_t paletteEntry = 4;
    // The core header has unsigned 16-bit sides, 3-byte palette entries and no compression field,
    // so FCompression stays BiRgb.
    if (headerSize == 12) {
      width = U16(Start + 4);
      height = U16(Start + 6);
      FBitsPerPixel = U16(Start + 10);
      paletteEntry = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
      // Signed here: a negative height marks rows stored top row first.
      width = static_cast<int32_t>(U32(Start + 4));
      height = static_cast<int32_t>(U32(Start + 8));
      FBitsPerPixel = U16(Start + 14);
      FCompression = U32(Start + 16);
    } else {
      Fail("its header of " + std::to_string(headerSize) + " bytes is of no known kind");
    }
    FTopDown = height < 0;
    // height is 64-bit, so negating the smallest 32-bit value cannot overflow.
    if (FTopDown) height = -height;
    if (width <= 0 || height <= 0) Fail("it has no pixels");
    // The product is taken in 64 bits; 8192 x 4096 has sides within MaxBmpSide but 2^25 pixels,
    // twice MaxBmpPixels, so it is refused.
    if (width > MaxBmpSide || height > MaxBmpSide || width * height > MaxBmpPixels) {
      Fail("its size " + std::to_string(width) + " x " + std::to_string(height) +
           " is too large");
    }
    FWidth = static_cast<int>(width);
    FHeight = static_cast<int>(height);

    const int bpp = FBitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
      Fail(std::to_string(bpp) + " bits per pixel are not supported");
    }
    // RLE8 is accepted only with 8 bits per pixel and RLE4 only with 4.
    const bool rleOk = (FCompression == BiRle8 && bpp == 8) || (FCompression == BiRle4 && bpp == 4);
    const bool fieldsOk =
        (FCompression == BiBitfields || FCompression == BiAlphaBitfields) && (bpp == 16 || bpp == 32);
    if (FCompression != BiRgb && !rleOk && !fieldsOk) {
      Fail("compression " + std::to_string(FCompression) + " with " + std::to_string(bpp) +
           " bits per pixel is not supported");
    }
    if (rleOk && FTopDown) Fail("a compressed bitmap cannot be stored top-down");

    size_t next = Start + headerSize;
    Need(Start, headerSize);
    // Default masks: 5-5-5 for 16 bits and 8-8-8 for 32; bit-field files overwrite them below.
    if (bpp == 16) {
      FMasks = {0x7C00, 0x03E0, 0x001F};
    } else if (bpp == 32) {
      FMasks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    if (fieldsOk) {
      // Masks live in the header when it is large enough, else just after it.
      const size_t maskAt = headerSize >= 52 ? Start + 40 : next;
      FMasks = {U32(maskAt), U32(maskAt + 4), U32(maskAt + 8)};
      // With a 40-byte header the three masks follow it, plus a fourth alpha mask for
      // BiAlphaBitfields, so next skips 12 or 16 bytes.
      if (headerSize < 52) next += FCompression == BiAlphaBitfields ? 16 : 12;
    }
    if (bpp <= 8) {
      // The colour count sits at header offset 32; 0 means a full table.
      uint32_t count = headerSize >= 40 ? U32(Start + 32) : 0;
      const uint32_t full = 1u << bpp;
      // An oversized count is clamped, e.g. an 8-bit file claiming 300 colours reads 256.
      if (count == 0 || count > full) count = full;
      // A palette cut short by the pixel data keeps the entries that fit; the rest are black.
      for (uint32_t i = 0; i < count && next + paletteEntry <= FData.size(); ++i) {
        // Entries are stored blue, green, red, with a fourth byte in the larger headers.
        FPalette.push_back((static_cast<uint32_t>(FData[next + 2]) << 16) |
                           (static_cast<uint32_t>(FData[next + 1]) << 8) | FData[next]);
        next += paletteEntry;
      }
      if (FPalette.empty()) Fail("its colour table is missing");
      // Padding to 1 << bpp entries means any index a pixel can hold is valid: a 4-bit file with 3
      // entries gets 16, entries 3 to 15 black.
      FPalette.resize(full, 0);
    }
  }

  // Scales each masked field to 0..255 with rounding. For the 5-bit red mask 0x7C00: shift 10,
  // bits 5, max 31; a field of 16 gives (16 * 255 + 15) / 31 = 132. Channel 0 lands in bits 16-23,
  // 1 in 8-15, 2 in 0-7.
  uint32_t FromMasked(uint32_t value) const {
    uint32_t rgb = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const uint32_t mask = FMasks[static_cast<size_t>(channel)];
      uint32_t level = 0;
      if (mask != 0) {
        const int shift = std::countr_zero(mask);
        const int bits = 32 - std::countl_zero(mask) - shift;
        // 64 bits because a full 32-bit mask would make 1 << 32.
        const uint64_t max = (uint64_t{1} << bits) - 1;
        const uint64_t v = (value & mask) >> shift;
        level = static_cast<uint32_t>((v * 255 + max / 2) / max);
      }
      rgb |= level << (16 - 8 * channel);
    }
    return rgb;
  }

  // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, 12 bytes.
  size_t Stride() const { return ((static_cast<size_t>(FWidth) * FBitsPerPixel + 31) / 32) * 4; }

  void CheckRows() const {
    const size_t lastRow = (static_cast<size_t>(FWidth) * FBitsPerPixel + 7) / 8;
    // The last row may lack its padding; everything else must be there.
    if (Stride() * (FHeight - 1) + lastRow > FPixels.size()) Fail("the file is truncated");
  }

  void DecodeRows(Bitmap& bitmap) const {
    const int bpp = FBitsPerPixel;
    const size_t stride = Stride();
    for (int row = 0; row < FHeight; ++row) {
      const uint8_t* in = FPixels.data() + stride * row;
      // Bottom-up files store the bottom row first.
      uint32_t* out = bitmap.Row(FTopDown ? row : FHeight - 1 - row);
      for (int x = 0; x < FWidth; ++x) {
        switch (bpp) {
          case 1:
            // The most significant bit is the leftmost pixel; for 4 bits the high nibble comes
            // first.
            out[x] = FPalette[(in[x >> 3] >> (7 - (x & 7))) & 1];
            break;
          case 4:
            out[x] = FPalette[(in[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0x0F];
            break;
          case 8:
            out[x] = FPalette[in[x]];
            break;
          case 16:
            out[x] = FromMasked(static_cast<uint32_t>(in[2 * x] | (in[2 * x + 1] << 8)));
            break;
          case 24:
            out[x] = (static_cast<uint32_t>(in[3 * x + 2]) << 16) |
                     (static_cast<uint32_t>(in[3 * x + 1]) << 8) | in[3 * x];
            break;
          // 32 bits per pixel; the fourth byte goes to FromMasked, which reads only the three
          // colour masks.
          default: {
            const uint8_t* p = in + 4 * static_cast<size_t>(x);
            out[x] = FromMasked(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
            break;
          }
        }
      }
    }
  }

  // Run-length data: runs and literal groups fill rows from the bottom; escapes end a row, end
  // the picture or jump ahead. Pixels no run reaches keep colour 0 of the palette, and runs
  // that reach past the right edge are cut there. Without a bitmap the codes are only walked
  // through, to learn that they are whole before the picture is allocated.
  void DecodeRle(Bitmap* bitmap) const {
    const bool four = FCompression == BiRle4;
    size_t pos = 0;
    int x = 0;
    int y = 0;
    // Run-length rows count from the bottom, hence the flipped row index. x stops at FWidth, so
    // the rest of a too-long run is consumed but not drawn.
    const auto put = [&](uint8_t index) {
      if (bitmap != nullptr && x < FWidth && y < FHeight)
        bitmap->Row(FHeight - 1 - y)[x] = FPalette[index];
      x = std::min(x + 1, FWidth);
    };
    const auto byte = [&]() -> uint8_t {
      if (pos >= FPixels.size()) Fail("the file is truncated");
      return FPixels[pos++];
    };
    // The loop ends when y reaches FHeight through end-of-line or delta codes; if the data runs
    // out first, byte() throws, which is what the dry pass detects.
    while (y < FHeight) {
      const uint8_t count = byte();
      const uint8_t value = byte();
      if (count > 0) {
        for (int i = 0; i < count && x < FWidth; ++i) {
          // In RLE4 a run alternates the two nibbles: count 5, value 0x12 gives 1, 2, 1, 2, 1.
          put(four ? ((i & 1) != 0 ? value & 0x0F : value >> 4) : value);
        }
        continue;
      }
      if (value == 0) {
        x = 0;
        ++y;
      } else if (value == 1) {
        // End of picture: later rows keep palette entry 0.
        return;
      } else if (value == 2) {
        const int dx = byte();
        const int dy = byte();
        x = std::min(x + dx, FWidth);
        // Clamping lets a delta that reaches past the last row end the loop instead of
        // overflowing.
        y = std::min(y + dy, FHeight);
      } else {
        // An absolute group of value pixels follows; RLE4 packs two per byte, so 5 pixels take 3
        // bytes.
        const size_t bytes = four ? (value + 1u) / 2 : value;
        if (bytes > FPixels.size() - pos) Fail("the file is truncated");
        for (int i = 0; i < value; ++i) {
          const uint8_t packed = FPixels[pos + static_cast<size_t>(four ? i / 2 : i)];
          put(four ? ((i & 1) != 0 ? packed & 0x0F : packed >> 4) : packed);
        }
        // Groups are padded to an even byte count: 3 bytes advance pos by 4.
        pos += bytes + (bytes & 1);
      }
    }
  }

  std::span<const uint8_t> FData;
  const std::string& FName;
  std::span<const uint8_t> FPixels;
  int FWidth = 0;
  int FHeight = 0;
  bool FTopDown = false;
  int FBitsPerPixel = 0;
  uint32_t FCompression = BiRgb;
  std::array<uint32_t, 3> FMasks{};
  std::vector<uint32_t> FPalette;
};

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> data, const std::string& name) {
  // The decoder lives only for this expression, so its reference to name stays valid.
  return BmpDecoder(data, name).Decode();
}

}  // namespace tk
