#include "desktop/screen/LeftOut.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "desktop/base/AnswerGrace.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/live/LiveScreen.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/icons/uCommon.h"
#include "desktop/icons/IconLabels.h"
#include "platform/BackgroundCall.h"
#include "platform/HostQueries.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/FdWatch.h"

namespace {

// A list line: the item's path, a drawer's with its trailing backslash.
std::string ItemPath(const TAPanel& icon) {
  std::string dir = icon.IconDir;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir + icon.Caption();
}

bool IsLeftOutIcon(const TAPanel& icon) { return icon.IsIcon && !icon.IsVolume && !IsTrashIcon(icon); }

void WriteLeftOut(const std::vector<std::string>& items) {
  platform::WriteTextLines(LeftOutFile(), items);
}

// A line of the list: the item's path (a drawer's with a trailing backslash), its directory
// and the caption of its icon.
struct TLeftOutItem {
  std::string Path;
  std::string Dir;
  std::string Caption;
  bool Drawer = false;
};

std::optional<TLeftOutItem> ParseItem(const std::string& line) {
  const bool drawer = line.ends_with('\\');
  std::string path = drawer ? line.substr(0, line.size() - 1) : line;
  const size_t cut = path.rfind('\\');
  if (cut == std::string::npos) return std::nullopt;
  std::string dir = path.substr(0, cut);
  if (dir.size() == 2 && dir[1] == ':') dir += '\\';
  std::string caption = path.substr(cut + 1) + (drawer ? "\\" : "");
  return TLeftOutItem{std::move(path), std::move(dir), std::move(caption), drawer};
}

// Whether the item still exists, asked beside the loop. The thread asks by the host path: the
// drive map belongs to the loop's thread.
platform::BackgroundCall<bool> LookFor(const TLeftOutItem& item) {
  return platform::BackgroundCall<bool>([host = platform::HostPath(item.Path), drawer = item.Drawer] {
    return drawer ? platform::HostDirectoryExists(host) : platform::HostFileExists(host);
  });
}

// Below the lowest icon of the screen, in the volumes' column, one slot apart as the factory
// places them.
tk::Point NextLeftOutPlace(const tk::WinControl& area) {
  int y = 16;
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon)
      y = std::max(y, icon->Top() + icon->Height() - 4 + 30);
  return {16, y};
}

// Makes the icon of an item found to exist at place, which then moves on to the next slot; the
// item's directory is left current. False when the directory cannot be entered.
bool AddLeftOutIcon(tk::WinControl& area, const TLeftOutItem& item, tk::Point& place) {
  if (!platform::SetCurrentDir(item.Dir)) return false;
  CreateIcon(area, place.X, place.Y, item.Caption, platform::DriveType::Unknown);
  return true;
}

// An item whose volume did not answer while the screen made its left-out icons: its icon comes
// when the answer does, in the next slot. Belongs to the screen; making the left-out icons
// again drops it.
class TLateLeftOut : public tk::Component {
 public:
  TLateLeftOut(tk::Component* owner, TKSScreen& screen, TLeftOutItem item,
               platform::BackgroundCall<bool> look)
      : tk::Component(owner), FScreen(screen), FItem(std::move(item)), FLook(std::move(look)) {
    FWatch.Watch(FLook.ReadyFd(), [this] { Answered(); });
  }

 private:
  void Answered() {
    TKSScreen& screen = FScreen;
    const TLeftOutItem item = std::move(FItem);
    platform::BackgroundCall<bool> look = std::move(FLook);
    Free();
    if (!look.Take()) return;
    tk::WinControl& area = *screen.ScrollBox1;
    tk::Point place = NextLeftOutPlace(area);
    const std::string current = platform::GetCurrentDir();
    if (!AddLeftOutIcon(area, item, place)) return;
    platform::SetCurrentDirWithin(current, AnswerGraceMs);
    IconLayoutChanged(area);
    area.Invalidate();
    if (screen.LiveScreen != nullptr) screen.LiveScreen->FollowLeftOut();
  }

  TKSScreen& FScreen;
  TLeftOutItem FItem;
  platform::BackgroundCall<bool> FLook;
  tk::FdWatch FWatch;
};

// Frees the screen's left-out icons, so that they can be made again from the list, and drops
// the items still waited for.
void RemoveLeftOutIcons(TKSScreen& screen) {
  std::vector<TLateLeftOut*> late;
  for (tk::Component* c : screen.Components())
    if (auto* item = dynamic_cast<TLateLeftOut*>(c)) late.push_back(item);
  for (TLateLeftOut* item : late) item->Free();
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
  IconLayoutChanged(*screen.ScrollBox1);
  screen.ScrollBox1->Invalidate();
  if (screen.LiveScreen != nullptr) screen.LiveScreen->FollowLeftOut();
}

void AddLeftOutIcons(TKSScreen& screen) {
  std::vector<TLeftOutItem> items;
  for (const std::string& line : ReadLeftOutOrReport())
    if (std::optional<TLeftOutItem> item = ParseItem(line)) items.push_back(std::move(*item));
  // Each item is looked for on a thread of its own, so that one on a volume whose server has
  // gone away holds neither the others nor the screen: the loop waits the answer grace in all.
  std::vector<platform::BackgroundCall<bool>> looks;
  looks.reserve(items.size());
  for (const TLeftOutItem& item : items) looks.push_back(LookFor(item));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerGraceMs);
  tk::Point place = NextLeftOutPlace(*screen.ScrollBox1);
  const std::string current = platform::GetCurrentDir();
  bool moved = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (!looks[i].WaitFor(static_cast<int>(std::max<long long>(0, left.count())))) {
      tk::New<TLateLeftOut>(&screen, screen, items[i], std::move(looks[i]));
      continue;
    }
    if (!looks[i].Take()) continue;
    moved = AddLeftOutIcon(*screen.ScrollBox1, items[i], place) || moved;
  }
  if (moved) platform::SetCurrentDirWithin(current, AnswerGraceMs);
}

void LeaveOut(TKSScreen& screen, const std::vector<TAPanel*>& icons) {
  std::vector<std::string> items = ReadLeftOut();
  for (const TAPanel* icon : icons) {
    if (icon->IsVolume || icon->IconDir.empty()) continue;
    const std::string path = ItemPath(*icon);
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
