// Starting values of the logistic fits and the rank-deficiency message of the
// screen at the starting values (see LogisticFit.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "qvxmessages.h"
#include "stats/glm/GlmTables.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {


}  // namespace

// Builds the coefficients a logistic fit starts from and reports a design column that proves
// redundant. Starting values come either from the response totals summed over all patterns, with
// every slope left at zero, or from a worksheet column holding one value per parameter. The rank
// message works backwards from a failed column number to the model term that owns it, then records
// a severe error.
std::vector<double> LOGSTART(INT4 commandKind, INT4 link, const LogisticCells& cells, INT4 p) {
  std::vector<double> totals(static_cast<size_t>(cells.k), 0.0);
  for (size_t m = 0; m < cells.patterns(); ++m) {
    const LogisticCells::Counts counts = cells.counts(m);
    for (size_t j = 0; j < totals.size() && j < counts.size(); ++j) totals[j] += counts[j];
  }
  std::vector<double> coef(static_cast<size_t>(std::max(p, 0)), 0.0);
  if (commandKind == 3) {
    // Parameters per logit block: with k = 3 and p = 8, q is 4 and the constants sit at indexes 0
    // and 4. The max keeps the divisor above zero when k is 1.
    const size_t q = static_cast<size_t>(p / std::max(cells.k - 1, 1));
    for (size_t l = 1; l < totals.size(); ++l) coef[(l - 1) * q] = SAFELOG(totals[l] / totals[0]);
    return coef;
  }
  const std::vector<double> constants = CumulativeStartConstants(link, totals);
  std::copy(constants.begin(), constants.begin() + static_cast<std::ptrdiff_t>(std::min(constants.size(), coef.size())),
            coef.begin());
  return coef;
}

bool LOGSTARVALS(INT4 column, INT4 p, std::vector<double>& coef, WorkArea& WORK) {
  // The copy below reads exactly p values, so the lengths must match; on a mismatch coef is left
  // unchanged.
  if (mGetRCRowCt(VT_COL, column) != p) {
    const char* text = "Specify a starting value for each paramater.";
    mPutError(text);
    return false;
  }
  const double* x = regress::Column(column, WORK);
  coef.assign(x, x + p);
  return true;
}

void LOGRANKD(INT4 failed, const std::vector<INT4>& columnsPerTerm, INT4 commandKind, INT4 k,
              const ModelTerms& model) {
  // The constants come first: one column (nominal: one in each logit block,
  // whose columns repeat the design's), k - 1 for an ordinal model.
  INT4 column = failed;
  INT4 sum = 1;
  if (commandKind == 3) {
    INT4 q = 1;
    for (const INT4 n : columnsPerTerm) q += n;
    // Folds the column back into the first block: with q = 4, failed 6 becomes 2.
    column = (failed - 1) % q + 1;
  } else if (commandKind == 2) {
    sum += k - 2;
  }
  size_t term = 0;
  for (; term < columnsPerTerm.size() && term < model.terms.size(); ++term) {
    sum += columnsPerTerm[term];
    // sum is now the last column of this term. In a binary model with terms of 1 and 2 columns,
    // the sums are 2 and 4, so column 3 belongs to the second term.
    if (sum >= column) break;
  }
  OUTLINE();
  mPutText("Rank deficiency caused by the term ");
  // If no term reaches the column, the message goes out without a name.
  if (term < model.terms.size()) {
    const INT4 width = std::max(8, AOVSRCW(model, 3));
    GLMTERMLBL(model, model.terms[term], width, 0);
  }
  OUTLINE();
  mPutText("due to empty cells or collinearity.");
  OUTLINE();
  OUTLINE();
  mPutText("No storage of results or further analysis will be done.");
  OUTLINE();
  OUTLINE();
  REPERR(msg::kUnnumbered, sev::kSevere);
}
