// Rounding to integers, the tolerant equality test, and the mean and standard
// deviation of a column.
#include <gtest/gtest.h>

#include <cmath>

#include "compute/NumericUtils.h"
#include "compute/tests/reported_checks_test_support.h"

namespace numeric_utils_test {

class NumericUtilsTest : public reporttest::ReportsTest {
 protected:
  // Nothing was reported and no check made.
  void ExpectNothingReported() const {
    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.IERROR, 0);
    EXPECT_EQ(e.NOSTOR, 0);
    EXPECT_EQ(e.ERNUM[0], 0);
    EXPECT_TRUE(Checks().empty());
  }

  // The internal check of module MATHUTIL made once at `location`: message 63 with
  // severity 4, once (the command fails and stores nothing).
  void ExpectInternalError(const char* location) const {
    ExpectOnlyCheck("MATHUTIL", location);
    EXPECT_EQ(mErrorState().ERCNT[0], 1);
    EXPECT_EQ(mErrorState().ERNUM[1], 0);
    EXPECT_EQ(mErrorState().IERROR, 1);
    EXPECT_EQ(mErrorState().NOSTOR, 1);
  }
};

TEST_F(NumericUtilsTest, FloorAndCeiling) {
  const struct {
    double x;
    INT4 floor, ceiling;
  } cases[] = {
      {-2.0, -2, -2},  {-2.5, -3, -2}, {2.7, 2, 3},   {2.0, 2, 2},  {2.1, 2, 3}, {-2.7, -3, -2},
      {0.0, 0, 0},     {-0.0, 0, 0},   {-1e-300, -1, 0},              {1e-300, 0, 1},
      // Beyond the 32-bit range the results stop at its ends.
      {3e9, 2147483647, 2147483647}, {-3e9, -2147483647 - 1, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IFLOOR(c.x), c.floor) << "x = " << c.x;
    EXPECT_EQ(ICEIL(c.x), c.ceiling) << "x = " << c.x;
  }
}

TEST_F(NumericUtilsTest, IntrndTruncatesWithARelativeTolerance) {
  const struct {
    double x;
    INT4 n;
  } cases[] = {
      {3.9999999999995, 4}, {2.9999999999999, 3}, {-2.9999999999999, -3}, {3.5, 3},     {-3.5, -3},
      {2.5, 2},             {-2.5, -2},           {3.999999999, 3},         {0.0, 0},     {2147000000.0, 2147000000},
      {-2147000000.0, -2147000000},
  };
  for (const auto& c : cases) EXPECT_EQ(INTRND(c.x), c.n) << "x = " << c.x;
  ExpectNothingReported();
}

TEST_F(NumericUtilsTest, IntrndBeyondTheIntegerLimitIsAnInternalError) {
  for (double x : {2147000001.0, -3.0e9, 1e300}) {
    ClearReports();
    EXPECT_EQ(INTRND(x), 0) << "x = " << x;
    ExpectInternalError("235200");
  }
}

