// Value summaries of a variable's data: smallest and largest value, mean and
// standard deviation, decimal exponent and the counts, against values worked out by
// hand, with and without the worksheet's row mask, in the local store and in the
// work area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

constexpr double kMiss = 1.23456E+30;
using worktest::kBig;
constexpr double kUntouched = -7.0;  // what the caller had in sd

// A column of its own (no worksheet) holding the values.
struct LooseColumn {
  explicit LooseColumn(const std::vector<double>& values) {
    column.cmVarData.mSetNumericValues(static_cast<INT4>(values.size()), 1, values.data(), MFALSE);
  }
  const WorkVariableData& data() const { return column.cmVarData; }
  WorkColumn column;
};

TEST(ValueSummariesTest, SmallestAndLargestValue) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double minimum, maximum;
  };
  const Case cases[] = {
      {"plain", {3, -1.5, 8, kMiss, 2}, -1.5, 8},
      {"only missing", {kMiss, kMiss}, kMiss, kMiss},
      {"empty", {}, kMiss, kMiss},
      // The smallest then equals its start value exactly.
      {"only the big-value limit", {kBig}, kMiss, kMiss},
      // At or above the missing value never counts; -1.001E+18 does.
      {"limits around", {2e30, -kBig, 4}, -kBig, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LooseColumn column(c.values);
    double minimum = 0, maximum = 0;
    column.data().mGetMinMax(1, minimum, maximum, MFALSE);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(maximum, c.maximum);
  }
}

TEST(ValueSummariesTest, MeanAndStandardDeviation) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double mean, sd;
  };
  const Case cases[] = {
      // Deviations from 5: -3 -1 0 0 2 4 -2, squares summing to 34.
      {"seven values", {2, 4, 5, 5, 7, 9, 3, kMiss}, 5.0, std::sqrt(34.0 / 6.0)},
      {"one value", {6.5}, 6.5, kUntouched},
      {"all equal", {4, 4, 4}, 4.0, kUntouched},
      {"nothing counts", {kMiss}, kMiss, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LooseColumn column(c.values);
    double mean = 0, sd = kUntouched;
    column.data().mGetMeanStdDev(1, mean, sd, MFALSE);
    EXPECT_DOUBLE_EQ(mean, c.mean);
    EXPECT_DOUBLE_EQ(sd, c.sd);
  }
}

TEST(ValueSummariesTest, DecimalExponent) {
  struct Case {
    const char* name;
    std::vector<double> values;
    INT4 exponent;
  };
  const Case cases[] = {
      {"1.5 2.25 10", {1.5, 2.25, 10}, -2},
      {"100 2500", {100, 2500}, 2},
      {"-2 4", {-2, 4}, 0},
      {"0 and missing", {0, kMiss, 0}, 0},
      {"only missing", {kMiss}, 0},
      // log10 0.004 = -2.4, truncated -2: the search starts at -1.
      {"0.004", {0.004}, -3},
      // 1.5E-9 = 15 x 10^-10: no bound of seven places here.
      {"far below seven places", {1.5e-9}, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LooseColumn(c.values).data().mGetDecimalExponent(1, MFALSE), c.exponent);
  }
}

// A matrix's summaries read the asked column only.
TEST(ValueSummariesTest, MatrixColumnsAreSummarisedOneAtATime) {
  WorkMatrix matrix;
  const double values[6] = {1, 2, 3, 10.5, 20, kMiss};  // column-major, 3 x 2
  matrix.cmVarData.mSetNumericValues(3, 2, values, MFALSE);
  double minimum = 0, maximum = 0, mean = 0, sd = kUntouched;
  matrix.cmVarData.mGetMinMax(2, minimum, maximum, MFALSE);
  EXPECT_EQ(minimum, 10.5);
  EXPECT_EQ(maximum, 20);
  matrix.cmVarData.mGetMeanStdDev(1, mean, sd, MFALSE);
  EXPECT_DOUBLE_EQ(mean, 2);
  EXPECT_DOUBLE_EQ(sd, 1);
  EXPECT_EQ(matrix.cmVarData.mGetDecimalExponent(2, MFALSE), -1);
}

