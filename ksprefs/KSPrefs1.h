#pragma once

#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "lookkit/ListBoxEx.h"
#include "toolkit/Label.h"
#include "lookkit/PrefsWindow.h"

// The screen preferences window: whether icons are drawn without their border, and which
// default icon set gives icons that have no image of their own. Save writes
// "env\sys\ksconfig.prefs" under the base directory, asks the desktop to rebuild itself and
// ends the program; Cancel and the close gadget end it without writing.
//
// The settings live in the controls until Save: the border in cbNoBorder's Tag (1 ticked, with
// the check mark image; 0 clear, with no image), the set in the selected row of
// deficonssetlist, where no row may be selected.
class TKSPrefsWnd : public TPrefsWindow {
 public:
  // BasePath: the base directory that the preference files and icon sets lie under.
  TKSPrefsWnd(tk::Component* owner, std::string BasePath);
  std::string ClassName() const override { return "TKSPrefsWnd"; }

  TAPanel* APanel4 = nullptr;  // group frame
  tk::Label* Label1 = nullptr;
  TAPanel* cbNoBorder = nullptr;
  tk::Label* Label2 = nullptr;
  tk::Label* Label4 = nullptr;
  TAPanel* APanel8 = nullptr;  // frame of the list
  TRichListBox* deficonssetlist = nullptr;
  TAPanel* APanel6 = nullptr;  // Save
  TAPanel* APanel7 = nullptr;  // Cancel

  void FormCreate(tk::Control* Sender);
  // The chrome (the panels on the form with Tag 1) turns grey with the window.
  void FormDeactivate(tk::Control* Sender);
  void cbNoBorderClick(tk::Control* Sender);
  void APanel6Click(tk::Control* Sender);
  void APanel7Click(tk::Control* Sender);

  // The two lines Save writes, from the controls. Throws tk::EListError when no set is
  // selected.
  std::vector<std::string> PrefsLines() const;

 protected:
  void closebuttonClick(tk::Control* Sender) override;

 private:
  void SetNoBorder(bool ticked);

  std::string FBasePath;
};
