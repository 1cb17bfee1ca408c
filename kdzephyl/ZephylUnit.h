#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "lookkit/PrefsWindow.h"

// The menu preferences window: the look of the desktop's menus (classic or Zephyl), the
// separator style, frames around the highlighted item and the four menu colours, with a small
// preview menu. Save writes "env\sys\zephyl.prefs" under the base directory, asks the desktop
// to rebuild itself and ends the program; Cancel and the close gadget end it without writing.
//
// The settings live in the controls until Save: the look in cyclelook's Tag (1 Zephyl), the
// separator in cyclesep's caption ("Standard" or "Gap", Tag 0 or 1), the frames in
// framecheck's ImageIndex (7 ticked, -1 clear) and each colour in its button's colour.
class TZephylWnd : public TPrefsWindow {
 public:
  // BasePath: the base directory, ending in a separator, that the preference files lie under.
  TZephylWnd(tk::Component* owner, std::string BasePath);
  std::string ClassName() const override { return "TZephylWnd"; }

  TAPanel* APanel4 = nullptr;   // group frame "Appearance"
  tk::Label* Label1 = nullptr;
  tk::Label* Label2 = nullptr;
  TAPanel* cyclelook = nullptr;
  tk::Label* Label13 = nullptr;
  TAPanel* cyclesep = nullptr;
  TAPanel* framecheck = nullptr;
  tk::Label* Label3 = nullptr;
  TAPanel* APanel9 = nullptr;   // group frame "Colors"
  tk::Label* Label4 = nullptr;
  tk::Label* Label5 = nullptr;
  TAPanel* btnBg = nullptr;
  tk::Label* Label8 = nullptr;
  TAPanel* btnTxt = nullptr;
  tk::Label* Label6 = nullptr;
  TAPanel* btnBgsel = nullptr;
  tk::Label* Label7 = nullptr;
  TAPanel* btnTxtsel = nullptr;
  TAPanel* APanel5 = nullptr;   // group frame "Preview"
  tk::Label* Label9 = nullptr;
  tk::Panel* container = nullptr;  // its font colour is the preview's text colour
  TAPanel* menu = nullptr;
  tk::Label* Label10 = nullptr;
  tk::Label* Label11 = nullptr;
  tk::Label* Label12 = nullptr;
  TAPanel* selmenu = nullptr;
  TAPanel* APanel8 = nullptr;   // "Load preset...", disabled
  TAPanel* APanel10 = nullptr;  // "Save preset...", disabled
  TAPanel* APanel6 = nullptr;   // Save
  TAPanel* APanel7 = nullptr;   // Cancel

  void FormCreate(tk::Control* Sender);
  // The panels on the form with Tag 1 turn grey with the window.
  void FormDeactivate(tk::Control* Sender);
  // Shows the controls' look and colours in the preview menu.
  void UpdatePreview();
  // Switches the look and puts the four colours to that look's defaults.
  void cyclelookClick(tk::Control* Sender);
  void cyclesepClick(tk::Control* Sender);
  void framecheckMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                           int X, int Y);
  // Any button pressed on a colour button opens the colour picker for its colour.
  void colorbuttonMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                            int X, int Y);
  void APanel6Click(tk::Control* Sender);
  void APanel7Click(tk::Control* Sender);

  // The seven lines Save writes, from the controls.
  std::vector<std::string> PrefsLines() const;

 protected:
  void closebuttonClick(tk::Control* Sender) override;

 private:
  std::string FBasePath;
};
