#pragma once

#include <string>
#include <vector>

#include "lookkit/ListHeader.h"
#include "lookkit/ListLayout.h"
#include "lookkit/ListRow.h"
#include "toolkit/WinControl.h"

// A text list in an area (a scroll box of the look): a header with the columns' titles at the
// top-left, and under it one row per entry, in the order given, all as wide as the columns
// need (ListLayout.h) and as high as the look's font. The rows are children of the area itself,
// beside whatever else it holds, so that everything that walks an area's icons walks the rows.

// One entry of the list: the caption its row carries and its texts, one per column.
struct TListEntry {
  std::string Caption;
  std::vector<std::string> Cells;
};

struct TListView {
  TListHeader* Header = nullptr;
  std::vector<TListRow*> Rows;  // in the entries' order
};

// Makes the header and the rows in area. Columns are measured with the look's form font.
TListView AddListView(tk::WinControl& area, std::vector<TListColumn> columns,
                      const std::vector<TListEntry>& entries);