TEST_F(NumericUtilsTest, NearlyEqual) {
  const struct {
    double a, b;
    MBOOL equal;
  } cases[] = {
      {1.0, 1.0 + 5e-13, 1}, {1.0, 1.0 + 2e-12, 0}, {0.0, 5e-31, 1}, {0.0, 2e-30, 0},
      {-1e6, -1e6 - 5e-7, 1}, {-1e6, -1e6 - 2e-6, 0}, {3.0, 3.0, 1},  {1.0, -1.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mIsNearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(mIsNearlyEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

// MEANSD reads a column of a real current worksheet through the work area.
class MeansdTest : public reporttest::ReportsTest {
 protected:
  static constexpr double kMiss = worktest::kMissing;

  // Exactly one message number is held, with this severity.
  static void ExpectHeld(INT4 number, INT4 severity) {
    EXPECT_EQ(mErrorState().ERNUM[0], number);
    EXPECT_EQ(mErrorState().ERSEV[0], severity);
    EXPECT_EQ(mErrorState().ERNUM[1], 0);
  }
};

TEST_F(MeansdTest, NoValueOrOneValue) {
  double mean = 0.0, sd = 0.0;
  // An absent column and one holding only missing values: no data, both missing.
  MEANSD(1, 0, mean, sd, Work());
  EXPECT_EQ(mean, kMiss);
  EXPECT_EQ(sd, kMiss);
  ExpectHeld(3, 4);
  EXPECT_GT(mErrorState().IERROR, 0);

  ClearReports();
  MakeColumn(2, {kMiss, kMiss, kMiss});
  MEANSD(2, 1, mean, sd, Work());
  EXPECT_EQ(mean, kMiss);
  EXPECT_EQ(sd, kMiss);
  ExpectHeld(3, 4);

  // One value among missing ones: the mean is stored, the deviation stays missing.
  ClearReports();
  MakeColumn(3, {kMiss, 2.5, kMiss});
  MEANSD(3, 0, mean, sd, Work());
  EXPECT_EQ(mean, 2.5);
  EXPECT_EQ(sd, kMiss);
  ExpectHeld(18, 4);
  EXPECT_GT(mErrorState().IERROR, 0);
}

TEST_F(MeansdTest, IdenticalValuesGiveZeroAndANote) {
  MakeColumn(1, {4.0, 4.0, kMiss, 4.0});
  double mean = 0.0, sd = 0.0;
  MEANSD(1, 0, mean, sd, Work());
  EXPECT_EQ(mean, 4.0);
  EXPECT_EQ(sd, 0.0);
  ExpectHeld(19, 2);
  EXPECT_EQ(mErrorState().IERROR, 0);  // a note does not fail the command
}

TEST_F(MeansdTest, SampleStandardDeviation) {
  // Divisor n - 1. By hand: sum 40 over 8 values, mean 5; squared deviations
  // 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32, so sd = sqrt(32 / 7) = 2.1380899...
  MakeColumn(1, {2.0, 4.0, kMiss, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0});
  double mean = 0.0, sd = 0.0;
  MEANSD(1, 1, mean, sd, Work());  // no mask in force: the flag changes nothing
  EXPECT_DOUBLE_EQ(mean, 5.0);
  EXPECT_NEAR(sd, 2.1380899352993950, 1e-14);
  ExpectHeld(0, 0);
  EXPECT_EQ(mErrorState().MSGPND, 0);
}

TEST_F(MeansdTest, TheFlagHonoursTheRowMask) {
  MakeColumn(1, {1.0, 100.0, 3.0, kMiss, 5.0});
  // A mask of 2 rows leaving out row 2; rows past the mask count as selected.
  worksheet_->rowMask.rows = 2;
  worksheet_->rowMask.bits = {0x1u};
  worksheet_->rowMask.firstSelected = 1;
  worksheet_->rowMask.lastSelected = 1;
  const struct {
    INT4 flag;
    double mean, sd;
  } cases[] = {
      // Rows 1, 3, 5: mean 3, squared deviations 4 + 0 + 4, sd = sqrt(8 / 2) = 2.
      {1, 3.0, 2.0},
      // All rows: 1, 100, 3, 5: mean 27.25; squared deviations 689.0625 + 5292.5625
      // + 588.0625 + 495.0625 = 7064.75, sd = sqrt(7064.75 / 3) (Python math.sqrt)
      {0, 27.25, 48.52748362182678},
  };
  for (const auto& c : cases) {
    ClearReports();
    double mean = 0.0, sd = 0.0;
    MEANSD(1, c.flag, mean, sd, Work());
    EXPECT_DOUBLE_EQ(mean, c.mean) << "flag " << c.flag;
    EXPECT_NEAR(sd, c.sd, 1e-12) << "flag " << c.flag;
    EXPECT_EQ(mErrorState().ERNUM[0], 0);
  }
  mRowMaskInit(&worksheet_->rowMask);
}

TEST_F(MeansdTest, NothingIsDoneOnceTheCommandHasFailed) {
  MakeColumn(1, {1.0, 2.0, 3.0});
  mErrorState().IERROR = 1;
  double mean = 0.0, sd = 0.0;
  MEANSD(1, 0, mean, sd, Work());
  EXPECT_EQ(mean, kMiss);
  EXPECT_EQ(sd, kMiss);
  EXPECT_EQ(mErrorState().IERROR, 1);
  EXPECT_EQ(mErrorState().MSGPND, 0);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
  EXPECT_TRUE(Checks().empty());
}

}  // namespace numeric_utils_test
