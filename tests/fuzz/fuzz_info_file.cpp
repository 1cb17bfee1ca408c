// An info file of any bytes read, written back by the Information dialog's rule and read again:
// the dialog's entries come back as they were (when each of their keys has one line), every
// other line keeps its text and order, and what follows a NUL is kept as it was behind the
// written lines.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratch.h"
#include "desktop/info/InfoFile.h"
#include "platform/TextFile.h"
#include "toolkit/SysUtils.h"

namespace {

constexpr std::array<std::string_view, 6> DialogKeys = {"COMMENT", "DEFAULTTOOL", "TOOLTYPES",
                                                        "SCRIPT",  "EXECUTABLE",  "DELETABLE"};

// The lines the writer does not touch: those without "=" or with a key the dialog does not edit.
std::vector<std::string> ForeignLines(const std::string& bytes) {
  const std::string_view text(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
  std::vector<std::string> foreign;
  for (const std::string& line : platform::SplitLines(text)) {
    const size_t eq = line.find('=');
    const std::string_view key = std::string_view(line).substr(0, eq);
    const bool dialogs = eq != std::string::npos &&
                         std::any_of(DialogKeys.begin(), DialogKeys.end(),
                                     [&](std::string_view k) { return tk::SameText(key, k); });
    if (!dialogs) foreign.push_back(line);
  }
  return foreign;
}

// Whether a dialog key has more than one line: clearing such an entry deletes only its first
// line, as the writer's rule says, and the next line of that key then gives the value.
bool HasRepeatedDialogKey(const std::string& bytes) {
  const std::string_view text(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
  std::array<int, DialogKeys.size()> seen{};
  for (const std::string& line : platform::SplitLines(text)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, eq);
    for (size_t k = 0; k < DialogKeys.size(); ++k)
      if (tk::SameText(key, DialogKeys[k]) && ++seen[k] > 1) return true;
  }
  return false;
}

std::string Tail(const std::string& bytes) {
  const size_t nul = bytes.find('\0');
  return nul == std::string::npos ? std::string() : bytes.substr(nul);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const std::string original(reinterpret_cast<const char*>(data), size);
  const kdfuzz::Scratch& scratch = kdfuzz::TheScratch();
  scratch.Write("item.~info", original);
  const std::string info = scratch.Path("item.~info");

  const std::optional<TInfoFields> first = ReadInfoFields(info);
  kdfuzz::Check(first.has_value(), "an existing info file is read");
  WriteInfoFields(info, *first);
  const std::string written = platform::ReadFileBytes(info);
  const std::optional<TInfoFields> second = ReadInfoFields(info);
  kdfuzz::Check(second.has_value(), "the written file is read");
  if (!HasRepeatedDialogKey(original))
    kdfuzz::Check(*second == *first, "the dialog's entries come back as they were written");
  kdfuzz::Check(ForeignLines(written) == ForeignLines(original), "other lines are kept in order");
  kdfuzz::Check(Tail(written) == Tail(original), "the text after a NUL is kept");
  return 0;
}
