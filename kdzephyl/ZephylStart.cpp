/*
 * Joins the command line, decides whether the menu preferences may open, and either refuses the
 * start or loads the look and shows the window.
 */
#include "kdzephyl/ZephylStart.h"

#include "kdzephyl/ZephylUnit.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/DesktopRequired.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/Application.h"

std::string WholeCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) line += ' ';
    line += argv[i];
  }
  return line;
}

bool ZephylMayStart(std::string_view CommandLine) {
  return FindDesktop() != 0 || CommandLine.find(NoDesktopSwitch) != std::string_view::npos;
}

void StartZephyl(TProgramRun& Run, std::string_view CommandLine) {
  const std::string basePath = BasePathForPreferenceProgram();
  LoadLookPrefs(basePath);
  // RefuseStartWithoutDesktop ends in an error, so the window below is created only when the start
  // is allowed.
  if (!ZephylMayStart(CommandLine)) RefuseStartWithoutDesktop(Run);
  tk::App().CreateForm<TZephylWnd>(basePath)->Show();
}
