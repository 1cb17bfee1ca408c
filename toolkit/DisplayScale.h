#pragma once

#include <optional>
#include <string>

namespace tk {

// How many pixels of the display show one pixel of the program, each way. Programs lay out and
// draw at their own sizes; a backend shows every pixel as a square of Factor x Factor, so text
// and pictures grow exactly as they are (no font is drawn anew at another size).
struct ScaleChoice {
  enum class Kind { Fixed, Auto } How = Kind::Fixed;
  int Factor = 1;  // for Fixed: 1, 2 or 3

  friend bool operator==(const ScaleChoice&, const ScaleChoice&) = default;
};

// The choice a SCALE switch names: "1", "2", "3" or "AUTO" (any letter case); anything else,
// and no value, is 1.
ScaleChoice ParseScaleChoice(const std::string& value);

// The factor AUTO picks from what the display says of its density: 2 when the fonts' dots per
// inch (Xft.dpi) are 192 or more or the monitor's size makes 180 or more, 3 from 288 on either.
// Unknown figures count for nothing.
int AutoScaleFactor(std::optional<double> fontDpi, std::optional<double> monitorDpi);

// The Xft.dpi value of an X resource database text ("Xft.dpi:\t192" lines); none when it is
// missing or not a positive number.
std::optional<double> FontDpiOfResources(const std::string& resources);

}  // namespace tk
