/*
 * Defines DesktopPrefs and fills it from the switches file.
 */
#include "desktop/base/DesktopPrefs.h"

#include "lookkit/SwitchesFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/StringList.h"
#include "toolkit/SysUtils.h"

TDesktopPrefs DesktopPrefs;

std::string DesktopPrefsFile() { return SwitchesFile(); }

void LoadDesktopPrefs() {
  // Every switch is reset first, so a reload never keeps the values from before.
  DesktopPrefs = TDesktopPrefs{};
  const std::string file = DesktopPrefsFile();
  // A directory of that name goes on to the read, where its failure takes the catch path below.
  if (!platform::FileExists(file) && !platform::DirectoryExists(file)) return;
  tk::TStringList lines;
  try {
    lines = tk::TStringList(platform::ReadTextLines(file));
  } catch (const platform::EFileError& e) {
    // The desktop starts as without the file; what is wrong is shown once, when the loop runs.
    if (tk::App().FirstTime(std::string("desktop.prefs: ") + e.what()))
      tk::App().Post([error = std::current_exception()] { std::rethrow_exception(error); });
    return;
  }
  // Any value other than that word, in any letter case, leaves the switch off.
  DesktopPrefs.FullMenu = tk::SameText(lines.Value("MENU"), "FULL");
  DesktopPrefs.AutoUpdate = tk::SameText(lines.Value("AUTOUPDATE"), "YES");
  DesktopPrefs.OpenSystem = tk::SameText(lines.Value("OPEN"), "SYSTEM");
}
