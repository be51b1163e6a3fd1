// Column lists read into numbers, worked out by hand.
#include <gtest/gtest.h>

#include "doe/design/ColumnList.h"

namespace columnlist_test {

// Runs a table of typed column lists through mDOEReadColumnList, with a lookup that answers 0 for
// an unknown name.
TEST(ColumnList, RangesNamesAndQuotes) {
  // Both names stand for column 12, so the range from 'My yield' to C10 comes out ascending as 10,
  // 11, 12.
  const auto lookup = [](const std::string& name) { return name == "Yield" || name == "My yield" ? 12 : 0; };
  const struct {
    const char* text;
    std::vector<INT4> columns;
  } cases[] = {
      {"C1-C3 C5", {1, 2, 3, 5}},
      {"C3 - C1", {1, 2, 3}},
      {"  C7  ", {7}},
      {"Yield C2", {12, 2}},
      {"'My yield' - C10", {10, 11, 12}},
      {"c4-c4", {4}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(mDOEReadColumnList(c.text, lookup), c.columns) << c.text;
  EXPECT_EQ(mDOEReadColumnList("C1-C2000", lookup).size(), 1000u);  // at most 1000 numbers
}

}  // namespace columnlist_test
