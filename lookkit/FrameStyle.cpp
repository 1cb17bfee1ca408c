/*
 * Turns a stored frame-style string into flag bits by a case-sensitive substring search for each
 * flag word, ignoring order and surrounding text.
 */
#include "lookkit/FrameStyle.h"

FrameStyle ParseFrameStyle(std::string_view S)
{
    const auto has = [S](std::string_view word) { return S.find(word) != std::string_view::npos; };
    FrameStyle style = 0;
    if (has("GROOVY"))
        style |= fsGroovy;
    if (has("DOUBLE"))
        style |= fsDouble;
    if (has("INVERTED"))
        style |= fsInverted;
    if (has("XEN"))
        style |= fsXen;
    return style;
}
