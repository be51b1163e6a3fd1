// The system constants' functions give the values of the program's constant table.
#include "worksheet/SystemConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemConstants, EachFunctionGivesItsValue) {
  const struct {
    // The plain function pointer means a listed getter must take no arguments and return double.
    double (*get)();
    double value;
  } cases[] = {
      {&mGetConstsXMiss, 1.23456E+30},   {&mGetConstsXBig, 1.001E+18},      {&mGetConstsXUnset, -1.234E+30},
      {&mGetConstsXE, 2.718281828459045}, {&mGetConstsXPi, 3.141592653589793}, {&mGetConstsXEps, 1.0E-12},
      {&mGetConstsXExpMax, 86.0},        {&mGetConstsXExpLimit, 86.0},      {&mGetConstsXIntMax, 2147000000.0},
      {&mGetConstsXTrigMax, 823549.0},   {&mGetConstsXLim, 86.0},
  };
  // The comparison is exact, with no tolerance, so a last-bit difference fails. Three getters
  // share 86.0, so the values in a failure message may not tell which one broke.
  for (const auto& c : cases) EXPECT_EQ(c.get(), c.value);
}

}  // namespace
