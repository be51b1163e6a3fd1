// Text files shared with R: a file R's write.table made (data/r_written.R) imports
// with R's values, and the file written here is read back by R's read.delim in the
// test qvxfile_r_read_check (r_read_check.R), which holds the values R must see.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filelib_test_support.h"

namespace r_interchange_test {

using filelib_test::LogScope;
using filelib_test::RecordCell;

TEST(RInterchange, AFileWrittenByRImportsWithItsValues) {
  const std::string name = std::string(QVXFILE_TEST_DATA) + "/r_written.txt";
  LogScope scope;
  _EFILEOPTIONS options{};
  options.u4FirstRowIndex = 1;
  _PREVIEWINFO preview{};
  ASSERT_EQ(ReadAscFile(nullptr, nullptr, nullptr, name.c_str(), RecordCell, '\t', '"', '.', FIELD_SEPARATOR, 0,
                        &options, &preview),
            0);
  struct Expected {
    UINT4 row, col, type;
    double value;
    const char* text;
  } expected[] = {
      {0, 0, DT_STRING, 0, "x"},     {0, 1, DT_STRING, 0, "name"},  {0, 2, DT_STRING, 0, "n"},
      {1, 0, DT_REAL, 1.5, ""},      {1, 1, DT_STRING, 0, "a b"},   {1, 2, DT_REAL, 1, ""},
      {2, 0, DT_REAL, -2.25, ""},    {2, 1, DT_STRING, 0, "x,y"},   {2, 2, DT_REAL, 2, ""},
      {3, 1, DT_STRING, 0, ""},      {3, 2, DT_REAL, 3, ""},        // R's NA written as *: not sent
      {4, 0, DT_REAL, 0.001, ""},    {4, 2, DT_REAL, 4, ""},
      {5, 0, DT_REAL, 123456789, ""}, {5, 1, DT_STRING, 0, "z"},    {5, 2, DT_REAL, 5, ""},
  };
  const auto& cells = scope.log.cells;
  ASSERT_EQ(cells.size(), 1 + std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& c = cells[i + 1];
    const Expected& e = expected[i];
    EXPECT_EQ(c.row, e.row) << i;
    EXPECT_EQ(c.col, e.col) << i;
    EXPECT_EQ(c.type, e.type) << i;
    if (e.type == DT_REAL) EXPECT_DOUBLE_EQ(c.value, e.value) << i;
    else EXPECT_EQ(c.text, e.text) << i;
  }
}

// The sheet r_read_check.R expects: names, then four rows of a number, a text and a count.
INT2 SupplyForR(_DATATYPE* cell, UINT4 row, UINT4 col, MCALLERWORD) {
  static const char* const names[] = {"Height", "Label", "Count"};
  static const double heights[] = {1.5, -2.25, 0, 0.001, 123456789};
  static const char* const labels[] = {"a b", "x,y", "", nullptr, "z"};
  if (row > 5 || col > 2) return 0;
  if (row == 0) {
    cell->u4Type = DT_STRING;
    strcpy(cell->tValue, names[col]);
  } else if (col == 0) {
    cell->u4Type = row == 3 ? DT_MISSING : DT_REAL;
    cell->dValue = heights[row - 1];
  } else if (col == 1) {
    cell->u4Type = labels[row - 1] ? DT_STRING : DT_MISSING;
    if (labels[row - 1]) strcpy(cell->tValue, labels[row - 1]);
  } else {
    cell->u4Type = DT_INTEGER;
    cell->u4Value = row;
  }
  return 1;
}

TEST(RInterchange, WritesTheFileRReads) {
  const std::string path = filelib_test::HandOffPath("qvxfile_for_r.txt");
  ASSERT_EQ(CreateAscFile(nullptr, nullptr, path.c_str(), SupplyForR, '\t', '"', '.'), 0);
}

}  // namespace r_interchange_test
