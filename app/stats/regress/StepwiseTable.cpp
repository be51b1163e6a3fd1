// STEPWISE's step table (STEPPRT): one column per step of the page, the constant,
// each predictor's coefficient and t-value in order of first entry, S, R-Sq and
// the best alternatives.
#include <algorithm>
#include <cmath>

#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/Stepwise.h"
#include "worksheet/VariableRef.h"

namespace {

// Rows and columns count from 1 and a row takes pageCapacity cells, however few steps the page
// holds. With a capacity of 8, row 2, column 3 is element 1 * 8 + 3 - 1 = 10.
inline size_t PageCell(const StepwiseState& s, INT4 row, INT4 c) {
  return static_cast<size_t>(row - 1) * s.pageCapacity + c - 1;
}

void Blanks() { OUTSKIP(9); }

// The page's columns of one row of values, 9 wide with the given decimals;
// blanks where a value is absent.
template <class Value>
void Columns(INT4 w, INT4 width, INT4 decimals, Value value) {
  // Each step takes 9 positions whether or not it has a value, so the rows of the table stay
  // aligned.
  for (INT4 c = 1; c <= w; ++c) {
    double v = 0.0;
    if (!value(c, v)) {
      Blanks();
      continue;
    }
    // Width 8 is made up to 9 by a leading space, which keeps neighbouring numbers apart.
    if (width == 8) OUTSKIP(1);
    OUTREAL(v, width, decimals);
  }
}

void Constants(StepwiseState& s, INT4 w) {
  if (s.hasConstant == 0) {
    mPutText("No constant");
    OUTLINE();
    return;
  }
  const INT4 p = s.variableCount;
  INT4 decimals = 0;
  for (INT4 c = 1; c <= w; ++c) {
    // The last variable is the response. Its mean less each coefficient times its predictor's mean
    // gives the constant: a mean of 10 with one coefficient 2 on a predictor of mean 3 gives 10 -
    // 2 * 3 = 4.
    double b0 = s.means[static_cast<size_t>(p - 1)];
    for (INT4 j = 1; j <= s.predictorCount; ++j) {
      const double b = s.coefficients[PageCell(s, j, c)];
      // A missing coefficient marks a predictor that is not in the model at this step; it must not
      // enter the sum.
      if (b != kMissingValue) b0 -= b * s.means[static_cast<size_t>(j - 1)];
    }
    s.constants[static_cast<size_t>(c - 1)] = b0;
    // The largest count over the page serves the whole row, so its decimal points line up.
    decimals = std::max(decimals, regress::Decimals(b0, 4));
  }
  mPutText("Constant ");
  Columns(w, 9, decimals, [&](INT4 c, double& v) { return v = s.constants[static_cast<size_t>(c - 1)], true; });
  OUTLINE();
  OUTLINE();
}

void Predictor(const StepwiseState& s, INT4 j, INT4 w, WorkArea& WORK) {
  INT4 decimals = 0;
  for (INT4 c = 1; c <= w; ++c) {
    const double b = s.coefficients[PageCell(s, j, c)], t = s.tValues[PageCell(s, j, c)];
    // A t-value of 0 is passed over because the next line divides by it; such a step still prints
    // its coefficient.
    if (b == kMissingValue || t == kMissingValue || t == 0.0) continue;
    // b / t is the coefficient's standard error. Within a step the smaller of the two counts
    // holds, across the steps the largest.
    decimals = std::max(decimals, std::min(regress::Decimals(b, 6), regress::Decimals(b / t, 2)));
  }
  decimals = std::min(decimals, 5);
  regress::Label(s.variables[static_cast<size_t>(j - 1)], -1, WORK);
  OUTSKIP(1);
  Columns(w, 8, decimals, [&](INT4 c, double& v) {
    v = s.coefficients[PageCell(s, j, c)];
    return v != kMissingValue;
  });
  OUTLINE();
  mPutText("T-Value  ");
  Columns(w, 9, 2, [&](INT4 c, double& v) {
    v = s.tValues[PageCell(s, j, c)];
    // The coefficient decides whether a step shows a t-value, so both rows have their blanks in
    // the same steps.
    return s.coefficients[PageCell(s, j, c)] != kMissingValue;
  });
  OUTLINE();
  OUTLINE();
}

void Alternatives(const StepwiseState& s, INT4 w, WorkArea& WORK) {
  OUTLINE();
  mPutText(" best alt.");
  OUTLINE();
  for (INT4 slot = 1; slot <= s.bestAlternatives; ++slot) {
    bool any = false;
    // A slot that is empty in every step of the page writes no lines at all; 0 stands for no
    // alternative.
    for (INT4 c = 1; c <= w; ++c) any = any || s.alternativePredictors[PageCell(s, slot, c)] != 0;
    if (!any) continue;
    mPutText("Variable ");
    for (INT4 c = 1; c <= w; ++c) {
      const INT4 j = s.alternativePredictors[PageCell(s, slot, c)];
      if (j == 0) {
        Blanks();
        continue;
      }
      OUTSKIP(1);
      regress::Label(s.variables[static_cast<size_t>(j - 1)], 1, WORK);
    }
    OUTLINE();
    mPutText("T-Value  ");
    Columns(w, 9, 2, [&](INT4 c, double& v) {
      v = s.alternativeValues[PageCell(s, slot, c)];
      return s.alternativePredictors[PageCell(s, slot, c)] != 0;
    });
    OUTLINE();
  }
}

}  // namespace

