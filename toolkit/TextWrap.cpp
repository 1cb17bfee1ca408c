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
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> WrapText(const Font& font, std::string_view text, int width) {
  std::vector<std::string> out;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string line;
    size_t pos = 0;
    bool any = false;
    while (pos <= paragraph.size()) {
      size_t end = paragraph.find(' ', pos);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(pos, end - pos);
      const std::string candidate = any ? line + " " + word : word;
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
