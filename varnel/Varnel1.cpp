/*
 * Builds and runs the Varnel preferences window. The constructor creates three tab panels over a
 * notebook with pages for the symbol set, the frame styles and the thumb style, then the save and
 * cancel buttons; FormCreate then fills them from the saved preferences. Frame previews are found
 * again by their tag, and each carries its preference key in its Hint. ReadFramePreviews and
 * PrefsLines both use that key, so reading and writing share one set of keys. Save writes the
 * PrefsLines output to the prefs file under the base path, asks the desktop to rebuild and closes
 * the window.
 */
#include "varnel/Varnel1.h"

#include <algorithm>

#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookFonts.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SetDirectories.h"
#include "lookkit/SymbolSets.h"
#include "platform/BaseDirectory.h"
#include "platform/Paths.h"
#include "platform/ProgramStart.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/StringList.h"
#include "toolkit/SysUtils.h"
#include "varnel/PickFramesDlg.h"

namespace {

// The sides a selected tab draws. The bottom is left open so the tab joins the page below it; tabs
// that are not selected get an empty set.
const TAPanelSides TabSides{apsLeft, apsTop, apsRight};

// A push button of the look; its frame comes from the look state when the form is created.
TAPanel* MakeButton(tk::Form* form, tk::WinControl* parent, const char* name, tk::Rect bounds,
                    const char* caption) {
  TAPanel* button = NewLookPanel(form, parent, name, bounds, apkButton);
  button->IsButton = true;
  button->SetDoubleBorder(true);
  button->SetAlignment(tk::taCenter);
  button->SetCaption(caption);
  return button;
}

// One row of page "frames": the button that opens the picker and the preview it sets.
struct TFrameRow {
  const char* Button;
  tk::Rect ButtonBounds;
  const char* Caption;
  const char* Preview;
  tk::Rect PreviewBounds;
  // The preference key, which is stored in the preview's Hint. Stored gives the preview's flags
  // until FormCreate reads the file.
  const char* Key;
  TPickedFrame Stored;
};

}  // namespace

Tvarnelprefs::Tvarnelprefs(tk::Component* owner, std::string basePath)
    : TPrefsWindow(owner), FBasePath(std::move(basePath)) {
  Name = "varnelprefs";
  SetCaption("Varnel Preferences");
  SetClientSize(366, 327);
  CreateTabs();
  Notebook1 = tk::New<tk::Notebook>(this);
  Notebook1->Name = "Notebook1";
  Notebook1->SetParent(this);
  Notebook1->SetBounds(8, 64, 353, 217);
  // Pages are added as Default, frames, thumb, so their indices 0, 1 and 2 match the tags that
  // CreateTabs gave the three tabs.
  CreateDefaultPage(Notebook1->AddPage("Default"));
  CreateFramesPage(Notebook1->AddPage("frames"));
  CreateThumbPage(Notebook1->AddPage("thumb"));
  CreateButtons();
  // Last, so that the line under the tabs runs below the window's borders.
  CreateChrome("Varnel Preferences", 1);
  // Runs only after every control exists, since FormCreate reaches lstSymbols, chkstyle and the
  // previews.
  tk::App().Guard([this] { FormCreate(this); });
}

void Tvarnelprefs::CreateTabs() {
  struct TTab {
    TAPanel** Field;
    const char* Name;
    tk::Rect Bounds;
    const char* Caption;
  };
  const TTab tabs[] = {{&tab1, "tab1", tk::Rect::FromSize(8, 32, 121, 25), "System symbols"},
                       {&tab2, "tab2", tk::Rect::FromSize(129, 32, 112, 25), "Gadgets look"},
                       {&APanel7, "APanel7", tk::Rect::FromSize(241, 32, 56, 25), "Misc."}};
  int page = 0;
  for (const TTab& tab : tabs) {
    TAPanel* panel = NewLookPanel(this, this, tab.Name, tab.Bounds, apkStd);
    panel->SetCaption(tab.Caption);
    panel->SetAlignment(tk::taCenter);
    // TabHint marks the three tabs so that tab1Click can pick them out among all the components.
    panel->Hint = TabHint;
    // The tags 0, 1 and 2 are the notebook page indices the tabs select.
    panel->Tag = page++;
    // The first page shows at start, its tab joined to it.
    panel->SetPanelSides(panel->Tag == 0 ? TabSides : TAPanelSides{});
    // All three tabs share one handler, which finds the page from the sender's Tag.
    panel->OnClick = [this](tk::Control* sender) { tab1Click(sender); };
    *tab.Field = panel;
  }
  Shape2 = tk::New<tk::Shape>(this);
  Shape2->Name = "Shape2";
  Shape2->SetParent(this);
  // Starts at x = -3 and is 372 wide, so it reaches from 3 pixels left of the 366-wide client area
  // to 3 pixels past its right edge.
  Shape2->SetBounds(-3, 56, 372, 1);
  Shape2->SetPen(tk::Pen{tk::clWhite, 1});
  Shape2->SetBrush(tk::Brush{tk::clWhite, tk::BrushStyle::Solid, {}});
}

