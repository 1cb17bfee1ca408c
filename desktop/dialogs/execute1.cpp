/*
 * Builds the one-line text dialog and drives it in two ways. PromptCommand makes a new modeless
 * prompt per call, flags it to start the typed line on Ok and releases it once hidden. ReadString
 * reuses the shared frmReadStr while that one is free, otherwise it makes a temporary dialog that
 * is freed on return, and it reads the edited text after the modal wait. Both call Prepare before
 * showing, which clears the answer. The answer is then set by btnOkClick or APanel8Click, which
 * also hide the form.
 */
#include "desktop/dialogs/execute1.h"

#include <optional>

#include "desktop/base/DialogKeys.h"
#include "desktop/dialogs/DialogLifetime.h"
#include "desktop/dialogs/RequesterPlace.h"
#include "desktop/dialogs/StartFailure.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Application.h"

tk::Ref<TfrmReadStr> frmReadStr;

namespace {

constexpr int FormWidth = 402;
constexpr int FormHeight = 140;
// The character code an Enter key press delivers; cmdlineKeyPress compares against it.
constexpr char32_t CarriageReturn = 13;

TAPanel* PushButton(TfrmReadStr* form, const char* name, const char* caption, int left) {
  auto* button = tk::New<TAPanel>(form);
  button->Name = name;
  button->SetParent(form);
  // All buttons share the row at top 104; "Cancel" at 328 ends at 393, inside the 402-wide form.
  button->SetBounds(left, 104, 65, 25);
  button->SetCaption(caption);
  button->IsButton = true;
  button->SetDoubleBorder(true);
  button->SetAlignment(tk::taCenter);
  button->Kind = apkButton;
  return button;
}

tk::Label* FixedLabel(TfrmReadStr* form, const char* name, tk::Rect bounds) {
  auto* label = tk::New<tk::Label>(form);
  label->Name = name;
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBoundsRect(bounds);
  return label;
}

}  // namespace

TfrmReadStr::TfrmReadStr(tk::Component* owner) : tk::Form(owner) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "frmReadStr";
  SetCaption("frmReadStr");
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  SetBounds(0, 0, FormWidth, FormHeight);
  CreateControls();
  // Escape answers "Cancel" wherever the focus is; Enter stays with the edit field.
  KeyPreview = true;
  OnKeyPress = [this](tk::Control*, char32_t& key) {
    if (DialogAnswerOf(key) != TDialogAnswer::Cancel) return;
    // Zeroing the key keeps the edit field from also receiving the Escape.
    key = 0;
    APanel8Click(APanel8);
  };
  // Called once from the constructor, so the dialog is placed by the monitor layout as it is at
  // creation, not at each show.
  FormCreate(this);
}

void TfrmReadStr::CreateControls() {
  // The depth gadget shows the symbols of the set the screen loaded, the same images as the
  // screen's gadget list; they stay valid while the screen is rebuilt.
  const TFormChrome chrome = CreateFormChrome(
      *this, {.Title = "Execute a File", .CloseGadget = false, .LeftWidth = 4, .RightWidth = 4,
              .Images = &MenuSymbols, .Tag = 1, .DepthName = "APanel7"});
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  titlebar = chrome.Title;
  APanel7 = chrome.Depth;

  Label1 = FixedLabel(this, "Label1", tk::Rect::FromSize(8, 32, 377, 16));
  Label1->SetAlignment(tk::taCenter);
  Label2 = FixedLabel(this, "Label2", tk::Rect::FromSize(8, 56, 71, 25));
  Label2->SetLayout(tk::tlCenter);

  APanel5 = tk::New<TAPanel>(this);
  APanel5->Name = "APanel5";
  APanel5->SetParent(this);
  APanel5->SetBounds(88, 57, 298, 23);
  APanel5->Kind = apkTextbox;
  APanel5->SetGroovy(true);

  cmdline = tk::New<tk::Edit>(this);
  cmdline->Name = "cmdline";
  cmdline->SetParent(this);
  cmdline->SetBounds(90, 60, 294, 18);
  cmdline->SetBorderStyle(tk::bsNone);
  cmdline->SetColor(clLookGrey);
  cmdline->SetTabOrder(0);
  cmdline->OnKeyPress = [this](tk::Control* sender, char32_t& key) { cmdlineKeyPress(sender, key); };

  btnOk = PushButton(this, "btnOk", "Ok", 8);
  btnOk->OnClick = [this](tk::Control* sender) { btnOkClick(sender); };
  APanel8 = PushButton(this, "APanel8", "Cancel", 328);
  APanel8->OnClick = [this](tk::Control* sender) { APanel8Click(sender); };
}

