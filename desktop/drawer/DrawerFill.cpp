#include "desktop/drawer/DrawerFill.h"

#include <vector>

#include "desktop/drawer/DrawerSync.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/drawer/KSWindow1.h"
#include "platform/DirListing.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"

TIconNames ListIconNamesAs(const std::string& host, const std::string& dir, int flags) {
  try {
    return ListIconNamesOnHost(host, flags);
  } catch (const platform::EInOutError& e) {
    std::string message = e.what();
    const std::string quoted = "\"" + host + "\"";
    if (const size_t at = message.find(quoted); at != std::string::npos)
      message.replace(at, quoted.size(), "\"" + dir + "\"");
    throw platform::EInOutError(message);
  }
}

platform::BackgroundCall<TIconNames> ListIconNamesBeside(std::string_view dir, int flags) {
  // The thread lists by the host path, since the drive map and the current directories belong
  // to the loop's thread.
  return platform::BackgroundCall<TIconNames>(
      [host = platform::HostPath(dir), dir = std::string(dir), flags]() -> TIconNames {
        return ListIconNamesAs(host, dir, flags);
      });
}

TDrawerFill::TDrawerFill(tk::Component* owner, tk::WinControl& area, std::string dir, int flags)
    : tk::Component(owner),
      FArea(&area),
      FDir(std::move(dir)),
      FColumnHeight(area.Height()),
      FListing(ListIconNamesBeside(FDir, flags)) {
  // The loop runs a timer only when no input waits and nothing is left to paint, so the
  // batches take the loop's spare turns.
  FNextBatch = tk::New<tk::Timer>(this);
  FNextBatch->SetEnabled(false);
  FNextBatch->SetInterval(1);
  FNextBatch->OnTimer = [this](tk::Timer*) { AddBatch(); };
  IconLayoutChanged(area);
  if (FListing.WaitFor(AnswerGraceMs)) {
    Listed();
    return;
  }
  FWatch.Watch(FListing.ReadyFd(), [this] { Listed(); });
}

TDrawerFill::~TDrawerFill() = default;

void TDrawerFill::Listed() {
  FWatch.Stop();
  tk::WinControl* area = FArea.Get();
  FFilling = false;
  if (area == nullptr) return;
  FFill = std::make_unique<TDirectoryFill>(*area, FDir, FListing.Take(), FColumnHeight);
  FFilling = true;
  AddBatch();
}

void TDrawerFill::AddBatch() {
  FNextBatch->SetEnabled(false);
  tk::WinControl* area = FArea.Get();
  FFilling = false;
  if (area == nullptr) return;
  if (FFill->AddIcons(BatchSize)) {
    Finished();
    return;
  }
  FFilling = true;
  FNextBatch->SetEnabled(true);
}

void TDrawerFill::Finished() {
  if (!FWhenDone) return;
  const std::function<void()> done = std::move(FWhenDone);
  FWhenDone = nullptr;
  done();
}

TDrawerFill* RunningDrawerFill(const TKsWindow& window) {
  for (tk::Component* c : window.Components())
    if (auto* fill = dynamic_cast<TDrawerFill*>(c); fill != nullptr && fill->Filling()) return fill;
  return nullptr;
}

void StopDrawerFill(TKsWindow& window) {
  StopDrawerSync(window);
  std::vector<TDrawerFill*> fills;
  for (tk::Component* c : window.Components())
    if (auto* fill = dynamic_cast<TDrawerFill*>(c)) fills.push_back(fill);
  for (TDrawerFill* fill : fills) fill->Free();
}

void StartDrawerFill(TKsWindow& window, std::string_view path, int flags) {
  StopDrawerFill(window);
  // A folder on a volume that does not answer opens all the same: its window waits for the
  // listing, not the loop.
  if (!platform::SetCurrentDirWithin(path, AnswerGraceMs))
    throw platform::EInOutError("Cannot open folder \"" + std::string(path) +
                                "\": it does not exist or cannot be entered");
  tk::New<TDrawerFill>(&window, *window.ScrollBox1, platform::GetCurrentDir(), flags);
}
