#include "platform/TextCompare.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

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
void FoldCaseInto(std::string_view text, locale_t locale, std::wstring& out) {
  out.clear();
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
}

std::wstring FoldCase(std::string_view text, locale_t locale) {
  std::wstring out;
  FoldCaseInto(text, locale, out);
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

namespace {

// Appends the collation key of a folded text to out: the text transformed for the locale's
// collation, or the folded text itself without a locale.
void AppendCollated(const std::wstring& folded, locale_t locale, std::wstring& out) {
  if (!locale) {
    out += folded;
    return;
  }
  const size_t offset = out.size();
  const size_t length = wcsxfrm_l(nullptr, folded.c_str(), 0, locale);
  out.resize(offset + length + 1);
  wcsxfrm_l(out.data() + offset, folded.c_str(), length + 1, locale);
  out.resize(offset + length);
}

}  // namespace

TextSortKey MakeTextSortKey(std::string_view text) {
  const locale_t locale = UserLocale();
  TextSortKey key;
  key.Folded = FoldCase(text, locale);
  key.Text = std::string(text);
  AppendCollated(key.Folded, locale, key.Collated);
  return key;
}

namespace {

// Whether the user's collation orders ASCII by code point, as the "C" and "POSIX" locales do:
// transforming ASCII text for it then gives the text itself.
bool AsciiCollatesByCodePoint(locale_t locale) {
  static const bool byCodePoint = [locale] {
    std::wstring probe;
    for (wchar_t c = 1; c < 0x80; ++c) probe += c;
    std::wstring transformed(8 * probe.size() + 16, L'\0');
    const size_t length = wcsxfrm_l(transformed.data(), probe.c_str(), transformed.size(), locale);
    return length == probe.size() && transformed.compare(0, length, probe) == 0;
  }();
  return byCodePoint;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void SortTextsLocale(std::vector<std::string>& texts) {
  const locale_t locale = UserLocale();
  if (locale && AsciiCollatesByCodePoint(locale) && std::all_of(texts.begin(), texts.end(), IsAscii)) {
    // An ASCII text's collation key is then its lower-case form, which the texts give as they
    // are compared: nothing is made, which for a big folder is most of the sort's cost.
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
      const size_t common = std::min(a.size(), b.size());
      for (size_t i = 0; i < common; ++i) {
        const char lowerA = AsciiLower(a[i]);
        const char lowerB = AsciiLower(b[i]);
        if (lowerA != lowerB) return lowerA < lowerB;
      }
      if (a.size() != b.size()) return a.size() < b.size();
      return a < b;
    });
    return;
  }
  // Every text's collation key goes into one block, and the sort moves small entries: a
  // folder of 100,000 names is sorted without 300,000 strings made, moved and freed.
  struct Entry {
    size_t Offset;
    uint32_t Length;
    uint32_t Index;
  };
  if (texts.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("SortTextsLocale: too many texts");
  std::vector<Entry> entries;
  entries.reserve(texts.size());
  std::wstring keys;
  // Room for the keys of the "C" collation, which are the folded texts themselves.
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  keys.reserve(bytes);
  std::wstring folded;
  for (size_t i = 0; i < texts.size(); ++i) {
    FoldCaseInto(texts[i], locale, folded);
    const size_t offset = keys.size();
    AppendCollated(folded, locale, keys);
    entries.push_back(
        {offset, static_cast<uint32_t>(keys.size() - offset), static_cast<uint32_t>(i)});
  }
  const auto key = [&keys](const Entry& e) {
    return std::wstring_view(keys).substr(e.Offset, e.Length);
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (const int order = key(a).compare(key(b)); order != 0) return order < 0;
    // Texts of one key are rare: their folded forms are made again here.
    const std::string& textA = texts[a.Index];
    const std::string& textB = texts[b.Index];
    if (const int order = FoldCase(textA, locale).compare(FoldCase(textB, locale)); order != 0)
      return order < 0;
    return textA < textB;
  });
  // Each text moves to its place along the cycles of the order, without a second list: for a
  // big folder, fresh memory costs more than the moves.
  for (size_t start = 0; start < entries.size(); ++start) {
    if (entries[start].Index == start) continue;
    std::string held = std::move(texts[start]);
    size_t at = start;
    for (;;) {
      const size_t from = entries[at].Index;
      entries[at].Index = at;
      if (from == start) {
        texts[at] = std::move(held);
        break;
      }
      texts[at] = std::move(texts[from]);
      at = from;
    }
  }
}

}  // namespace platform
