#include "desktop/drawer/DrawerSync.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "desktop/base/AnswerGrace.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"
#include "platform/BackgroundCall.h"
#include "platform/Paths.h"
#include "toolkit/FdWatch.h"
#include "toolkit/ScrollBox.h"

namespace {

// Room kept under an icon for its caption, and beside it for a wide one.
constexpr int LabelHeight = 20;
constexpr int LabelOverhang = 20;

tk::Rect WithLabel(const tk::Rect& r) {
  return {r.Left - LabelOverhang, r.Top, r.Right + LabelOverhang, r.Bottom + LabelHeight};
}

bool Overlaps(const tk::Rect& a, const tk::Rect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The first place of the factory's grid (columns from 40, rows 16 apart plus the icon's
// height + 30) where icon and its caption touch no other icon, in unscrolled coordinates.
tk::Point FreePlace(const tk::WinControl& area, const TAPanel& icon, tk::Point scrolled) {
  std::vector<tk::Rect> taken;
  for (tk::Control* c : area.Controls())
    if (auto* other = dynamic_cast<TAPanel*>(c); other != nullptr && other != &icon && other->IsIcon) {
      tk::Rect r = other->BoundsRect();
      taken.push_back(WithLabel({r.Left + scrolled.X, r.Top + scrolled.Y, r.Right + scrolled.X,
                                 r.Bottom + scrolled.Y}));
    }
  const int pitch = icon.Height() - 4 + 30;
  const int lastRow = std::max(16, area.Height() + 70);
  for (int x = 40, column = 0;; x += column == 0 ? 120 : 80, ++column) {
    for (int y = 16; y <= lastRow; y += pitch) {
      const tk::Rect place = WithLabel({x, y, x + icon.Width(), y + icon.Height()});
      bool free = true;
      for (const tk::Rect& r : taken) free = free && !Overlaps(place, r);
      if (free) return {x, y};
    }
  }
}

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

// Gives the window's icon area the entries of names: icons of entries that are gone go, entries
// that came get icons at the first free place, every other icon stays as it is.
void ApplyListing(TKsWindow& window, const TIconNames& names) {
  tk::WinControl& area = *window.ScrollBox1;
  std::map<std::string, bool> wanted;
  for (const auto* group : {&names.Drawers, &names.Files})
    for (const std::string& name : *group) wanted[name] = false;

  std::vector<tk::Ref<TAPanel>> gone;
  for (tk::Control* c : area.Controls()) {
    auto* icon = dynamic_cast<TAPanel*>(c);
    if (icon == nullptr || !icon->IsIcon) continue;
    const auto it = wanted.find(icon->Caption());
    if (it == wanted.end())
      gone.emplace_back(icon);
    else
      it->second = true;
  }
  for (const tk::Ref<TAPanel>& ref : gone)
    if (TAPanel* icon = ref.Get()) {
      icon->InvalidateLabel();
      icon->Free();
    }

  tk::Point scrolled{0, 0};
  if (auto* box = dynamic_cast<tk::ScrollBox*>(&area))
    scrolled = {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  bool added = false;
  bool inDirectory = false;
  for (const auto* group : {&names.Drawers, &names.Files})
    for (const std::string& name : *group) {
      if (wanted[name]) continue;
      // Icons take their directory from the current one, as a fill leaves it; the listing
      // has just answered, so the folder is not asked long.
      if (!inDirectory && !platform::SetCurrentDirWithin(window.Hint, AnswerGraceMs)) return;
      inDirectory = true;
      int x = 40;
      int y = 16;
      TAPanel* icon = CreateIcon(area, x, y, name, platform::DriveType::Unknown);
      added = true;
      // An icon whose info file places it stays there.
      if (icon->Left() != 40 || icon->Top() != 16) continue;
      const tk::Point place = FreePlace(area, *icon, scrolled);
      icon->SetBounds(place.X - scrolled.X, place.Y - scrolled.Y, icon->Width(), icon->Height());
    }
  if (!gone.empty() || added) {
    IconLayoutChanged(area);
    area.Invalidate();
  }
}

// A listing for ApplyListing that did not answer within the grace (a volume whose server has
// gone away): the window is brought in line when it answers. Belongs to its window; a fill of
// the window makes it moot (StopDrawerSync).
class TDrawerSync : public tk::Component {
 public:
  TDrawerSync(tk::Component* owner, TKsWindow& window, platform::BackgroundCall<TIconNames> listing)
      : tk::Component(owner), FWindow(window), FListing(std::move(listing)) {
    FWatch.Watch(FListing.ReadyFd(), [this] { Listed(); });
  }

  // A change came while the listing was out: the window is listed again once it answers.
  void Again() { FAgain = true; }

 private:
  void Listed() {
    TKsWindow& window = FWindow;
    const bool again = FAgain;
    platform::BackgroundCall<TIconNames> listing = std::move(FListing);
    Free();
    // The listing may be older than a change that came meanwhile: the newer one follows.
    ApplyListing(window, listing.Take());
    if (again) SyncDrawerIcons(window);
  }

  TKsWindow& FWindow;
  platform::BackgroundCall<TIconNames> FListing;
  tk::FdWatch FWatch;
  bool FAgain = false;
};

TDrawerSync* PendingSync(const TKsWindow& window) {
  for (tk::Component* c : window.Components())
    if (auto* sync = dynamic_cast<TDrawerSync*>(c)) return sync;
  return nullptr;
}

}  // namespace

void SyncDrawerIcons(TKsWindow& window) {
  // A fill still running may work from a listing older than the change: it brings the window
  // in line when it is done.
  if (TDrawerFill* fill = RunningDrawerFill(window)) {
    fill->SyncWhenDone();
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
  platform::BackgroundCall<TIconNames> listing = ListIconNamesBeside(window.Hint, window.FillFlags);
  if (!listing.WaitFor(AnswerGraceMs)) {
    tk::New<TDrawerSync>(&window, window, std::move(listing));
    return;
  }
  ApplyListing(window, listing.Take());
}

void StopDrawerSync(TKsWindow& window) {
  while (TDrawerSync* sync = PendingSync(window)) sync->Free();
}
