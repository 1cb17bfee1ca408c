#pragma once

#include <array>

#include "lookkit/PrefsWindow.h"

// The four frame flags of a picked sample.
struct TPickedFrame {
  bool Groovy = false;
  bool Inverted = false;
  bool DoubleBorder = false;
  bool Xen = false;

  bool operator==(const TPickedFrame&) const = default;
};

// The small modal dialog in which the user picks a frame style: eight square samples in a row,
// one per combination of the frame flags the look offers. A click on a sample closes it with
// OK; the close gadget, or any other way of closing it, cancels.
class TPickFrame : public TPrefsWindow {
 public:
  explicit TPickFrame(tk::Component* owner);
  std::string ClassName() const override { return "TPickFrame"; }

  // APanel4 ... APanel11, left to right.
  std::array<TAPanel*, 8> Samples{};

  void FormCreate(tk::Control* Sender);
  void SampleClick(tk::Control* Sender);
  void SampleMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                       int X, int Y);
  void SampleMouseUp(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                     int Y);

 protected:
  void closebuttonClick(tk::Control* Sender) override;
};

// The picker being shown by RunFramePicker, or nullptr.
extern TPickFrame* PickFrame;
// The flags of the sample clicked last.
extern TPickedFrame LastPickedFrame;

// Shows a new picker modally. True, with Picked set to the clicked sample's flags, when the user
// picked one; false, with Picked untouched, when the picker was closed otherwise.
bool RunFramePicker(TPickedFrame& Picked);
