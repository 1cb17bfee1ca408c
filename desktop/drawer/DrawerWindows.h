#pragma once

#include <string_view>
#include <vector>

class TKsWindow;

// The program's drawer windows: each enters the list as it is made and leaves it as it goes.
// Commands and the live following report what changed on disk to the list, which brings the
// windows concerned in line.

// Every drawer window, shown or hidden, in the order they were made.
std::vector<TKsWindow*> AllDrawerWindows();
// The drawer window that is the application's active form, or nullptr.
TKsWindow* ActiveDrawer();

// The entries of dir (a Windows path, with or without a trailing backslash) have changed: the
// icons of every drawer window on show on it are brought in line with it, new entries at the
// next free places, the other icons where they are (SyncDrawerIcons).
void DirectoryChanged(std::string_view dir);
// What the trash holds has changed: every window on the trash is built again.
void TrashChanged();
// Closes, without a word, every drawer window on show whose directory has gone (removed, or on a
// drive that went away), and so those of its sub-folders; trash windows stay.
void CloseWindowsOfGoneDirectories();

// A drawer window's place in the list, held by the window for as long as it lives.
class TDrawerWindowEntry {
 public:
  explicit TDrawerWindowEntry(TKsWindow& window);
  ~TDrawerWindowEntry();
  TDrawerWindowEntry(const TDrawerWindowEntry&) = delete;
  TDrawerWindowEntry& operator=(const TDrawerWindowEntry&) = delete;

 private:
  TKsWindow& FWindow;
};
