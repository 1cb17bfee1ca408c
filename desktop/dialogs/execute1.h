#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/Component.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

// The one-line text dialog: a title bar with a depth gadget, a line of explanation, a label
// and an edit field, "Ok" and "Cancel". It serves as the "Execute a File" prompt, which starts
// the typed command itself, and as a modal question for a line of text. Enter in the edit field
// acts as "Ok". The dialog is moved by its title bar and recolours its chrome on activation.
class TfrmReadStr : public tk::Form {
 public:
  explicit TfrmReadStr(tk::Component* owner);
  std::string ClassName() const override { return "TfrmReadStr"; }

  TAPanel* APanel1 = nullptr;  // left border strip
  TAPanel* APanel2 = nullptr;  // right border strip
  TAPanel* APanel3 = nullptr;  // bottom border strip
  TAPanel* titlebar = nullptr;
  TAPanel* APanel7 = nullptr;  // the depth gadget; it does nothing
  tk::Label* Label1 = nullptr;  // the line of explanation
  tk::Label* Label2 = nullptr;  // the label before the edit field
  TAPanel* APanel5 = nullptr;  // the frame around the edit field
  tk::Edit* cmdline = nullptr;
  TAPanel* btnOk = nullptr;
  TAPanel* APanel8 = nullptr;  // "Cancel"

  // "Ok" also starts the typed text as a program. Each dialog keeps its own mode, so a prompt
  // that is on show never changes what its "Ok" does.
  bool RunOnOk = false;

  void FormCreate(tk::Control* Sender);
  // Answers 1 and hides the dialog; with RunOnOk starts the text (a failure is not reported).
  void btnOkClick(tk::Control* Sender);
  // Answers 2 and hides the dialog.
  void APanel8Click(tk::Control* Sender);
  // Enter is swallowed and acts as "Ok"; every other key goes to the edit field.
  void cmdlineKeyPress(tk::Control* Sender, char32_t& Key);

  // Sets the texts, selects the whole line for typing over and clears the answer.
  void Prepare(const std::string& LabelText, const std::string& LineText, const std::string& Title,
               const std::string& Text);

  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 private:
  void CreateControls();
};

// The command dialog made at program start; ReadString asks in it while it is free.
extern tk::Ref<TfrmReadStr> frmReadStr;

// Opens a new "Execute a File" prompt without waiting: its "Ok" starts the typed command.
// Every call makes a prompt of its own; a prompt is freed once it has been answered.
void PromptCommand(const std::string& LabelText, const std::string& LineText,
                   const std::string& Title, const std::string& Text);

// Asks modally for a line of text, every other form disabled meanwhile, in the command dialog
// or, when that is missing or already on show, in a dialog of its own. True on "Ok", with Text
// set to the edited line; false on "Cancel", Text unchanged.
bool ReadString(const std::string& LabelText, const std::string& LineText,
                const std::string& Title, std::string& Text);
