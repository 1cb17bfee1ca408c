/*
 * Builds and runs the menu preferences window. The constructor lays out the controls and hooks
 * their handlers, and then FormCreate loads the preference files and copies the look, separator,
 * frame and colour settings into the controls. The handlers change only the controls, and
 * UpdatePreview repaints the sample menu from them after each change it shows. Save turns the
 * controls into text lines with PrefsLines, writes them under the base path, asks the desktop to
 * rebuild and ends the program.
 */
#include "kdzephyl/ZephylUnit.h"

#include <utility>

#include "kdzephyl/PickColor1.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookFonts.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"

namespace {

// The captions also carry state: cyclesep's caption is what PrefsLines writes after "SEPARATOR=".
constexpr const char* ClassicCaption = "Classic Kestle 3.1";
constexpr const char* ZephylCaption = "Zephyl Look";
constexpr const char* StandardCaption = "Standard";
constexpr const char* GapCaption = "Gap";

// The four menu colours a look starts with when the user switches to it.
struct TMenuColors {
  tk::TColor Bg;
  tk::TColor Text;
  tk::TColor BgSel;
  tk::TColor TextSel;
};
// Switching the look replaces all four colours with that look's set, which discards colours the
// user picked.
constexpr TMenuColors ZephylDefaults{clLookGrey, tk::clBlack, clLookBlue, tk::clBlack};
constexpr TMenuColors ClassicDefaults{tk::clWhite, tk::clBlack, tk::clBlack, tk::clWhite};

// A sunken, etched frame around a group of controls; its title label lies over its top edge.
TAPanel* NewGroupFrame(tk::Form* form, const std::string& name, tk::Rect bounds) {
  TAPanel* frame = NewLookPanel(form, form, name, bounds, apkStd);
  frame->SetInverted(true);
  frame->SetGroovy(true);
  return frame;
}

// A cycle gadget is a button whose caption names the current choice; the constructor gives it the
// cycle symbol.
TAPanel* NewCycle(tk::Form* form, const std::string& name, tk::Rect bounds,
                  const std::string& caption) {
  TAPanel* cycle = NewLookPanel(form, form, name, bounds, apkCycle);
  cycle->IsButton = true;
  cycle->SetDoubleBorder(true);
  cycle->SetCaption(caption);
  cycle->SetAlignment(tk::taCenter);
  return cycle;
}

// A label in front of a control: right-aligned and centred on the control's height.
tk::Label* NewFieldLabel(tk::Form* form, const std::string& name, tk::Rect bounds,
                         const std::string& caption) {
  tk::Label* label = NewLookLabel(form, form, name, bounds, caption);
  label->SetAlignment(tk::taRightJustify);
  label->SetLayout(tk::tlCenter);
  return label;
}

// An item of the preview menu: its text on whatever lies below, in the container's font.
tk::Label* NewPreviewItem(tk::Form* form, tk::WinControl* container, const std::string& name,
                          int left, int top, const std::string& caption) {
  // Transparent, so the menu panel's colour shows behind the text. The text colour comes from the
  // container's font colour, which UpdatePreview sets.
  auto* label = tk::New<tk::Label>(form);
  label->Name = name;
  label->SetParent(container);
  label->SetTransparent(true);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(caption);
  return label;
}

}  // namespace

