#include "desktop/drawer/ListingApply.h"

#include <algorithm>

#include "desktop/base/AnswerGrace.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/icons/uCommon.h"
#include "platform/Paths.h"
#include "toolkit/ScrollBox.h"

namespace {

tk::Point ScrollOf(const tk::ScrollBox& area) {
  return {area.HorzScrollBar().Position(), area.VertScrollBar().Position()};
}

}  // namespace

TListingApply::TListingApply(tk::Component* owner, TKsWindow& window, TNamedListing listing)
    : tk::Component(owner), FWindow(window), FListing(std::move(listing)) {
  // The loop runs a timer only when no input waits and nothing is left to paint, so the shares
  // take the loop's spare turns.
  FNextTurn = tk::New<tk::Timer>(this);
  FNextTurn->SetEnabled(false);
  FNextTurn->SetInterval(1);
  FNextTurn->OnTimer = [this](tk::Timer*) { Turn(LookPerTurn); };
  StartOver(*window.ScrollBox1);
}

TListingApply::~TListingApply() = default;

void TListingApply::StartOver(const tk::ScrollBox& area) {
  FStage = Stage::Look;
  FLookAt = 0;
  FShown.assign(FListing.Count(), false);
  FGone.clear();
  FPlaces.emplace(area.Height());
  FAddAt = 0;
  FExpected.reset();
  FVersion = area.ChildrenVersion();
}

void TListingApply::Turn(size_t looks) {
  FNextTurn->SetEnabled(false);
  tk::ScrollBox& area = *FWindow.ScrollBox1;
  if (area.ChildrenVersion() != FVersion) StartOver(area);
  FChanged = false;
  FFreed = false;
  try {
    if (FStage == Stage::Look) Look(area, looks);
    if (FStage == Stage::Free) FreeGone(area);
    if (FStage == Stage::Add) AddNew(area);
  } catch (...) {
    Finish();
    throw;
  }
  // The captions' index takes icons that only came on its own; icons that went make it
  // look again.
  if (FFreed) IconLayoutChanged(area);
  if (FChanged) area.Invalidate();
  FVersion = area.ChildrenVersion();
  if (FStage != Stage::Done) FNextTurn->SetEnabled(true);
}

void TListingApply::Look(const tk::ScrollBox& area, size_t looks) {
  const std::vector<tk::Control*>& children = area.Controls();
  const tk::Point scrolled = ScrollOf(area);
  const size_t end = std::min(children.size(), FLookAt + looks);
  for (; FLookAt < end; ++FLookAt) {
    auto* icon = dynamic_cast<TAPanel*>(children[FLookAt]);
    if (icon == nullptr || !icon->IsIcon) continue;
    if (const std::optional<std::uint32_t> number = FListing.Find(icon->Caption())) {
      FShown[*number] = true;
      FPlaces->Take(icon->BoundsRect().Offset(scrolled));
      FExpected = tk::Size{icon->Width(), icon->Height()};
    } else {
      FGone.emplace_back(icon);
    }
  }
  if (FLookAt == children.size()) FStage = Stage::Free;
}

void TListingApply::FreeGone(tk::ScrollBox& area) {
  // Newest first: the area finds its newest children at once.
  area.BeginUpdate();
  for (size_t freed = 0; !FGone.empty() && freed < ChangesPerTurn; ++freed) {
    if (TAPanel* icon = FGone.back().Get()) {
      icon->InvalidateLabel();
      icon->Free();
      FChanged = true;
      FFreed = true;
    }
    FGone.pop_back();
  }
  area.EndUpdate();
  if (FGone.empty()) FStage = Stage::Add;
}

void TListingApply::AddNew(tk::ScrollBox& area) {
  while (FAddAt < FListing.Count() && FShown[FAddAt]) ++FAddAt;
  if (FAddAt == FListing.Count()) {
    Finish();
    return;
  }
  // Icons take their directory as a fill names it: the folder entered, as the current directory
  // spells it. It has just been listed, so it is not asked long.
  if (!FIcons) {
    if (!platform::SetCurrentDirWithin(FWindow.Hint, AnswerGraceMs)) {
      Finish();
      return;
    }
    FIcons = std::make_unique<TListedIcons>(platform::GetCurrentDir(), FListing.InfoFiles());
  }
  const tk::Point scrolled = ScrollOf(area);
  size_t tries = PlacesPerTurn;
  area.BeginUpdate();
  try {
    for (size_t made = 0; FAddAt < FListing.Count() && made < ChangesPerTurn; ++FAddAt) {
      if (FShown[FAddAt]) continue;
      if (FExpected && !FPlaces->Find(*FExpected, tries)) break;
      FShown[FAddAt] = true;
      int x = 40;
      int y = 16;
      TAPanel* icon = FIcons->Create(area, x, y, FListing.Name(FAddAt));
      ++made;
      FChanged = true;
      // An icon whose info file places it stays there.
      if (icon->Left() != 40 || icon->Top() != 16) {
        FPlaces->Take(icon->BoundsRect().Offset(scrolled));
        continue;
      }
      // Found already when it has the size expected.
      FExpected = tk::Size{icon->Width(), icon->Height()};
      const tk::Point place = FPlaces->Find(*FExpected);
      icon->SetBounds(place.X - scrolled.X, place.Y - scrolled.Y, icon->Width(), icon->Height());
      FPlaces->Take({place.X, place.Y, place.X + icon->Width(), place.Y + icon->Height()});
    }
  } catch (...) {
    area.EndUpdate();
    throw;
  }
  area.EndUpdate();
  if (FAddAt == FListing.Count()) Finish();
}

void TListingApply::Finish() {
  FStage = Stage::Done;
  FListing = TNamedListing{};
  FShown = {};
  FGone = {};
  FPlaces.reset();
  FIcons.reset();
}

TListingApply* RunningListingApply(const TKsWindow& window) {
  for (tk::Component* c : window.Components())
    if (auto* apply = dynamic_cast<TListingApply*>(c); apply != nullptr && apply->Applying())
      return apply;
  return nullptr;
}

void StopListingApply(TKsWindow& window) {
  std::vector<TListingApply*> works;
  for (tk::Component* c : window.Components())
    if (auto* apply = dynamic_cast<TListingApply*>(c)) works.push_back(apply);
  for (TListingApply* apply : works) apply->Free();
}

void ApplyListing(TKsWindow& window, TNamedListing listing) {
  // A newer listing makes the one still being applied moot: its work so far stays, and the
  // look over the icons finds it.
  StopListingApply(window);
  tk::New<TListingApply>(&window, window, std::move(listing))->Start();
}
