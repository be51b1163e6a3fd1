// The Brushing Palette's lines and header, laid out by hand from the widths: the
// row in 7 places, values right-aligned in their display widths, "  " between, a
// cut value ending in ">>", and three tabs before the row when row numbers are off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/elements/BrushPaletteText.h"

namespace {

TEST(BrushPaletteText, LinesOfBrushedPoints) {
  struct Case {
    const char* name;
    INT4 row;
    MBOOL showRows;
    std::vector<BrushIdCell> ids;
    std::string line;
  } cases[] = {
      {"row only", 12, MTRUE, {}, "     12"},
      {"row and two values", 123, MTRUE, {{"ab", 4}, {"3.5", 5}}, "    123    ab    3.5"},
      {"value filling its width", 4, MTRUE, {{"ABCDEF", 6}}, "      4  ABCDEF"},
      {"cut value, rows hidden", 5, MFALSE, {{"ABCDEFGHIJ", 6}}, "ABCD>>\t\t\t      5"},
      {"two values, rows hidden", 1234567, MFALSE, {{"x", 2}, {"yz", 2}}, " x  yz\t\t\t1234567"},
      {"width of one", 8, MTRUE, {{"xyz", 1}}, "      8  >"},
  };
  for (const Case& c : cases) {
    const std::string line = mBrushPaletteLine(c.row, c.showRows, c.ids);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(mBrushPaletteLineRow(line, c.showRows), c.row) << c.name;
  }
  EXPECT_EQ(mBrushPaletteLineRow("no tab here", MFALSE), 0);
}

TEST(BrushPaletteText, HeaderAboveTheLines) {
  struct Case {
    MBOOL showRows;
    std::vector<BrushIdCell> names;
    std::string header;
  } cases[] = {
      {MTRUE, {}, "    Row"},
      {MTRUE, {{"Weight", 8}}, "    Row    Weight"},
      {MFALSE, {{"Temperature", 12}}, "   Temperatu"},  // at most 9 characters of a name
      {MFALSE, {{"Temperature", 4}, {"Id", 3}}, "Temp   Id"},  // cut to the width, no marks
  };
  for (const Case& c : cases) EXPECT_EQ(mBrushPaletteHeader(c.showRows, c.names), c.header);
}

}  // namespace
