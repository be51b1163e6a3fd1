// STEPWISE's execution (STEPEXEC): the work arrays, the cross-products and
// header, the sweep, the requests, removals and entries of each page.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/CrossProducts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/regress/Stepwise.h"
#include "worksheet/VariableRef.h"

namespace {

// 0.9999 as a single-precision constant: the most of a candidate's variation the
// model may explain for it to enter.
constexpr double kTolerance = 0.9998999834060669;

// Indices count from 1: with p = 4, element (2, 3) is at 1 * 4 + 2 = 6. The row is widened before
// multiplying so that a large order does not overflow INT4.
inline double& At(std::vector<double>& A, INT4 p, INT4 i, INT4 j) { return A[static_cast<size_t>(i - 1) * p + j - 1]; }
// The stride is pageCapacity, the allocated width, and not stepsPerPage, which the user can lower
// between pages. With capacity 7, row 2 in step 3 is cell 9.
inline size_t PageCell(const StepwiseState& s, INT4 row, INT4 c) {
  return static_cast<size_t>(row - 1) * s.pageCapacity + c - 1;
}

// A waiting removal does not count, although it is still swept in, so this holds only once STEPREQ
// has settled the requests.
bool InModel(INT4 status) { return status == kStepIn || status == kStepForced; }

// Candidate j may enter: the model leaves it enough of its own variation.
bool PassesTolerance(StepwiseState& s, INT4 j) {
  // The diagonal shrinks from D to what the model leaves unexplained. From 50 down to 2 the
  // explained share is 0.96 and the candidate passes; down to 0.004 it is 0.99992 and it fails.
  return 1.0 - At(s.A, s.variableCount, j, j) / s.D[static_cast<size_t>(j - 1)] <= kTolerance;
}

void Sweep(StepwiseState& s, INT4 j) { STEPSWP(s.A.data(), s.variableCount, j); }

// Records the model after a step in page column c.
void Record(StepwiseState& s, INT4 c, bool afterEntry) {
  const INT4 p = s.variableCount, k = s.predictorCount;
  // After the sweeps the matrix holds the fit itself: the residual sum of squares at (p, p),
  // coefficients in column p and, for predictors in the model, the inverse's diagonal. Status,
  // inModelCount and the sweep must therefore be up to date before this is called.
  const double rss = At(s.A, p, p, p);
  const double df = s.usedCount - s.hasConstant - s.inModelCount;
  double mse = kMissingValue;
  // An entry can use up the last degree of freedom, which leaves no mean square and so no t
  // values. The 0.5 is a test for zero on a whole number held as a double.
  if (!(afterEntry && df <= 0.5)) mse = std::max(rss / df, 0.0);
  s.mse[static_cast<size_t>(c - 1)] = mse;
  s.rsq[static_cast<size_t>(c - 1)] = 1.0 - rss / s.totalSS;
  for (INT4 j = 1; j <= k; ++j) {
    const bool in = InModel(s.status[static_cast<size_t>(j - 1)]);
    const double b = in ? At(s.A, p, j, p) : kMissingValue;
    double t = kMissingValue;
    if (in && mse != kMissingValue) {
      // Rounding can push the product slightly below zero; the clamp keeps the square root
      // defined.
      const double se = std::sqrt(std::max(At(s.A, p, j, j) * mse, 0.0));
      if (se != 0.0) t = b / se;
    }
    s.coefficients[PageCell(s, j, c)] = b;
    s.tValues[PageCell(s, j, c)] = t;
  }
}

// The squared partial correlation of candidate j with the response.
double Partial(StepwiseState& s, INT4 j) {
  const INT4 p = s.variableCount;
  const double a = At(s.A, p, j, p);
  // With a cross-product of 6 and diagonals of 4 and 12, this is 36 / 48 = 0.75. Callers stop
  // earlier when the residual at (p, p) is not positive, which would break the division.
  return a * a / (At(s.A, p, j, j) * At(s.A, p, p, p));
}

// The candidate with the largest partial correlation, none of those `taken`; 0
// when there is none.
INT4 BestCandidate(StepwiseState& s, const std::vector<INT4>& taken, double& r) {
  INT4 best = 0;
  for (INT4 j = 1; j <= s.predictorCount; ++j) {
    if (s.status[static_cast<size_t>(j - 1)] != kStepOut || !PassesTolerance(s, j)) continue;
    if (std::find(taken.begin(), taken.end(), j) != taken.end()) continue;
    const double rj = Partial(s, j);
    // The strict comparison gives a tie to the lower predictor number. The caller's r is set only
    // when a candidate is found.
    if (best == 0 || rj > r) best = j, r = rj;
  }
  return best;
}

// The corrected cross-products (steps 1 to 5); false after an error.
bool CrossProducts(StepwiseState& s, WorkArea& WORK) {
  const INT4 p = s.variableCount;
  const INT4 N = mFGetRCRowCt(VT_COL, s.variables.back(), 0);
  s.rowCount = N;
  if (N == 0) return REPERR(msg::kNoDataInColumn, sev::kError), false;
  for (INT4 j = 0; j < s.predictorCount; ++j) {
    const INT4 rows = mFGetRCRowCt(VT_COL, s.variables[static_cast<size_t>(j)], 0);
    if (rows == 0) return REPERR(msg::kNoDataInColumn, sev::kError), false;
    if (rows != N) return REPERR(msg::kColumnLengthsNotEqual, sev::kError), false;
  }
  std::vector<const double*> x;
  // These pointers lead into the work area, so nothing that could move it may run before
  // mCrossProducts has finished with them.
  for (INT4 c : s.variables) x.push_back(regress::Column(c, WORK));
  std::vector<double> sums;
  std::vector<INT4> counts;
  mSelectedSums(x, N, sums, counts);
  for (INT4 j = 0; j < p; ++j) {
    const size_t i = static_cast<size_t>(j);
    if (counts[i] <= 2) return REPERR(msg::kNotEnoughData, sev::kError), false;
    s.means[i] = s.hasConstant == 1 ? sums[i] / counts[i] : 0.0;
  }
  const INT4 n = mCrossProducts(x, N, s.hasConstant, s.means, s.A, s.D);
  s.usedCount = n;
  for (INT4 j = 1; j <= p; ++j) {
    const double diagonal = At(s.A, p, j, j);
    s.D[static_cast<size_t>(j - 1)] = diagonal;
    // Covers the response as well as the predictors: a zero diagonal would later be a divisor, in
    // the tolerance test for a predictor and in R-squared for the response.
    if (mConstantColumn(diagonal, s.means[static_cast<size_t>(j - 1)], n))
      return REPERR(msg::kAllValuesIdentical, sev::kError), false;
  }
  s.totalSS = At(s.A, p, p, p);
  return true;
}

void Header(const StepwiseState& s, WorkArea& WORK) {
  PUTTITLE();
  OUTLINE();
  mPutText(" F-to-Enter: ");
  OUTREAL(s.fEnter, 9, 2);
  mPutText("    F-to-Remove: ");
  OUTREAL(s.fRemove, 9, 2);
  OUTLINE();
  OUTLINE();
  mPutText(" Response is ");
  char label[9] = "        ";
  VARLBL(VT_COL, s.variables.back(), FSTRING{label, 8}, 0, 8, 1, 0, WORK, WORK);
  mPutText(std::string_view(label, 8));
  mPutText(" on");
  OUTINT(s.predictorCount, 3);
  mPutText(" predictors, with N =");
  OUTINT(s.usedCount, 5);
  OUTLINE();
  if (s.usedCount != s.rowCount) {
    mPutText(" N(cases with missing observations) =");
    OUTINT(s.rowCount - s.usedCount, 4);
    mPutText(" N(all cases) =");
    OUTINT(s.rowCount, 5);
    OUTLINE();
  }
}

}  // namespace

