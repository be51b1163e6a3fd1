// Which typed argument suits which variable of an INTERACT or CALL template.
#include <gtest/gtest.h>

#include "macro/MacroInteract.h"

namespace {

TEST(MacroInteract, KindsSuitTheirOwnKindAndNumbersSuitConstants) {
  struct Case {
    INT4 actual, variable, suits, kindAfter;
  };
  // Actual kinds: 1 a typed number, 2 constant, 3 column, 4 matrix. Variable
  // kinds: 12, 13, 14 constant, column and matrix arguments, 17 a free argument,
  // which takes the kind of what it is given.
  const Case cases[] = {
      {1, 12, 1, 12}, {2, 12, 1, 12}, {3, 12, 0, 12}, {4, 12, 0, 12},
      {3, 13, 1, 13}, {1, 13, 0, 13}, {2, 13, 0, 13}, {4, 13, 0, 13},
      {4, 14, 1, 14}, {3, 14, 0, 14}, {1, 14, 0, 14},
      {1, 17, 1, 11}, {2, 17, 1, 12}, {3, 17, 1, 13}, {4, 17, 1, 14}, {98, 17, 0, 17},
  };
  for (const Case& c : cases) {
    INT4 kind = c.variable;
    EXPECT_EQ(MIKIND(c.actual, kind), c.suits) << c.actual << " for " << c.variable;
    EXPECT_EQ(kind, c.kindAfter) << c.actual << " for " << c.variable;
  }
}

}  // namespace
