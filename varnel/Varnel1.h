#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lookkit/ListBoxEx.h"
#include "toolkit/Label.h"
#include "toolkit/Notebook.h"
#include "toolkit/Shape.h"
#include "lookkit/PrefsWindow.h"

// The Tag that marks the six frame previews, whose Hint is their key in the preference file.
inline constexpr int FramePreviewTag = 2748;
// The Hint that marks the three tabs, whose Tag is the page each one shows.
inline constexpr std::string_view TabHint = "TAB";

// The base directory joined with a path below it, with one separator between them.
std::string JoinBasePath(std::string_view basePath, std::string_view relative);

// The command line "Create custom..." starts: the editor launcher and the help text on making a
// symbol set, each the base directory's own or else the installed one, each quoted so that it
// stays one word.
std::string CreateCustomCommandLine(std::string_view basePath);

// The gadget-look preferences window: the symbol set (page "Default"), the frame style of
// each of six gadget kinds (page "frames") and the style of scroller thumbs (page "thumb").
//
// It opens with the saved settings and changes nothing on disk until Save, which writes the
// gadget-look file, asks the running desktop to rebuild itself in the new look and ends the
// program. Cancel and the close gadget end it without writing anything. Every setting lives in
// the controls themselves.
class Tvarnelprefs : public TPrefsWindow {
 public:
  // basePath: the base directory, where the preference file and the symbol sets lie.
  Tvarnelprefs(tk::Component* owner, std::string basePath);
  std::string ClassName() const override { return "Tvarnelprefs"; }

  const std::string& BasePath() const { return FBasePath; }

  TAPanel* tab1 = nullptr;
  TAPanel* tab2 = nullptr;
  TAPanel* APanel7 = nullptr;  // tab "Misc."
  tk::Shape* Shape2 = nullptr;
  tk::Notebook* Notebook1 = nullptr;

  // Page "Default".
  tk::Label* Label1 = nullptr;
  TAPanel* APanel6 = nullptr;  // the frame around the list
  TRichListBox* lstSymbols = nullptr;
  TAPanel* APanel8 = nullptr;   // "Create custom..."
  TAPanel* APanel9 = nullptr;   // "Load preset...", disabled
  TAPanel* APanel10 = nullptr;  // "Save preset...", disabled

  // Page "frames": six frame buttons, each naming its preview in AssControl.
  TAPanel* btnButton = nullptr;
  TAPanel* btnTextbox = nullptr;
  TAPanel* btnListbox = nullptr;
  TAPanel* btnCheckbox = nullptr;
  TAPanel* btnCycle = nullptr;
  TAPanel* btnThumb = nullptr;
  TAPanel* btnpre = nullptr;
  TAPanel* txtpre = nullptr;
  TAPanel* lstpre = nullptr;
  TAPanel* chepre = nullptr;
  TAPanel* cycpre = nullptr;
  TAPanel* thupre = nullptr;
  TAPanel* APanel4 = nullptr;  // "Reset to defaults"

  // Page "thumb".
  TAPanel* chkstyle = nullptr;
  tk::Label* Label2 = nullptr;

  TAPanel* savebtn = nullptr;
  TAPanel* APanel5 = nullptr;  // "Cancel"

  // The previews in the order the file lists them: button, text box, list box, check box,
  // cycle gadget, thumb container.
  std::vector<TAPanel*> Previews() const;

  // The lines Save writes. Raises the list's index error when no symbol set is selected.
  std::vector<std::string> PrefsLines() const;

  void FormCreate(tk::Control* Sender);
  void tab1Click(tk::Control* Sender);
  void btnButtonMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                          int X, int Y);
  void btnpreAfterPaint(tk::Control* Sender, tk::Canvas& ACanvas);
  void APanel4Click(tk::Control* Sender);
  void chkstyleClick(tk::Control* Sender);
  void APanel8Click(tk::Control* Sender);
  void savebtnClick(tk::Control* Sender);
  void APanel5Click(tk::Control* Sender);

 protected:
  void closebuttonClick(tk::Control* Sender) override;

 private:
  void CreateTabs();
  void CreateDefaultPage(tk::WinControl* page);
  void CreateFramesPage(tk::WinControl* page);
  void CreateThumbPage(tk::WinControl* page);
  void CreateButtons();
  void ListSymbolSets();
  void ReadFramePreviews();
  void SelectSymbolSet(std::string_view name);

  std::string FBasePath;
};