void STEPWORK(StepwiseState& s) {
  const size_t p = static_cast<size_t>(s.variableCount), k = static_cast<size_t>(s.predictorCount);
  const size_t c = static_cast<size_t>(s.pageCapacity);
  s.A.assign(p * p, 0.0);
  s.D.assign(p, 0.0);
  s.means.assign(p, 0.0);
  s.coefficients.assign(k * c, kMissingValue);
  s.tValues.assign(k * c, kMissingValue);
  s.mse.assign(c, 0.0);
  s.rsq.assign(c, 0.0);
  s.constants.assign(c, 0.0);
  s.alternativeValues.assign(kStepAlternativeSlots * c, kMissingValue);
  s.alternativePredictors.assign(kStepAlternativeSlots * c, 0);
  // One place more than there are predictors, so a 0 always remains after the last entry.
  s.entryOrder.assign(p, 0);
  // Makes the next STEPPARSE open the dialogue. STEPEXEC tests this flag before calling here, so
  // clearing it does not disturb the first round.
  mParsedCommand().Table1Function = 0;
  s.inModelCount = 0;
}

void STEPSSCP(StepwiseState& s, WorkArea& WORK) {
  // The error stays in the error count, which STEPEXEC checks on return.
  if (!CrossProducts(s, WORK)) return;
  Header(s, WORK);
  if (s.usedCount <= 2) REPERR(msg::kImpossible, sev::kError);
  std::fill(s.entryOrder.begin(), s.entryOrder.end(), 0);
}

