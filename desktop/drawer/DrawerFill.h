#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/base/AnswerGrace.h"
#include "desktop/icons/uCommon.h"
#include "platform/BackgroundCall.h"
#include "toolkit/Component.h"
#include "toolkit/FdWatch.h"
#include "toolkit/Timer.h"
#include "toolkit/WinControl.h"

// Fills a drawer window's icon area while the loop goes on, so that no folder, however big,
// holds the desktop up: the folder is listed on a thread of its own, and the icons are made a
// batch at a time on the loop's clock, input and painting coming first. A listing that answers
// within AnswerGraceMs, and its first batch, are made before the window shows, so a small
// folder shows complete at once. Once everything is made, the icons, their order and their
// places are exactly those FillIconArea makes.
//
// Belongs to its drawer window; freeing it stops the fill where it is.
class TDrawerFill : public tk::Component {
 public:
  // How many icons one turn of the loop makes: far below 100 ms of work.
  static constexpr size_t BatchSize = 1000;

  // Starts filling area with the entries of dir (a whole path to an existing directory) and
  // flags as FillIconArea takes them. Raises the listing's error when it comes within the
  // grace.
  TDrawerFill(tk::Component* owner, tk::WinControl& area, std::string dir, int flags);
  ~TDrawerFill() override;

  // Whether icons are still to come: the listing has not answered or batches are left. A fill
  // that met an error has stopped.
  bool Filling() const { return FFilling; }
  // Runs done once the fill has made everything, in the place of what was to run before.
  void WhenDone(std::function<void()> done) { FWhenDone = std::move(done); }

 private:
  void Listed();
  void AddBatch();
  void Finished();

  tk::Ref<tk::WinControl> FArea;
  std::string FDir;
  int FColumnHeight;
  platform::BackgroundCall<TIconNames> FListing;
  std::unique_ptr<TDirectoryFill> FFill;
  tk::Timer* FNextBatch = nullptr;
  tk::FdWatch FWatch;
  bool FFilling = true;
  std::function<void()> FWhenDone;
};

class TKsWindow;

// Lists the host directory host for a fill with flags, beside the loop; the listing's error
// names dir (the folder's whole Windows path, as the user knows it).
TIconNames ListIconNamesAs(const std::string& host, const std::string& dir, int flags);

// Lists dir (a whole Windows path) for a fill with flags as FillIconArea takes them, on a
// thread of its own; the listing's error names dir.
platform::BackgroundCall<TIconNames> ListIconNamesBeside(std::string_view dir, int flags);

// The fill of window's icon area that is still running, or nullptr.
TDrawerFill* RunningDrawerFill(const TKsWindow& window);

// Stops a fill of window's icon area that is still running, and a sync awaiting its listing;
// the icons made so far stay.
void StopDrawerFill(TKsWindow& window);

// Fills window's icon area with the directory path beside the loop (TDrawerFill), after
// stopping a fill still running there. Makes path the current directory; raises
// platform::EInOutError, before anything is created, when it cannot be entered.
void StartDrawerFill(TKsWindow& window, std::string_view path, int flags);