TZephylWnd::TZephylWnd(tk::Component* owner, std::string BasePath)
    : TPrefsWindow(owner), FBasePath(std::move(BasePath)) {
  Name = "ZephylWnd";
  SetCaption("Menu configuration");
  SetClientSize(498, 320);
  CreateChrome("Menu configuration", 0);
  OnDeactivate = [this](tk::Control* sender) { FormDeactivate(sender); };

  // Group frames come before their title labels, which cover part of their top edges.
  APanel4 = NewGroupFrame(this, "APanel4", tk::Rect::FromSize(16, 32, 321, 129));
  Label1 = NewLookLabel(this, this, "Label1", tk::Rect::FromSize(24, 24, 69, 16), "Appearance");
  Label2 = NewFieldLabel(this, "Label2", tk::Rect::FromSize(24, 48, 73, 25), "Look : ");
  cyclelook = NewCycle(this, "cyclelook", tk::Rect::FromSize(96, 48, 225, 25), ClassicCaption);
  cyclelook->OnClick = [this](tk::Control* sender) { cyclelookClick(sender); };
  Label13 = NewFieldLabel(this, "Label13", tk::Rect::FromSize(24, 80, 73, 25), "Separator : ");
  cyclesep = NewCycle(this, "cyclesep", tk::Rect::FromSize(96, 80, 225, 25), StandardCaption);
  cyclesep->OnClick = [this](tk::Control* sender) { cyclesepClick(sender); };
  framecheck = NewLookPanel(this, this, "framecheck", tk::Rect::FromSize(24, 120, 25, 25), apkCheckbox);
  framecheck->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
    framecheckMouseDown(sender, button, shift, x, y);
  };
  Label3 = NewFieldLabel(this, "Label3", tk::Rect::FromSize(53, 120, 187, 25),
                         "Draw frames around menu items");

  APanel9 = NewGroupFrame(this, "APanel9", tk::Rect::FromSize(16, 184, 321, 89));
  Label4 = NewLookLabel(this, this, "Label4", tk::Rect::FromSize(24, 176, 37, 16), "Colors");
  // All four colour buttons share one press handler, which tells them apart by Sender.
  const auto colorButton = [this](const std::string& name, tk::Rect bounds, tk::TColor color) {
    TAPanel* button = NewLookPanel(this, this, name, bounds, apkButton);
    button->SetColor(color);
    button->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton b, tk::TShiftState shift,
                                 int x, int y) { colorbuttonMouseDown(sender, b, shift, x, y); };
    return button;
  };
  Label5 = NewFieldLabel(this, "Label5", tk::Rect::FromSize(24, 200, 89, 25), "Background :");
  // These starting colours are replaced by FormCreate, unless a file fails to read before it gets
  // that far.
  btnBg = colorButton("btnBg", tk::Rect::FromSize(120, 200, 25, 25), tk::clWhite);
  Label8 = NewFieldLabel(this, "Label8", tk::Rect::FromSize(24, 232, 89, 25), "Text :");
  btnTxt = colorButton("btnTxt", tk::Rect::FromSize(120, 232, 25, 25), tk::clBlack);
  Label6 = NewFieldLabel(this, "Label6", tk::Rect::FromSize(152, 200, 145, 25),
                         "Selected background : ");
  btnBgsel = colorButton("btnBgsel", tk::Rect::FromSize(304, 200, 25, 25), tk::clBlack);
  Label7 =
      NewFieldLabel(this, "Label7", tk::Rect::FromSize(152, 232, 145, 25), "Selected text : ");
  btnTxtsel = colorButton("btnTxtsel", tk::Rect::FromSize(304, 232, 25, 25), tk::clWhite);

  APanel5 = NewGroupFrame(this, "APanel5", tk::Rect::FromSize(344, 32, 145, 161));
  Label9 = NewLookLabel(this, this, "Label9", tk::Rect::FromSize(352, 24, 44, 16), "Preview");
  container = tk::New<tk::Panel>(this);
  container->Name = "container";
  container->SetParent(this);
  container->SetBounds(352, 48, 129, 129);
  container->SetBevelOuter(tk::bvNone);
  // The preview area takes the form's colour, so only the menu panel stands out.
  container->SetParentColor(true);
  // The menu is painted first; the item texts lie on it and the highlighted item over them.
  menu = NewLookPanel(this, container, "menu", tk::Rect::FromSize(6, 16, 115, 100), apkStd);
  menu->SetColor(tk::clWhite);
  menu->SetInverted(true);
  menu->SetMonoBorder(true);
  Label10 = NewPreviewItem(this, container, "Label10", 10, 24, "Order soup...");
  Label11 = NewPreviewItem(this, container, "Label11", 10, 48, "Order bread...");
  Label12 = NewPreviewItem(this, container, "Label12", 10, 96, "Stop Meal");
  // selmenu stands for the highlighted item and carries its own caption and font colour, apart
  // from the container's.
  selmenu = NewLookPanel(this, container, "selmenu", tk::Rect::FromSize(8, 68, 111, 21), apkStd);
  selmenu->SetCaption("Start Meal");
  selmenu->SetColor(tk::clBlack);
  selmenu->SetFont(LookFormFont(tk::clWhite));
  selmenu->SetPanelSides({});
  selmenu->SetInverted(true);
  selmenu->SetMonoBorder(true);

  APanel8 = NewLookButton(this, "APanel8", tk::Rect::FromSize(344, 200, 145, 25), "Load preset...");
  // No handler is hooked, and both preset buttons stay disabled.
  APanel8->SetEnabled(false);
  APanel10 = NewLookButton(this, "APanel10", tk::Rect::FromSize(344, 232, 145, 25), "Save preset...");
  APanel10->SetEnabled(false);
  APanel6 = NewLookButton(this, "APanel6", tk::Rect::FromSize(16, 280, 100, 25), "Save");
  APanel6->OnClick = [this](tk::Control* sender) { APanel6Click(sender); };
  APanel7 = NewLookButton(this, "APanel7", tk::Rect::FromSize(384, 280, 105, 25), "Cancel");
  APanel7->OnClick = [this](tk::Control* sender) { APanel7Click(sender); };

  // The three gadgets draw their symbols from mainiml, which FormCreate fills from the chosen
  // symbol set.
  for (TAPanel* gadget : {cyclelook, cyclesep, framecheck}) {
    gadget->SetImages(&mainiml);
  }
  cyclelook->SetImageIndex(symCycle);
  cyclesep->SetImageIndex(symCycle);

  // A file that cannot be read stops the opening at that step, with the error shown; the
  // window still opens.
  tk::App().Guard([this] { FormCreate(this); });
}

