#pragma once

#include <string>
#include <vector>

#include "toolkit/Font.h"
#include "toolkit/Control.h"

// Where the columns of a text list lie: one layout is shared by a list's header and its rows,
// so that every cell of a column starts at the same place.

// One column: its title in the header, and on which side its texts lie.
struct TListColumn {
  std::string Title;
  tk::TAlignment Alignment = tk::taLeftJustify;
};

struct TListLayout {
  std::vector<TListColumn> Columns;
  std::vector<int> Lefts;   // each column's left edge in its row
  std::vector<int> Widths;  // each column's width, its padding included
  int RowHeight = 0;

  // The whole width of a row.
  int Width() const { return Lefts.empty() ? 0 : Lefts.back() + Widths.back(); }
  // Where a text of the column lies in a row: inside its padding, on the column's side.
  int TextLeft(size_t column, int textWidth) const;
};

// Blank space left and right of the text in every cell.
inline constexpr int ListCellPadding = 6;

// Each column as wide as its widest text (the title's included) in font, plus its padding;
// rows as high as the font's text plus 4 pixels. cells holds each row's texts, one per column.
TListLayout MeasureListLayout(std::vector<TListColumn> columns,
                              const std::vector<std::vector<std::string>>& cells,
                              const tk::Font& font);
