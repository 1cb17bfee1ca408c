#include "lookkit/SwitchesFile.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/StringList.h"

std::string SwitchesFile() { return platform::ConfigDir() + "desktop.prefs"; }

tk::ScaleChoice ReadScaleSwitch() {
  const std::string file = SwitchesFile();
  if (!platform::FileExists(file)) return {};
  try {
    return tk::ParseScaleChoice(tk::TStringList(platform::ReadTextLines(file)).Value("SCALE"));
  } catch (const platform::EFileError&) {
    // The desktop reports an unreadable file once its screen stands; the display opens as
    // without it.
    return {};
  }
}
