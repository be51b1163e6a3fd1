// The uniform generator, its base and the clock seed.
#include <gtest/gtest.h>

#include <vector>

#include "interp/RandomNumbers.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"

namespace {

class RandomNumbersTest : public qvxtest::FreshSessionTest {
 protected:
  static std::vector<INT4> Seeds() {
    const INT4* s = mRandomState().RandomSeeds;
    return {s[0], s[1], s[2]};
  }
};

TEST_F(RandomNumbersTest, BaseSplitsIntoTheThreeSeedsAndBack) {
  struct Case {
    double base;
    std::vector<INT4> seeds;
    double back;
  } cases[] = {
      {123.0, {1, 1, 124}, 123.0},
      {-123.0, {1, 1, 124}, 123.0},
      {123.75, {1, 1, 124}, 123.0},
      {32501747400672.0, {1, 1, 1}, 0.0},   // the base wraps to 0
      {31656.0, {1, 2, 1}, 31656.0},        // an exact multiple of the third radix
      {1004318256.0, {2, 1, 1}, 1004318256.0},  // 31656 x 31726
      {32501747400671.0, {32362, 31726, 31656}, 32501747400671.0},
  };
  for (const Case& c : cases) {
    SETBASE(c.base);
    EXPECT_EQ(Seeds(), c.seeds) << c.base;
    double back = -1.0;
    GETBASE(back);
    EXPECT_EQ(back, c.back) << c.base;
  }
}

// Every exact multiple of 31656 keeps the third seed in its range, so its
// generator never sticks at 0.
TEST_F(RandomNumbersTest, SeedsStayInTheirRangesForMultiplesOfTheRadix) {
  for (double k = 1; k < 40000; k += 7) {
    SETBASE(k * 31656.0);
    const INT4* s = mRandomState().RandomSeeds;
    ASSERT_EQ(s[2], 1) << k;
    ASSERT_GE(s[1], 1);
    ASSERT_LE(s[1], 31726);
  }
}

TEST_F(RandomNumbersTest, DrawsFollowTheThreeGeneratorsAndRepeatAfterTheSameBase) {
  // Worked out exactly: each seed times its multiplier modulo its modulus, then the
  // fractional part of s2/31727 + s3/31657 + s1/32363.
  const double expected[] = {0.013938557547589, 0.070450491544825, 0.116017620753225, 0.504311866801961};
  for (int round = 0; round < 2; ++round) {
    SETBASE(0.0);
    for (double value : expected) EXPECT_NEAR(URAND(0), value, 1e-14);
    EXPECT_EQ(Seeds(), (std::vector<INT4>{22602, 9489, 16045}));
  }
}

// A clock that shows the time it was set to.
class FixedClock : public TimeOfDayClock {
 public:
  void timeOfDay(INT4& h, INT4& m, INT4& s, INT4& hs) override {
    h = hours;
    m = minutes;
    s = seconds;
    hs = hundredths;
  }
  INT4 hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

TEST_F(RandomNumbersTest, ClockSeedReversesTheDigitsOfTheTimeOfDay) {
  FixedClock clock;
  ServiceOverride installed(mTimeOfDayClock, mSetTimeOfDayClock, clock);
  clock.hours = 13;
  clock.minutes = 45;
  clock.seconds = 7;
  clock.hundredths = 89;
  INT4 number = 0;
  CLOCKSEED(number);
  EXPECT_EQ(number, 9870594);  // 4950789 read backwards
  clock.hours = clock.minutes = clock.seconds = 0;
  clock.hundredths = 5;
  CLOCKSEED(number);
  EXPECT_EQ(number, 5000000);  // 0000005 read backwards
}

}  // namespace