void STEPSWP(double* A, INT4 p, INT4 j) {
  auto at = [A, p](INT4 i, INT4 l) -> double& { return A[static_cast<size_t>(i - 1) * p + l - 1]; };
  // The pivot must not be zero; for entries the tolerance test sees to that. Sweeping {4, 2; 2, 3}
  // on 1 gives {0.25, 0.5; -0.5, 2}: coefficient 0.5 and residual 2.
  const double d = 1.0 / at(j, j);
  at(j, j) = d;
  // The pivot row is scaled first because the updates below use the scaled values.
  for (INT4 l = 1; l <= p; ++l)
    if (l != j) at(j, l) *= d;
  for (INT4 i = 1; i <= p; ++i) {
    if (i == j) continue;
    // The old value is saved and the pivot column is written last, since the whole row update
    // depends on it.
    const double aij = at(i, j);
    for (INT4 l = 1; l <= p; ++l)
      if (l != j) at(i, l) -= aij * at(j, l);
    at(i, j) = -aij * d;
  }
}

void STEPORD(INT4 j, std::vector<INT4>& entryOrder) {
  // Removal does not take a predictor out of this list, so one that enters again keeps its first
  // place.
  for (INT4& e : entryOrder) {
    if (e == j) return;
    if (e == 0) {
      e = j;
      return;
    }
  }
}

INT4 STEPREQ(StepwiseState& s) {
  std::fill(s.alternativePredictors.begin(), s.alternativePredictors.end(), 0);
  bool changed = false;
  // Removals go before entries, so that a waiting predictor is tested against the model without
  // the ones being dropped.
  for (INT4 j = 1; j <= s.predictorCount; ++j) {
    INT4& status = s.status[static_cast<size_t>(j - 1)];
    if (status != kStepRemoveRequest) continue;
    Sweep(s, j);
    status = kStepOut;
    --s.inModelCount;
    changed = true;
  }
  for (INT4 j = 1; j <= s.predictorCount; ++j) {
    INT4& status = s.status[static_cast<size_t>(j - 1)];
    if (status != kStepEnterRequest && status != kStepForceRequest) continue;
    // Tested afresh for each entry, because every sweep before it changes what is left of this
    // predictor's variation.
    if (!PassesTolerance(s, j)) {
      const char* text = " X-matrix is (nearly) singular";
      mPutError(text);
      REPERR(msg::kImpossible, sev::kError);
      return 0;
    }
    Sweep(s, j);
    status = status == kStepEnterRequest ? kStepIn : kStepForced;
    ++s.inModelCount;
    STEPORD(j, s.entryOrder);
    changed = true;
  }
  if (!changed) return 0;
  // At least one residual degree of freedom must remain: with 10 used rows and a constant, a ninth
  // predictor makes 10 >= 10 and is refused.
  if (s.hasConstant + s.inModelCount >= s.usedCount) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return 0;
  }
  // However many requests were carried out, they count as one step and share page column 1.
  Record(s, 1, false);
  return 1;
}

INT4 STEPREM(StepwiseState& s, INT4 c) {
  const INT4 p = s.variableCount;
  if (At(s.A, p, p, p) <= 0.0) return 99;
  // The t values come from the step before: the previous column or, at the start of a page, the
  // last column of the page before, whose values are still in the arrays.
  const INT4 reference = c > 1 ? c - 1 : s.lastPageSteps;
  if (reference < 1) return 99;
  INT4 weakest = 0;
  double f = 0.0;
  for (INT4 j = 1; j <= s.predictorCount; ++j) {
    // Forced predictors have another status and are passed over, so the stepping cannot remove
    // them.
    if (s.status[static_cast<size_t>(j - 1)] != kStepIn) continue;
    const double t = s.tValues[PageCell(s, j, reference)];
    if (weakest == 0 || t * t < f) weakest = j, f = t * t;
  }
  // F-to-remove is the square of t. With a threshold of 4, t = 1.5 gives 2.25 and the predictor
  // goes; t = 2.1 gives 4.41 and it stays.
  if (weakest == 0 || s.fRemove < f) return 99;
  s.status[static_cast<size_t>(weakest - 1)] = kStepOut;
  --s.inModelCount;
  Sweep(s, weakest);
  Record(s, c, false);
  return 0;
}