void TZephylWnd::FormCreate(tk::Control*) {
  // The files may have changed since the program started: show what they hold now.
  LoadLookPrefs(FBasePath);
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  // The settings below are read right after LoadLookPrefs, so they show the files as they stand
  // now.
  btnBg->SetColor(MenuBgColor);
  btnTxt->SetColor(MenuTextColor);
  btnBgsel->SetColor(MenuBgSelColor);
  btnTxtsel->SetColor(MenuTextSelColor);
  // Tag and caption are set together, because the click handlers toggle on Tag while PrefsLines
  // writes the separator from the caption.
  cyclelook->Tag = ZephylLook ? 1 : 0;
  cyclelook->SetCaption(ZephylLook ? ZephylCaption : ClassicCaption);
  // -1 means no symbol, which UpdatePreview reads as frames off.
  framecheck->SetImageIndex(MenuFrames ? symCheck : -1);
  cyclesep->Tag = SeparatorGap ? 1 : 0;
  cyclesep->SetCaption(SeparatorGap ? GapCaption : StandardCaption);
  UpdatePreview();
  ApplyFrameStyles(*this);
}

void TZephylWnd::FormDeactivate(tk::Control*) { RecolorTaggedPanels(*this, false); }

void TZephylWnd::UpdatePreview() {
  // The preview reads the settings from the controls alone, so it shows changes that are not yet
  // saved.
  const bool zephyl = cyclelook->Tag != 0;
  // The classic menu is one thin black frame with a black-framed highlight; the Zephyl menu is
  // raised and its highlight sunken.
  menu->SetInverted(!zephyl);
  menu->SetMonoBorder(!zephyl);
  selmenu->SetInverted(true);
  selmenu->SetMonoBorder(!zephyl);
  // The frame option shows as the highlight's sides, with none when the box is clear.
  selmenu->SetPanelSides(framecheck->ImageIndex() == -1 ? TAPanelSides{} : AllPanelSides);
  menu->SetColor(btnBg->Color());
  // The item texts take the container's font colour, while the highlighted item has its own.
  container->SetFontColor(btnTxt->Color());
  selmenu->SetColor(btnBgsel->Color());
  selmenu->SetFontColor(btnTxtsel->Color());
  selmenu->Invalidate();
}

