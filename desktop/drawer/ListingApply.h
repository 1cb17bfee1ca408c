#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/drawer/FreePlaces.h"
#include "desktop/drawer/NamedListing.h"
#include "toolkit/Component.h"
#include "toolkit/Timer.h"

class TAPanel;
class TKsWindow;
class TListedIcons;
namespace tk {
class ScrollBox;
}

// Brings a drawer window's icons in line with a listing of its folder a bounded share per turn
// of the loop, so that no folder, however big, holds input and painting up: the icons are
// looked over (which entries still have one, where they stand), then the icons of entries that
// are gone go, then entries that came get icons at the first free places (TFreePlaces). Every
// other icon keeps its place and selection. Finding a free place in a full window takes many
// turns too: it is looked for before the icon is made, for the size of the icons around; an
// icon of another size (a picture of its own) finds its place at once. The first share is done
// at once, so a small change shows before the caller goes on; the others take the loop's spare
// turns.
//
// Belongs to its window: freeing the window ends the work. Icons moved, made or freed by
// anything else between two shares make the work start over from the look, with the same
// listing.
class TListingApply : public tk::Component {
 public:
  // How many icons one turn looks over, how many it makes or frees, and how many places it
  // tries for them: far below 100 ms. The first share, done before the caller goes on, looks
  // over more, so that a window of that many icons comes in line at once.
  static constexpr size_t LookAtOnce = 4096;
  static constexpr size_t LookPerTurn = 2048;
  static constexpr size_t ChangesPerTurn = 256;
  static constexpr size_t PlacesPerTurn = 4096;

  TListingApply(tk::Component* owner, TKsWindow& window, TNamedListing listing);
  ~TListingApply() override;

  // Does the first share. Raises the error of an icon that cannot be made; the work then ends.
  void Start() { Turn(LookAtOnce); }
  bool Applying() const { return FStage != Stage::Done; }

 private:
  enum class Stage { Look, Free, Add, Done };

  void Turn(size_t looks);
  void StartOver(const tk::ScrollBox& area);
  void Look(const tk::ScrollBox& area, size_t looks);
  void FreeGone(tk::ScrollBox& area);
  void AddNew(tk::ScrollBox& area);
  void Finish();

  TKsWindow& FWindow;
  TNamedListing FListing;
  tk::Timer* FNextTurn = nullptr;
  Stage FStage = Stage::Look;
  // What the work has seen of the icons: it holds while their version stays.
  std::uint64_t FVersion = 0;
  size_t FLookAt = 0;
  std::vector<bool> FShown;  // by the listing's numbers
  std::vector<tk::Ref<TAPanel>> FGone;
  std::optional<TFreePlaces> FPlaces;
  std::unique_ptr<TListedIcons> FIcons;  // made with the first newcomer
  std::uint32_t FAddAt = 0;
  // The size of the icons around: the place of the next newcomer is looked for, a share per
  // turn, before it is made.
  std::optional<tk::Size> FExpected;
  bool FChanged = false;  // this turn made or freed icons
  bool FFreed = false;    // this turn freed icons
};

// The work of TListingApply still going on in window, or nullptr.
TListingApply* RunningListingApply(const TKsWindow& window);

// Applies listing to window's icons (TListingApply), in the place of work still going on there.
void ApplyListing(TKsWindow& window, TNamedListing listing);

// Ends every TListingApply of window; what it did so far stays.
void StopListingApply(TKsWindow& window);
