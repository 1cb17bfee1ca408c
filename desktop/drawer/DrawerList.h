#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DirListing.h"
#include "toolkit/WinControl.h"

// A drawer window shown as a text list instead of icons ("View By"): one row per entry with its
// name, size, time of last change and protection flags, under a header. The rows are icons for
// every handler of the screen: they select, open, drag and drop as icons do.

// How a drawer window shows its directory: as icons, or as a list sorted by a key.
enum class TViewBy { Icon, Name, Date, Size };

// The texts of a list row.
struct TDrawerListEntry {
  std::string Caption;  // the icon caption: a drawer's name ends in a backslash
  bool IsDrawer = false;
  std::uint64_t Size = 0;
  std::optional<platform::LocalDateTime> Changed;  // none for a drawer
  std::string Flags;
};

// The entries the icon fill would make icons for (same flags, same names), drawers first and
// each group sorted by viewBy: Name as the user's language orders names, Date the newest first,
// Size the largest first, ties in name order. Drawers have neither size nor time and keep name
// order. Flags are the Information dialog's six in its order, a letter when set and "-" when
// not: s(cript) a(rchived) r(eadable) w(ritable) e(xecutable) d(eletable). Raises
// platform::EInOutError when the directory cannot be read.
std::vector<TDrawerListEntry> ListDrawerEntries(std::string_view path, int flags, TViewBy viewBy);

// Fills an (empty) area with the list of the directory path; leaves path the current directory,
// as the icon fill does, and raises its errors before anything is made. The columns are "Name",
// "Size" (bytes; "Drawer" for a drawer), "Last changed" (as the Information dialog writes it)
// and "Flags".
void FillDrawerList(std::string_view path, tk::WinControl& area, int flags, TViewBy viewBy);
