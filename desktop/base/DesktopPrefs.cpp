#include "desktop/base/DesktopPrefs.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/StringList.h"
#include "toolkit/SysUtils.h"

TDesktopPrefs DesktopPrefs;

std::string DesktopPrefsFile() { return platform::ConfigDir() + "desktop.prefs"; }

void LoadDesktopPrefs() {
  DesktopPrefs = TDesktopPrefs{};
  const std::string file = DesktopPrefsFile();
  if (!platform::FileExists(file)) return;
  tk::TStringList lines;
  try {
    lines = tk::TStringList(platform::ReadTextLines(file));
  } catch (const platform::EFileError&) {
    return;
  }
  DesktopPrefs.FullMenu = tk::SameText(lines.Value("MENU"), "FULL");
  DesktopPrefs.AutoUpdate = tk::SameText(lines.Value("AUTOUPDATE"), "YES");
  DesktopPrefs.OpenSystem = tk::SameText(lines.Value("OPEN"), "SYSTEM");
}