// ---------------------------------------------------------- with the row mask

// Ten rows; the mask covers rows 1 to 4 and selects 1, 2 and 4, so row 3 (12.5) is
// left out and rows 5 to 10 lie beyond it and count.
const std::vector<double> kRows = {2, kMiss, 12.5, 4, 5, 5, 7, 9, kMiss, 3};

void SetMask(Worksheet* worksheet) {
  worksheet->rowMask.bits = {0b1011u};
  worksheet->rowMask.rows = 4;
}

struct Expected {
  double minimum, maximum, mean, sd;
  INT4 exponent, nonMissing, missing, missingCount;
};

// Without the mask: 2 12.5 4 5 5 7 9 3, sum 47.5, squares 365.25, so
// q = 365.25 - 47.5^2 / 8. Counts over all ten rows; the cached missing count is
// not known for values just written.
const Expected kAllRows = {2, 12.5, 47.5 / 8, std::sqrt((365.25 - 47.5 * 47.5 / 8) / 7), -1, 8, 2, -1};
// With it: 2 4 5 5 7 9 3 (mean 5, squares of deviations 34); the counts look at
// rows 1 to 4 only, of which 1, 2 and 4 are selected and row 2 is missing.
const Expected kMasked = {2, 9, 5, std::sqrt(34.0 / 6), 0, 2, 1, 1};

void ExpectSummaries(const WorkVariableData& data, MBOOL useMask, const Expected& e) {
  double minimum = 0, maximum = 0, mean = 0, sd = kUntouched;
  data.mGetMinMax(1, minimum, maximum, useMask);
  data.mGetMeanStdDev(1, mean, sd, useMask);
  EXPECT_EQ(minimum, e.minimum);
  EXPECT_EQ(maximum, e.maximum);
  EXPECT_DOUBLE_EQ(mean, e.mean);
  EXPECT_DOUBLE_EQ(sd, e.sd);
  EXPECT_EQ(data.mGetDecimalExponent(1, useMask), e.exponent);
  INT4 nonMissing = -1, missing = -1;
  data.mCountValues(nonMissing, missing, useMask);
  EXPECT_EQ(nonMissing, e.nonMissing);
  EXPECT_EQ(missing, e.missing);
  EXPECT_EQ(data.mCountMissing(useMask), e.missingCount);
}

void ExpectMaskHonouredOnlyWhenAsked(Worksheet* worksheet, const WorkVariableData& data) {
  {
    SCOPED_TRACE("no mask in force");
    ExpectSummaries(data, MTRUE, kAllRows);
  }
  SetMask(worksheet);
  {
    SCOPED_TRACE("mask not asked for");
    ExpectSummaries(data, MFALSE, kAllRows);
  }
  {
    SCOPED_TRACE("mask asked for");
    ExpectSummaries(data, MTRUE, kMasked);
  }
}

class LocalStoreSummaryTest : public wstest::WorksheetTest {};
class WorkAreaSummaryTest : public worktest::WorkAreaTest {};

// No work area: the worksheet's columns keep their values in their own store.
TEST_F(LocalStoreSummaryTest, RowMaskIsHonouredOnlyWhenAsked) {
  Worksheet* worksheet = Open();
  WorkVariable* column = worksheet->mGetVariable(3, VT_COL);
  column->cmVarData.mSetNumericValues(static_cast<INT4>(kRows.size()), 1, kRows.data(), MFALSE);
  ASSERT_EQ(column->cmVarData.mIsDataLocal(), MTRUE);
  ExpectMaskHonouredOnlyWhenAsked(worksheet, column->cmVarData);
}

TEST_F(WorkAreaSummaryTest, RowMaskIsHonouredOnlyWhenAsked) {
  MakeColumn(3, kRows);
  const WorkVariableData& data = mFindRCVariable(VT_COL, 3)->cmVarData;
  ASSERT_EQ(data.mIsDataLocal(), MFALSE);
  ExpectMaskHonouredOnlyWhenAsked(worksheet_, data);
}

}  // namespace
