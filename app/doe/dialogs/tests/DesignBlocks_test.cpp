// The blocks table of two-level factorial designs, entry by entry from the table of
// the designs' blocked forms.
#include <gtest/gtest.h>

#include "doe/dialogs/DesignBlocks.h"

namespace {

struct Case {
  INT2 runs;
  INT2 factors;
  INT2 blocks;
};

TEST(DesignBlocks, MostBlocksByRunsAndFactors) {
  const Case cases[] = {
      {4, 2, 2},    {4, 3, 1},    {8, 3, 4},    {8, 4, 4},    {8, 5, 2},    {8, 6, 2},    {8, 7, 1},
      {16, 4, 8},   {16, 5, 4},   {16, 6, 8},   {16, 7, 8},   {16, 8, 8},   {16, 9, 4},   {16, 12, 4},
      {16, 13, 2},  {16, 14, 2},  {16, 15, 1},  {16, 3, 0},   {16, 16, 0},  {32, 5, 16},  {32, 6, 16},
      {32, 7, 8},   {32, 15, 8},  {64, 6, 32},  {64, 7, 16},  {128, 7, 64}, {128, 8, 32}, {128, 9, 16},
      {12, 5, 0},   {2, 2, 0},    {256, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mDOEGetMaxBlocks(c.factors, c.runs), c.blocks) << c.factors << " factors in " << c.runs << " runs";
}

}  // namespace
