// Turns a pixel-art source file into one or two 24-bit .bmp files.
//
// A source is plain text, so a reviewer can read the picture as it is:
//
//   ; comment lines start with a semicolon
//   legend:
//     . #FF00FF  transparent key
//     # #000000  black
//   selected:          (optional: colours that differ in the selected variant)
//     # #6688BB
//   pixels:
//     ..##..
//     .#..#.
//
// Each legend line maps one character to an RGB colour written #RRGGBB.
// Every row of the grid must have the same width and use only characters of
// the legend. With a second output file, the "selected:" section must exist;
// that picture is the same grid with the selected colours substituted.
//
// Usage: pixmap2bmp SOURCE OUTPUT.bmp [SELECTED-OUTPUT.bmp]

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Pixmap {
  std::map<char, Rgb> legend;
  std::map<char, Rgb> selected;
  std::vector<std::string> rows;
};

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads "<char> #RRGGBB [description]".
std::pair<char, Rgb> ParseLegendLine(const std::string& line, const std::string& file,
                                     int lineNo) {
  if (line.size() < 9 || line[1] != ' ')
    throw SourceError(file, lineNo, "expected \"<char> #RRGGBB\"");
  const std::string colour = Trim(line.substr(1)).substr(0, 7);
  if (colour.size() != 7 || colour[0] != '#')
    throw SourceError(file, lineNo, "expected a colour written #RRGGBB");
  std::array<int, 3> v{};
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(colour[1 + 2 * i]);
    const int lo = HexDigit(colour[2 + 2 * i]);
    if (hi < 0 || lo < 0) throw SourceError(file, lineNo, "bad hexadecimal digit in colour");
    v[i] = hi * 16 + lo;
  }
  return {line[0], Rgb{static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                       static_cast<std::uint8_t>(v[2])}};
}

Pixmap ReadSource(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": cannot open");
  enum class Section { None, Legend, Selected, Pixels } section = Section::None;
  Pixmap pm;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (section != Section::Pixels && (line.empty() || line[0] == ';')) continue;
    if (line == "legend:") {
      section = Section::Legend;
    } else if (line == "selected:") {
      section = Section::Selected;
    } else if (line == "pixels:") {
      section = Section::Pixels;
    } else if (section == Section::Legend || section == Section::Selected) {
      auto [key, rgb] = ParseLegendLine(line, file, lineNo);
      auto& table = section == Section::Legend ? pm.legend : pm.selected;
      if (!table.emplace(key, rgb).second)
        throw SourceError(file, lineNo, std::string("character '") + key + "' given twice");
    } else if (section == Section::Pixels) {
      if (line.empty()) continue;
      if (!pm.rows.empty() && line.size() != pm.rows.front().size())
        throw SourceError(file, lineNo, "row width differs from the first row");
      for (char c : line)
        if (!pm.legend.count(c))
          throw SourceError(file, lineNo, std::string("character '") + c + "' not in the legend");
      pm.rows.push_back(line);
    } else {
      throw SourceError(file, lineNo, "text outside the legend:, selected: and pixels: sections");
    }
  }
  if (pm.rows.empty()) throw std::runtime_error(file + ": no pixels");
  for (const auto& [key, rgb] : pm.selected)
    if (!pm.legend.count(key))
      throw std::runtime_error(file + ": selected colour for '" + std::string(1, key) +
                               "', which is not in the legend");
  return pm;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes a bottom-up, uncompressed 24-bit file with an info header.
void WriteBmp(const Pixmap& pm, const std::map<char, Rgb>& overrides, const std::string& file) {
  const auto width = static_cast<std::uint32_t>(pm.rows.front().size());
  const auto height = static_cast<std::uint32_t>(pm.rows.size());
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = stride * height;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 14 + 40 + imageSize, 4);
  PutLe(out, 0, 4);
  PutLe(out, 14 + 40, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageSize, 4);
  PutLe(out, 3780, 4);  // 96 dots per inch
  PutLe(out, 3780, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (auto row = pm.rows.rbegin(); row != pm.rows.rend(); ++row) {
    for (char c : *row) {
      const auto o = overrides.find(c);
      const Rgb rgb = o != overrides.end() ? o->second : pm.legend.at(c);
      out.push_back(rgb.b);
      out.push_back(rgb.g);
      out.push_back(rgb.r);
    }
    for (std::uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
  }
  const std::string temp = file + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) throw std::runtime_error(file + ": cannot write");
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0)
    throw std::runtime_error(file + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: pixmap2bmp SOURCE OUTPUT.bmp [SELECTED-OUTPUT.bmp]\n";
    return 2;
  }
  try {
    const Pixmap pm = ReadSource(argv[1]);
    WriteBmp(pm, {}, argv[2]);
    if (argc == 4) {
      if (pm.selected.empty())
        throw std::runtime_error(std::string(argv[1]) + ": no selected: section for the variant");
      WriteBmp(pm, pm.selected, argv[3]);
    }
  } catch (const std::exception& e) {
    std::cerr << "pixmap2bmp: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
