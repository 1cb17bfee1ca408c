#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/WinControl.h"

// The copy progress window: the item being copied, a bar of the items done and "Cancel".
// It lives hidden between copies and is moved by its title bar.
//
// The progress lives in the controls: prog's Hint holds the number of items as text, prog's Tag
// the number done, and the form's Tag turns 1 once the user has cancelled.
class TfrmCopying : public tk::Form {
 public:
  explicit TfrmCopying(tk::Component* owner);
  std::string ClassName() const override { return "TfrmCopying"; }

  TAPanel* APanel3 = nullptr;  // left border strip
  TAPanel* APanel2 = nullptr;  // right border strip
  TAPanel* APanel1 = nullptr;  // bottom border strip
  TAPanel* titlebar = nullptr;
  tk::Label* Label1 = nullptr;    // "Now copying : "
  tk::Label* filename = nullptr;  // the item being copied
  TAPanel* prog = nullptr;        // the recessed frame the bar is drawn in
  TAPanel* btnCancel = nullptr;

  // Whether a copy is using this window; a copy started meanwhile takes a window of its own.
  bool InUse = false;

  void FormCreate(tk::Control* Sender);
  // Draws the bar of the items done over prog, after prog has painted itself.
  void progAfterPaint(tk::Control* Sender, tk::Canvas& ACanvas);
  // Hides the window and marks the copy cancelled: the item being copied is finished, no
  // further one is started.
  void btnCancelClick(tk::Control* Sender);

  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 private:
  void CreateControls();
};

// The current progress window: made hidden at program start and again by every copy.
extern tk::Ref<TfrmCopying> frmCopying;

// Makes a hidden progress window owned by the application and makes it the current one.
void CreateCopyingForm();

// The right edge of the bar in a frame of width pixels after done of total items: the bar runs
// from x = 2 to this edge (exclusive), so it ends 3 pixels inside the frame when every item of
// several is done and one further in when there is a single item. A total below 1 gives no bar.
int ProgressBarRight(int done, int total, int width);

// Copies every item into destination (a directory ending in a separator), one after another,
// in a new progress window owned by owner, which is shown at the top-left of the screen without
// stopping the other windows. Each item is copied beside the loop, which goes on handling
// messages, so the windows stay usable; the copy is paced at 100 ms per item. A name that is
// taken in the destination gets a new one, and an item's info file is copied along under the
// new name, and copied is told of each copy made. An item that cannot be copied is reported in
// the error box and the loop goes on with the next. "Cancel" (or the window going away) stops the loop once the item being copied
// is done. A copy started while another runs gets a window of its own. Nothing happens for an
// empty list.
//
// How the items that cannot be copied are told. EachAtOnce: each in an error box of its own,
// when it fails. Gathered: in one error box once the copy is done, with their count and the
// first of them, for a list another program hands over, which may name any number of items
// that are not there; those are told without a turn of the progress window.
enum class TCopyFailures { EachAtOnce, Gathered };
// Told on the loop of each item copied, with the item and its copy (Windows paths).
using TCopied = std::function<void(const std::string& item, const std::string& copy)>;
void CopyWithProgress(const std::vector<std::string>& items, const std::string& destination,
                      tk::Component* owner, TCopyFailures failures = TCopyFailures::EachAtOnce,
                      const TCopied& copied = {});

// The same loop for a move: each item moves into destination under its own name
// (platform::MoveOnHost: a rename on one file system, else a copy then the removal of the
// source), its info file along, and the window says "Now moving : ". A name taken in the
// destination is refused and reported as a failed item; the item stays where it was. done is
// told of each item moved, with its new path.
enum class TTransfer { Copy, Move };
void TransferWithProgress(TTransfer transfer, const std::vector<std::string>& items,
                          const std::string& destination, tk::Component* owner,
                          TCopyFailures failures = TCopyFailures::EachAtOnce,
                          const TCopied& done = {});
