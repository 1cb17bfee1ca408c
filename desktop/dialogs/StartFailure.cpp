/*
 * Builds the error text for a program that fails to start and shows it only while the OPEN=SYSTEM
 * preference is on. StartCommandLine runs a whole line and reports a failure under the line's
 * first word.
 */
#include "desktop/dialogs/StartFailure.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "platform/ProgramStart.h"
#include "toolkit/Application.h"

std::string StartFailureText(const platform::StartFailure& failure, const std::string& shownFile) {
  std::string text = "Cannot start \"" + failure.Program + "\"";
  if (!shownFile.empty()) text += " for \"" + shownFile + "\"";
  return text + ": " + failure.Reason;
}

void ReportStartFailure(const platform::StartFailure& failure, const std::string& shownFile) {
  if (!DesktopPrefs.OpenSystem) return;
  tk::App().ShowException(std::runtime_error(StartFailureText(failure, shownFile)));
}

void StartCommandLine(const std::string& commandLine, const std::string& shownFile) {
  const std::vector<std::string> words = platform::SplitCommandLine(commandLine);
  if (words.empty()) return;
  // A nonzero result is treated as a system error number, and strerror turns it into the reason
  // text.
  if (const int error = platform::StartProgram(commandLine); error != 0)
    ReportStartFailure({words.front(), std::strerror(error)}, shownFile);
}
