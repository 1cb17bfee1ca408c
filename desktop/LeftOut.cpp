/*
 * Keeps the left-out list: a text file of item paths, one per line, whose items show as icons on
 * the screen's area. LeaveOut and PutAway edit that list and then call RefreshLeftOutIcons.
 * RefreshLeftOutIcons frees every left-out icon, makes them afresh from the list with
 * AddLeftOutIcons, marks the caption index stale and repaints. IsLeftOutIcon tells these icons
 * apart from volumes and the trash.
 */
#include "desktop/LeftOut.h"

#include <algorithm>

#include "desktop/Kestledesk1.h"
#include "desktop/LiveScreen.h"
#include "desktop/TrashIcon.h"
#include "desktop/uCommon.h"
#include "desktop/IconLabels.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {

// A list line: the item's path, a drawer's with its trailing backslash.
std::string ItemPath(const TAPanel& icon) {
  std::string dir = icon.IconDir;
  // IconDir gets one joining backslash unless it has one; a drawer's caption already ends in a
  // backslash, so its line does too.
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir + icon.Caption();
}

bool IsLeftOutIcon(const TAPanel& icon) { return icon.IsIcon && !icon.IsVolume && !IsTrashIcon(icon); }

void WriteLeftOut(const std::vector<std::string>& items) {
  platform::WriteTextLines(LeftOutFile(), items);
}

// Frees the screen's left-out icons, so that they can be made again from the list.
void RemoveLeftOutIcons(TKSScreen& screen) {
  // The icons are collected first, because freeing them while walking the controls would change
  // the list being walked.
  std::vector<tk::Ref<TAPanel>> leftOut;
  for (tk::Control* c : screen.ScrollBox1->Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && IsLeftOutIcon(*icon))
      leftOut.emplace_back(icon);
  for (const tk::Ref<TAPanel>& icon : leftOut)
    if (TAPanel* i = icon.Get()) {
      i->InvalidateLabel();
      i->Free();
    }
}

}  // namespace

void RefreshLeftOutIcons(TKSScreen& screen) {
  RemoveLeftOutIcons(screen);
  AddLeftOutIcons(screen);
  // The icon count may be unchanged after a refresh, so the caption index is marked stale
  // explicitly.
  IconLayoutChanged(*screen.ScrollBox1);
  screen.ScrollBox1->Invalidate();
  if (screen.LiveScreen != nullptr) screen.LiveScreen->FollowLeftOut();
}

std::string LeftOutFile() { return platform::ConfigDir() + "leftout"; }

std::vector<std::string> ReadLeftOut() {
  const std::string file = LeftOutFile();
  if (!platform::FileExists(file)) return {};
  std::vector<std::string> items = platform::ReadTextLines(file);
  // Blank lines are dropped, so they never become items.
  std::erase_if(items, [](const std::string& line) { return line.empty(); });
  return items;
}

void AddLeftOutIcons(TKSScreen& screen) {
  tk::WinControl& area = *screen.ScrollBox1;
  // Below the lowest volume, in the volumes' column, one slot apart as the factory places them.
  int x = 16;
  int y = 16;
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon)
      y = std::max(y, icon->Top() + icon->Height() - 4 + 30);
  // Each item sets the current directory, so the old one is saved here and restored at the end.
  const std::string current = platform::GetCurrentDir();
  for (const std::string& item : ReadLeftOut()) {
    const bool drawer = item.ends_with('\\');
    // A drawer's trailing backslash is stripped so that rfind finds its parent directory; a line
    // with no backslash at all is skipped.
    const std::string path = drawer ? item.substr(0, item.size() - 1) : item;
    const size_t cut = path.rfind('\\');
    if (cut == std::string::npos) continue;
    std::string dir = path.substr(0, cut);
    // A bare drive such as "C:" gets its backslash, so the root is entered rather than the drive's
    // own current directory.
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    const bool exists = drawer ? platform::DirectoryExists(path) : platform::FileExists(path);
    // Items gone from disk, or whose directory cannot be entered, get no icon but stay in the
    // file.
    if (!exists || !platform::SetCurrentDir(dir)) continue;
    // The item's directory is the current one while CreateIcon runs; a drawer's name gets its
    // backslash back.
    CreateIcon(area, x, y, path.substr(cut + 1) + (drawer ? "\\" : ""), platform::DriveType::Unknown);
  }
  platform::SetCurrentDir(current);
}

void LeaveOut(TKSScreen& screen, const std::vector<TAPanel*>& icons) {
  std::vector<std::string> items = ReadLeftOut();
  for (const TAPanel* icon : icons) {
    // Volumes and icons without a directory have no path to list.
    if (icon->IsVolume || icon->IconDir.empty()) continue;
    const std::string path = ItemPath(*icon);
    // A path already in the list is not added twice.
    if (std::find(items.begin(), items.end(), path) == items.end()) items.push_back(path);
  }
  WriteLeftOut(items);
  RefreshLeftOutIcons(screen);
}

void PutAway(TKSScreen& screen, const std::vector<TAPanel*>& icons) {
  std::vector<std::string> items = ReadLeftOut();
  for (const TAPanel* icon : icons)
    if (icon->Parent() == screen.ScrollBox1 && IsLeftOutIcon(*icon))
      std::erase(items, ItemPath(*icon));
  WriteLeftOut(items);
  RefreshLeftOutIcons(screen);
}
