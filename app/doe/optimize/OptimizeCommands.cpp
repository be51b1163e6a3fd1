// The response optimizer's commands and hooks (see OptimizeCommands.h).
#include "doe/optimize/OptimizeCommands.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/VariableAccess.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/MROptimizer.h"
#include "doe/optimize/QuadraticColumn.h"
#include "interp/InterpreterAccess.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxmessages.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {
constexpr INT4 kLayoutInEffect = 5008;
constexpr INT4 kInvalidGoal = 5009;
constexpr INT4 kInvalidWeight = 5010;
constexpr double kGoalTolerance = 1e-12;
// Both ends are allowed, for weights and importances alike.
constexpr double kLeastWeight = 0.1;
constexpr double kMostWeight = 10.0;
constexpr INT4 kColumnKind = 1;

// The order matters to mAreTargetValuesValid: entries 0 to 3 go to CheckTarget as goal, lower
// bound, target and upper bound, and entries 4 and 5 are held to the weight limits.
constexpr const char* kValueLists[] = {"GOAL", "MINACCEPT", "TARGET", "MAXACCEPT", "UTWEIGHT", "IMPORTANCE"};

// The result is always 0, so a check can issue its message and fail in one return statement. Codes
// from 5000 up are reported as errors, while lower ones are recorded.
INT4 Refuse(INT4 code) {
  PendingMessage message;
  if (code >= 5000)
    message.Report(code, 0, 0, kPendingError, 1);
  else
    message.Record(code, 1, 1);
  return 0;
}

INT4 Responses(const CDLQVXCommand& command) { return static_cast<INT4>(command.vecInputs.size()); }

// Only the first argument is looked at, and it decides how the whole list is read.
bool FirstIsColumn(const CDLQVXCommand& node) {
  return !node.vecInputs.empty() && node.vecInputs[0].i4Kind == kColumnKind;
}

// The values of a value list: the numbers and constants given, or the rows of the
// one column given.
std::vector<double> ListValues(const CDLQVXCommand& node) {
  if (FirstIsColumn(node)) return mMROptColumnValues(mCDLGetArgObject(node.vecInputs, 0));
  std::vector<double> values;
  mCDLGetRealVector(node.vecInputs, 0, values);
  return values;
}

// The goal code the value stands for: 1, 2 or 3 within 1e-12, else 0.
INT4 GoalCode(double g) {
  // Codes are tried in turn with a tolerance, so 2.0000000000001 still counts as 2 while 2.5 gives
  // 0.
  for (INT4 code = 1; code <= 3; ++code)
    if (std::fabs(g - code) < kGoalTolerance) return code;
  return 0;
}

std::vector<double> QuadValues(const CDLQVXCommand& node, INT4 i) {
  return mMROptColumnValues(mCDLGetArgObject(node.vecInputs, i));
}

// The first message a list of quadratic columns earns (0 when all are valid).
INT4 CheckQuadColumns(const CDLQVXCommand& node) {
  for (INT4 i = 0; i < static_cast<INT4>(node.vecInputs.size()); ++i)
    if (const INT4 code = mQuadColumnCheck(QuadValues(node, i))) return code;
  return 0;
}

// Builds one factor list for all the quadratic columns by joining each column's factors into it.
// Starting values and merged coefficients both follow the order of this list.
std::vector<INT4> CommonFactors(const CDLQVXCommand& node) {
  std::vector<INT4> common;
  for (INT4 i = 0; i < static_cast<INT4>(node.vecInputs.size()); ++i) mQuadJoinFactors(QuadValues(node, i), common);
  return common;
}

INT4 CheckFactorColumns(const std::vector<INT4>& factors, INT4 rows) {
  const INT4 lastInUse = mGetLastUsedVarID(VT_COL);
  for (INT4 c : factors) {
    // A column past the last one in use, one that does not exist and an empty one all count as
    // length 0 and earn the same message.
    const INT4 length = c <= lastInUse && mRCExists(VT_COL, c) ? mGetRCRowCt(VT_COL, c) : 0;
    if (length == 0) return msg::kNoDataInColumn;
    if (mIsRCText(VT_COL, c)) return msg::kIllegalTextUse;
    if (length != rows) return msg::kResponseLength;
  }
  return 0;
}

// The target check of one response: 0 or the message.
INT4 CheckTarget(double g, double L, double T, double U) {
  // The target may coincide with the bound on the side the goal prefers. For minimizing, bounds 5
  // and 8 with target 5 pass, but target 8 fails; a goal of 2 needs the target strictly between
  // the bounds.
  switch (GoalCode(g)) {
    case 1:
      return L <= T && T < U ? 0 : msg::kTargetBelowMaximum;
    case 2:
      return L < T && T < U ? 0 : msg::kTargetInsideRange;
    case 3:
      return L < T && T <= U ? 0 : msg::kTargetAboveMinimum;
    default:
      return kInvalidGoal;
  }
}

