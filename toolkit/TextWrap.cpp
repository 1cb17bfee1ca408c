/*
 * Splits text at line breaks, then fills each paragraph word by word, measuring every candidate
 * line in the font. A word wider than the width is either left alone on its own line or handed to
 * CutWord. CutWord grows a piece one UTF-8 character at a time until the next character would
 * overflow.
 */
#include "toolkit/TextWrap.h"

namespace tk {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      // CR LF counts as one break, and a lone CR or LF each ends a line. A break at the very end
      // therefore leaves a trailing empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

namespace {

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts word into pieces no wider than width, between characters; each piece holds at least
// one character.
std::vector<std::string> CutWord(const Font& font, const std::string& word, int width) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < word.size()) {
    size_t end = start;
    size_t fits = 0;
    while (end < word.size()) {
      size_t next = end + 1;
      while (next < word.size() && ContinuesCharacter(word[next])) ++next;
      // The first character is always taken, even if it is wider than width, so each piece is
      // non-empty and the outer loop always advances.
      if (fits != 0 && font.TextWidth(std::string_view(word).substr(start, next - start)) > width)
        break;
      fits = next;
      end = next;
    }
    pieces.push_back(word.substr(start, fits - start));
    start = fits;
  }
  return pieces;
}

}  // namespace

std::vector<std::string> WrapText(const Font& font, std::string_view text, int width,
                                  LongWords longWords) {
  std::vector<std::string> out;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string line;
    size_t pos = 0;
    bool any = false;
    // Using <= makes an empty paragraph run once with an empty word, so it still yields one empty
    // line. Consecutive blanks give empty words, which add a blank to the line.
    while (pos <= paragraph.size()) {
      size_t end = paragraph.find(' ', pos);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(pos, end - pos);
      if (longWords == LongWords::Break && font.TextWidth(word) > width) {
        // Each piece starts a line; what follows may join the last one.
        for (std::string& piece : CutWord(font, word, width)) {
          if (any) out.push_back(line);
          line = std::move(piece);
          any = true;
        }
        pos = end + 1;
        continue;
      }
      const std::string candidate = any ? line + " " + word : word;
      // The first word of a line is never measured here, so a too-wide word under LongWords::Keep
      // still gets its own line.
      if (any && font.TextWidth(candidate) > width) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      any = true;
      pos = end + 1;
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace tk
