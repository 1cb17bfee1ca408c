/*
 * Links the disk service client to the drive table. FMedia holds the service's last list, and
 * Apply hands it to the table with each medium's first mount point, or an empty one when
 * unmounted. Take runs when the client's descriptor is readable. MakeReady and Eject call the
 * service and update FMedia themselves, so the table shows the result before the service's signal
 * arrives.
 */
#include "desktop/live/LiveMedia.h"

#include <cstdio>
#include <utility>

#include "platform/DriveMap.h"

TLiveMedia::TLiveMedia(tk::Component* owner, std::function<void()> volumesChanged)
    : tk::Component(owner),
      FClient(std::make_unique<platform::media::UDisksClient>()),
      FVolumesChanged(std::move(volumesChanged)) {
  if (!FClient->Available()) {
    // The screen is made again on every rebuild; the session log needs the news once.
    static bool told = false;
    // The static flag makes the message print once per process, however many screens are made.
    if (!told) std::fprintf(stderr, "kestledesk: removable media are not offered (%s)\n", FClient->Problem().c_str());
    told = true;
    // Media a screen before this one knew of are no longer followed.
    platform::DriveTable::Instance().SetMedia({});
    return;
  }
  FMedia = FClient->TakeMedia();
  Apply();
  FWatch.Watch(FClient->WatchFd(), [this] { Take(); });
}

TLiveMedia::~TLiveMedia() = default;

const platform::media::Medium* TLiveMedia::MediumOf(std::string_view root) const {
  // Only a letter followed by a colon is looked up; for "D:\" the table is asked about 'D'.
  if (root.size() < 2 || root[1] != ':') return nullptr;
  const platform::RemovableMedium* medium = platform::DriveTable::Instance().MediumAt(root[0]);
  if (medium == nullptr) return nullptr;
  for (const platform::media::Medium& known : FMedia)
    if (known.Object == medium->Id) return &known;
  return nullptr;
}

platform::media::MediaAnswer TLiveMedia::MakeReady(std::string_view root) {
  const platform::media::Medium* medium = MediumOf(root);
  // A drive that is not a removable medium, or is already mounted, is ready as it is.
  if (medium == nullptr || !medium->MountPoints.empty()) return {true, {}, false};
  // The object is copied so it no longer depends on the FMedia element the pointer refers to.
  const std::string object = medium->Object;
  platform::media::MediaAnswer answer = FClient->Mount(object);
  if (!answer.Ok) return answer;
  // The service's signal follows; the drive opens now, at the mount point the answer names.
  for (platform::media::Medium& known : FMedia)
    if (known.Object == object) known.MountPoints = {answer.Text};
  Apply();
  return answer;
}

platform::media::MediaAnswer TLiveMedia::Eject(std::string_view root) {
  const platform::media::Medium* medium = MediumOf(root);
  if (medium == nullptr) return {false, "it is not a removable medium", false};
  const platform::media::Medium ejected = *medium;
  if (!ejected.MountPoints.empty()) {
    platform::media::MediaAnswer answer = FClient->Unmount(ejected.Object);
    if (!answer.Ok) return answer;
    for (platform::media::Medium& known : FMedia)
      if (known.Object == ejected.Object) known.MountPoints.clear();
    Apply();
  }
  // Power-off is asked for even when the medium was not mounted.
  if (ejected.CanPowerOff) return FClient->PowerOff(ejected.Drive);
  return {true, {}, false};
}

void TLiveMedia::Take() {
  std::vector<platform::media::Medium> media = FClient->TakeMedia();
  // An unchanged list neither touches the table nor calls volumesChanged.
  if (media == FMedia) return;
  FMedia = std::move(media);
  Apply();
  if (FVolumesChanged) FVolumesChanged();
}

void TLiveMedia::Apply() {
  std::vector<platform::RemovableMedium> media;
  for (const platform::media::Medium& medium : FMedia)
    media.push_back({medium.Object, medium.Label,
                     medium.MountPoints.empty() ? std::string() : medium.MountPoints.front()});
  platform::DriveTable::Instance().SetMedia(std::move(media));
}
