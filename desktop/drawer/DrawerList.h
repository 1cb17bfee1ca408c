#pragma once

#include <cstdint>
#include <functional>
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

// The order of a list: by a key (Name, Date or Size), or the other way round.
struct TListOrder {
  TViewBy By = TViewBy::Name;
  bool Reversed = false;
};

// The order after a click on a column's header: the column's key, or the same key the other way
// round when the list is already in its order. A column without a key (Flags) keeps the order.
TListOrder OrderAfterHeaderClick(TListOrder current, size_t column);

// The texts of a list row.
struct TDrawerListEntry {
  std::string Caption;  // the icon caption: a drawer's name ends in a backslash
  bool IsDrawer = false;
  std::uint64_t Size = 0;
  std::optional<platform::LocalDateTime> Changed;  // none when the time cannot be read
  std::string Flags;
};

// The entries the icon fill would make icons for (same flags, same names), drawers first and
// each group sorted by order.By: Name as the user's language orders names, Date the newest
// first, Size the largest first, ties in name order; Reversed turns each group round, drawers
// still first. Drawers have no size and keep name order by Size. Flags are the Information
// dialog's six in its order, a letter when set and "-" when not: s(cript) a(rchived) r(eadable)
// w(ritable) e(xecutable) d(eletable). Raises platform::EInOutError when the directory cannot be
// read.
std::vector<TDrawerListEntry> ListDrawerEntries(std::string_view path, int flags, TListOrder order);

// Fills an (empty) area with the list of the directory path; leaves path the current directory,
// as the icon fill does, and raises its errors before anything is made. The columns are "Name",
// "Size" (bytes; "Drawer" for a drawer), "Last changed" (as the Information dialog writes it)
// and "Flags". A click on the header calls headerClicked with the column clicked.
void FillDrawerList(std::string_view path, tk::WinControl& area, int flags, TListOrder order,
                    std::function<void(size_t column)> headerClicked = {});
