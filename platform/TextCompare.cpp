#include "platform/TextCompare.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <cstdint>
#include <string>

namespace platform {
namespace {

// The user's collation, independent of the process's own setlocale() state.
locale_t UserLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!made) made = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!made) made = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    return made;
  }();
  return locale;
}

// Decodes UTF-8 and folds letter case. A byte that is not part of valid UTF-8 stands for itself
// in the private range U+DC80..U+DCFF, so no name is ever lost or merged with another.
std::wstring FoldCase(std::string_view text, locale_t locale) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::uint32_t code = byte;
    size_t length = 1;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
      code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      code = byte & 0x07;
    } else if (byte >= 0x80) {
      length = 0;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid && length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
    if (valid && length == 4 && (code < 0x10000 || code > 0x10FFFF)) valid = false;
    if (!valid) {
      out += static_cast<wchar_t>(0xDC00 + byte);
      ++i;
      continue;
    }
    out += locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(code), locale))
                  : static_cast<wchar_t>(code);
    i += length;
  }
  return out;
}

}  // namespace

int CompareTextLocale(std::string_view a, std::string_view b) {
  const locale_t locale = UserLocale();
  const std::wstring foldedA = FoldCase(a, locale);
  const std::wstring foldedB = FoldCase(b, locale);
  int order = locale ? wcscoll_l(foldedA.c_str(), foldedB.c_str(), locale)
                     : wcscmp(foldedA.c_str(), foldedB.c_str());
  if (order == 0) order = foldedA.compare(foldedB);
  if (order == 0) order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

TextSortKey MakeTextSortKey(std::string_view text) {
  const locale_t locale = UserLocale();
  TextSortKey key;
  key.Folded = FoldCase(text, locale);
  key.Text = std::string(text);
  if (!locale) {
    key.Collated = key.Folded;
    return key;
  }
  const size_t length = wcsxfrm_l(nullptr, key.Folded.c_str(), 0, locale);
  key.Collated.resize(length + 1);
  wcsxfrm_l(key.Collated.data(), key.Folded.c_str(), length + 1, locale);
  key.Collated.resize(length);
  return key;
}

}  // namespace platform
