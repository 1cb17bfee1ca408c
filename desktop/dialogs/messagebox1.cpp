/*
 * Builds the look's requester with up to two buttons and the blocking question helper around it.
 * ShowRequest makes a fresh requester held by a TDialogHolder and fits its height to the wrapped
 * body text. It then shows the requester without modality and handles messages until a button,
 * Escape, Enter or a close sets a result. The holder frees the requester on every way out. AskQuit
 * and ShowAbout are fixed questions built on ShowRequest.
 */
#include "desktop/dialogs/messagebox1.h"

#include "desktop/base/DialogKeys.h"
#include "desktop/base/RebuildHold.h"
#include "desktop/dialogs/DialogLifetime.h"
#include "desktop/dialogs/RequesterPlace.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "toolkit/Application.h"

namespace {

// The requester's own surface colour, lighter than the look's grey.
constexpr tk::TColor RequesterColor = 0xD3D3D3;
// Larger than the panel: the frame's face is left unfilled, so only its bevel shows.
constexpr int BodyBorderWidth = 58205792;
// The label's fixed width; ShowRequest sets it again before the caption, so wrapping always
// measures against 313 pixels.
constexpr int BodyTextWidth = 313;

TAPanel* Button(TSimpleRequest* form, const char* name, int left) {
  auto* button = tk::New<TAPanel>(form);
  button->Name = name;
  button->SetParent(form);
  // The top 152 is only initial; ShowRequest moves both buttons below the body text.
  button->SetBounds(left, 152, 73, 25);
  button->SetColor(clLookGrey);
  button->IsButton = true;
  button->SetAlignment(tk::taCenter);
  return button;
}

}  // namespace

TSimpleRequest::TSimpleRequest(tk::Component* owner) : tk::Form(owner) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "SimpleRequest";
  SetCaption("SimpleRequest");
  SetColor(RequesterColor);
  SetFont(LookFormFont());
  SetClientSize(356, 189);

  const TFormChrome chrome =
      CreateFormChrome(*this, {.Title = "Kestle", .CloseGadget = false, .DepthGadget = false,
                               .LeftWidth = 4, .RightWidth = 4, .Tag = 1});
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  titlebar = chrome.Title;

  bodyborder = tk::New<TAPanel>(this);
  bodyborder->Name = "bodyborder";
  bodyborder->SetParent(this);
  bodyborder->SetBounds(16, 32, 329, 113);
  bodyborder->SetColor(clLookGrey);
  bodyborder->SetInverted(true);
  bodyborder->SetBorderWidth(BodyBorderWidth);

  bodytxt = tk::New<tk::Label>(this);
  bodytxt->Name = "bodytxt";
  bodytxt->SetParent(this);
  bodytxt->SetBounds(24, 40, BodyTextWidth, 16);
  bodytxt->SetColor(clLookGrey);
  bodytxt->SetWordWrap(true);

  btnOk = Button(this, "btnOk", 16);
  btnOk->OnClick = [this](tk::Control* sender) { btnOkClick(sender); };
  // Its right edge, 272 + 73 = 345, is flush with the body frame's right edge, 16 + 329.
  btnCancel = Button(this, "btnCancel", 272);
  btnCancel->OnClick = [this](tk::Control* sender) { btnCancelClick(sender); };

  // Closing the window some other way (the window system's close) is a "no".
  OnClose = [this](tk::Control*, tk::TCloseAction&) { SetModalResult(tk::mrCancel); };
  // Escape is a "no" as that close is; Enter presses the first button when it is shown.
  KeyPreview = true;
  OnKeyPress = [this](tk::Control*, char32_t& key) {
    switch (DialogAnswerOf(key)) {
      case TDialogAnswer::Ok:
        // With a hidden first button Enter does nothing, but the key is still swallowed.
        if (btnOk->Visible()) btnOkClick(btnOk);
        break;
      case TDialogAnswer::Cancel:
        // Escape answers 2 even when the second button is hidden, as in a one-button requester.
        btnCancelClick(btnCancel);
        break;
      case TDialogAnswer::None:
        return;
    }
    // Only keys that mapped to an answer are consumed; all others reach the focused control.
    key = 0;
  };
}

void TSimpleRequest::btnOkClick(tk::Control*) { SetModalResult(tk::mrOk); }

void TSimpleRequest::btnCancelClick(tk::Control*) { SetModalResult(tk::mrCancel); }

tk::HitTest TSimpleRequest::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen);
}

void TSimpleRequest::WMActivate(bool active) {
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}

int ShowRequest(const std::string& Title, const std::string& Body, const std::string& FirstCaption,
                const std::string& SecondCaption) {
  const TDialogHolder<TSimpleRequest> request(tk::Make<TSimpleRequest>());
  TSimpleRequest& r = *request.Get();
  r.titlebar->SetCaption(Title);
  // Autosize is turned off to pin the width, then back on after the caption, so only the height
  // follows the wrapped text.
  r.bodytxt->SetAutoSize(false);
  r.bodytxt->SetWidth(BodyTextWidth);
  r.bodytxt->SetCaption(Body);
  r.bodytxt->SetAutoSize(true);
  const tk::Point origin = RequesterOrigin();
  r.SetLeft(origin.X);
  r.SetTop(origin.Y);
  // The frame is the text height plus 40; e.g. one 16-pixel line gives a 56-pixel frame, buttons
  // at 32 + 56 + 10 = 98 and a form height of 98 + 25 + 20 = 143.
  r.bodyborder->SetHeight(r.bodytxt->Height() + 40);
  r.btnOk->SetVisible(!FirstCaption.empty());
  r.btnOk->SetCaption(FirstCaption);
  r.btnCancel->SetCaption(SecondCaption);
  r.btnCancel->SetVisible(!SecondCaption.empty());
  const int buttonsTop = r.bodyborder->Top() + r.bodyborder->Height() + 10;
  r.btnOk->SetTop(buttonsTop);
  r.btnCancel->SetTop(buttonsTop);
  if (!r.btnCancel->Visible()) r.btnOk->SetLeft((r.Width() - r.btnOk->Width()) / 2);
  // The second button's top is used even when it is hidden, since both buttons were given the same
  // top.
  r.SetHeight(r.btnCancel->Top() + r.btnCancel->Height() + 20);

  tk::Application& app = tk::App();
  r.Show();
  // A rebuild asked for meanwhile waits for the answer, so a question is never cut short. Each
  // turn still checks that the requester exists: the end of the program frees every form.
  const TRebuildHold hold;
  for (;;) {
    const TSimpleRequest* waiting = request.Get();
    // The requester was freed elsewhere, e.g. when every form is freed at the end; that counts as
    // the second answer.
    if (waiting == nullptr) return tk::mrCancel;
    if (waiting->ModalResult() != tk::mrNone) return waiting->ModalResult();
    // Once the application is terminating no answer will come, so the wait ends with 2.
    if (app.Terminated()) return tk::mrCancel;
    app.HandleMessage();
  }
}

bool AskQuit() {
  // mrOk is the answer of the first button, "OK".
  return ShowRequest("Kestledesk Screen", "Do you really want to quit Kestledesk?", "OK",
                     "Cancel") == tk::mrOk;
}

void ShowAbout() {
  // The two line breaks leave a blank line between the name and version line and the credit line.
  ShowRequest("Kestledesk Screen", "Kestledesk 0.05\r\n\r\n" + std::string(AboutCredit), "Ok", "");
}
