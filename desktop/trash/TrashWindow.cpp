#include "desktop/trash/TrashWindow.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "desktop/info/FileInfo.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"
#include "desktop/trash/TrashCompanions.h"
#include "lookkit/ListView.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "platform/Trash.h"
#include "platform/TrashList.h"
#include "toolkit/Application.h"
#include "toolkit/ScrollBox.h"

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A host path as the user knows it: on a drive when one holds it.
std::string ShownPath(const std::string& host) {
  const std::string windows = platform::WindowsPath(host);
  return windows.empty() ? host : windows;
}

// The name an item had; its name in the trash when its info file names no place to trust.
std::string ShownName(const platform::TrashedItem& item) {
  return item.OriginalPath.empty() ? item.Name : BaseName(item.OriginalPath);
}

std::string ShownFrom(const platform::TrashedItem& item) {
  return item.OriginalPath.empty() ? std::string("unknown") : ShownPath(DirName(item.OriginalPath));
}

}  // namespace

std::string FormatDeletionDate(const std::string& recorded) {
  platform::LocalDateTime time;
  char separator = 0;
  if (std::sscanf(recorded.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &time.Year, &time.Month, &time.Day,
                  &separator, &time.Hour, &time.Minute, &time.Second) != 7 ||
      separator != 'T')
    return recorded;
  std::tm day{};
  day.tm_year = time.Year - 1900;
  day.tm_mon = time.Month - 1;
  day.tm_mday = time.Day;
  day.tm_hour = 12;
  if (std::mktime(&day) == -1) return recorded;
  time.DayOfWeek = day.tm_wday;
  return FormatChangeTime(time);
}

void FillTrashList(tk::WinControl& area) {
  std::vector<platform::TrashedItem> items;
  {
    const std::vector<platform::TrashedItem> all = platform::ListTrash();
    // An info file deleted with its item goes back with it (TrashCompanions.h).
    const TTrashCompanions companions(all);
    for (const platform::TrashedItem& entry : all)
      if (!companions.IsInfo(entry)) items.push_back(entry);
  }
  // Drawers first, each group as the user's language orders the names the items had; one name
  // deleted from several places in the order of those places.
  std::vector<std::pair<platform::TextSortKey, size_t>> order;
  for (size_t i = 0; i < items.size(); ++i)
    order.emplace_back(platform::MakeTextSortKey(ShownName(items[i])), i);
  std::stable_sort(order.begin(), order.end(), [&items](const auto& a, const auto& b) {
    const platform::TrashedItem& x = items[a.second];
    const platform::TrashedItem& y = items[b.second];
    if (x.IsDirectory != y.IsDirectory) return x.IsDirectory;
    if (a.first < b.first) return true;
    if (b.first < a.first) return false;
    return x.OriginalPath < y.OriginalPath;
  });

  std::vector<TListEntry> entries;
  // The rows of one trash share the one copy of its directory's name.
  std::map<std::string, tk::SharedText> trashDirs;
  std::vector<tk::SharedText> dirs;
  for (const auto& [key, i] : order) {
    const platform::TrashedItem& item = items[i];
    entries.push_back({item.Name + (item.IsDirectory ? "\\" : ""),
                       {ShownName(item),
                        item.IsDirectory ? std::string("Drawer") : std::to_string(item.Size),
                        FormatDeletionDate(item.DeletionDate), ShownFrom(item)}});
    auto [dir, made] = trashDirs.try_emplace(item.TrashDir);
    if (made) {
      // A trash outside every drive is named by its host path, which icons take as well.
      const std::string files = item.TrashDir + "/files";
      const std::string windows = platform::WindowsPath(files);
      dir->second = windows.empty() ? files : windows;
    }
    dirs.push_back(dir->second);
  }

  auto* box = dynamic_cast<tk::ScrollBox*>(&area);
  if (box != nullptr) box->BeginUpdate();
  const TListView view = AddListView(
      area, {{"Name"}, {"Size", tk::taRightJustify}, {"Deleted"}, {"From"}}, entries);
  for (size_t i = 0; i < view.Rows.size(); ++i) {
    view.Rows[i]->IconDir = dirs[i];
    AttachScreenHandlers(*view.Rows[i]);
  }
  if (box != nullptr) box->EndUpdate();
}

namespace {

// A trash window's rows: the home trash's items.
class TTrashContent : public TDrawerContent {
 public:
  void Fill(TKsWindow& window) override { FillTrashList(*window.ScrollBox1); }
};

}  // namespace

void ShowTrashIn(TKsWindow& window) {
  window.ShowsTrash = true;
  window.Content = std::make_unique<TTrashContent>();
  const std::string files = platform::HomeTrashDir() + "/files";
  window.Hint = ShownPath(files);
  FillTrashList(*window.ScrollBox1);
}

bool InTrashWindow(const tk::Control& control) {
  const auto* window = dynamic_cast<const TKsWindow*>(control.ParentForm());
  return window != nullptr && window->ShowsTrash;
}
