#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/UDisksClient.h"
#include "toolkit/Component.h"
#include "toolkit/FdWatch.h"

// Removable media on the screen, as the system's disk service reports them: each one present,
// mounted or not, is a removable drive of the drive table at a letter it keeps while it stays
// plugged in. Media that come, go, mount or unmount while the desktop runs reach the drive
// table as the service tells of them, and the screen through volumesChanged. Without a system
// bus or a disk service there are none, and standard error says so once per process.
class TLiveMedia : public tk::Component {
 public:
  TLiveMedia(tk::Component* owner, std::function<void()> volumesChanged);
  ~TLiveMedia() override;

  bool Offered() const { return FClient->Available(); }

  // The medium that is the drive of root ("D:\"), or nullptr.
  const platform::media::Medium* MediumOf(std::string_view root) const;

  // Mounts the drive's medium unless it is mounted; Ok when the drive can be opened.
  platform::media::MediaAnswer MakeReady(std::string_view root);
  // Unmounts the drive's medium if it is mounted, then powers its drive off where it can.
  platform::media::MediaAnswer Eject(std::string_view root);

 private:
  void Take();
  // Hands the media to the drive table.
  void Apply();

  std::unique_ptr<platform::media::UDisksClient> FClient;
  std::vector<platform::media::Medium> FMedia;
  std::function<void()> FVolumesChanged;
  tk::FdWatch FWatch;  // after FClient: stops watching before the descriptor closes
};
