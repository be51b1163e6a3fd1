// Default styles of groups: each cycle's wrap-around, the reordered first
// entries, and group 0 read as the last position of each cycle. Expected values
// are worked by hand from the cycles 1..7, solid then hatches 4 5 6 1 2 3 7 8,
// and symbols 4 2 5 3 1 6..30.
#include "graph/engine/styles/GroupStyles.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupStyles, LineTypes) {
  struct Case {
    INT4 k, type;
  };
  for (const Case& c : {Case{1, 1}, Case{7, 7}, Case{8, 1}, Case{15, 1}, Case{0, 7}}) {
    INT4 type = -1;
    GLTYPEK(c.k, type);
    EXPECT_EQ(type, c.type) << "group " << c.k;
  }
}

TEST(GroupStyles, Fills) {
  struct Case {
    INT4 k, type, pattern;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{2, 3, 4}, Case{4, 3, 6}, Case{5, 3, 1}, Case{7, 3, 3}, Case{8, 3, 7},
                        Case{9, 3, 8}, Case{10, 1, 0}, Case{11, 3, 4}, Case{0, 3, 8}}) {
    INT4 type = -1, pattern = -1;
    GFILLK(c.k, type, pattern);
    EXPECT_EQ(type, c.type) << "group " << c.k;
    EXPECT_EQ(pattern, c.pattern) << "group " << c.k;
  }
}

TEST(GroupStyles, Symbols) {
  struct Case {
    INT4 k, type;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 2}, Case{3, 5}, Case{4, 3}, Case{5, 1}, Case{6, 6}, Case{30, 30},
                        Case{31, 4}, Case{35, 1}, Case{0, 30}}) {
    INT4 type = -1;
    GSYMTYPEK(c.k, type);
    EXPECT_EQ(type, c.type) << "group " << c.k;
  }
}

}  // namespace
