#pragma once

#include <string>

#include "platform/DirWatch.h"
#include "toolkit/Component.h"
#include "toolkit/FdWatch.h"
#include "toolkit/Timer.h"

class TKSScreen;

// With the switch AUTOUPDATE=YES the screen follows the disk as drawer windows do: volumes that
// come or go (a medium mounted or unmounted, a mapped directory made or removed) show within
// half a second, and with MENU=FULL so do left-out items removed or renamed by any program (a
// renamed item keeps its place in the left-out list under its new name). Volumes are looked at
// every PollMs; the directories of left-out items are watched (inotify) and their changes
// gathered for GatherMs, so a busy directory costs one update per pause. Belongs to the screen.
class TLiveScreen : public tk::Component {
 public:
  TLiveScreen(tk::Component* owner, TKSScreen& screen);
  ~TLiveScreen() override;

  static constexpr int PollMs = 400;
  static constexpr int GatherMs = 150;

  // Watches the directories of the items left out now, and only those.
  void FollowLeftOut();

 private:
  void PollVolumes();
  void Readable();
  void ApplyLeftOut();

  TKSScreen& FScreen;
  platform::DirWatch FWatch;
  tk::FdWatch FFdWatch;  // after FWatch: stops watching before the descriptor closes
  tk::Timer* FPoll = nullptr;
  tk::Timer* FGather = nullptr;
  std::string FMounts;   // the mount points as last seen
  std::string FVolumes;  // the present volumes and their types as last shown
};

// The present volumes and their drive types, as one text that changes when they do.
std::string VolumeSignature();

// Makes the screen's icons again: the volumes, then the Trash and the left-out items with
// MENU=FULL. Icons selected before are selected again.
void RebuildScreenIcons(TKSScreen& screen);
