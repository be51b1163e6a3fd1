// The session settings block: saved and restored with the mirrors of two of its
// entries, and its doubles.
#include <gtest/gtest.h>

#include <algorithm>

#include "interp/RandomNumbers.h"
#include "interp/SessionStart.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

using SessionSettingsTest = qvxtest::FreshSessionTest;

TEST_F(SessionSettingsTest, SessionSettingsRoundTripWithTheirMirrors) {
  INT4 block[kSessionSettingCount];
  for (INT4 i = 0; i < kSessionSettingCount; ++i) block[i] = 100 + i;
  SESRST(block);
  INT4 copy[kSessionSettingCount] = {};
  SESSAV(copy);
  EXPECT_TRUE(std::equal(block, block + kSessionSettingCount, copy));
  EXPECT_EQ(mSessionSettings().setting5Mirror, 104);
  EXPECT_EQ(mSessionSettings().outputWidthMirror, 105);

  double values[12];
  for (INT4 i = 0; i < 12; ++i) values[i] = i + 0.5;
  INT4 n = 12;
  SESDRS(values, n);
  EXPECT_EQ(n, 8);
  double out[12] = {};
  n = 12;
  SESDSV(out, n);
  EXPECT_EQ(n, 8);
  for (INT4 i = 0; i < 12; ++i) EXPECT_EQ(out[i], i < 8 ? i + 0.5 : 0.0) << i;
  n = 3;
  const double three[3] = {-1.0, -2.0, -3.0};
  SESDRS(three, n);
  EXPECT_EQ(mSessionSettings().doubles[2], -3.0);
  EXPECT_EQ(mSessionSettings().doubles[3], 3.5);
}

// Entries 18 to 20 carry the generator's three seeds: saved from it and restored into
// it, so that a project brings back the random numbers it was saved with. A block
// whose seeds lie outside 1 to 32362, 31726 and 31656 (zeros from a project saved
// before the seeds were kept; a seed of 0 would stop its generator for good) leaves
// the generator's seeds as they are.
TEST_F(SessionSettingsTest, SeedsTravelWithTheBlock) {
  SETBASE(4321.0);  // seeds 1, 1 and 4322 (4321 = 0 x 31726 x 31656 + 0 x 31656 + 4321)
  INT4 block[kSessionSettingCount] = {};
  SESSAV(block);
  EXPECT_EQ(block[17], 1);
  EXPECT_EQ(block[18], 1);
  EXPECT_EQ(block[19], 4322);
  struct Case {
    INT4 seeds[3];
    INT4 after[3];
  };
  const Case cases[] = {
      {{32362, 31726, 31656}, {32362, 31726, 31656}},  // the largest of each
      {{7, 8, 9}, {7, 8, 9}},
      {{0, 0, 0}, {5, 6, 7}},
      {{32363, 1, 1}, {5, 6, 7}},
      {{1, 31727, 1}, {5, 6, 7}},
      {{1, 1, -1}, {5, 6, 7}},
  };
  for (const Case& c : cases) {
    INT4* seeds = mRandomState().RandomSeeds;
    seeds[0] = 5, seeds[1] = 6, seeds[2] = 7;
    std::copy(c.seeds, c.seeds + 3, block + 17);
    SESRST(block);
    EXPECT_TRUE(std::equal(c.after, c.after + 3, mRandomState().RandomSeeds)) << c.seeds[0] << " " << c.seeds[1];
  }
}

}  // namespace