void STEPPRT(StepwiseState& s, WorkArea& WORK) {
  INT4 entered = 0;
  while (entered < static_cast<INT4>(s.entryOrder.size()) && s.entryOrder[static_cast<size_t>(entered)] != 0) ++entered;
  // Each entered predictor takes three lines: coefficients, t-values and a blank. Four entered
  // predictors and two alternatives ask for 3 * 4 + 5 = 17 and 2 * 2 + 2 = 6 lines, 23 together.
  INT4 lines = 3 * entered + 5;
  if (s.bestAlternatives > 0) lines += 2 * s.bestAlternatives + 2;
  OUTPAGE(lines);
  if (mOutputLine().StopPrinting) return;
  const INT4 w = s.lastPageSteps;
  OUTLINE();
  mPutText("    Step ");
  // The page holds the latest w steps: with 14 steps in all and 4 on the page, the headings are 11
  // to 14.
  for (INT4 step = s.totalSteps - w + 1; step <= s.totalSteps; ++step) OUTINT(step, 9);
  OUTLINE();
  Constants(s, w);
  for (INT4 e = 0; e < entered; ++e) Predictor(s, s.entryOrder[static_cast<size_t>(e)], w, WORK);
  mPutText("S        ");
  // Columns is not used here since each S gets its own number of decimals, and a missing one is
  // passed to OUTREAL instead of being left blank.
  for (INT4 c = 1; c <= w; ++c) {
    const double mse = s.mse[static_cast<size_t>(c - 1)];
    // A step without residual degrees of freedom has no S.
    const double sd = mse == kMissingValue ? kMissingValue : std::sqrt(std::max(mse, 0.0));
    OUTSKIP(1);
    OUTREAL(sd, 8, sd == kMissingValue ? 0 : std::min(6, regress::Decimals(sd, 3)));
  }
  OUTLINE();
  if (s.hasConstant == 1) {
    mPutText("R-Sq     ");
    // rsq is kept as a fraction and shown in percent, 0.8534 as 85.34.
    Columns(w, 9, 2, [&](INT4 c, double& v) { return v = 100.0 * s.rsq[static_cast<size_t>(c - 1)], true; });
    OUTLINE();
  }
  if (s.bestAlternatives > 0) Alternatives(s, w, WORK);
}
