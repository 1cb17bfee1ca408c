#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Font.h"

namespace tk {

// What becomes of a word wider than the width: it stands alone on its line, uncut (the labels'
// rule), or it is cut between characters into pieces that fit (a message that must fit a box).
enum class LongWords { Keep, Break };

// Breaks text into lines no wider than width in font: line breaks (CR LF, LF or CR) always
// break; longer lines break at blanks, the blank itself dropped; long words as asked. An empty
// text gives no line; an empty paragraph gives an empty line.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width,
                                  LongWords longWords = LongWords::Keep);

// The lines of text as its line breaks give them, without wrapping.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tk
