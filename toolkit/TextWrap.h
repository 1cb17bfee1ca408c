#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Font.h"

namespace tk {

// Breaks text into lines no wider than width in font: line breaks (CR LF, LF or CR) always
// break; longer lines break at blanks, the blank itself dropped. A word wider than width
// stands alone on its line, uncut. An empty text gives no line; an empty paragraph gives an
// empty line.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width);

// The lines of text as its line breaks give them, without wrapping.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tk
