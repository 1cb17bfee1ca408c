#pragma once
// The "Open With..." requester: in the look, the applications registered for a file's content
// type in the order given (the default first, then the others by name), then "Other command..."
// for a command line of the user's own, and the check box "Always use for TYPE". It answers
// with the chosen row; the command (commands/OpenWithCommand.h) acts on it.

#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "lookkit/ListBoxEx.h"
#include "platform/apps/SystemApps.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"

class TOpenWith : public tk::Form {
 public:
  explicit TOpenWith(tk::Component* owner);
  std::string ClassName() const override { return "TOpenWith"; }

  TAPanel* APanel1 = nullptr;  // left frame
  TAPanel* APanel2 = nullptr;  // right frame
  TAPanel* APanel3 = nullptr;  // bottom frame
  TAPanel* titlebar = nullptr;
  tk::Label* Label1 = nullptr;  // "Open NAME with:"
  TAPanel* listframe = nullptr;
  TRichListBox* apps = nullptr;
  TAPanel* always = nullptr;  // the check box
  tk::Label* lblAlways = nullptr;
  TAPanel* btnOk = nullptr;
  TAPanel* btnCancel = nullptr;
  tk::ImageList mainiml;

  // Fills the requester for the file name whose content type is type, with the applications in
  // their order. Without a type there is nothing to make a default for: the check box hides.
  void Fill(const std::string& name, const std::string& type,
            const std::vector<platform::AppEntry>& applications);
  // The application of the chosen row; none for "Other command..." or no row.
  const platform::AppEntry* Chosen() const;
  // Whether the row "Other command..." is chosen.
  bool OtherCommandChosen() const;
  bool AlwaysUse() const;

  void btnOkClick(tk::Control* Sender);
  void btnCancelClick(tk::Control* Sender);
  void alwaysClick(tk::Control* Sender);

  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 private:
  TAPanel* NewPanel(const char* name, TAPanelKind kind, int left, int top, int width, int height);
  TAPanel* NewButton(const char* name, const char* caption, int left);

  std::vector<platform::AppEntry> FApplications;
};

// The caption of the last row.
inline constexpr const char* OtherCommandCaption = "Other command...";
