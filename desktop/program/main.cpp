// The Kestledesk desktop program.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "desktop/screen/KestledeskProgram.h"
#include "desktop/screen/RunOptions.h"
#include "desktop/screen/SessionStart.h"
#include "lookkit/ProgramHelp.h"
#include "lookkit/SwitchesFile.h"
#include "platform/BaseDirectory.h"
#include "toolkit/Application.h"
#include "toolkit/FontLibrary.h"
#include "toolkit/headless/HeadlessScreen.h"
#include "toolkit/x11/DisplayBackend.h"

namespace {

void Complain(const std::string& message) { std::fprintf(stderr, "kestledesk: %s\n", message.c_str()); }

// Draws the desktop on an in-memory screen whose work area is all of it, handles what is pending
// and writes the picture. Errors the desktop would show in a box are written out instead, since
// nobody is there to close the box.
int TakeScreenshot(const TRunOptions& options) {
  tk::StartLoadingFonts();
  auto backend = std::make_unique<tk::HeadlessScreen>(options.Width, options.Height);
  tk::HeadlessScreen& screen = *backend;
  tk::Application app(std::move(backend));
  app.OnException = [](const std::exception& e) { Complain(e.what()); };
  TKestledeskProgram program(platform::BaseDir());
  app.ProcessMessages();
  screen.SavePng(*options.Screenshot);
  return 0;
}

int RunOnDisplay(const TRunOptions& options) {
  // The fonts load while the display is opened and the screen is built.
  tk::StartLoadingFonts();
  tk::Application app(tk::CreateDisplayBackend(ReadScaleSwitch()));
  if (options.Session) WriteSessionSwitches();
  TKestledeskProgram program(platform::BaseDir());
  // Once, after the screen is up; a rebuild of the desktop starts nothing again.
  if (options.Session) app.Post([] { StartSessionPrograms(); });
  app.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const TRunOptions options = ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Help) {
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    }
    if (options.Version) {
      std::fputs(VersionText("kestledesk").c_str(), stdout);
      return 0;
    }
    return options.Screenshot ? TakeScreenshot(options) : RunOnDisplay(options);
  } catch (const EUsageError& e) {
    Complain(e.what());
    std::fputs(UsageText().c_str(), stderr);
    return 2;
  } catch (const std::exception& e) {
    Complain(e.what());
    return 1;
  }
}
