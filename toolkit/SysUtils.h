#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tk {

// A text that should be a number is not one. The message is the one users
// see in the error box.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integer conversion as the stored files use it: leading spaces, an optional
// "+" or "-", then decimal digits, or hexadecimal digits after "$", "x" or
// "0x". Nothing may follow the digits. Decimal values must fit a signed
// 32-bit integer; hexadecimal values may use all 32 bits ("$FFFFFFFF" is -1).
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// TryStrToInt, or `defaultValue` when the text is no such number.
std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue);

// TryStrToInt, or EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// ASCII letter case only: bytes of other characters (UTF-8 included) are kept.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// The extension of a file name or path, with its dot: the text from the last
// "." that follows the last "\", "/" or ":"; empty when there is none.
std::string ExtractFileExt(std::string_view path);

}  // namespace tk