void Tvarnelprefs::CreateDefaultPage(tk::WinControl* page) {
  Label1 = NewLookLabel(this, page, "Label1", tk::Rect::FromSize(8, 8, 132, 16),
                     "System symbols set : ");
  APanel6 = NewLookPanel(this, page, "APanel6", tk::Rect::FromSize(8, 32, 217, 185), apkListbox);
  APanel6->SetDoubleBorder(true);

  lstSymbols = tk::New<TRichListBox>(this);
  lstSymbols->Name = "lstSymbols";
  lstSymbols->SetParent(page);
  lstSymbols->SetBounds(10, 34, 213, 180);
  lstSymbols->SetColumns(2);
  lstSymbols->SetItemHeight(18);
  lstSymbols->SetSelectionColor(clLookBlue);
  lstSymbols->SetSelectionType(stRow);
  lstSymbols->SetSelFont(LookFormFont(tk::clBlack));
  lstSymbols->SetHideSelection(false);
  lstSymbols->SetHideFocusRect(true);

  APanel8 = MakeButton(this, page, "APanel8", tk::Rect::FromSize(232, 30, 113, 27),
                       "Create custom...");
  APanel8->OnClick = [this](tk::Control* sender) { APanel8Click(sender); };
  APanel9 = MakeButton(this, page, "APanel9", tk::Rect::FromSize(232, 70, 113, 27),
                       "Load preset...");
  APanel9->SetEnabled(false);
  APanel10 = MakeButton(this, page, "APanel10", tk::Rect::FromSize(232, 102, 113, 27),
                        "Save preset...");
  APanel10->SetEnabled(false);
}

void Tvarnelprefs::CreateFramesPage(tk::WinControl* page) {
  using R = tk::Rect;
  const TFrameRow rows[] = {
      {"btnButton", R::FromSize(48, 16, 97, 27), "Button...", "btnpre", R::FromSize(8, 16, 33, 27),
       "BUTTONFRAME", {.DoubleBorder = true}},
      {"btnTextbox", R::FromSize(48, 56, 97, 27), "Text box...", "txtpre",
       R::FromSize(8, 56, 33, 27), "TEXTFRAME", {.Groovy = true}},
      {"btnListbox", R::FromSize(48, 96, 97, 27), "List box...", "lstpre",
       R::FromSize(8, 96, 33, 27), "LISTFRAME", {}},
      {"btnCheckbox", R::FromSize(48, 136, 97, 27), "Check box...", "chepre",
       R::FromSize(8, 136, 33, 27), "CHECKFRAME", {}},
      {"btnCycle", R::FromSize(48, 176, 97, 27), "Cycle button...", "cycpre",
       R::FromSize(8, 176, 33, 27), "CYCLEFRAME", {.DoubleBorder = true}},
      {"btnThumb", R::FromSize(200, 16, 121, 27), "Thumb container...", "thupre",
       R::FromSize(160, 16, 33, 27), "THUMBFRAME", {}},
  };
  // These run parallel to rows: entry i of each array belongs to row i, so all three must stay in
  // the same order.
  TAPanel** buttons[] = {&btnButton, &btnTextbox, &btnListbox, &btnCheckbox, &btnCycle, &btnThumb};
  TAPanel** previews[] = {&btnpre, &txtpre, &lstpre, &chepre, &cycpre, &thupre};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const TFrameRow& row = rows[i];
    TAPanel* preview = NewLookPanel(this, page, row.Preview, row.PreviewBounds, apkStd);
    // Previews finds the previews again by this tag; the Hint holds the key under which the
    // preview's style is read and saved.
    preview->Tag = FramePreviewTag;
    preview->Hint = row.Key;
    preview->SetDoubleBorder(row.Stored.DoubleBorder);
    preview->SetGroovy(row.Stored.Groovy);
    preview->OnAfterPaint = [this](tk::Control* sender, tk::Canvas& canvas) {
      btnpreAfterPaint(sender, canvas);
    };
    *previews[i] = preview;

    TAPanel* button = NewLookPanel(this, page, row.Button, row.ButtonBounds, apkButton);
    button->SetDoubleBorder(true);
    button->SetAlignment(tk::taCenter);
    button->SetCaption(row.Caption);
    // Links the button to its preview, which btnButtonMouseDown updates after a pick.
    button->AssControl = preview;
    // The picker opens on mouse down, not on click.
    button->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton b, tk::TShiftState s,
                                 int x, int y) { btnButtonMouseDown(sender, b, s, x, y); };
    *buttons[i] = button;
  }
  APanel4 = MakeButton(this, page, "APanel4", tk::Rect::FromSize(160, 176, 161, 27),
                       "Reset to defaults");
  APanel4->OnClick = [this](tk::Control* sender) { APanel4Click(sender); };
}

