#include "lookkit/PrefsWindow.h"

#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Application.h"

namespace {

TAPanel* ChromePanel(tk::Form* form, const char* name, tk::Rect bounds, int tag) {
  auto* panel = tk::New<TAPanel>(form);
  panel->Name = name;
  panel->SetParent(form);
  panel->SetBoundsRect(bounds);
  panel->Kind = apkWindowElement;
  panel->SetColor(clLookBlue);
  panel->ActiveColor = clLookBlue;
  panel->InactiveColor = clLookGrey;
  panel->Tag = tag;
  return panel;
}

}  // namespace

TPrefsWindow::TPrefsWindow(tk::Component* owner)
    : tk::Form(owner), mainiml(SymbolCellSize, SymbolCellSize) {
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  Position = tk::poScreenCenter;
  mainiml.DrawingStyle = tk::ImageDrawStyle::Transparent;
}

void TPrefsWindow::CreateChrome(const std::string& title, int tag) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  // The strips come first so that the gadgets, painted later, lie on top of them.
  APanel1 = ChromePanel(this, "APanel1", tk::Rect::FromSize(0, 0, 3, h), tag);
  APanel1->SetAlign(tk::alLeft);
  APanel1->SetPanelSides({apsLeft, apsRight});
  APanel2 = ChromePanel(this, "APanel2", tk::Rect::FromSize(w - 3, 0, 3, h), tag);
  APanel2->SetAlign(tk::alRight);
  APanel2->SetPanelSides({apsLeft, apsRight});
  APanel3 = ChromePanel(this, "APanel3", tk::Rect::FromSize(0, h - 3, w, 3), tag);
  APanel3->SetAlign(tk::alBottom);

  closebutton = ChromePanel(this, "closebutton", tk::Rect::FromSize(0, 0, 24, 21), tag);
  closebutton->IsButton = true;
  closebutton->SetImages(&mainiml);
  closebutton->SetImageIndex(symClose);
  closebutton->OnClick = [this](tk::Control* sender) { closebuttonClick(sender); };

  titlebar = ChromePanel(this, "titlebar", tk::Rect::FromSize(24, 0, w - 48, 21), tag);
  titlebar->SetAnchors({tk::akLeft, tk::akTop, tk::akRight});
  titlebar->SetCaption(title);

  depthbutton = ChromePanel(this, "depthbutton", tk::Rect::FromSize(w - 24, 0, 24, 21), tag);
  depthbutton->SetAnchors({tk::akTop, tk::akRight});
  depthbutton->IsButton = true;
  depthbutton->SetImages(&mainiml);
  depthbutton->SetImageIndex(symDepth);
}

tk::HitTest TPrefsWindow::NCHitTest(tk::Point screen) {
  // Only another window of this program makes it transparent: with the whole program in the
  // background a click must still bring the window back.
  const tk::Form* active = tk::App().ActiveForm();
  if (active != nullptr && active != this) return tk::HitTest::Transparent;
  if (titlebar != nullptr && titlebar->ClientRect().Contains(titlebar->ScreenToClient(screen)))
    return tk::HitTest::Caption;
  return tk::HitTest::Client;
}

void TPrefsWindow::WMActivate(bool active) {
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}