// The QUADRATICS subcommand is used without a null test, so the caller must have confirmed that it
// is there.
INT4 CheckStart(const CDLQVXCommand& command, const CDLQVXCommand& start) {
  const CDLQVXCommand* quadratics = const_cast<CDLQVXCommand&>(command).Find("QUADRATICS");
  const std::vector<INT4> factors = CommonFactors(*quadratics);
  const std::vector<double> values = ListValues(start);
  // The sizes must agree before the loop, which pairs starting value p with factor p of the common
  // list.
  if (values.size() != factors.size()) return msg::kStartPointDimension;
  for (size_t p = 0; p < factors.size(); ++p) {
    double low = 0.0, high = 0.0;
    const WorkVariable* column = mFindRCVariable(VT_COL, factors[p]);
    if (!column) return msg::kStartPointOutside;
    column->cmVarData.mGetMinMax(1, low, high, 1);
    // Both ends of the factor's data range are allowed, and the negated form makes a NaN start
    // fail as well.
    if (!(low <= values[p] && values[p] <= high)) return msg::kStartPointOutside;
  }
  return 0;
}

}  // namespace

INT4 mAreQuadColsValid(CDLQVXCommand* subcommand, CDLQVXCommand& command) {
  if (!subcommand || static_cast<INT4>(subcommand->vecInputs.size()) != Responses(command))
    return Refuse(msg::kArgumentsConflict);
  const WorkVariable* first = mCDLGetArgObject(command.vecInputs, 0);
  // Without a first response rows is 0, so any factor column that holds data then fails the length
  // test.
  const INT4 rows = first ? first->cmVarData.mGetRowCt() : 0;
  // The quadratic columns are checked before their factors are joined, so the factor list is built
  // only from columns that passed.
  if (const INT4 code = CheckQuadColumns(*subcommand)) return Refuse(code);
  if (const INT4 code = CheckFactorColumns(CommonFactors(*subcommand), rows)) return Refuse(code);
  return 1;
}

// A list given as one column must have one row per response; otherwise it must have one argument
// per response. A missing subcommand fails without a message.
INT4 mAreMROptArgsEqual(CDLQVXCommand* subcommand, CDLQVXCommand& command) {
  if (!subcommand) return 0;
  const INT4 m = Responses(command);
  if (FirstIsColumn(*subcommand)) {
    const WorkVariable* column = mCDLGetArgObject(subcommand->vecInputs, 0);
    return column && column->cmVarData.mGetRowCt() == m ? 1 : Refuse(msg::kColumnLengthResponses);
  }
  return static_cast<INT4>(subcommand->vecInputs.size()) == m ? 1 : Refuse(msg::kConstantCountResponses);
}

// An open layout gives a warning instead of an error, but the check still fails.
INT4 mCheckLayout(CDLQVXCommand*, CDLQVXCommand&) {
  if (GETGOPN() == 0) return 1;
  PendingMessage message;
  message.Report(kLayoutInEffect, 0, 0, kPendingWarning, 1);
  return 0;
}

// ABORT makes the check fail without a message. The checks run in a fixed order: each list must be
// present with m values before the loops index them, and QUADRATICS must be confirmed before the
// START check reads it.
INT4 mAreTargetValuesValid(CDLQVXCommand*, CDLQVXCommand& command) {
  if (command.Find("ABORT")) return 0;
  const size_t m = static_cast<size_t>(Responses(command));
  std::vector<double> lists[6];
  for (size_t i = 0; i < 6; ++i) {
    const CDLQVXCommand* node = command.Find(kValueLists[i]);
    if (node) lists[i] = ListValues(*node);
    if (!node || lists[i].size() != m) return Refuse(msg::kArgumentsConflict);
  }
  const CDLQVXCommand* quadratics = command.Find("QUADRATICS");
  if (!quadratics || quadratics->vecInputs.size() != m) return Refuse(msg::kArgumentsConflict);
  for (size_t r = 0; r < m; ++r)
    if (const INT4 code = CheckTarget(lists[0][r], lists[1][r], lists[2][r], lists[3][r])) return Refuse(code);
  for (size_t i = 4; i < 6; ++i)
    for (double w : lists[i])
      if (!(w >= kLeastWeight && w <= kMostWeight)) return Refuse(kInvalidWeight);
  if (const CDLQVXCommand* start = command.Find("START"))
    if (const INT4 code = CheckStart(command, *start)) return Refuse(code);
  return 1;
}

