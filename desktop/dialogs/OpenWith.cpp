/*
 * Builds the "Open With" requester in the look and reports which row was picked. Fill keeps a copy
 * of the applications and lists their names followed by one extra row for another command. A row
 * index below the copy's size therefore maps straight to an application, and the index equal to it
 * means the extra row. Chosen, OtherCommandChosen and AlwaysUse read the answer after the modal
 * wait. btnOkClick ends that wait only on a valid row; Cancel and any close answer cancel.
 */
#include "desktop/dialogs/OpenWith.h"

#include "desktop/info/Info.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookFonts.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"

namespace {

// Every horizontal measure counts from this client width; e.g. the list is inset 16 on each side,
// so it is 356 − 32 = 324 wide.
constexpr int FormWidth = 356;
// The frame, the check box and its label are placed from the list's top and height, so changing
// these moves them too.
constexpr int ListTop = 52;
constexpr int ListHeight = 182;

}  // namespace

TOpenWith::TOpenWith(tk::Component* owner) : tk::Form(owner), mainiml(SymbolCellSize, SymbolCellSize) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "OpenWith";
  SetCaption("Open With");
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  SetClientSize(FormWidth, 320);

  const TFormChrome chrome = CreateFormChrome(
      *this, {.Title = "Open With", .CloseGadget = false, .DepthGadget = false, .LeftWidth = 4,
              .RightWidth = 4, .Images = &mainiml, .Tag = 1});
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  titlebar = chrome.Title;

  Label1 = tk::New<tk::Label>(this);
  Label1->Name = "Label1";
  Label1->SetParent(this);
  Label1->SetAutoSize(false);
  Label1->SetBounds(16, 30, FormWidth - 32, 18);
  Label1->SetFont(LookFormFont(tk::clWhite));

  // The frame sits 3 pixels outside the list on every side: at 13,49 and 330×188, around the
  // list's 16,52 and 324×182.
  listframe = NewPanel("listframe", apkListbox, 13, ListTop - 3, FormWidth - 26, ListHeight + 6);
  apps = NewLookListBox(this, "apps", tk::Rect::FromSize(16, ListTop, FormWidth - 32, ListHeight));
  // A double click on a row chooses it at once.
  apps->OnDblClick = [this](tk::Control* sender) { btnOkClick(sender); };

  // Twelve pixels below the list: 52 + 182 + 12 = 246. Its label starts 4 lower, at 250.
  always = NewPanel("always", apkCheckbox, 16, ListTop + ListHeight + 12, 25, 25);
  always->SetImages(&mainiml);
  always->OnClick = [this](tk::Control* sender) { alwaysClick(sender); };
  lblAlways = tk::New<tk::Label>(this);
  lblAlways->Name = "lblAlways";
  lblAlways->SetParent(this);
  lblAlways->SetAutoSize(false);
  lblAlways->SetBounds(48, ListTop + ListHeight + 16, FormWidth - 64, 18);
  lblAlways->SetFont(LookFormFont(tk::clWhite));

  btnOk = NewButton("btnOk", "Open", 16);
  btnOk->OnClick = [this](tk::Control* sender) { btnOkClick(sender); };
  // Its right edge is 16 pixels in from the form's right side, mirroring "Open" at 16: 356 − 16 −
  // 73 = 267.
  btnCancel = NewButton("btnCancel", "Cancel", FormWidth - 16 - 73);
  btnCancel->OnClick = [this](tk::Control* sender) { btnCancelClick(sender); };

  // Any close answers cancel, so a window shut by the window system is never read as a choice.
  OnClose = [this](tk::Control*, tk::TCloseAction&) { SetModalResult(tk::mrCancel); };
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  ApplyFrameStyles(*this);
}

TAPanel* TOpenWith::NewPanel(const char* name, TAPanelKind kind, int left, int top, int width,
                             int height) {
  return NewLookPanel(this, this, name, tk::Rect::FromSize(left, top, width, height), kind);
}

TAPanel* TOpenWith::NewButton(const char* name, const char* caption, int left) {
  // Buttons sit 3 + 10 + 25 above the client bottom; with the 320-high client their top is 282 and
  // their bottom edge 307.
  TAPanel* button = NewPanel(name, apkButton, left, ClientHeight() - 3 - 10 - 25, 73, 25);
  button->IsButton = true;
  button->SetDoubleBorder(true);
  button->SetAlignment(tk::taCenter);
  button->SetCaption(caption);
  return button;
}

void TOpenWith::Fill(const std::string& name, const std::string& type,
                     const std::vector<platform::AppEntry>& applications) {
  // Kept so that Chosen can return a pointer into it; that pointer stays valid only until the next
  // Fill.
  FApplications = applications;
  Label1->SetCaption("Open " + name + " with:");
  std::vector<std::string> rows;
  for (const platform::AppEntry& app : applications) rows.push_back(app.Name);
  // The extra row always comes last, at index applications.size(), which is what
  // OtherCommandChosen compares against.
  rows.push_back(OtherCommandCaption);
  apps->Items().Assign(rows);
  // Row 0 starts selected: the first application, or the other-command row when the list is empty.
  apps->SetItemIndex(0);
  // Hiding the check box also makes AlwaysUse false, even if it was ticked in an earlier fill.
  always->SetVisible(!type.empty());
  lblAlways->SetVisible(!type.empty());
  lblAlways->SetCaption("Always use for " + type);
}

const platform::AppEntry* TOpenWith::Chosen() const {
  const int row = apps->ItemIndex();
  // No selection (a negative index) and the extra row both give nullptr.
  if (row < 0 || row >= static_cast<int>(FApplications.size())) return nullptr;
  return &FApplications[static_cast<size_t>(row)];
}

bool TOpenWith::OtherCommandChosen() const {
  return apps->ItemIndex() == static_cast<int>(FApplications.size());
}

bool TOpenWith::AlwaysUse() const { return always->Visible() && IsChecked(*always); }

void TOpenWith::btnOkClick(tk::Control*) {
  // Without a valid row the click is ignored and the requester stays open.
  if (Chosen() != nullptr || OtherCommandChosen()) SetModalResult(tk::mrOk);
}

void TOpenWith::btnCancelClick(tk::Control*) { SetModalResult(tk::mrCancel); }

// The check box is a panel, so its tick is toggled here by hand.
void TOpenWith::alwaysClick(tk::Control*) { SetChecked(*always, !IsChecked(*always)); }

tk::HitTest TOpenWith::NCHitTest(tk::Point screen) { return ChromeHitTest(*this, titlebar, screen); }

void TOpenWith::WMActivate(bool active) {
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}
