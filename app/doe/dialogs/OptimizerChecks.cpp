// The optimizer dialogs' checks (see OptimizerChecks.h).
#include "doe/dialogs/OptimizerChecks.h"

#include "qvxbase.h"
#include "qvxconsts.h"
#include "resources/OptimizerDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {

constexpr double kLeastFactor = 0.1, kMostFactor = 10.0;  // weight and importance

// Builds a refusal: ok is false, while a default MROptFault has ok true, which is why the checks
// return {} for a pass.
MROptFault Fault(UINT4 message, INT4 row, INT4 column) { return {false, message, row, column}; }

bool InFactorRange(const std::string& text) {
  double value = 0.0;
  // Both ends belong to the range, so 0.1 and 10 pass; a text that is no number fails before the
  // comparison.
  return mMROptIsNumber(text, value) && value >= kLeastFactor && value <= kMostFactor;
}

// The values a goal needs, in the order they are checked, with the message of a
// missing one and of values out of order.
MROptFault CheckGoal(const MROptGoalRow& row, INT4 r) {
  double lower = 0.0, target = 0.0, upper = 0.0;
  switch (mMROptGoalOfName(row.goal)) {
    case kMROptGoalMinimize:
      // Minimize needs only target and upper. The lower text is not looked at, so whatever stands
      // there cannot cause a fault.
      if (!mMROptIsNumber(row.target, target)) return Fault(IDS_MROPT_MINIMIZE_VALUES, r, kMROptTargetColumn);
      if (!mMROptIsNumber(row.upper, upper)) return Fault(IDS_MROPT_MINIMIZE_VALUES, r, kMROptUpperColumn);
      // Equal values are refused too: target 5 with upper 5 gives the order message, with the
      // focus on the upper cell.
      if (!(target < upper)) return Fault(IDS_MROPT_MINIMIZE_ORDER, r, kMROptUpperColumn);
      return {};
    case kMROptGoalMaximize:
      if (!mMROptIsNumber(row.target, target)) return Fault(IDS_MROPT_MAXIMIZE_VALUES, r, kMROptTargetColumn);
      if (!mMROptIsNumber(row.lower, lower)) return Fault(IDS_MROPT_MAXIMIZE_VALUES, r, kMROptLowerColumn);
      // The mirror image of minimize: lower must be strictly less than target, and upper is
      // ignored.
      if (!(lower < target)) return Fault(IDS_MROPT_MAXIMIZE_ORDER, r, kMROptTargetColumn);
      return {};
    // Takes both the target goal and the 0 that mMROptGoalOfName answers for an unknown name. All
    // three values are needed, and 1, 5, 9 passes while 1, 9, 9 does not.
    default:
      if (!mMROptIsNumber(row.lower, lower)) return Fault(IDS_MROPT_TARGET_VALUES, r, kMROptLowerColumn);
      if (!mMROptIsNumber(row.target, target)) return Fault(IDS_MROPT_TARGET_VALUES, r, kMROptTargetColumn);
      if (!mMROptIsNumber(row.upper, upper)) return Fault(IDS_MROPT_TARGET_VALUES, r, kMROptUpperColumn);
      if (!(lower < target && target < upper)) return Fault(IDS_MROPT_TARGET_ORDER, r, kMROptTargetColumn);
      return {};
  }
}

}  // namespace

bool mMROptIsNumber(std::string_view text, double& value) {
  // The view need not end in a null character, which the C-style calls below depend on, hence the
  // copy.
  const std::string read(text);
  value = 0.0;
  return !read.empty() && mIsNumeric(read.c_str()) && mIsNumber(read.c_str(), &value, nullptr, MFALSE);
}

std::string mMROptGoalName(INT4 goal) {
  if (goal < kMROptGoalMinimize || goal > kMROptGoalMaximize) return {};
  // The three names must have consecutive string numbers in goal order: goal 3 reads the string
  // two after IDS_MROPT_GOAL_MINIMIZE.
  return mProgramString(IDS_MROPT_GOAL_MINIMIZE + static_cast<UINT4>(goal - 1));
}

