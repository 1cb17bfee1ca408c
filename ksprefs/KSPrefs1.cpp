#include "ksprefs/KSPrefs1.h"

#include <algorithm>
#include <utility>

#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookFonts.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SetDirectories.h"
#include "lookkit/SymbolSets.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/SysUtils.h"

namespace {

constexpr std::string_view IconSetsDir = "env\\sys\\deficons";

tk::Label* NewLabel(tk::Form* form, const std::string& name, tk::Rect bounds,
                    const std::string& caption, tk::TTextLayout layout) {
  tk::Label* label = NewLookLabel(form, form, name, bounds, caption);
  label->SetLayout(layout);
  return label;
}

std::string WithSeparator(std::string path) {
  if (!path.ends_with('\\') && !path.ends_with('/')) path += '\\';
  return path;
}

// The default icon sets: the subdirectories of the sets' directories, the user's and the
// installed ones, that are neither hidden nor system ones, in the order of every list of sets.
std::vector<std::string> IconSetNames(const std::string& basePath) {
  return SetNames(basePath, IconSetsDir);
}

}  // namespace

TKSPrefsWnd::TKSPrefsWnd(tk::Component* owner, std::string BasePath)
    : TPrefsWindow(owner), FBasePath(std::move(BasePath)) {
  Name = "KSPrefsWnd";
  SetCaption("Kestle Preferences");
  SetClientSize(320, 244);
  // The chrome carries Tag 1: that is how deactivation finds it.
  CreateChrome("Kestle Preferences", 1);
  OnDeactivate = [this](tk::Control* sender) { FormDeactivate(sender); };

  // The group frame comes before its title label, which covers part of its top edge.
  APanel4 = NewLookPanel(this, this, "APanel4", tk::Rect::FromSize(16, 32, 289, 169), apkStd);
  APanel4->SetInverted(true);
  APanel4->SetGroovy(true);
  Label1 = NewLabel(this, "Label1", tk::Rect::FromSize(24, 24, 77, 16), " Appearance ", tk::tlTop);
  cbNoBorder = NewLookPanel(this, this, "cbNoBorder", tk::Rect::FromSize(24, 48, 25, 25), apkCheckbox);
  cbNoBorder->SetImages(&mainiml);
  cbNoBorder->OnClick = [this](tk::Control* sender) { cbNoBorderClick(sender); };
  Label2 = NewLabel(this, "Label2", tk::Rect::FromSize(56, 48, 90, 25), "Hide iconborder",
                    tk::tlCenter);
  Label4 = NewLabel(this, "Label4", tk::Rect::FromSize(24, 88, 129, 25), "Default icons set : ",
                    tk::tlCenter);
  APanel8 = NewLookPanel(this, this, "APanel8", tk::Rect::FromSize(24, 113, 273, 65), apkListbox);

  deficonssetlist = tk::New<TRichListBox>(this);
  deficonssetlist->Name = "deficonssetlist";
  deficonssetlist->SetParent(this);
  deficonssetlist->SetBounds(27, 114, 265, 62);
  deficonssetlist->SetColumns(3);
  deficonssetlist->SetItemHeight(18);
  deficonssetlist->SetSelectionColor(clLookBlue);
  deficonssetlist->SetSelectionType(stRow);
  deficonssetlist->SetSelFont(LookFormFont(tk::clBlack));
  deficonssetlist->SetHideSelection(false);
  deficonssetlist->SetHideFocusRect(true);

  APanel6 = NewLookButton(this, "APanel6", tk::Rect::FromSize(16, 208, 100, 25), "Save");
  APanel6->OnClick = [this](tk::Control* sender) { APanel6Click(sender); };
  APanel7 = NewLookButton(this, "APanel7", tk::Rect::FromSize(208, 208, 100, 25), "Cancel");
  APanel7->OnClick = [this](tk::Control* sender) { APanel7Click(sender); };

  // A step that fails (an unreadable sets directory) stops the opening there, with the error
  // shown; the window still opens with the steps before it done.
  tk::App().Guard([this] { FormCreate(this); });
}

void TKSPrefsWnd::FormCreate(tk::Control*) {
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  if (LookPrefs.NoBorder) SetNoBorder(true);
  for (const std::string& name : IconSetNames(FBasePath)) deficonssetlist->Items().Add(name);
  deficonssetlist->SetItemIndex(deficonssetlist->Items().IndexOf(LookPrefs.DefIconsSet));
  ApplyFrameStyles(*this);
}

void TKSPrefsWnd::FormDeactivate(tk::Control*) { RecolorTaggedPanels(*this, false); }

void TKSPrefsWnd::SetNoBorder(bool ticked) {
  cbNoBorder->Tag = ticked ? 1 : 0;
  cbNoBorder->SetImageIndex(ticked ? symCheck : -1);
}

void TKSPrefsWnd::cbNoBorderClick(tk::Control*) { SetNoBorder(cbNoBorder->Tag == 0); }

std::vector<std::string> TKSPrefsWnd::PrefsLines() const {
  const tk::ListItems& sets = deficonssetlist->Items();
  return {"DEFICONSSET=" + sets.Strings(deficonssetlist->ItemIndex()),
          std::string("NOBORDER=") + (cbNoBorder->Tag != 0 ? "YES" : "NO")};
}

void TKSPrefsWnd::APanel6Click(tk::Control*) {
  platform::WriteTextLines(WithSeparator(FBasePath) + std::string(KSConfigPrefsFile),
                           PrefsLines());
  // Waits until the desktop has rebuilt itself in the new look.
  SendDesktopRebuild();
  tk::App().Terminate();
}

void TKSPrefsWnd::APanel7Click(tk::Control*) { tk::App().Terminate(); }

void TKSPrefsWnd::closebuttonClick(tk::Control*) { Close(); }
