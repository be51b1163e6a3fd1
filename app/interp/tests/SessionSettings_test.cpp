// The session settings block: saved and restored with the mirrors of two of its
// entries, and its doubles.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
