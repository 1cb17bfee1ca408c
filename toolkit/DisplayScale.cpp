/*
 * Reads display scaling settings: the SCALE switch text, the density figures that AUTO chooses
 * from, and the Xft.dpi line of an X resource text.
 */
#include "toolkit/DisplayScale.h"

#include <charconv>
#include <sstream>

#include "toolkit/SysUtils.h"

namespace tk {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

ScaleChoice ParseScaleChoice(const std::string& value) {
  const std::string text = Trimmed(value);
  if (SameText(text, "AUTO")) return {ScaleChoice::Kind::Auto, 1};
  if (text == "2") return {ScaleChoice::Kind::Fixed, 2};
  if (text == "3") return {ScaleChoice::Kind::Fixed, 3};
  // Anything else, "1" and empty text included, gives the default: Fixed, factor 1.
  return {};
}

int AutoScaleFactor(std::optional<double> fontDpi, std::optional<double> monitorDpi) {
  const double font = fontDpi.value_or(0);
  const double monitor = monitorDpi.value_or(0);
  // A missing figure counts as 0 and reaches no threshold; a monitor at 200 with no font figure
  // gives 2.
  if (font >= 288 || monitor >= 288) return 3;
  if (font >= 192 || monitor >= 180) return 2;
  return 1;
}

std::optional<double> FontDpiOfResources(const std::string& resources) {
  std::istringstream lines(resources);
  std::string line;
  while (std::getline(lines, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string number = Trimmed(line.substr(colon + 1));
    double dpi = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), dpi);
    // Only the first Xft.dpi line is read: a malformed or non-positive value there gives none,
    // whatever later lines say.
    if (error != std::errc() || end != number.data() + number.size() || dpi <= 0)
      return std::nullopt;
    return dpi;
  }
  return std::nullopt;
}

}  // namespace tk
