/*
 * Keeps the screen in step with the disk. A poll timer compares the mount points and the volume
 * signature with what was last seen: a mount change reloads the drive map, and a volume change
 * calls VolumesChanged. A DirWatch on the parent directories of left-out items, set by
 * FollowLeftOut, reports changes to Readable. Readable rewrites renamed items in the left-out file
 * and starts the gather timer. That timer's single tick calls LeftOutChanged, so a burst of
 * changes gives one call.
 */
#include "desktop/live/LiveScreen.h"

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/icons/VolumeTypes.h"
#include "desktop/info/LeftOutList.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"
#include "toolkit/Application.h"

namespace {

// One mount point per line; any difference in the text, order included, counts as a change.
std::string MountSignature() {
  std::string text;
  for (const platform::MountEntry& mount : platform::ReadMountTable()) text += mount.MountPoint + '\n';
  return text;
}

// A left-out item as the directory its parent is watched under and its own name.
struct TItemPlace {
  std::string Dir;
  std::string Name;
  bool Drawer = false;
};

// Splits an item at its last backslash. "C:\Docs\Report\" gives Drawer true, Dir "C:\Docs" and
// Name "Report". An item without a backslash has no place.
std::optional<TItemPlace> PlaceOf(const std::string& item) {
  TItemPlace place;
  place.Drawer = item.ends_with('\\');
  const std::string path = place.Drawer ? item.substr(0, item.size() - 1) : item;
  const size_t cut = path.rfind('\\');
  if (cut == std::string::npos) return std::nullopt;
  place.Dir = path.substr(0, cut);
  // A root keeps its backslash, so "C:\File" gives Dir "C:\" rather than "C:".
  if (place.Dir.size() == 2 && place.Dir[1] == ':') place.Dir += '\\';
  place.Name = path.substr(cut + 1);
  return place;
}

std::string ItemOf(const std::string& dir, const std::string& name, bool drawer) {
  // The inverse of PlaceOf, adding a separator only when dir lacks one, so "C:\" and "a" give
  // "C:\a".
  return dir + (dir.ends_with('\\') ? "" : "\\") + name + (drawer ? "\\" : "");
}

}  // namespace

std::string VolumeSignature() {
  std::string text;
  const std::array<platform::DriveType, 26> types = VolumeTypes();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const platform::DriveType type = types[letter - 'A'];
    // Letters without a usable volume are left out; each present one adds its letter followed by
    // its type's number.
    if (type == platform::DriveType::Unknown || type == platform::DriveType::NoRootDir) continue;
    text += letter;
    text += std::to_string(static_cast<int>(type));
  }
  return text;
}

TLiveScreen::TLiveScreen(tk::Component* owner, TScreenChanges changes)
    : tk::Component(owner), FChanges(std::move(changes)), FMounts(MountSignature()), FVolumes(VolumeSignature()) {
  FPoll = tk::New<tk::Timer>(this);
  FPoll->SetInterval(PollMs);
  FPoll->OnTimer = [this](tk::Timer*) { PollVolumes(); };
  FGather = tk::New<tk::Timer>(this);
  FGather->SetEnabled(false);
  FGather->SetInterval(GatherMs);
  FGather->OnTimer = [this](tk::Timer*) { ApplyLeftOut(); };
  if (FWatch.Fd() >= 0) FFdWatch.Watch(FWatch.Fd(), [this] { Readable(); });
  FollowLeftOut();
}

TLiveScreen::~TLiveScreen() = default;

void TLiveScreen::FollowLeftOut() {
  // Without the full menu no directories are added or dropped.
  if (!DesktopPrefs.FullMenu) return;
  std::set<std::string> dirs;
  for (const std::string& item : ReadLeftOutOrReport())
    if (const std::optional<TItemPlace> place = PlaceOf(item)) dirs.insert(place->Dir);
  // Directories no longer holding a left-out item are unwatched before the current ones are
  // watched.
  for (const std::string& dir : FWatch.Watched())
    if (!dirs.contains(dir)) FWatch.Unwatch(dir);
  for (const std::string& dir : dirs) FWatch.Watch(dir);
}

void TLiveScreen::PollVolumes() {
  // A mount or unmount changes the default drive map; the map is read again only then, as
  // reading it resets the drives' current directories.
  if (std::string mounts = MountSignature(); mounts != FMounts) {
    FMounts = std::move(mounts);
    platform::ReloadDriveMap();
  }
  std::string volumes = VolumeSignature();
  if (volumes == FVolumes) return;
  FVolumes = std::move(volumes);
  if (FChanges.VolumesChanged) FChanges.VolumesChanged();
}

void TLiveScreen::Readable() {
  // Only whether anything changed matters here; the names of the changes are not used.
  if (FWatch.TakeChanged().empty()) return;
  // A renamed item is kept under its new name, in its place in the list.
  std::vector<std::string> items = ReadLeftOutOrReport();
  bool renamed = false;
  // Each rename is checked against every item, and the file is written only when one matched.
  for (const platform::DirWatch::Rename& rename : FWatch.Renames())
    for (std::string& item : items) {
      const std::optional<TItemPlace> place = PlaceOf(item);
      if (!place || place->Dir != rename.FromDir || place->Name != rename.FromName) continue;
      item = ItemOf(rename.ToDir, rename.ToName, place->Drawer);
      renamed = true;
    }
  if (renamed) platform::WriteTextLines(LeftOutFile(), items);
  // A timer already running is left alone, so LeftOutChanged comes about GatherMs after the first
  // change of a burst.
  if (!FGather->Enabled()) FGather->SetEnabled(true);
}

void TLiveScreen::ApplyLeftOut() {
  // Stopped first so the callback runs once per burst, not every GatherMs.
  FGather->SetEnabled(false);
  if (FChanges.LeftOutChanged) FChanges.LeftOutChanged();
}
