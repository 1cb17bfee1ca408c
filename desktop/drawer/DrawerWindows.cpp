/*
 * Keeps a registry of open drawer windows and passes directory, trash and removal events on to
 * them. Each TDrawerWindowEntry adds its window to one static list when constructed and removes it
 * when destroyed. The event handlers first gather matching windows as references and only then act
 * on them, so a window freed meanwhile is skipped.
 */
#include "desktop/drawer/DrawerWindows.h"

#include <algorithm>
#include <string>

#include "desktop/drawer/DrawerSync.h"
#include "desktop/drawer/KSWindow1.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"

namespace {

std::vector<TKsWindow*>& Windows() {
  // Being a function-local static, the list exists before the first entry registers, whatever the
  // order of static initialization.
  static std::vector<TKsWindow*> windows;
  return windows;
}

// The host directory a Windows path names, without a trailing separator, for comparing.
std::string HostDirectory(std::string_view dir) {
  std::string host = platform::HostPath(dir);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

// Returns a copy, so callers can iterate over it while windows register or unregister.
std::vector<TKsWindow*> AllDrawerWindows() { return Windows(); }

TKsWindow* ActiveDrawer() { return dynamic_cast<TKsWindow*>(tk::App().ActiveForm()); }

void DirectoryChanged(std::string_view dir) {
  const std::string host = HostDirectory(dir);
  if (host.empty()) return;
  // A refresh may fail and raise; the windows are visited through references that outlive it.
  std::vector<tk::Ref<TKsWindow>> windows;
  for (TKsWindow* window : Windows())
    if (window->Visible() && HostDirectory(window->Hint) == host) windows.emplace_back(window);
  for (const tk::Ref<TKsWindow>& ref : windows)
    if (TKsWindow* window = ref.Get()) SyncDrawerIcons(*window);
}

void TrashChanged() {
  std::vector<tk::Ref<TKsWindow>> windows;
  for (TKsWindow* window : Windows())
    if (window->ShowsTrash) windows.emplace_back(window);
  for (const tk::Ref<TKsWindow>& ref : windows)
    if (TKsWindow* window = ref.Get()) RefreshDrawerWindow(*window);
}

void CloseWindowsOfGoneDirectories() {
  std::vector<tk::Ref<TKsWindow>> gone;
  for (TKsWindow* window : Windows())
    if (window->Visible() && !window->ShowsTrash && !platform::DirectoryExists(window->Hint))
      gone.emplace_back(window);
  for (const tk::Ref<TKsWindow>& ref : gone)
    if (TKsWindow* window = ref.Get()) window->Close();
}

TDrawerWindowEntry::TDrawerWindowEntry(TKsWindow& window) : FWindow(window) {
  Windows().push_back(&window);
}

TDrawerWindowEntry::~TDrawerWindowEntry() { std::erase(Windows(), &FWindow); }
