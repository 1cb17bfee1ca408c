#include "lookkit/DesktopLink.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/DesktopChannel.h"

namespace {

struct THandleEntry {
  std::int64_t Handle;
  tk::Control* Control;
  tk::Ref<tk::Control> Alive;
};

// The controls that were given a handle. Entries of freed controls are dropped as new ones
// come, so the table stays as small as the set of living handles.
std::vector<THandleEntry>& HandleTable() {
  static std::vector<THandleEntry> table;
  return table;
}

std::int64_t NextHandle = 1;

}  // namespace

std::int64_t FindDesktop() { return platform::FindDesktop(); }

std::int64_t SendDesktopRebuild() { return platform::SendDesktopRequest(platform::kDesktopRebuild); }

std::int64_t ControlHandle(tk::Control& control) {
  std::vector<THandleEntry>& table = HandleTable();
  std::erase_if(table, [](const THandleEntry& e) { return !e.Alive; });
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const THandleEntry& e) { return e.Control == &control; });
  if (it != table.end()) return it->Handle;
  table.push_back({NextHandle, &control, tk::Ref<tk::Control>(&control)});
  return NextHandle++;
}

tk::Control* FindControlByHandle(std::int64_t handle) {
  for (const THandleEntry& e : HandleTable())
    if (e.Handle == handle) return e.Alive.Get();
  return nullptr;
}

void SetDesktopTitle(int Target, const std::string& Text) {
  if (Target != 0) return;
  const std::int64_t handle = platform::SendDesktopRequest(platform::kDesktopTitleHandle);
  if (tk::Control* title = FindControlByHandle(handle)) title->SetCaption(Text);
}
