#include "desktop/commands/OpenFile.h"

#include <vector>

#include "desktop/info/InfoFile.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/commands/RenameCommand.h"
#include "desktop/commands/ToolTrust.h"
#include "desktop/dialogs/execute1.h"
#include "platform/ProgramStart.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/SysUtils.h"

namespace {

std::string WithTrailingBackslash(std::string dir) {
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

// A path as one word of a command line: as it is, or in double quotes when a blank or a
// quote in it would split it or end it early.
std::string CommandWord(const std::string& path) {
  if (path.find_first_of(" \t\"") == std::string::npos) return path;
  std::string word = "\"";
  for (const char c : path) {
    if (c == '"') word += '"';
    word += c;
  }
  return word + "\"";
}

void CancelAnyDrag() { tk::App().DragManager().CancelDrag(); }

}  // namespace

std::string FileCommandLine(const std::string& IconDir, const std::string& Caption,
                            const tk::TStringList& Info) {
  std::string args;
  for (const std::string& item : FromCommaText(Info.Value("TOOLTYPES"))) {
    // A tool type in parentheses is switched off.
    if (!item.empty() && item.front() == '(') continue;
    args += " " + item;
  }
  const std::string file = CommandWord(WithTrailingBackslash(IconDir) + Caption);
  if (tk::LowerCase(tk::ExtractFileExt(Caption)) == ".exe") return file + " " + args;
  return Info.Value("DEFAULTTOOL") + " " + file + " " + args;
}

TFileOpening StartOrOfferFile(const std::string& IconDir, const std::string& Caption) {
  const std::string path = WithTrailingBackslash(IconDir) + Caption;
  const std::string info = InfoFileName(path);
  if (InfoFileExists(info)) {
    const tk::TStringList lines = ReadInfoLines(info);
    const std::string tool = lines.Value("DEFAULTTOOL");
    const bool program = tk::LowerCase(tk::ExtractFileExt(Caption)) == ".exe";
    if (!program && !tool.empty() && !MayStartDefaultTool(info, Caption, tool))
      return TFileOpening::Declined;
    platform::StartProgram(FileCommandLine(IconDir, Caption, lines));
    return TFileOpening::Started;
  }
  PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File",
                CommandWord(path));
  return TFileOpening::Offered;
}

void OpenFileIcon(TKSScreen& Screen, TAPanel& Icon) {
  Icon.EndDrag(false);
  const tk::Ref<TKSScreen> screen(&Screen);
  if (StartOrOfferFile(Icon.IconDir, Icon.Caption()) != TFileOpening::Offered) return;
  CancelAnyDrag();
  if (TKSScreen* alive = screen.Get()) alive->DeselectAllIcons();
  CancelAnyDrag();
}

void OpenSelectedIcons(TKSScreen& Screen) {
  tk::Form* form = Screen.ActiveDrawerWindow();
  tk::WinControl* container = Screen.ScrollBox1;
  if (auto* window = dynamic_cast<TKsWindow*>(form)) container = window->ScrollBox1;
  if (container == nullptr) return;
  const std::vector<TAPanel*> selected = SelectedIconPanels(*container);
  // Opening runs the loop (a prompt, an error box), in which icons and the screen itself may
  // be freed; each icon is opened only while both are still there.
  const std::vector<tk::Ref<TAPanel>> icons(selected.begin(), selected.end());
  const tk::Ref<TKSScreen> screen(&Screen);
  for (const tk::Ref<TAPanel>& icon : icons) {
    TKSScreen* alive = screen.Get();
    if (alive == nullptr) return;
    if (TAPanel* target = icon.Get()) alive->IconDblClick(target);
  }
}
