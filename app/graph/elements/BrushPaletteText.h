// The texts of the Brushing Palette: one line per brushed point (its row and the
// values of the ID columns), the header above them, and the row read back from a
// line the user selected.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// One ID column's text in a line (or its name in the header) and the column's
// display width in characters.
struct BrushIdCell {
  std::string text;
  INT4 width;
};

// With row numbers: the row in 7 places, then "  " when ID columns follow. Each ID
// value right-aligned in its width (a longer one cut to the width with its last two
// characters made ">>"), the values separated by "  ". Without row numbers three
// tabs and the row in 7 places follow the values, so that every line names its row.
std::string mBrushPaletteLine(INT4 row, MBOOL showRows, const std::vector<BrushIdCell>& ids);
// "    Row  " with row numbers, then each column name (at most 9 characters) cut to
// the column's width and right-aligned in it, followed by "  "; the last two
// characters of the whole are cut off.
std::string mBrushPaletteHeader(MBOOL showRows, const std::vector<BrushIdCell>& names);
// The row a palette line names: the number at its start, or with row numbers
// hidden the number after its first tab; 0 when the line names none.
INT4 mBrushPaletteLineRow(const std::string& line, MBOOL showRows);
