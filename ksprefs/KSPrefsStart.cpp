/*
 * Starts the icon-preference program: it reads the base path, loads the look from it, requires a
 * running desktop, then creates and shows the window.
 */
#include "ksprefs/KSPrefsStart.h"

#include <string>

#include "ksprefs/KSPrefs1.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/DesktopRequired.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/Application.h"

void StartKSPrefs(TProgramRun& Run) {
  const std::string basePath = BasePathForPreferenceProgram();
  LoadLookPrefs(basePath);
  if (FindDesktop() == 0) RefuseStartWithoutDesktop(Run);
  tk::App().CreateForm<TKSPrefsWnd>(basePath)->Show();
}
