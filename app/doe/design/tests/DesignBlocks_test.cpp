// The blocks table of two-level factorial designs, entry by entry from the table of
// the designs' blocked forms.
#include <gtest/gtest.h>

#include "doe/design/DesignTerms.h"

namespace designblocks_test {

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
    EXPECT_EQ(mDOEMaxBlocks(c.factors, c.runs), c.blocks) << c.factors << " factors in " << c.runs << " runs";
}

}  // namespace designblocks_test

namespace designblocks_test {

// The resolutions of the catalogue's designs, from the published tables of
// two-level fractions (a full factorial answers 999, a half fraction its number of
// factors, no design 0).
TEST(DesignBlocks, ResolutionByRunsAndFactors) {
  const Case cases[] = {
      {16, 4, 999}, {8, 4, 4},  {16, 5, 5},  {8, 7, 3},  {16, 9, 3},  {32, 4, 0},  {4, 3, 3},
      {8, 5, 3},    {16, 6, 4}, {16, 8, 4},  {16, 15, 3}, {32, 6, 6}, {32, 7, 4},  {64, 7, 7},
      {64, 8, 5},   {64, 9, 4}, {128, 9, 6}, {128, 10, 5}, {128, 11, 5}, {128, 12, 4}, {128, 15, 4},
      {8, 8, 0},    {12, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mDOEResolution(c.factors, c.runs), c.blocks) << c.factors << " factors in " << c.runs << " runs";
}

}  // namespace designblocks_test
