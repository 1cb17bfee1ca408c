/*
 * Writes and reads drag-and-drop uri-list text. FileUriList percent-encodes each path byte by
 * byte. LocalPathsOfUriList splits the list into lines, drops comments and blanks, and passes each
 * line to LocalPath, which checks scheme and host and decodes escapes.
 */
#include "toolkit/UriList.h"

#include <cctype>
#include <optional>

namespace tk {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The path of one file URI, or nullopt when the line names no local file.
std::optional<std::string> LocalPath(std::string_view uri) {
  constexpr std::string_view Scheme = "file://";
  if (uri.size() < Scheme.size()) return std::nullopt;
  for (size_t i = 0; i < Scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(uri[i])) != Scheme[i]) return std::nullopt;
  uri.remove_prefix(Scheme.size());
  const size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  std::string path;
  for (size_t i = slash; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // A "%" needs two characters after it; "%4" at the end rejects the whole line.
    if (i + 2 >= uri.size()) return std::nullopt;
    const std::optional<int> high = HexDigit(uri[i + 1]);
    const std::optional<int> low = HexDigit(uri[i + 2]);
    // An escape for the zero byte rejects the line instead of putting a NUL into the path.
    if (!high || !low || (*high == 0 && *low == 0)) return std::nullopt;
    path += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  return path;
}

}  // namespace

std::string FileUriList(const std::vector<std::string>& hostPaths) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string list;
  for (const std::string& path : hostPaths) {
    list += "file://";
    for (const unsigned char c : path) {
      if (Unreserved(c)) {
        list += static_cast<char>(c);
      } else {
        list += '%';
        // A byte 0x20 becomes "%20": the high nibble first, then the low one, in upper case.
        list += Hex[c >> 4];
        list += Hex[c & 0x0F];
      }
    }
    list += "\r\n";
  }
  return list;
}

std::vector<std::string> LocalPathsOfUriList(std::string_view list) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view line = list.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (std::optional<std::string> path = LocalPath(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace tk
