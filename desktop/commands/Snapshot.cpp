#include "desktop/commands/Snapshot.h"

#include <algorithm>
#include <optional>

#include "desktop/base/AnswerGrace.h"
#include "desktop/base/PathEnds.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/info/InfoFile.h"
#include "desktop/drawer/KSWindow1.h"
#include "lookkit/ListRow.h"
#include "platform/BackgroundCall.h"
#include "platform/HostQueries.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/Monitors.h"
#include "toolkit/ScrollBox.h"
#include "toolkit/SysUtils.h"

namespace {

// A volume's info file lies at its root, where the screen finds it when it starts.
std::string DirectoryInfoFile(const std::string& dir) {
  if (dir.size() <= 3 && dir.size() >= 2 && dir[1] == ':') return dir.substr(0, 2) + "\\" + std::string(InfoSuffix);
  return InfoFileName(dir);
}

tk::Point ScrolledBy(const tk::Control& icon) {
  if (const auto* box = dynamic_cast<const tk::ScrollBox*>(icon.Parent()))
    return {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  return {0, 0};
}

}  // namespace

std::string IconInfoFile(const TAPanel& icon) {
  if (icon.IsVolume) return DirectoryInfoFile(icon.Caption());
  return InfoFileName(WithTrailingBackslash(icon.IconDir) + icon.Caption());
}

void SnapshotIcons(const std::vector<TAPanel*>& icons) {
  for (const TAPanel* icon : icons) {
    // A list row's place says nothing of where its icon goes.
    if (dynamic_cast<const TListRow*>(icon) != nullptr) continue;
    const tk::Point scrolled = ScrolledBy(*icon);
    WriteInfoFile(IconInfoFile(*icon), {{"X", std::to_string(icon->Left() + scrolled.X)},
                                        {"Y", std::to_string(icon->Top() + scrolled.Y)}});
  }
}

void UnSnapshotIcons(const std::vector<TAPanel*>& icons) {
  for (const TAPanel* icon : icons) {
    const std::string info = IconInfoFile(*icon);
    if (InfoFileExists(info)) WriteInfoFile(info, {{"X", ""}, {"Y", ""}});
  }
}

void SnapshotArea(const tk::WinControl& area) {
  std::vector<TAPanel*> icons;
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon) icons.push_back(icon);
  SnapshotIcons(icons);
}

void SnapshotWindow(TKsWindow& window) {
  SnapshotArea(*window.ScrollBox1);
  WriteInfoFile(DirectoryInfoFile(window.Hint), {{"WINX", std::to_string(window.Left())},
                                                 {"WINY", std::to_string(window.Top())},
                                                 {"WINW", std::to_string(window.Width())},
                                                 {"WINH", std::to_string(window.Height())}});
}

void SnapshotScreen(TCommandScreen& screen) {
  std::vector<TAPanel*> volumes;
  for (tk::Control* c : screen.ScreenArea()->Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon && icon->IsVolume)
      volumes.push_back(icon);
  SnapshotIcons(volumes);
}

void SnapshotAll(TCommandScreen& screen) {
  for (TKsWindow* window : AllDrawerWindows())
    if (window->Visible() && !window->ShowsTrash) SnapshotWindow(*window);
  SnapshotScreen(screen);
}

void PlaceFromSnapshot(TKsWindow& window) {
  // The info file lies on the window's volume, which may not answer (a server gone away): it is
  // read only when the volume answers within the grace, else the window keeps its place.
  platform::BackgroundCall<bool> answers(
      [dir = platform::HostPath(window.Hint)] { return platform::HostDirectoryExists(dir); });
  if (!answers.WaitFor(AnswerGraceMs)) return;
  const tk::TStringList lines = ReadInfoLines(DirectoryInfoFile(window.Hint));
  const std::optional<int> x = tk::TryStrToInt(lines.Value("WINX"));
  const std::optional<int> y = tk::TryStrToInt(lines.Value("WINY"));
  const std::optional<int> w = tk::TryStrToInt(lines.Value("WINW"));
  const std::optional<int> h = tk::TryStrToInt(lines.Value("WINH"));
  if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return;
  // An info file may hold any whole number. A window larger than the screen shows nothing
  // more and needs a picture beyond any memory, and a place beyond the coordinates of an X
  // screen (-32768 to 32767) would overflow the arithmetic of its edges.
  const tk::Size screen = tk::App().Backend().ScreenSize();
  constexpr int Lowest = -32768;
  constexpr int Highest = 32767;
  const tk::Rect place = tk::Rect::FromSize(std::clamp(*x, Lowest, Highest),
                                            std::clamp(*y, Lowest, Highest),
                                            std::min(*w, std::max(screen.Width, 1)),
                                            std::min(*h, std::max(screen.Height, 1)));
  // A place recorded on a monitor that is gone (or on a larger screen) would leave the window
  // where nobody sees it.
  window.SetBoundsRect(tk::OntoNearestMonitor(tk::App().Backend().Monitors(), place));
}
