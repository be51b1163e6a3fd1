// The cell range a client's poke names in its item.
#include <gtest/gtest.h>

#include <string>

#include "link_test_support.h"

namespace cell_range_test {

using namespace qvxlink;

TEST(CellRange, ItemsGiveTheirFirstAndLastCells) {
  struct Case {
    std::string item;
    INT4 result;
    INT4 first[2], last[2];
  } cases[] = {
      {"R1C1:R5C2", 1, {1, 1}, {5, 2}},
      {"R3C2", 1, {3, 2}, {1, 1}},
      {"C2", 1, {1, 2}, {1, 1}},
      {"R", 1, {0, 1}, {1, 1}},  // a letter without digits gives 0
      {"r2c3:r3c4", 1, {2, 3}, {3, 4}},
      {"  R7", 1, {7, 1}, {1, 1}},
      {":R4C6", 1, {1, 1}, {4, 6}},
      {"", 1, {1, 1}, {1, 1}},
      {"R2147483647", 1, {2147483647, 1}, {1, 1}},
      {"R" + std::string(600, '1'), 0, {}, {}},
      {"R" + std::string(600, '0'), 0, {}, {}},  // more than 511 digits, whatever they say
      {"R2147483648", 0, {}, {}},                // does not fit in 32 bits
      {"R1C1:R4294967297C1", 0, {}, {}},
  };
  for (const Case& c : cases) {
    std::string item = c.item;
    INT4 first[2] = {-9, -9}, last[2] = {-9, -9};
    EXPECT_EQ(mParseCellRange(item.data(), first, last), c.result) << c.item;
    if (c.result != 1) continue;
    EXPECT_EQ(first[0], c.first[0]) << c.item;
    EXPECT_EQ(first[1], c.first[1]) << c.item;
    EXPECT_EQ(last[0], c.last[0]) << c.item;
    EXPECT_EQ(last[1], c.last[1]) << c.item;
  }
}

TEST(CellRange, ItemIsTurnedToUpperCaseInPlace) {
  char item[] = "r2c3:r3c4";
  INT4 first[2], last[2];
  mParseCellRange(item, first, last);
  EXPECT_STREQ(item, "R2C3:R3C4");
}

}  // namespace cell_range_test