// Collects the subcommands into a new optimizer, confirms that the lists are complete and runs the
// search. Subcommands may come in any order, because each fills its own list.
INT4 mMROptCommand(CDLQVXCommand& command) {
  const INT4 m = Responses(command);
  if (m < 1) return 0;  // the definition asks for at least one response
  MROptimizer* o = mMROptInit();
  if (!o) return 0;
  mMROptReserveResponses(*o, m);
  for (INT4 i = 0; i < m; ++i) mMROptAddResponse(*o, mCDLGetArgObject(command.vecInputs, i));
  const CDLQVXCommand* start = nullptr;
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    const std::string_view name = node.strName.Text() ? node.strName.Text() : "";
    if (name == "QUADRATICS") {
      for (INT4 i = 0; i < m; ++i) mMROptAddQuadCol(*o, mCDLGetArgObject(node.vecInputs, i));
      continue;
    }
    if (name == "DSTORE") {
      mMROptSetDStore(*o, mCDLGetSubArgObject(node, 0));
    } else if (name == "OPTIPLOT") {
      mMROptSetOptiPlot(*o, 1);
    } else if (name == "ARITHMETIC") {
      mMROptSetArithmetic(*o, 1);
    } else if (name == "START") {
      start = &node;
    } else {
      void (*add)(MROptimizer&, double) = name == "MINACCEPT"    ? mMROptAddMinAccept
                                          : name == "MAXACCEPT"  ? mMROptAddMaxAccept
                                          : name == "TARGET"     ? mMROptAddTarget
                                          : name == "UTWEIGHT"   ? mMROptAddWeight
                                          : name == "IMPORTANCE" ? mMROptAddImportance
                                                                 : nullptr;
      const bool goal = name == "GOAL";
      // Subcommands that carry no settings for the optimizer are passed over.
      if (!add && !goal) continue;
      const std::vector<double> values = ListValues(node);
      // Surplus values are dropped. A list that is too short stays short, and the completeness
      // test below catches it.
      for (INT4 i = 0; i < m && i < static_cast<INT4>(values.size()); ++i) {
        if (goal)
          mMROptAddGoal(*o, GoalCode(values[i]));
        else
          add(*o, values[i]);
      }
    }
  }
  if (start) {
    const std::vector<double> values = ListValues(*start);
    mMROptReserveStart(*o, static_cast<INT4>(values.size()));
    for (double v : values) mMROptAddStart(*o, v);
  }
  // Every per-response list must hold exactly m entries before the search, so a subcommand that is
  // missing or given twice ends in the conflict message.
  const bool complete = o->pQuadCols.size() == static_cast<size_t>(m) && o->i4Goal.size() == static_cast<size_t>(m) &&
                        o->dMinAccept.size() == o->i4Goal.size() && o->dMaxAccept.size() == o->i4Goal.size() &&
                        o->dTarget.size() == o->i4Goal.size() && o->dWeight.size() == o->i4Goal.size() &&
                        o->dImportance.size() == o->i4Goal.size();
  const INT4 result = complete ? mMROptSearch(*o) : Refuse(msg::kArgumentsConflict);
  // A set pPlot means that a plot record owns the optimizer and its destructor will free it;
  // freeing it here as well would release it twice. In every other case, failure included, this
  // function is still the owner.
  if (!o->pPlot) mMROptFree(o);
  return result;
}

INT4 mQMergeCheck(CDLQVXCommand*, CDLQVXCommand& command) {
  if (command.Find("ABORT")) return 0;
  const CDLQVXCommand* store = command.Find("STORE");
  // Each quadratic column needs its own output, since the merge writes result i to output i.
  if (!store || store->vecOutputs.size() != command.vecInputs.size()) return Refuse(msg::kArgumentsConflict);
  if (const INT4 code = CheckQuadColumns(command)) return Refuse(code);
  return 1;
}

// Rewrites each quadratic column over the joined factors of all of them, so that the results share
// one factor list and one coefficient layout.
INT4 mQMergeCommand(CDLQVXCommand& command) {
  const CDLQVXCommand* store = command.Find("STORE");
  if (!store) return 0;
  const std::vector<INT4> common = CommonFactors(command);
  const INT4 K = static_cast<INT4>(common.size());
  for (INT4 i = 0; i < static_cast<INT4>(command.vecInputs.size()); ++i) {
    const std::vector<double> coef = mQuadCoefficients(QuadValues(command, i), common);
    std::vector<double> column;
    // The stored form is the factor count, two zeros, the factor column numbers and then the
    // coefficients. With 2 factors and 6 coefficients that makes 11 entries, with the factor
    // numbers at indices 3 and 4.
    column.reserve(static_cast<size_t>(K) + 3 + coef.size());
    column.push_back(K);
    column.push_back(0.0);
    column.push_back(0.0);
    for (INT4 c : common) column.push_back(c);
    column.insert(column.end(), coef.begin(), coef.end());
    WorkVariable* output = mCDLGetSubArgObject(*store, i);
    output->mClearVariable(1);
    output->cmVarData.mSetNumericValues(static_cast<INT4>(column.size()), 1, column.data(), 1);
  }
  return 1;
}
