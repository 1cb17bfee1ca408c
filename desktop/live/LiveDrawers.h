#pragma once

#include "platform/DirWatch.h"
#include "toolkit/Component.h"
#include "toolkit/FdWatch.h"
#include "toolkit/Timer.h"

class TKsWindow;

// With the switch AUTOUPDATE=YES, drawer windows follow their directories: entries made,
// removed or renamed by any program show within half a second, and the icons that did not
// change keep their places and selection (SyncDrawerIcons). Changes are gathered as they come
// and applied once per short pause, so a directory that changes all the time costs one update
// per pause, not one per change. Belongs to the screen.
class TLiveDrawers : public tk::Component {
 public:
  explicit TLiveDrawers(tk::Component* owner);
  ~TLiveDrawers() override;

  // How long changes are gathered before the windows are updated.
  static constexpr int GatherMs = 150;

  // Starts following the directory a drawer window just opened shows.
  void Follow(const TKsWindow& window);

 private:
  void Readable();
  void Apply();

  platform::DirWatch FWatch;
  tk::FdWatch FFdWatch;  // after FWatch: stops watching before the descriptor closes
  tk::Timer* FTimer = nullptr;
  std::set<std::string> FPending;
};
