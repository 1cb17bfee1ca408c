#include "desktop/live/LiveDrawers.h"

#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/drawer/KSWindow1.h"
#include "toolkit/Application.h"

TLiveDrawers::TLiveDrawers(tk::Component* owner) : tk::Component(owner) {
  FTimer = tk::New<tk::Timer>(this);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(GatherMs);
  FTimer->OnTimer = [this](tk::Timer*) { Apply(); };
  if (FWatch.Fd() >= 0) FFdWatch.Watch(FWatch.Fd(), [this] { Readable(); });
}

TLiveDrawers::~TLiveDrawers() = default;

void TLiveDrawers::Follow(const TKsWindow& window) { FWatch.Watch(window.Hint); }

void TLiveDrawers::Readable() {
  std::set<std::string> changed = FWatch.TakeChanged();
  if (changed.empty()) return;
  FPending.merge(changed);
  if (!FTimer->Enabled()) FTimer->SetEnabled(true);
}

void TLiveDrawers::Apply() {
  FTimer->SetEnabled(false);
  const std::set<std::string> pending = std::move(FPending);
  FPending.clear();
  // A folder that went away takes its windows with it; nothing is left to bring in line there.
  if (DesktopPrefs.FullMenu) CloseWindowsOfGoneDirectories();
  // Updating may raise; the windows are visited through references that outlive it.
  std::vector<tk::Ref<TKsWindow>> windows;
  std::set<std::string> shown;
  for (TKsWindow* window : AllDrawerWindows())
    if (window->Visible()) {
      shown.insert(window->Hint);
      if (pending.contains(window->Hint)) windows.emplace_back(window);
    }
  // Directories no window shows any more are no longer followed.
  for (const std::string& dir : FWatch.Watched())
    if (!shown.contains(dir)) FWatch.Unwatch(dir);
  for (const tk::Ref<TKsWindow>& ref : windows)
    if (TKsWindow* window = ref.Get()) FollowDrawerIcons(*window);
}
