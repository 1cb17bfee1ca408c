#pragma once

// Where the icon factory starts a new column of icons.

// The top of every column.
inline constexpr int IconColumnTop = 16;
// From one icon's picture to the next icon's top in a column: its caption and a gap.
inline constexpr int IconRowGap = 30;

// Whether an icon whose picture is imageHeight high, due at y in its column, starts a new one
// instead, in an area columnHeight high. As the desktop always laid out its icons, a column
// goes on until y lies 70 pixels below the area's height, so its last icons may lie below the
// view. Fitting columns (the full menu) end where the next icon would not show whole with its
// caption; a column's first icon stays, however tall.
inline bool StartsNewColumn(int y, int imageHeight, int columnHeight, bool fitting) {
  if (!fitting) return y > columnHeight + 70;
  return y > IconColumnTop && y + imageHeight + IconRowGap > columnHeight;
}
