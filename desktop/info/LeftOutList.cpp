/*
 * Reads the left-out list, one path a line with blank lines dropped; ReadLeftOutOrReport turns a
 * read error into an empty list and reports it afterwards.
 */
#include "desktop/info/LeftOutList.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"

std::string LeftOutFile() { return platform::ConfigDir() + "leftout"; }

std::vector<std::string> ReadLeftOut() {
  const std::string file = LeftOutFile();
  // A folder in the list's place still goes to the reader instead of counting as no list.
  if (!platform::FileExists(file) && !platform::DirectoryExists(file)) return {};
  std::vector<std::string> items = platform::ReadTextLines(file);
  std::erase_if(items, [](const std::string& line) { return line.empty(); });
  return items;
}

std::vector<std::string> ReadLeftOutOrReport() {
  try {
    return ReadLeftOut();
  } catch (const platform::EFileError& e) {
    if (tk::App().FirstTime(std::string("leftout: ") + e.what()))
      tk::App().Post([error = std::current_exception()] { std::rethrow_exception(error); });
    return {};
  }
}
