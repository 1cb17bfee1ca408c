/*
 * Sets up the grey, screen-centred preference window and keeps the chrome panels that CreateChrome
 * gets from CreateFormChrome. It routes the close gadget to closebuttonClick, leaves hit testing
 * to ChromeHitTest, and recolours the window elements on each activation change before the form's
 * own handling.
 */
#include "lookkit/PrefsWindow.h"

#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"

TPrefsWindow::TPrefsWindow(tk::Component* owner)
    : tk::Form(owner), mainiml(SymbolCellSize, SymbolCellSize) {
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  Position = tk::poScreenCenter;
  mainiml.DrawingStyle = tk::ImageDrawStyle::Transparent;
}

void TPrefsWindow::CreateChrome(const std::string& title, int tag) {
  const TFormChrome chrome =
      CreateFormChrome(*this, {.Title = title, .Images = &mainiml, .Tag = tag});
  closebutton = chrome.Close;
  titlebar = chrome.Title;
  depthbutton = chrome.Depth;
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  closebutton->OnClick = [this](tk::Control* sender) { closebuttonClick(sender); };
}

tk::HitTest TPrefsWindow::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen, nullptr, {.TransparentWhileOtherIsActive = true});
}

void TPrefsWindow::WMActivate(bool active) {
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}
