#include "desktop/commands/MediaCommands.h"

#include <stdexcept>
#include <vector>

#include "desktop/drawer/DrawerWindows.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/live/LiveMedia.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/SysUtils.h"

namespace {

// The error box's text of a failed request on the volume of root with its label: "Cannot
// eject E:\ (HOLIDAY): ...", with what "busy" means for the user before the service's reason.
std::string MediaFailureText(const char* action, const std::string& root, const std::string& label,
                             const std::string& reason, bool busy) {
  std::string text = std::string("Cannot ") + action + " " + root;
  if (!label.empty()) text += " (" + label + ")";
  if (busy) text += ": it is in use, a program still has a file or folder on it open";
  return text + ": " + reason;
}

void ShowFailure(const char* action, const std::string& root, const platform::media::Medium& medium,
                 const platform::media::MediaAnswer& answer) {
  tk::App().ShowException(
      std::runtime_error(MediaFailureText(action, root, medium.Label, answer.Text, answer.Busy)));
}

// Whether the Windows path lies on the drive of root ("D:\").
bool OnDrive(const std::string& path, const std::string& root) {
  return path.size() >= 2 && path[1] == ':' && tk::SameText(path.substr(0, 1), root.substr(0, 1));
}

}  // namespace

bool MountForOpening(TLiveMedia* media, const std::string& root) {
  const platform::media::Medium* medium = media != nullptr ? media->MediumOf(root) : nullptr;
  if (medium == nullptr) return true;
  const platform::media::Medium shown = *medium;
  const platform::media::MediaAnswer answer = media->MakeReady(root);
  if (!answer.Ok) ShowFailure("mount", root, shown, answer);
  return answer.Ok;
}

void EjectVolume(TLiveMedia& media, const std::string& root) {
  const platform::media::Medium* medium = media.MediumOf(root);
  if (medium == nullptr) return;
  const platform::media::Medium shown = *medium;
  // Nothing of the medium may stay open in a window, or the unmount would find it busy.
  std::vector<TKsWindow*> closing;
  for (TKsWindow* window : AllDrawerWindows())
    if (OnDrive(window->Hint, root)) closing.push_back(window);
  for (TKsWindow* window : closing) window->Close();
  // Nor may the program's own working directory lie on it.
  if (OnDrive(platform::GetCurrentDir(), root)) platform::SetCurrentDir("C:\\");
  const platform::media::MediaAnswer answer = media.Eject(root);
  if (!answer.Ok) ShowFailure("eject", root, shown, answer);
}
