#include "ksprefs/KSPrefsStart.h"

#include <stdexcept>
#include <string>

#include "ksprefs/KSPrefs1.h"
#include "lookkit/Alerts.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/Application.h"

void StartKSPrefs(TProgramRun& Run) {
  const std::string basePath = BasePathForPreferenceProgram();
  LoadLookPrefs(basePath);
  if (FindDesktop() == 0) {
    // The alert is all the program shows: its picture is taken while it is on the screen.
    tk::App().Post([&Run] { Run.SaveScreenshot(); });
    ShowAlert(NoDesktopMessage, NoDesktopAlertMs);
    throw std::runtime_error(std::string(NoDesktopMessage));
  }
  tk::App().CreateForm<TKSPrefsWnd>(basePath)->Show();
}