INT4 STEPENT(StepwiseState& s, INT4 c) {
  const INT4 p = s.variableCount;
  if (At(s.A, p, p, p) <= 0.0) return 99;
  double r = 0.0;
  const INT4 j = BestCandidate(s, {}, r);
  if (j == 0) return 99;
  // Degrees of freedom as they will be after the entry, hence the extra 1.
  const double df = s.usedCount - s.hasConstant - s.inModelCount - 1;
  // A partial r of 0.25 with df 20 gives 0.25 / 0.75 * 20 = 6.67, enough for the default threshold
  // of 4.
  const double f = r >= 1.0 ? kMissingValue : r / (1.0 - r) * df;
  if (s.fEnter > f) return 99;
  std::vector<INT4> taken = {j};
  // The alternatives are worked out before the sweep, so they are measured against the same model
  // as the winner. Each one found joins taken, which makes the next search return the next best.
  for (INT4 slot = 1; slot <= s.bestAlternatives; ++slot) {
    double ra = 0.0;
    const INT4 a = BestCandidate(s, taken, ra);
    if (a == 0) break;
    taken.push_back(a);
    // The square root loses the direction, so the sign comes from the candidate's cross-product
    // with the response.
    const double t = ra >= 1.0 ? kMissingValue
                               : std::copysign(std::sqrt(std::max(ra / (1.0 - ra) * df, 0.0)), At(s.A, p, a, p));
    s.alternativePredictors[PageCell(s, slot, c)] = a;
    s.alternativeValues[PageCell(s, slot, c)] = t;
  }
  ++s.inModelCount;
  STEPORD(j, s.entryOrder);
  s.status[static_cast<size_t>(j - 1)] = kStepIn;
  Sweep(s, j);
  Record(s, c, true);
  return 0;
}

void STEPEXEC(WorkArea& WORK, CommandOptions&) {
  ParsedCommand& pc = mParsedCommand();
  StepwiseState& s = mStepwiseState();
  SHOWSESS();
  if (pc.Table1Function == 1) {
    STEPWORK(s);
    STEPSSCP(s, WORK);
    if (mErrorCount() > 0) {
      pc.SkipExecution = 1;
      return;
    }
    s.totalSteps = 0;
  }
  bool nothingFirst = false;
  for (INT4 pass = 1;; ++pass) {
    // Returns 1 when requests have filled the first column, and automatic stepping then starts in
    // column 2.
    const INT4 first = STEPREQ(s);
    if (mErrorCount() > 0) return;
    INT4 steps = first;
    bool blocked = false;
    for (INT4 c = first + 1; c <= s.stepsPerPage && !blocked; ++c) {
      // Removal is tried first and entry only when nothing was removed, so each column holds one
      // step. When both decline, the stepping is finished.
      if (STEPREM(s, c) == 0 || STEPENT(s, c) == 0) {
        steps = c;
      } else {
        blocked = true;
      }
    }
    if (mErrorCount() > 0) return;
    // Set before printing because STEPPRT prints this many columns, and STEPREM uses it to find
    // the last step when the next page begins.
    s.lastPageSteps = steps;
    s.totalSteps += steps;
    if (pass == 1 && steps == 0) nothingFirst = true;
    if (steps > 0) {
      STEPPRT(s, WORK);
      if (mOutputLine().StopPrinting) return;
    }
    // A dialogue session stops after one page so that the user can answer; other runs go on page
    // after page until no step is possible.
    if (s.interactive == 1) break;
    if (blocked) {
      pc.SkipExecution = 1;
      break;
    }
  }
  if (!mFKeyboardInputAllowed()) pc.SkipExecution = 1;
  // Depends on the first page of this call alone, so in a dialogue the message can appear again in
  // a later round.
  if (nothingFirst) {
    OUTLINE();
    mPutText(" No variables entered or removed");
    OUTLINE();
    OUTLINE();
  }
}
