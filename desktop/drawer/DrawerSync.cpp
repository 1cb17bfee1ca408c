#include "desktop/drawer/DrawerSync.h"

#include <set>

#include "desktop/base/AnswerGrace.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/drawer/ListingApply.h"
#include "desktop/drawer/NamedListing.h"
#include "desktop/icons/uCommon.h"
#include "platform/BackgroundCall.h"
#include "platform/Paths.h"
#include "toolkit/FdWatch.h"
#include "toolkit/ScrollBox.h"

namespace {

// A list keeps the order of its key, so it is made again, with the same entries selected and
// the view scrolled where it was.
void SyncDrawerList(TKsWindow& window) {
  tk::ScrollBox& box = *window.ScrollBox1;
  std::set<std::string> selected;
  for (tk::Control* c : box.Controls())
    if (auto* row = dynamic_cast<TAPanel*>(c); row != nullptr && row->IsIcon && row->Selected)
      selected.insert(row->Caption());
  const tk::Point scrolled{box.HorzScrollBar().Position(), box.VertScrollBar().Position()};
  RefreshDrawerWindow(window);
  for (tk::Control* c : box.Controls())
    if (auto* row = dynamic_cast<TAPanel*>(c);
        row != nullptr && row->IsIcon && selected.contains(row->Caption())) {
      row->Selected = true;
      row->SetInverted(true);
    }
  box.HorzScrollBar().SetPosition(scrolled.X);
  box.VertScrollBar().SetPosition(scrolled.Y);
}

// Lists window's folder beside the loop, its names indexed there too.
platform::BackgroundCall<TNamedListing> ListNamedBeside(const TKsWindow& window) {
  return platform::BackgroundCall<TNamedListing>(
      [host = platform::HostPath(window.Hint), dir = window.Hint, flags = window.FillFlags] {
        return TNamedListing(ListIconNamesAs(host, dir, flags));
      });
}

// A listing for ApplyListing that did not answer within the grace (a volume whose server has
// gone away): the window is brought in line when it answers. Belongs to its window; a fill of
// the window makes it moot (StopDrawerSync).
class TDrawerSync : public tk::Component {
 public:
  TDrawerSync(tk::Component* owner, TKsWindow& window, platform::BackgroundCall<TNamedListing> listing)
      : tk::Component(owner), FWindow(window), FListing(std::move(listing)) {
    FWatch.Watch(FListing.ReadyFd(), [this] { Listed(); });
  }

  // A change came while the listing was out: the window is listed again once it answers.
  void Again() { FAgain = true; }

 private:
  void Listed() {
    TKsWindow& window = FWindow;
    const bool again = FAgain;
    platform::BackgroundCall<TNamedListing> listing = std::move(FListing);
    Free();
    // The listing may be older than a change that came meanwhile: the newer one follows, and
    // takes the place of this one's work if that is still going on.
    ApplyListing(window, listing.Take());
    if (again) FollowDrawerIcons(window);
  }

  TKsWindow& FWindow;
  platform::BackgroundCall<TNamedListing> FListing;
  tk::FdWatch FWatch;
  bool FAgain = false;
};

TDrawerSync* PendingSync(const TKsWindow& window) {
  for (tk::Component* c : window.Components())
    if (auto* sync = dynamic_cast<TDrawerSync*>(c)) return sync;
  return nullptr;
}

}  // namespace

namespace {

void Sync(TKsWindow& window, int graceMs) {
  // A fill still running may work from a listing older than the change: the window is brought
  // in line when the fill is done.
  if (TDrawerFill* fill = RunningDrawerFill(window)) {
    fill->WhenDone([&window] { SyncDrawerIcons(window); });
    return;
  }
  if (window.ViewBy != TViewBy::Icon || window.ShowsTrash) {
    SyncDrawerList(window);
    return;
  }
  if (TDrawerSync* pending = PendingSync(window)) {
    pending->Again();
    return;
  }
  platform::BackgroundCall<TNamedListing> listing = ListNamedBeside(window);
  if (graceMs == 0 || !listing.WaitFor(graceMs)) {
    tk::New<TDrawerSync>(&window, window, std::move(listing));
    return;
  }
  ApplyListing(window, listing.Take());
}

}  // namespace

void SyncDrawerIcons(TKsWindow& window) { Sync(window, AnswerGraceMs); }

void FollowDrawerIcons(TKsWindow& window) {
  // A small folder lists in far less than the grace, and its change shows at once; a big one
  // never holds the loop for its listing.
  const bool small = window.ScrollBox1->ControlCount() <= static_cast<int>(TListingApply::LookAtOnce);
  Sync(window, small ? AnswerGraceMs : 0);
}

void StopDrawerSync(TKsWindow& window) {
  while (TDrawerSync* sync = PendingSync(window)) sync->Free();
  StopListingApply(window);
}
