#include "desktop/commands/CopyPlace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/info/InfoFile.h"
#include "lookkit/ListRow.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/ScrollBox.h"

namespace {

// The room a column of the fill gives beyond an icon's own width.
constexpr int ColumnGap = 76;

std::string WithoutTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string DirectoryOf(const std::string& path) {
  const std::string item = WithoutTrailingBackslash(path);
  const size_t cut = item.rfind('\\');
  return cut == std::string::npos ? std::string() : item.substr(0, cut);
}

std::string NameOf(const std::string& path) {
  const std::string item = WithoutTrailingBackslash(path);
  return item.substr(item.rfind('\\') + 1);
}

// The host directory a Windows path names, without a trailing separator, for comparing.
std::string HostDirectory(std::string_view dir) {
  std::string host = platform::HostPath(dir);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// A copy made beside the loop is named by its host path; the windows know Windows paths.
std::string AsWindowsPath(const std::string& path) {
  return path.starts_with('/') ? platform::WindowsPath(path) : path;
}

bool Overlaps(const tk::Rect& a, const tk::Rect& b) { return !a.Intersect(b).IsEmpty(); }

// An icon's rectangle in its area's unscrolled coordinates, those of "X" and "Y".
tk::Rect PlaceOf(const tk::Control& icon) {
  tk::Point scrolled{0, 0};
  if (const auto* box = dynamic_cast<const tk::ScrollBox*>(icon.Parent()))
    scrolled = {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  return tk::Rect::FromSize(icon.Left() + scrolled.X, icon.Top() + scrolled.Y, icon.Width(),
                            icon.Height());
}

// The icon pictures of every drawer window showing dir; a window that lists its items as rows
// places none.
std::vector<const TAPanel*> IconsShowing(const std::string& dir) {
  const std::string host = HostDirectory(dir);
  std::vector<const TAPanel*> icons;
  for (tk::Form* form : tk::App().Forms()) {
    const auto* window = dynamic_cast<const TKsWindow*>(form);
    if (window == nullptr || !window->Visible() || window->ScrollBox1 == nullptr ||
        HostDirectory(window->Hint) != host)
      continue;
    for (const tk::Control* c : window->ScrollBox1->Controls()) {
      const auto* icon = dynamic_cast<const TAPanel*>(c);
      if (icon != nullptr && icon->IsIcon && dynamic_cast<const TListRow*>(icon) == nullptr)
        icons.push_back(icon);
    }
  }
  return icons;
}

}  // namespace

void TCopyPlacer::PlaceBeside(const std::string& item, const std::string& copy) {
  // Without the full menu a copy's info file stays as it was copied.
  if (!DesktopPrefs.FullMenu) return;
  const std::string itemPath = AsWindowsPath(item);
  const std::string copyPath = AsWindowsPath(copy);
  const std::string dir = DirectoryOf(itemPath);
  if (dir.empty() || HostDirectory(DirectoryOf(copyPath)) != HostDirectory(dir)) return;
  const std::string info = InfoFileName(copyPath);
  if (!InfoFileExists(info)) return;
  const tk::TStringList lines = ReadInfoLines(info);
  if (lines.Value("X").empty() && lines.Value("Y").empty()) return;

  const std::vector<const TAPanel*> icons = IconsShowing(dir);
  const std::string name = NameOf(itemPath);
  const auto original = std::ranges::find_if(icons, [&](const TAPanel* icon) {
    return WithoutTrailingBackslash(icon->Caption()) == name;
  });
  if (original == icons.end()) {
    WriteInfoFile(info, {{"X", ""}, {"Y", ""}});
    return;
  }
  const tk::Rect from = PlaceOf(**original);
  const auto taken = [&](const tk::Rect& place) {
    const auto covers = [&](const TAPanel* icon) { return Overlaps(PlaceOf(*icon), place); };
    const auto placed = [&](const tk::Rect& copy) { return Overlaps(copy, place); };
    return std::ranges::any_of(icons, covers) || std::ranges::any_of(FPlaced, placed);
  };
  tk::Rect place = from;
  do place = place.Offset(from.Width() + ColumnGap, 0);
  while (taken(place));
  FPlaced.push_back(place);
  WriteInfoFile(info, {{"X", std::to_string(place.Left)}, {"Y", std::to_string(place.Top)}});
}
