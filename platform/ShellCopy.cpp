/*
 * Turns the result of a copy or move on the host into what the shell shows. ShellCopy maps both
 * Windows paths to host paths, runs CopyOnHost and hands the result to DescribeCopy. Messages name
 * the source and destination as the user gave them, and a failed host path in its Windows form
 * when a drive holds it.
 */
#include "platform/ShellCopy.h"

#include <cstring>

#include "platform/Paths.h"

namespace platform {
namespace {

// A host path in a message is shown as the user knows it.
std::string ShownHostPath(const std::string& hostPath) {
  // Falls back to the host path when no drive holds it.
  const std::string windows = WindowsPath(hostPath);
  return windows.empty() ? hostPath : windows;
}

// Each named problem has a fixed sentence; Failed falls through to the text of result.Error,
// prefixed by the failing path when there is one.
std::string Reason(const HostCopyResult& result, std::string_view destDir) {
  switch (result.Problem) {
    case CopyProblem::None:
      return {};
    case CopyProblem::SourceMissing:
      return "The file or folder does not exist.";
    case CopyProblem::NotFileOrFolder:
      return "Only files and folders can be copied.";
    case CopyProblem::DestinationMissing:
      return "The destination folder \"" + std::string(destDir) + "\" does not exist.";
    case CopyProblem::DestinationReadOnly:
      return "The destination folder \"" + std::string(destDir) +
             "\" cannot be written: " + std::strerror(EACCES) + ".";
    case CopyProblem::IntoItself:
      return "The destination folder is a subfolder of the source folder.";
    case CopyProblem::NoFreeName:
      return "No free name was found in the destination folder.";
    case CopyProblem::NameTaken:
      return "An item of that name is already in the destination folder.";
    case CopyProblem::Failed:
      break;
  }
  std::string reason = std::strerror(result.Error);
  if (!result.FailedPath.empty()) reason = "\"" + ShownHostPath(result.FailedPath) + "\": " + reason;
  return reason + ".";
}

}  // namespace

CopyResult DescribeCopy(const HostCopyResult& result, std::string_view source,
                        std::string_view destDir, Transfer transfer) {
  const char* verb = transfer == Transfer::Move ? "Cannot move \"" : "Cannot copy \"";
  if (!result.Ok())
    return {false, verb + std::string(source) + "\": " + Reason(result, destDir), {}};
  std::string shown(destDir);
  // Example: "C:\Docs" with the name "a - Copy.txt" gives "C:\Docs\a - Copy.txt"; a destination
  // that already ends in a separator gets none added.
  if (!shown.empty() && shown.back() != '\\' && shown.back() != '/') shown += '\\';
  return {true, {}, shown + result.Name};
}

CopyResult ShellCopy(std::string_view source, std::string_view destDir) {
  return DescribeCopy(CopyOnHost(HostPath(source), HostPath(destDir)), source, destDir);
}

}  // namespace platform
