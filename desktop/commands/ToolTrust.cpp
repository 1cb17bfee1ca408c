/*
 * Sorts an info file by where it lies and who owns it, and asks once per info file before its
 * default tool runs.
 */
#include "desktop/commands/ToolTrust.h"

#include <map>

#include "desktop/dialogs/messagebox1.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"

TInfoOrigin InfoFileOrigin(const std::string& infoPath) {
  const std::string host = platform::HostPath(infoPath);
  const std::string windows = platform::WindowsPath(host);
  // Only a drive-letter path is asked for its drive type, with its first three characters, such as
  // "D:\".
  if (windows.size() >= 3 && windows[1] == ':') {
    switch (platform::GetDriveType(windows.substr(0, 3))) {
      case platform::DriveType::Removable:
      case platform::DriveType::CdRom:
        return TInfoOrigin::RemovableMedia;
      case platform::DriveType::Remote:
        return TInfoOrigin::NetworkVolume;
      default:
        break;
    }
  }
  // Local drives, and paths with no drive letter, are judged by the file's owner alone.
  return platform::OwnedByUser(infoPath) ? TInfoOrigin::Own : TInfoOrigin::OtherUser;
}

std::string DefaultToolQuestion(const std::string& name, const std::string& tool, TInfoOrigin origin) {
  // The removable-media text is the fallback; Own never reaches here, because MayStartDefaultTool
  // returns first.
  std::string where = "The info file comes from removable media.";
  if (origin == TInfoOrigin::NetworkVolume) where = "The info file comes from a network volume.";
  if (origin == TInfoOrigin::OtherUser) where = "The info file belongs to another user.";
  return "Open " + name + " with " + tool + "? " + where;
}

bool MayStartDefaultTool(const std::string& infoPath, const std::string& name, const std::string& tool) {
  const TInfoOrigin origin = InfoFileOrigin(infoPath);
  if (origin == TInfoOrigin::Own) return true;
  // The answers of this run of the program, by the info file's place on the host.
  static std::map<std::string, bool> answers;
  const std::string key = platform::HostPath(infoPath);
  // A remembered refusal is returned as readily as an agreement, so a refused tool stays refused
  // for the rest of the run.
  if (const auto known = answers.find(key); known != answers.end()) return known->second;
  // Only the first button (OK) counts as agreeing; any other answer is stored as a refusal.
  const bool agreed = ShowRequest("Kestledesk Screen", DefaultToolQuestion(name, tool, origin), "OK",
                                  "Cancel") == 1;
  answers[key] = agreed;
  return agreed;
}