void Tvarnelprefs::CreateThumbPage(tk::WinControl* page) {
  chkstyle = NewLookPanel(this, page, "chkstyle", tk::Rect::FromSize(8, 8, 25, 25), apkCheckbox);
  chkstyle->SetDoubleBorder(true);
  chkstyle->SetImages(&mainiml);
  chkstyle->OnClick = [this](tk::Control* sender) { chkstyleClick(sender); };
  Label2 = NewLookLabel(this, page, "Label2", tk::Rect::FromSize(40, 8, 169, 24),
                     "New look scrollers && sliders");
  Label2->SetLayout(tk::tlCenter);
}

void Tvarnelprefs::CreateButtons() {
  savebtn = MakeButton(this, this, "savebtn", tk::Rect::FromSize(8, 288, 105, 27), "Save");
  savebtn->OnClick = [this](tk::Control* sender) { savebtnClick(sender); };
  APanel5 = MakeButton(this, this, "APanel5", tk::Rect::FromSize(248, 288, 105, 27), "Cancel");
  APanel5->OnClick = [this](tk::Control* sender) { APanel5Click(sender); };
}

// Collects the previews by tag rather than from the six fields, in the order Components() yields
// them. That order is also the order of the lines PrefsLines writes.
std::vector<TAPanel*> Tvarnelprefs::Previews() const {
  std::vector<TAPanel*> previews;
  for (tk::Component* component : Components()) {
    auto* panel = dynamic_cast<TAPanel*>(component);
    if (panel != nullptr && panel->Tag == FramePreviewTag) previews.push_back(panel);
  }
  return previews;
}

// Opening: the saved settings into the controls, in the order the steps depend on each other.
// A step that fails stops the opening there; the window still opens with what was done.
void Tvarnelprefs::FormCreate(tk::Control*) {
  // Shows the first page, which matches the tab that CreateTabs joined to its page.
  Notebook1->SetPageIndex(0);
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  // The list must be filled before SelectSymbolSet looks for the saved name in it.
  ListSymbolSets();
  // The previews' flags are in place before ApplyFrameStyles runs as the last step.
  ReadFramePreviews();
  // The checkbox stays empty unless the preference is on; here and in PrefsLines, a checked box
  // means image index symCheck.
  if (LookPrefs.NewStyleThumb) chkstyle->SetImageIndex(symCheck);
  SelectSymbolSet(LookPrefs.SymbolsSet);
  ApplyFrameStyles(*this);
}

// Every visible subdirectory of the symbols directories, the user's and the installed ones,
// in the order of every list of sets.
void Tvarnelprefs::ListSymbolSets() {
  for (std::string& name : SetNames(FBasePath, "env\\sys\\symbols"))
    lstSymbols->Items().Add(std::move(name));
}

