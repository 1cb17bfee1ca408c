/*
 * Builds borderless-window chrome from TAPanel panels and answers the window system's hit tests
 * for such windows. CreateFormChrome makes the left, right and bottom strips first, then the
 * optional close gadget, the title bar and the optional depth gadget. Each panel goes through
 * ChromePanel, so all of them share kind apkWindowElement, the blue and grey colour pair and the
 * caller's Tag. ChromeHitTest later receives the title bar and the sizing panel by pointer and
 * tests the screen point against them.
 */
#include "lookkit/FormChrome.h"

#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Application.h"
#include "toolkit/Input.h"

namespace {

constexpr int TitleRowHeight = 21;
constexpr int GadgetWidth = 24;

// Starts blue, that is in the active look; RecolorWindowElements, by kind, or RecolorTaggedPanels,
// by this tag, switches it later.
TAPanel* ChromePanel(tk::Form& form, const std::string& name, tk::Rect bounds, int tag) {
  auto* panel = tk::New<TAPanel>(&form);
  panel->Name = name;
  panel->SetParent(&form);
  panel->SetBoundsRect(bounds);
  panel->Kind = apkWindowElement;
  panel->SetColor(clLookBlue);
  panel->ActiveColor = clLookBlue;
  panel->InactiveColor = clLookGrey;
  panel->Tag = tag;
  return panel;
}

TAPanel* Gadget(tk::Form& form, const std::string& name, int left, const TChromeSettings& s,
                int image) {
  TAPanel* gadget =
      ChromePanel(form, name, tk::Rect::FromSize(left, 0, GadgetWidth, TitleRowHeight), s.Tag);
  gadget->IsButton = true;
  gadget->SetImages(s.Images);
  gadget->SetImageIndex(image);
  return gadget;
}

// Converts the screen point into the panel's client coordinates, so the test holds wherever the
// panel sits; a null panel, such as the sizebox of a form without one, never matches.
bool Over(const TAPanel* panel, tk::Point screenPoint) {
  return panel != nullptr && panel->ClientRect().Contains(panel->ScreenToClient(screenPoint));
}

}  // namespace

TFormChrome CreateFormChrome(tk::Form& form, const TChromeSettings& settings) {
  const int w = form.ClientWidth();
  const int h = form.ClientHeight();
  const int tag = settings.Tag;
  TFormChrome chrome;

  chrome.Left = ChromePanel(form, settings.LeftName,
                            tk::Rect::FromSize(0, 0, settings.LeftWidth, h), tag);
  chrome.Left->SetAlign(tk::alLeft);
  chrome.Left->SetPanelSides({apsLeft, apsRight});
  chrome.Right = ChromePanel(
      form, settings.RightName,
      tk::Rect::FromSize(w - settings.RightWidth, 0, settings.RightWidth, h), tag);
  chrome.Right->SetAlign(tk::alRight);
  chrome.Right->SetPanelSides({apsLeft, apsRight});
  chrome.Bottom = ChromePanel(
      form, settings.BottomName,
      tk::Rect::FromSize(0, h - settings.BottomHeight, w, settings.BottomHeight), tag);
  chrome.Bottom->SetAlign(tk::alBottom);

  // The title bar spans the room between the gadgets: on a form 300 wide with both gadgets it runs
  // from x 24 to 276, 252 wide; with neither it spans 0 to 300.
  const int titleLeft = settings.CloseGadget ? GadgetWidth : 0;
  const int titleRight = settings.DepthGadget ? w - GadgetWidth : w;
  if (settings.CloseGadget) chrome.Close = Gadget(form, settings.CloseName, 0, settings, symClose);

  chrome.Title = ChromePanel(
      form, settings.TitleName,
      tk::Rect::FromSize(titleLeft, 0, titleRight - titleLeft, TitleRowHeight), tag);
  chrome.Title->SetAnchors({tk::akLeft, tk::akTop, tk::akRight});
  chrome.Title->SetCaption(settings.Title);
  chrome.Title->SetFont(LookFormFont());
  // Registering the title bar makes its caption the form's title as other programs see it.
  form.SetTitleControl(chrome.Title);

  if (settings.DepthGadget) {
    chrome.Depth = Gadget(form, settings.DepthName, titleRight, settings, symDepth);
    chrome.Depth->SetAnchors({tk::akTop, tk::akRight});
  }
  return chrome;
}

tk::HitTest ChromeHitTest(const tk::Form& form, const TAPanel* titlebar, tk::Point screenPoint,
                          const TAPanel* sizebox, TChromeHitRules rules) {
  // Later steps override earlier ones, so the sizing gadget wins over the title bar where they
  // overlap, and the two rules below override both.
  tk::HitTest answer = tk::HitTest::Client;
  if (Over(titlebar, screenPoint)) answer = tk::HitTest::Caption;
  if (Over(sizebox, screenPoint)) answer = tk::HitTest::BottomRight;
  const tk::Application& app = tk::App();
  if (rules.RightButtonMeansClient && app.KeyState(tk::VK_RBUTTON)) answer = tk::HitTest::Client;
  if (rules.TransparentWhileOtherIsActive) {
    const tk::Form* active = app.ActiveForm();
    // A null active form means no window of the program is active, so the window keeps its normal
    // answer and a click can bring it back.
    if (active != nullptr && active != &form) answer = tk::HitTest::Transparent;
  }
  return answer;
}
