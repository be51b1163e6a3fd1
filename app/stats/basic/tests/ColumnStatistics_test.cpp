// The column statistics against certified values, and the classification of
// variables by the kind of their data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnDataKind.h"
#include "stats/basic/tests/basicstat_test_support.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

class ColumnStatisticsTest : public basicstattest::BasicStatTest {
 protected:
  // Log relative error: the number of correct significant digits.
  static double Lre(double value, double certified) {
    if (value == certified) return 99.0;
    return -std::log10(std::fabs(value - certified) / std::fabs(certified));
  }
};

// NIST StRD univariate data sets NumAcc1 to NumAcc4: a first value and then 500
// pairs of two alternating values. The certified mean and standard deviation are
// those of the decimal data; for NumAcc3 and NumAcc4 the decimal values are not
// doubles, and the standard deviation of the doubles themselves differs from 0.1
// in the 10th and 9th digit (computed exactly from the doubles with Python's
// fractions and a 40-digit square root), so there the check is against that value
// and against the certified one at the digits the data can carry.
TEST_F(ColumnStatisticsTest, MeanAndStandardDeviationOfTheNistDataSets) {
  struct Case {
    const char* name;
    std::vector<double> data;
    double mean, sd;     // certified
    double sdOfDoubles;  // exact for the stored doubles
    double sdDigits;     // digits of the certified sd that the doubles carry
  };
  auto pattern = [](double first, double a, double b) {
    std::vector<double> y{first};
    for (int i = 0; i < 500; ++i) {
      y.push_back(a);
      y.push_back(b);
    }
    return y;
  };
  const Case cases[] = {
      {"NumAcc1", {10000001, 10000003, 10000002}, 10000002, 1, 1, 15},
      {"NumAcc2", pattern(1.2, 1.1, 1.3), 1.2, 0.1, 0.09999999999999997779553950749686925, 14},
      {"NumAcc3", pattern(1000000.2, 1000000.1, 1000000.3), 1000000.2, 0.1, 0.1000000000349245965480973680711, 9},
      {"NumAcc4", pattern(10000000.2, 10000000.1, 10000000.3), 10000000.2, 0.1, 0.1000000005587935447736195855645,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumn(1, c.data);
    Run("MEAN C1 K1", COLSTATCMD);
    ASSERT_EQ(mErrorState().IERROR, 0);
    Run("STDE C1 K2", COLSTATCMD);
    ASSERT_EQ(mErrorState().IERROR, 0);
    EXPECT_GE(Lre(Const(1), c.mean), 13.0);
    EXPECT_GE(Lre(Const(2), c.sdOfDoubles), 13.0);
    EXPECT_GE(Lre(Const(2), c.sd), c.sdDigits);
  }
}

// SUM is n times the mean and SSQ (n - 1) s^2 + n m^2: for 1..1000, 500500 and
// 333833500.
TEST_F(ColumnStatisticsTest, SumAndSumOfSquaresFromTheMean) {
  std::vector<double> x;
  for (int i = 1; i <= 1000; ++i) x.push_back(i);
  SetColumn(1, x);
  Run("SUM C1 K1", COLSTATCMD);
  Run("SSQ C1 K2", COLSTATCMD);
  EXPECT_NEAR(Const(1), 500500.0, 1e-8);
  EXPECT_NEAR(Const(2), 333833500.0, 1e-5);
}

TEST_F(ColumnStatisticsTest, DataKinds) {
  constexpr double kMissing = 1.23456E+30;
  SetColumn(1, {1, 2, kMissing});
  SetColumn(2, {1.5, 2});
  SetColumn(3, {35869, 35870});
  mSetRCFormatType(VT_COL, 3, 3);  // date/time
  mErrorState() = ErrorState{};
  mAllocTextColumn(4, 2, 3, 0);
  mSetConstValue(1, 2.5);
  mSetConstValue(2, 3);
  struct Case {
    INT4 kind, number, expected;
  } cases[] = {
      {VT_COL, 1, 2}, {VT_COL, 2, 1}, {VT_COL, 3, 3}, {VT_COL, 4, 4}, {VT_COL, 9, 10},
      {VT_CONST, 1, 1}, {VT_CONST, 2, 2}, {VT_CONST, 7, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSARGKIND(c.kind, c.number, Work()), c.expected) << c.kind << " " << c.number;
}

}  // namespace
