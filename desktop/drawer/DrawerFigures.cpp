/*
 * Arithmetic for drawer windows with no shared state: cascade offsets, a volume window's title,
 * the gauge's used height, and thumb placement in scrollers. The gauge height is worked out either
 * from size and used directly, or later from the ratio text GaugeRatioText returns.
 * DraggedThumbOffset keeps a dragged thumb inside its trough, and PositionForThumb turns an offset
 * back into a scroll position.
 */
#include "desktop/drawer/DrawerFigures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr double BytesPerMegabyte = 1048576.0;

// Fixed notation with two decimals; the separator is always ".", whatever the user's locale.
std::string FixedTwo(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, 2);
  // to_chars writes no terminator; result.ptr marks the end of the written digits.
  return std::string(buffer, result.ptr);
}

bool Measurable(std::uint64_t size, std::uint64_t used) { return size > 0 && used > 0; }

}  // namespace

int NextDrawerCascade(int current) {
  const int next = current + 25;
  return next > 120 ? 0 : next;
}

std::string VolumeTitle(std::string_view label, std::uint64_t size, std::uint64_t free) {
  // A free count above size counts as nothing used, so the subtraction never wraps.
  const std::uint64_t used = size > free ? size - free : 0;
  std::uint64_t percent = 0;
  if (Measurable(size, used))
    percent = static_cast<std::uint64_t>(static_cast<unsigned __int128>(used) * 100 / size);
  std::string title(label);
  title += "     ";
  title += std::to_string(percent);
  title += "% full,  ";
  // Example: 126353408 free bytes / 1048576 shows as "120.50".
  title += FixedTwo(static_cast<double>(free) / BytesPerMegabyte);
  title += "M free,   ";
  title += FixedTwo(static_cast<double>(used) / BytesPerMegabyte);
  title += "M in use";
  return title;
}

int GaugeUsedHeight(int totalHeight, std::uint64_t size, std::uint64_t used) {
  if (!Measurable(size, used) || totalHeight <= 0) return 0;
  const double product = static_cast<double>(static_cast<std::int64_t>(totalHeight) *
                                              static_cast<std::int64_t>(std::min(used, size)));
  return static_cast<int>(std::trunc(product / static_cast<double>(size)));
}

std::string GaugeRatioText(std::uint64_t size, std::uint64_t used) {
  if (!Measurable(size, used)) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                    static_cast<double>(size) / static_cast<double>(used),
                                    std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

int GaugeHeightFromRatio(int totalHeight, std::string_view ratioText) {
  double ratio = 0;
  const auto result = std::from_chars(ratioText.data(), ratioText.data() + ratioText.size(), ratio);
  // A parse error, an infinity or NaN, or a ratio of zero or less all give an empty gauge.
  if (result.ec != std::errc() || !std::isfinite(ratio) || ratio <= 0 || totalHeight <= 0) return 0;
  const double height = std::trunc(totalHeight * (1.0 / ratio));
  // The clamp covers ratios below 1. Example: ratio 0.5 on an 80-pixel bar gives 160, clamped to
  // 80.
  return static_cast<int>(std::clamp(height, 0.0, static_cast<double>(totalHeight)));
}

TThumbPlace PlaceThumb(const TScrollerState& s) {
  if (s.Range <= 0) return {0, s.TroughSize};
  const auto trough = static_cast<std::int64_t>(s.TroughSize);
  // Example: trough 100, view 200 and range 1000 give a thumb 20 long.
  std::int64_t length = trough * s.ViewSize / s.Range;
  // The 5-pixel minimum is applied after the trough cap, so it wins when the two disagree.
  length = std::max<std::int64_t>(std::min(length, trough), 5);
  std::int64_t offset = static_cast<std::int64_t>(s.Position) * trough / s.Range;
  // A minimum-length thumb near the end would run past the trough. Example: trough 100, length 5,
  // position 990 of 1000 gives offset 99, which is pulled back to 95.
  if (offset + length > trough) offset = trough - length;
  return {static_cast<int>(offset), static_cast<int>(length)};
}

int PositionForThumb(int offset, int troughSize, int range) {
  if (troughSize <= 0) return 0;
  // A 64-bit product keeps offset x range from overflowing. Example: offset 50 in a 100-pixel
  // trough with range 1000 gives position 500.
  return static_cast<int>(static_cast<std::int64_t>(offset) * range / troughSize);
}

int DraggedThumbOffset(int offset, int delta, int thumbLength, int troughSize) {
  int moved = offset + delta;
  if (moved < 0) moved = 0;
  // Keeps the thumb's far end inside the trough: the offset is at most troughSize - thumbLength.
  if (moved > troughSize - thumbLength) moved = troughSize - thumbLength;
  return moved;
}
