// The optimizer dialogs' checks without windows: the goal table row by row (the
// bounds of weight and importance taken inclusively, each goal's values, in order,
// with its message and cell), the number of responses, the starting point (ends of
// the column accepted, partial points refused) and the plot axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/dialogs/OptimizerChecks.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "test_support.h"

namespace {

std::string Text(const MROptFault& f) { return f.message ? mProgramString(f.message) : ""; }

constexpr char kWeight[] = "You must have a weight value.  Enter a number from 0.1 to 10.0.";
constexpr char kImportance[] = "You must have an importance value.  Enter a number from 0.1 to 10.0.";
constexpr char kMinValues[] = "For a goal of smaller is better, you must have Target and Upper values.";
constexpr char kMinOrder[] = "For a goal of minimize, the target value must be less than the maximum acceptable value.";
constexpr char kTargetValues[] = "For a goal of target is best, you must have Lower,Target, and Upper values.";
constexpr char kTargetOrder[] =
    "For a goal of target is best, the target value must be greater than the minimum  acceptable value and less than "
    "the maximum acceptable value.";
constexpr char kMaxValues[] = "For a goal of larger is better, you must have Lower and Target values.";
constexpr char kMaxOrder[] = "For a goal of maximize, the target value must be greater than the minimum acceptable value.";

TEST(OptimizerChecks, GoalNamesBothWays) {
  EXPECT_EQ(mMROptGoalName(1), "Minimize");
  EXPECT_EQ(mMROptGoalName(2), "Target");
  EXPECT_EQ(mMROptGoalName(3), "Maximize");
  EXPECT_EQ(mMROptGoalName(0), "");
  EXPECT_EQ(mMROptGoalName(4), "");
  EXPECT_EQ(mMROptGoalOfName("Maximize"), 3);
  EXPECT_EQ(mMROptGoalOfName("maximize"), 0);  // the list's own names only
  EXPECT_EQ(mMROptGoalOfName(""), 0);
}

// One row per case (goal, lower, target, upper, weight, importance): accepted, or
// refused with its message on its cell.
TEST(OptimizerChecks, GoalRowsOneByOne) {
  struct Case {
    MROptGoalRow row;
    const char* message;  // nullptr: accepted
    INT4 column;
  };
  const Case cases[] = {
      // Weight and importance from 0.1 to 10, both ends included.
      {{"Target", "8", "10", "12", "0.1", "1"}, nullptr, -1},
      {{"Target", "8", "10", "12", "10", "10"}, nullptr, -1},
      {{"Target", "8", "10", "12", "0.09", "1"}, kWeight, kMROptWeightColumn},
      {{"Target", "8", "10", "12", "10.01", "1"}, kWeight, kMROptWeightColumn},
      {{"Target", "8", "10", "12", "", "1"}, kWeight, kMROptWeightColumn},
      {{"Target", "8", "10", "12", "*", "1"}, kWeight, kMROptWeightColumn},  // the missing-value symbol
      {{"Target", "8", "10", "12", "1", "0"}, kImportance, kMROptImportanceColumn},
      {{"Target", "8", "10", "12", "abc", "x"}, kWeight, kMROptWeightColumn},  // weight first
      {{"Target", "", "", "", "11", "1"}, kWeight, kMROptWeightColumn},        // before the goal's values
      // Minimize: Target then Upper; Lower not needed.
      {{"Minimize", "", "5", "9", "1", "1"}, nullptr, -1},
      {{"Minimize", "junk", "5", "9", "1", "1"}, nullptr, -1},
      {{"Minimize", "", "", "", "1", "1"}, kMinValues, kMROptTargetColumn},
      {{"Minimize", "", "5", "", "1", "1"}, kMinValues, kMROptUpperColumn},
      {{"Minimize", "", "9", "9", "1", "1"}, kMinOrder, kMROptUpperColumn},
      {{"Minimize", "", "10", "9", "1", "1"}, kMinOrder, kMROptUpperColumn},
      // Target: Lower, Target, Upper in order, strictly increasing.
      {{"Target", "", "", "", "1", "1"}, kTargetValues, kMROptLowerColumn},
      {{"Target", "8", "", "", "1", "1"}, kTargetValues, kMROptTargetColumn},
      {{"Target", "8", "10", "x", "1", "1"}, kTargetValues, kMROptUpperColumn},
      {{"Target", "10", "10", "12", "1", "1"}, kTargetOrder, kMROptTargetColumn},
      {{"Target", "8", "12", "12", "1", "1"}, kTargetOrder, kMROptTargetColumn},
      // Maximize: Target then Lower; Upper not needed.
      {{"Maximize", "50", "80", "", "1", "1"}, nullptr, -1},
      {{"Maximize", "", "", "", "1", "1"}, kMaxValues, kMROptTargetColumn},
      {{"Maximize", "", "80", "", "1", "1"}, kMaxValues, kMROptLowerColumn},
      {{"Maximize", "80", "80", "", "1", "1"}, kMaxOrder, kMROptTargetColumn},
      // A goal naming none of the three is stored as Target, so it is checked so.
      {{"", "", "10", "12", "1", "1"}, kTargetValues, kMROptLowerColumn},
      {{"", "8", "10", "12", "1", "1"}, nullptr, -1},
      // Negative and fractional values.
      {{"Target", "-1.5", "-0.5", ".5", "1", "1"}, nullptr, -1},
  };
  for (const Case& c : cases) {
    const MROptFault f = mMROptCheckGoalRows({c.row});
    const std::string what = c.row.goal + " " + c.row.lower + "/" + c.row.target + "/" + c.row.upper + " w" + c.row.weight;
    if (!c.message) {
      EXPECT_TRUE(f.ok) << what << ": " << Text(f);
      continue;
    }
    EXPECT_FALSE(f.ok) << what;
    EXPECT_EQ(Text(f), c.message) << what;
    EXPECT_EQ(f.row, 0) << what;
    EXPECT_EQ(f.column, c.column) << what;
  }
}

// The rows are checked from the top and the first fault wins.
TEST(OptimizerChecks, FirstFaultyRowWins) {
  const std::vector<MROptGoalRow> rows = {{"Maximize", "50", "80", "", "1", "1"},
                                          {"Target", "8", "10", "12", "1", "20"},
                                          {"Minimize", "", "", "", "0", "1"}};
  const MROptFault f = mMROptCheckGoalRows(rows);
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(Text(f), kImportance);
  EXPECT_EQ(f.row, 1);
  EXPECT_EQ(f.column, kMROptImportanceColumn);
  EXPECT_TRUE(mMROptCheckGoalRows({}).ok);
}

// The input decimal separator is honoured.
TEST(OptimizerChecks, CommaAsInputDecimal) {
  const char before = mGetInputDecimal();
  mSetInputDecimal(',');
  double v = 0.0;
  EXPECT_TRUE(mMROptIsNumber("0,1", v));
  EXPECT_DOUBLE_EQ(v, 0.1);
  EXPECT_TRUE(mMROptCheckGoalRows({{"Target", "7,5", "10", "12,5", "0,1", "10"}}).ok);
  mSetInputDecimal(before);
}

TEST(OptimizerChecks, TwoToTenResponses) {
  for (const INT4 n : {0, 1, 11, 12}) {
    const MROptFault f = mMROptCheckResponseCount(n);
    EXPECT_FALSE(f.ok) << n;
    EXPECT_EQ(Text(f), "You must select between 2 and 10 response columns.") << n;
  }
  for (const INT4 n : {2, 5, 10}) EXPECT_TRUE(mMROptCheckResponseCount(n).ok) << n;
}

// Factor 0 ranges over -1.682 to 1.682, factor 1 over 10 to 20; factor 2 has no
// column.
TEST(OptimizerChecks, StartingPoint) {
  const auto range = [](INT4 factor, double& low, double& high) {
    if (factor == 0) low = -1.682, high = 1.682;
    if (factor == 1) low = 10, high = 20;
    return factor < 2;
  };
  struct Case {
    std::vector<std::string> values;
    bool ok;
    const char* message;
    INT4 row;
  };
  const Case cases[] = {
      {{"", ""}, true, "", -1},                 // no starting point
      {{"-1.682", "20"}, true, "", -1},         // both ends of the columns
      {{"1.682", "10"}, true, "", -1},
      {{"0", "15"}, true, "", -1},
      {{"1.683", "15"}, false, "Starting point is not in the design space.", 0},
      {{"0", "9.99"}, false, "Starting point is not in the design space.", 1},
      {{"abc", "15"}, false, "", 0},            // not a number: no message
      {{"0", ""}, false, "All factors do not have starting values. ", 1},
      {{"", "15"}, false, "All factors do not have starting values. ", 1},
      {{"0", "15", "1"}, false, "Starting point is not in the design space.", 2},  // no column
      {{"", "", "1"}, false, "Starting point is not in the design space.", 2},
  };
  for (const Case& c : cases) {
    const MROptFault f = mMROptCheckStartValues(c.values, range);
    EXPECT_EQ(f.ok, c.ok) << c.values[0] << "," << c.values[1];
    EXPECT_EQ(Text(f), c.message) << c.values[0] << "," << c.values[1];
    if (!c.ok) {
      EXPECT_EQ(f.row, c.row) << c.values[0] << "," << c.values[1];
      EXPECT_EQ(f.column, 1);
    }
  }
}

TEST(OptimizerChecks, PlotAxes) {
  EXPECT_TRUE(mMROptCheckPlotAxes(false, 0, 0, false, 1, 1).ok);  // unchosen plots are not checked
  EXPECT_TRUE(mMROptCheckPlotAxes(true, 0, 1, true, 1, 0).ok);
  MROptFault f = mMROptCheckPlotAxes(true, 1, 1, true, 0, 0);
  EXPECT_EQ(Text(f), "Factors for the X axis and the Y axis must be different.");
  EXPECT_EQ(f.row, 0);
  f = mMROptCheckPlotAxes(true, 0, 1, true, 2, 2);
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(f.row, 1);
}

}  // namespace
