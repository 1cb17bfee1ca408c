// The three preference files and the pointer file, each of any bytes, read as every program
// reads them at start. Reading never fails for a file that exists and is small, and every
// setting ends up with a value of its kind.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "lookkit/LookPrefs.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kdfuzz::Scratch& scratch = kdfuzz::TheScratch();
  static const bool configured = [&] {
    const std::string config = scratch.Path("config/x");
    const std::string drive = scratch.Path("c/x");
    setenv("XDG_CONFIG_HOME", config.substr(0, config.size() - 2).c_str(), 1);
    setenv("KESTLEDESK_DRIVES", ("C=" + drive.substr(0, drive.size() - 2)).c_str(), 1);
    platform::ReloadDriveMap();
    return true;
  }();
  kdfuzz::Check(configured, "the scratch machine is set up");

  FuzzedDataProvider input(data, size);
  const std::string base = scratch.Path("base/x");
  const std::string baseDir = base.substr(0, base.size() - 1);
  for (const char* name : {"env/sys/ksconfig.prefs", "env/sys/varnel.prefs", "env/sys/zephyl.prefs"})
    scratch.Write(std::string("base/") + name, input.ConsumeRandomLengthString(4096));
  scratch.Write("config/kestledesk/$basepath", input.ConsumeRemainingBytesAsString());

  LoadLookPrefs(baseDir);
  kdfuzz::Check(!LookPrefs.DefIconsSet.empty(), "an icon set is named");
  kdfuzz::Check(!LookPrefs.SymbolsSet.empty(), "a symbol set is named");

  std::string path;
  ReadBasePath(path);
  const std::vector<std::string> lines = platform::ReadTextLines(platform::WindowsDir() + "$basepath");
  kdfuzz::Check(path == (lines.empty() ? std::string() : lines.front()), "the base path is the first line");
  kdfuzz::Check(path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                "the base path is one line");
  // What the desktop writes at start is read back as it was.
  WriteBasePath(path);
  std::string again;
  ReadBasePath(again);
  kdfuzz::Check(again == path, "the pointer file keeps its line");
  return 0;
}
