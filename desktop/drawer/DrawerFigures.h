#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The arithmetic of drawer windows, apart from the controls it is shown with: the cascade of new
// windows, a volume window's title and free-space gauge, and the scrollers' thumbs.

// The offset of the next drawer window, after the one at current: 25 further, back to 0 once
// beyond 120, so windows open at 25, 50, 75, 100, 0, 25, ...
int NextDrawerCascade(int current);

// The title of a volume window: the label, five blanks, the share in use in whole per cent, and
// the free and used megabytes with two decimals and "." as the separator:
// "Work     42% full,  120.50M free,   87.25M in use". A volume whose size is 0 or of which
// nothing is used shows "0% full".
std::string VolumeTitle(std::string_view label, std::uint64_t size, std::uint64_t free);

// The height of the gauge's used part in a bar totalHeight high: totalHeight x used / size, cut
// toward zero; 0 when the volume reports no size or nothing used.
int GaugeUsedHeight(int totalHeight, std::uint64_t size, std::uint64_t used);

// The ratio the gauge keeps for later resizes: size / used in up to 15 significant digits with
// "." as the separator; "0" (an empty gauge) when the volume reports no size or nothing used.
std::string GaugeRatioText(std::uint64_t size, std::uint64_t used);

// The used part's height in a bar now totalHeight high, from a ratio kept by GaugeRatioText:
// trunc(totalHeight x (1 / ratio)). A ratio that is no positive number gives 0.
int GaugeHeightFromRatio(int totalHeight, std::string_view ratioText);

// One scroller, in one direction: a trough of TroughSize pixels showing a view of ViewSize
// pixels onto content Range pixels long, scrolled to Position.
struct TScrollerState {
  int TroughSize = 0;
  int ViewSize = 0;
  int Range = 0;
  int Position = 0;
};

// Where the thumb lies in the trough.
struct TThumbPlace {
  int Offset = 0;  // from the trough's start
  int Length = 0;
};

// The thumb for a scroll state: trough x view / range long (at most the trough, at least 5
// pixels), at position x trough / range, kept inside the trough. Content of no length fills the
// trough.
TThumbPlace PlaceThumb(const TScrollerState& s);

// The scroll position for a thumb dragged to offset in a trough: offset x range / trough.
int PositionForThumb(int offset, int troughSize, int range);

// The thumb offset after a drag by delta pixels, kept within the trough.
int DraggedThumbOffset(int offset, int delta, int thumbLength, int troughSize);