void Tvarnelprefs::ReadFramePreviews() {
  const std::string file = JoinBasePath(FBasePath, VarnelPrefsFile);
  tk::TStringList prefs;
  // The file is optional: without it the list stays empty, and each preview still gets whatever
  // flags ParseFrameStyle returns for its key.
  if (platform::FileExists(file)) prefs = tk::TStringList(platform::ReadTextLines(file));
  for (TAPanel* preview : Previews()) {
    // The style is a bit set, so flags combine: a style holding fsDouble and fsInverted turns on
    // both the double border and the inversion, and clears groovy and xen.
    const FrameStyle style = ParseFrameStyle(prefs.Value(preview->Hint));
    preview->SetDoubleBorder((style & fsDouble) != 0);
    preview->SetInverted((style & fsInverted) != 0);
    preview->SetGroovy((style & fsGroovy) != 0);
    preview->SetXen((style & fsXen) != 0);
  }
}

// The entry of that name, letter case ignored. A name spelled exactly so wins over one that
// differs only in case, since both can exist side by side.
void Tvarnelprefs::SelectSymbolSet(std::string_view name) {
  const tk::ListItems& items = lstSymbols->Items();
  int found = -1;
  // Example: with items Alpha and alpha and the name alpha, at 0 only the case-blind test matches
  // and found becomes 0; at 1 the exact test matches, found becomes 1 and the loop stops. With no
  // match at all, found stays -1.
  for (int i = 0; i < items.Count(); ++i) {
    if (items[i] == name) {
      found = i;
      break;
    }
    if (found < 0 && tk::SameText(items[i], name)) found = i;
  }
  lstSymbols->SetItemIndex(found);
}

void Tvarnelprefs::tab1Click(tk::Control* Sender) {
  // Every tab loses its sides and goes behind the others, so only the clicked tab is drawn joined
  // to the page.
  for (tk::Component* component : Components()) {
    auto* tab = dynamic_cast<TAPanel*>(component);
    if (tab == nullptr || tab->Hint != TabHint) continue;
    tab->SetPanelSides({});
    tab->SendToBack();
  }
  auto* clicked = static_cast<TAPanel*>(Sender);
  clicked->SetPanelSides(TabSides);
  clicked->BringToFront();
  // The clicked tab's Tag is its page index.
  Notebook1->SetPageIndex(clicked->Tag);
}

// The button shows itself pressed while the picker is open, whichever mouse button opened it,
// and gets its look back however the picker ends.
void Tvarnelprefs::btnButtonMouseDown(tk::Control* Sender, tk::TMouseButton, tk::TShiftState,
                                      int, int) {
  // Held as a tk::Ref so the code below can tell whether the button still exists once the modal
  // picker returns.
  const tk::Ref<TAPanel> button(static_cast<TAPanel*>(Sender));
  const bool wasInverted = button->Inverted();
  button->SetColor(clLookBlue);
  button->SetInverted(true);
  // Declared after button, so it is destroyed before button's Ref. On every way out, a cancelled
  // pick included, it puts back the grey and the inversion the button had before.
  struct TRestore {
    const tk::Ref<TAPanel>& Button;
    bool Inverted;
    ~TRestore() {
      if (TAPanel* b = Button.Get()) {
        b->SetColor(clLookGrey);
        b->SetInverted(Inverted);
      }
    }
  } restore{button, wasInverted};

  TPickedFrame picked;
  // Nothing changes on cancel, or when the button no longer exists.
  if (!RunFramePicker(picked) || !button) return;
  // The preview takes all four flags of the picked sample and loses any it had before.
  if (auto* preview = dynamic_cast<TAPanel*>(button->AssControl.Get())) {
    preview->SetGroovy(picked.Groovy);
    preview->SetDoubleBorder(picked.DoubleBorder);
    preview->SetInverted(picked.Inverted);
    preview->SetXen(picked.Xen);
  }
}

