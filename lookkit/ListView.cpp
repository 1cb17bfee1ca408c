/*
 * Builds a text list in an area. It measures one layout from the titles and every entry's cells,
 * then creates the header and one row per entry, all sharing that layout and stacked downward from
 * the top.
 */
#include "lookkit/ListView.h"

#include <memory>

#include "lookkit/LookFonts.h"

TListView AddListView(tk::WinControl& area, std::vector<TListColumn> columns,
                      const std::vector<TListEntry>& entries) {
  std::vector<std::vector<std::string>> cells;
  cells.reserve(entries.size());
  for (const TListEntry& entry : entries) cells.push_back(entry.Cells);
  const auto layout = std::make_shared<const TListLayout>(
      MeasureListLayout(std::move(columns), cells, LookFormFont()));

  TListView view;
  view.Header = tk::New<TListHeader>(&area, layout);
  view.Header->SetParent(&area);
  // The header is 2 pixels taller than a row. With RowHeight 19, the header is 21 high, the first
  // row starts at 21 and the second at 40.
  view.Header->SetBounds(0, 0, layout->Width(), layout->RowHeight + 2);
  int top = view.Header->Height();
  view.Rows.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // Measuring is already done, so each row can take its cells by move.
    auto* row = tk::New<TListRow>(&area, layout, std::move(cells[i]));
    row->SetParent(&area);
    row->SetCaption(entries[i].Caption);
    row->SetBounds(0, top, layout->Width(), layout->RowHeight);
    top += layout->RowHeight;
    view.Rows.push_back(row);
  }
  return view;
}
