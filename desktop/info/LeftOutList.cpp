#include "desktop/info/LeftOutList.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/TextFile.h"

std::string LeftOutFile() { return platform::ConfigDir() + "leftout"; }

std::vector<std::string> ReadLeftOut() {
  const std::string file = LeftOutFile();
  if (!platform::FileExists(file)) return {};
  std::vector<std::string> items = platform::ReadTextLines(file);
  std::erase_if(items, [](const std::string& line) { return line.empty(); });
  return items;
}