void TZephylWnd::cyclelookClick(tk::Control*) {
  // Tag 0 means classic, so each click flips between classic and Zephyl.
  const bool toZephyl = cyclelook->Tag == 0;
  cyclelook->Tag = toZephyl ? 1 : 0;
  cyclelook->SetCaption(toZephyl ? ZephylCaption : ClassicCaption);
  const TMenuColors& colors = toZephyl ? ZephylDefaults : ClassicDefaults;
  btnBg->SetColor(colors.Bg);
  btnTxt->SetColor(colors.Text);
  btnBgsel->SetColor(colors.BgSel);
  btnTxtsel->SetColor(colors.TextSel);
  UpdatePreview();
}

void TZephylWnd::cyclesepClick(tk::Control*) {
  // Any Tag other than 1 counts as Standard and moves to Gap. The preview has no separator, so it
  // is not redrawn.
  const bool toGap = cyclesep->Tag != 1;
  cyclesep->Tag = toGap ? 1 : 0;
  cyclesep->SetCaption(toGap ? GapCaption : StandardCaption);
}

void TZephylWnd::framecheckMouseDown(tk::Control*, tk::TMouseButton, tk::TShiftState, int, int) {
  // Any button toggles the box: -1 becomes symCheck, and anything else becomes -1.
  framecheck->SetImageIndex(framecheck->ImageIndex() == -1 ? symCheck : -1);
  UpdatePreview();
}

void TZephylWnd::colorbuttonMouseDown(tk::Control* Sender, tk::TMouseButton, tk::TShiftState,
                                      int, int) {
  // The picker runs a modal loop in which other events run. The alive check lets the handler leave
  // without touching the window if the window is gone by the time the picker returns.
  const tk::Ref<TZephylWnd> alive(this);
  tk::TColor color = Sender->Color();
  // color starts as the button's colour, and RunColorPicker leaves it untouched on Cancel.
  const bool picked = RunColorPicker(color);
  if (!alive) return;
  if (picked) Sender->SetColor(color);
  // The preview is redrawn on Cancel as well, with the colours unchanged.
  UpdatePreview();
}

// Colours are written as decimal numbers: red 255, green 128 and blue 0 from the picker become
// "BG=33023". FRAMES is YES only when the index is exactly symCheck.
std::vector<std::string> TZephylWnd::PrefsLines() const {
  return {
      std::string("LOOK=") + (cyclelook->Tag != 0 ? "ZEPHYL" : "CLASSIC"),
      std::string("FRAMES=") + (framecheck->ImageIndex() == symCheck ? "YES" : "NO"),
      "BG=" + std::to_string(btnBg->Color()),
      "TEXT=" + std::to_string(btnTxt->Color()),
      "BGSEL=" + std::to_string(btnBgsel->Color()),
      "TEXTSEL=" + std::to_string(btnTxtsel->Color()),
      "SEPARATOR=" + cyclesep->Caption(),
  };
}

void TZephylWnd::APanel6Click(tk::Control*) {
  // The file name is appended straight to the base path, which must end in a separator. The file
  // is written before the desktop is asked to rebuild.
  platform::WriteTextLines(FBasePath + std::string(ZephylPrefsFile), PrefsLines());
  // Waits until the desktop has rebuilt itself in the new look; without a desktop (a start
  // with the switch) nobody answers and nothing happens.
  SendDesktopRebuild();
  // The program ends once the desktop rebuild request has returned.
  tk::App().Terminate();
}

// Ends the program with nothing written.
void TZephylWnd::APanel7Click(tk::Control*) { tk::App().Terminate(); }

void TZephylWnd::closebuttonClick(tk::Control*) { Close(); }
