#pragma once

#include <array>

#include "lookkit/APanel.h"
#include "toolkit/Color.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "lookkit/PrefsWindow.h"

// The modal dialog in which the user sets one colour by its red, green and blue parts. Each
// part has a three-digit edit field, a slider whose thumb travels 66 pixels, and two arrow
// buttons that step it by 2; a box shows the resulting colour. OK hands the colour back,
// Cancel and the close gadget leave it unchanged.
//
// The values live in the controls: the edit texts are the parts (0 to 255 once the change
// handler has run), colorbox's colour is the colour shown and returned, each thumb's Left is
// its slider's place. An edit's Tag is 1 only while its thumb is setting it, so that this
// change leaves the thumbs where the pointer put them.
class TPickColor : public TPrefsWindow {
 public:
  explicit TPickColor(tk::Component* owner);
  std::string ClassName() const override { return "TPickColor"; }

  tk::Label* Label1 = nullptr;  // "Red : "
  tk::Label* Label2 = nullptr;  // "Green : "
  tk::Label* Label3 = nullptr;  // "Blue : "
  TAPanel* APanel4 = nullptr;   // frames of the edit fields
  TAPanel* APanel5 = nullptr;
  TAPanel* APanel8 = nullptr;
  tk::Edit* numr = nullptr;
  tk::Edit* numg = nullptr;
  tk::Edit* numb = nullptr;
  TAPanel* APanel9 = nullptr;   // frames of the sliders
  TAPanel* APanel10 = nullptr;
  TAPanel* APanel11 = nullptr;
  tk::Panel* contr = nullptr;   // the slider tracks
  tk::Panel* Contg = nullptr;
  tk::Panel* contb = nullptr;
  TAPanel* thumbr = nullptr;
  TAPanel* thumbg = nullptr;
  TAPanel* thumbb = nullptr;
  TAPanel* APanel12 = nullptr;  // red: step down, step up
  TAPanel* APanel13 = nullptr;
  TAPanel* APanel14 = nullptr;  // green
  TAPanel* APanel15 = nullptr;
  TAPanel* APanel16 = nullptr;  // blue
  TAPanel* APanel17 = nullptr;
  TAPanel* colorbox = nullptr;
  TAPanel* btnOk = nullptr;
  TAPanel* btnCancel = nullptr;

  void FormCreate(tk::Control* Sender);
  // Keeps the three parts within 0 to 255, shows their colour and, unless a thumb is setting
  // Sender, moves the thumbs to the values.
  void numChange(tk::Control* Sender);
  // Raises EConvertError when a part's text is no number; no thumb moves then.
  void UpdateThumbs();
  // The arrow buttons add their Tag (-2 or 2) to the part of their AssControl.
  void ArrowClick(tk::Control* Sender);
  void thumbMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                      int Y);
  void thumbMouseMove(tk::Control* Sender, tk::TShiftState Shift, int X, int Y);
  void thumbMouseUp(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                    int Y);
  // A left press on a track outside its thumb puts the thumb's left edge at the pointer.
  void trackMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                      int Y);
  void btnOkClick(tk::Control* Sender);
  void btnCancelClick(tk::Control* Sender);

  // How far a thumb travels in its track: track width less thumb width.
  int SliderTravel() const;

 protected:
  void closebuttonClick(tk::Control* Sender) override;

 private:
  struct TSlider {
    tk::Edit* Edit;
    tk::Panel* Track;
    TAPanel* Thumb;
  };
  std::array<TSlider, 3> Sliders() const;
  // Moves the thumb by the pointer's travel since the press (clamped to the track) and sets
  // its part from the thumb's new place.
  void DragThumb(TAPanel& thumb, int pointerX);
};

// The picker RunColorPicker is showing, or nullptr.
extern TPickColor* PickColor;
// The pointer's x inside a thumb when its drag began.
extern int DragStartX;

// Shows a new picker modally for Color (its three low bytes). True, with Color set to the
// picked colour (high byte 0), when the user pressed OK; false, with Color untouched, otherwise.
bool RunColorPicker(tk::TColor& Color);
