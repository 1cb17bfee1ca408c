#include "desktop/commands/ToolTrust.h"

#include <map>

#include "desktop/dialogs/messagebox1.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"
#include "platform/apps/AppLaunch.h"

TInfoOrigin InfoFileOrigin(const std::string& infoPath) {
  const std::string host = platform::HostPath(infoPath);
  const std::string windows = platform::WindowsPath(host);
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
  return platform::OwnedByUser(infoPath) ? TInfoOrigin::Own : TInfoOrigin::OtherUser;
}

namespace {

// Asks question once for the file at path (a Windows path) in this run of the program and
// answers as the user did then.
bool AskOnce(const std::string& path, const std::string& question) {
  // The answers of this run of the program, by the file's place on the host.
  static std::map<std::string, bool> answers;
  const std::string key = platform::HostPath(path);
  if (const auto known = answers.find(key); known != answers.end()) return known->second;
  const bool agreed = ShowRequest("Kestledesk Screen", question, "OK", "Cancel") == 1;
  answers[key] = agreed;
  return agreed;
}

std::string WhereText(TInfoOrigin origin, const std::string& file) {
  if (origin == TInfoOrigin::NetworkVolume) return "The " + file + " comes from a network volume.";
  if (origin == TInfoOrigin::OtherUser) return "The " + file + " belongs to another user.";
  return "The " + file + " comes from removable media.";
}

}  // namespace

std::string DefaultToolQuestion(const std::string& name, const std::string& tool, TInfoOrigin origin) {
  return "Open " + name + " with " + tool + "? " + WhereText(origin, "info file");
}

bool MayStartDefaultTool(const std::string& infoPath, const std::string& name, const std::string& tool) {
  const TInfoOrigin origin = InfoFileOrigin(infoPath);
  if (origin == TInfoOrigin::Own) return true;
  return AskOnce(infoPath, DefaultToolQuestion(name, tool, origin));
}

std::string DesktopEntryQuestion(const std::string& name, const std::string& program, TInfoOrigin origin) {
  // The user's own local entry is asked about only when it lacks the execute permission.
  const std::string why = origin != TInfoOrigin::Own ? WhereText(origin, "entry")
                                                     : "The entry is not marked as executable.";
  return "Start " + program + " from " + name + "? " + why;
}

bool MayStartDesktopEntry(const std::string& entryPath, const std::string& name, const std::string& program) {
  const TInfoOrigin origin = InfoFileOrigin(entryPath);
  const bool marked = platform::MarkedExecutable(platform::HostPath(entryPath));
  if (origin == TInfoOrigin::Own && marked) return true;
  return AskOnce(entryPath, DesktopEntryQuestion(name, program, origin));
}