void TfrmReadStr::FormCreate(tk::Control*) {
  const tk::Point origin = RequesterOrigin();
  SetLeft(origin.X);
  SetTop(origin.Y);
  ApplyFrameStyles(*this);
}

void TfrmReadStr::btnOkClick(tk::Control*) {
  // The answer is set first, so a modal wait ends with Ok even when hiding releases the form.
  SetModalResult(tk::mrOk);
  // The text is taken before hiding: a prompt is freed once it is hidden.
  const std::string command = cmdline->Text();
  // Copied for the same reason as the text: after Hide the form may already be released.
  const bool run = RunOnOk;
  Hide();
  if (run) StartCommandLine(command);
}

void TfrmReadStr::APanel8Click(tk::Control*) {
  SetModalResult(tk::mrCancel);
  Hide();
}

void TfrmReadStr::cmdlineKeyPress(tk::Control*, char32_t& Key) {
  if (Key != CarriageReturn) return;
  // Zeroing the key stops the edit field from handling Enter itself.
  Key = 0;
  btnOkClick(btnOk);
}

void TfrmReadStr::Prepare(const std::string& LabelText, const std::string& LineText,
                          const std::string& Title, const std::string& Text) {
  Label2->SetCaption(LabelText);
  titlebar->SetCaption(Title);
  Label1->SetCaption(LineText);
  cmdline->SetText(Text);
  cmdline->SelectAll();
  SetActiveControl(cmdline);
  // Cleared so a reused dialog does not return its previous question's answer at once.
  SetModalResult(tk::mrNone);
}

tk::HitTest TfrmReadStr::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen);
}

void TfrmReadStr::WMActivate(bool active) {
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}

void PromptCommand(const std::string& LabelText, const std::string& LineText,
                   const std::string& Title, const std::string& Text) {
  tk::Application& app = tk::App();
  // When the application had no main form, CreateForm's new prompt is not left as the main form;
  // the reset below clears it again.
  const bool hadMainForm = app.MainForm() != nullptr;
  auto* prompt = app.CreateForm<TfrmReadStr>();
  if (!hadMainForm) app.SetMainForm(nullptr);
  prompt->RunOnOk = true;
  // An answered prompt is of no further use; freeing it keeps opened files from piling up
  // hidden dialogs.
  prompt->OnHide = [prompt](tk::Control*) { prompt->Release(); };
  prompt->Prepare(LabelText, LineText, Title, Text);
  prompt->Show();
}

bool ReadString(const std::string& LabelText, const std::string& LineText,
                const std::string& Title, std::string& Text) {
  TfrmReadStr* dialog = frmReadStr.Get();
  std::optional<TDialogHolder<TfrmReadStr>> own;
  // The shared dialog is used only when it exists, is hidden and is not already in a modal wait;
  // otherwise a fresh one is made, and the holder frees it when ReadString returns.
  if (dialog == nullptr || dialog->Visible() || dialog->Modal()) {
    own.emplace(tk::Make<TfrmReadStr>());
    dialog = own->Get();
  }
  // A tracking reference: if the dialog is freed during the modal wait, alive turns empty and the
  // call answers false instead of reading a freed edit field.
  const tk::Ref<TfrmReadStr> alive(dialog);
  // Reset on every call so that here Ok only returns the text and never starts it as a program.
  dialog->RunOnOk = false;
  dialog->Prepare(LabelText, LineText, Title, Text);
  const int result = dialog->ShowModal();
  if (result != tk::mrOk || !alive) return false;
  Text = alive->cmdline->Text();
  return true;
}