// A hatched sample surface inside whatever frame the preview's flags give.
void Tvarnelprefs::btnpreAfterPaint(tk::Control* Sender, tk::Canvas& ACanvas) {
  const tk::CanvasState saved(ACanvas);
  ACanvas.Brush = tk::Brush{tk::clBlack, tk::BrushStyle::BDiagonal, {2, 2}};
  // Insets by 2 pixels on each side: a 33 by 27 preview gets a hatched area at (2, 2) of 29 by 23,
  // and its frame is left unpainted.
  ACanvas.FillRect(tk::Rect::FromSize(2, 2, Sender->Width() - 4, Sender->Height() - 4));
}

void Tvarnelprefs::APanel4Click(tk::Control*) {
  struct TDefault {
    TAPanel* Preview;
    bool DoubleBorder;
    bool Groovy;
  };
  // These are the same defaults the frames page starts with: a double border for the button and
  // cycle previews, groovy for the text box and plain for the rest. Inversion and xen are always
  // cleared.
  for (const TDefault& d : {TDefault{btnpre, true, false}, TDefault{txtpre, false, true},
                            TDefault{lstpre, false, false}, TDefault{chepre, false, false},
                            TDefault{thupre, false, false}, TDefault{cycpre, true, false}}) {
    d.Preview->SetDoubleBorder(d.DoubleBorder);
    d.Preview->SetInverted(false);
    d.Preview->SetGroovy(d.Groovy);
    d.Preview->SetXen(false);
  }
}

void Tvarnelprefs::chkstyleClick(tk::Control*) {
  // Toggles between the check image and no image (-1).
  chkstyle->SetImageIndex(chkstyle->ImageIndex() == symCheck ? -1 : symCheck);
}

namespace {

// A word of a command line that stays one word whatever it holds: quoted, with each double
// quote inside doubled.
std::string Quoted(std::string_view word) {
  std::string out = "\"";
  for (char c : word) {
    out += c;
    // Each quote inside the word is doubled, and the outer quotes are added around it: say "hi"
    // becomes "say ""hi""".
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace

std::string JoinBasePath(std::string_view basePath, std::string_view relative) {
  std::string path(basePath);
  if (!path.empty() && !path.ends_with('\\') && !path.ends_with('/')) path += '\\';
  path += relative;
  return path;
}

std::string CreateCustomCommandLine(std::string_view basePath) {
  // Each path is quoted on its own, so spaces in either one keep it a single word of the command
  // line.
  return Quoted(platform::FindDataPath(basePath, "Tools\\ed.exe")) + " " +
         Quoted(platform::FindDataPath(basePath, "help\\CreateCustom.txt"));
}

// The launcher's outcome is not looked at: a missing editor is the user's own business.
void Tvarnelprefs::APanel8Click(tk::Control*) {
  platform::StartProgram(CreateCustomCommandLine(FBasePath));
}

std::vector<std::string> Tvarnelprefs::PrefsLines() const {
  std::vector<std::string> lines;
  for (const TAPanel* preview : Previews()) {
    // Flags follow in a fixed order, each ended by a semicolon: a groovy, double preview keyed
    // TEXTFRAME gives TEXTFRAME=GROOVY;DOUBLE;, and a plain one gives just its key and an equals
    // sign.
    std::string line = preview->Hint + "=";
    if (preview->Groovy()) line += "GROOVY;";
    if (preview->Inverted()) line += "INVERTED;";
    if (preview->DoubleBorder()) line += "DOUBLE;";
    if (preview->Xen()) line += "XEN;";
    lines.push_back(std::move(line));
  }
  lines.push_back("SYMBOLSSET=" + lstSymbols->Items()[lstSymbols->ItemIndex()]);
  // Written only when the box is checked; an unchecked box leaves the key out.
  if (chkstyle->ImageIndex() == symCheck) lines.push_back("NEWSTYLETHUMB=YES");
  return lines;
}

void Tvarnelprefs::savebtnClick(tk::Control*) {
  // The file is written first, then the desktop is asked to rebuild, and only after that does the
  // window close.
  platform::WriteTextLines(JoinBasePath(FBasePath, VarnelPrefsFile), PrefsLines());
  SendDesktopRebuild();
  Close();
}

// Cancel, like the close gadget, closes the window without writing anything.
void Tvarnelprefs::APanel5Click(tk::Control*) { Close(); }

void Tvarnelprefs::closebuttonClick(tk::Control*) { Close(); }
