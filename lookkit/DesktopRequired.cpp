#include "lookkit/DesktopRequired.h"

#include <stdexcept>
#include <string>

#include "lookkit/Alerts.h"
#include "toolkit/Application.h"

void RefuseStartWithoutDesktop(TProgramRun& Run) {
  // The alert is all the program shows: its picture is taken while it is on the screen.
  tk::App().Post([&Run] { Run.SaveScreenshot(); });
  ShowAlert(NoDesktopMessage, NoDesktopAlertMs);
  throw std::runtime_error(std::string(NoDesktopMessage));
}
