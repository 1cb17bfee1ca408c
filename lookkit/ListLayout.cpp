/*
 * Sizes a text list's columns from their widest text and places each text inside its column's
 * padding.
 */
#include "lookkit/ListLayout.h"

#include <algorithm>

int TListLayout::TextLeft(size_t column, int textWidth) const {
  // Only right-justified columns hug the right side; any other alignment takes the left branch.
  // For example, Lefts 100, Widths 80 and text 30 give 144, so the text ends 6 pixels before 180.
  if (Columns[column].Alignment == tk::taRightJustify)
    return Lefts[column] + Widths[column] - ListCellPadding - textWidth;
  return Lefts[column] + ListCellPadding;
}

TListLayout MeasureListLayout(std::vector<TListColumn> columns,
                              const std::vector<std::vector<std::string>>& cells,
                              const tk::Font& font) {
  TListLayout layout;
  std::vector<int> widest(columns.size(), 0);
  for (size_t c = 0; c < columns.size(); ++c) widest[c] = font.TextWidth(columns[c].Title);
  // A row shorter than the columns leaves the rest measured by their titles, and cells beyond the
  // last column are ignored.
  for (const std::vector<std::string>& row : cells)
    for (size_t c = 0; c < columns.size() && c < row.size(); ++c)
      widest[c] = std::max(widest[c], font.TextWidth(row[c]));
  // Columns sit side by side from 0: widths 50 and 70 give Lefts 0 and 50, and a row width of 120.
  int left = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    layout.Lefts.push_back(left);
    layout.Widths.push_back(widest[c] + 2 * ListCellPadding);
    left += layout.Widths.back();
  }
  layout.Columns = std::move(columns);
  layout.RowHeight = font.TextHeight() + 4;
  return layout;
}