// Compares with the same program strings that mMROptGoalName hands out, so a name written by that
// function finds its goal again. The match is exact, including case and blanks.
INT4 mMROptGoalOfName(std::string_view name) {
  for (INT4 goal = kMROptGoalMinimize; goal <= kMROptGoalMaximize; ++goal)
    if (name == mMROptGoalName(goal)) return goal;
  return 0;
}

MROptFault mMROptCheckGoalRows(const std::vector<MROptGoalRow>& rows) {
  for (INT4 r = 0; r < static_cast<INT4>(rows.size()); ++r) {
    const MROptGoalRow& row = rows[static_cast<size_t>(r)];
    if (!InFactorRange(row.weight)) return Fault(IDS_MROPT_WEIGHT, r, kMROptWeightColumn);
    if (!InFactorRange(row.importance)) return Fault(IDS_MROPT_IMPORTANCE, r, kMROptImportanceColumn);
    // Only the first fault is answered, so a bad weight in a row hides a bad goal value in the
    // same row, and later rows are not examined.
    if (const MROptFault fault = CheckGoal(row, r); !fault.ok) return fault;
  }
  return {};
}

MROptFault mMROptCheckResponseCount(INT4 selected) {
  // Both limits are allowed counts. Row and column are -1 because the fault belongs to no table
  // cell.
  if (selected < kMROptLeastResponses || selected > kMROptMostResponses) return Fault(IDS_MROPT_RESPONSE_COUNT, -1, -1);
  return {};
}

MROptFault mMROptCheckStartValues(const std::vector<std::string>& values,
                                  const std::function<bool(INT4 factor, double& low, double& high)>& range) {
  bool sawEmpty = false, sawValue = false;
  for (INT4 k = 0; k < static_cast<INT4>(values.size()); ++k) {
    const std::string& text = values[static_cast<size_t>(k)];
    if (text.empty()) {
      sawEmpty = true;
    } else {
      sawValue = true;
      double value = 0.0, low = 0.0, high = 0.0;
      // Message 0 refuses without a text; the row and column still tell which cell was wrong.
      if (!mMROptIsNumber(text, value)) return Fault(0, k, 1);
      // A missing range function or a factor without a known range counts as outside, so a value
      // passes only when it was really compared. The limits themselves are allowed.
      if (!range || !range(k, low, high) || !(low <= value && value <= high))
        return Fault(IDS_MROPT_START_OUTSIDE, k, 1);
    }
    // Tested after each row, so the fault names the row where the mixture first shows: an empty
    // text followed by a valid "5" is refused at row 1. All texts empty, or no texts at all, pass.
    if (sawEmpty && sawValue) return Fault(IDS_MROPT_START_PARTIAL, k, 1);
  }
  return {};
}

bool mMROptColumnRange(INT4 column, double& low, double& high) {
  const WorkVariable* variable = mFindRCVariable(VT_COL, column);
  if (!variable) return false;
  variable->cmVarData.mGetMinMax(1, low, high, 1);
  // Both results must lie below the missing-value mark; otherwise the column gives no usable range
  // and low and high must not be used.
  return low < kMissingValue && high < kMissingValue;
}

MROptFault mMROptCheckPlotAxes(bool contour, INT4 contourX, INT4 contourY, bool surface, INT4 surfaceX, INT4 surfaceY) {
  // The axes of a plot that was not chosen are not compared, so equal factors there do no harm.
  // When both plots are at fault, the contour plot is reported.
  if (contour && contourX == contourY) return Fault(IDS_MROPT_SAME_AXES, 0, -1);
  if (surface && surfaceX == surfaceY) return Fault(IDS_MROPT_SAME_AXES, 1, -1);
  return {};
}
