// The summary of an ordinal or nominal logistic fit (LOGSUMOM): the fitted
// probability of every cell, the stored per-pattern values, the log-likelihood,
// the test that all slopes are zero, the Pearson and deviance tests and, for
// ordinal models, the measures of association.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/regress/RegressRoutines.h"

namespace {

// The fitted values of the cells, pattern after pattern in the response order.
struct CellFits {
  std::vector<double> p;      // per pattern, per position: the cell probability
  std::vector<double> gamma;  // ordinal: per pattern, the cumulative probability of each value but the last
  std::vector<double> trials;
};

CellFits Fits(const LogisticRun& run, const LogisticFitRun& fit, const LogisticSubModel& sub) {
  CellFits out;
  const LogisticCells& cells = run.cells;
  // The full model's coefficients, those a sub-model leaves out at 0.
  std::vector<double> all = fit.coef;
  if (!sub.active.empty()) {
    all.assign(static_cast<size_t>(sub.fullP), 0.0);
    for (size_t i = 0; i < sub.active.size(); ++i) all[static_cast<size_t>(sub.active[i] - 1)] = fit.coef[i];
  }
  LogisticCellPass pass(cells, run.s.commandKind, fit.link, sub, fit.coef);
  const size_t npat = cells.patterns(), k = static_cast<size_t>(cells.k);
  out.p.reserve(npat * k);
  if (!run.nominal) out.gamma.reserve(npat * (k - 1));
  out.trials.reserve(npat);
  for (size_t m = 0; m < npat; ++m) {
    pass.probabilities(m);
    for (INT4 j = 1; j <= cells.k; ++j) out.p.push_back(pass.probability(j));
    if (!run.nominal) {
      const std::span<const double> x = cells.row(m);
      double xb = 0.0;
      for (size_t i = 0; i < x.size(); ++i) xb += x[i] * all[k - 1 + i];
      for (size_t j = 1; j < k; ++j) out.gamma.push_back(LinkCdf(fit.link, all[j - 1] + xb));
    }
    out.trials.push_back(cells.trials(m));
  }
  return out;
}

// EPRO, NOCC, NTRI and CUMP: each pattern's values in its representative row,
// the columns numbered by the value index of the cell. False after an error.
bool Store(const LogisticRun& run, const CellFits& fits, WorkArea& WORK) {
  const LogisticState& s = run.s;
  const auto prepare = [&](INT4 column) -> double* {
    if (Failed()) return nullptr;
    COLALC(s.rowCount, column, 0, 0, WORK);
    if (Failed()) return nullptr;
    double* out = regress::Column(column, WORK);
    std::fill(out, out + s.rowCount, kMissingValue);
    return out;
  };
  std::vector<double*> epro, nocc, cump;
  for (const INT4 c : s.eproColumns) epro.push_back(prepare(c));
  for (const INT4 c : s.noccColumns) nocc.push_back(prepare(c));
  double* ntri = s.ntrialsColumn > 0 ? prepare(s.ntrialsColumn) : nullptr;
  for (const INT4 c : s.cumpColumns) cump.push_back(prepare(c));
  if (Failed()) return false;
  const INT4 k = run.cells.k;
  for (size_t m = 0; m < fits.trials.size(); ++m) {
    const LogisticCells::Counts counts = run.cells.counts(m);
    const double* p = fits.p.data() + m * static_cast<size_t>(k);
    const size_t row = static_cast<size_t>(run.patternRows[m] - 1);
    if (ntri != nullptr) ntri[row] = fits.trials[m];
    for (INT4 j = 1; j <= k; ++j) {
      const size_t v = static_cast<size_t>(run.order[static_cast<size_t>(j - 1)]);  // the value index
      if (v <= epro.size()) epro[v - 1][row] = p[j - 1];
      if (v <= nocc.size()) nocc[v - 1][row] = counts[static_cast<size_t>(j - 1)];
      if (!run.nominal && static_cast<INT4>(v) < k && j < k && v <= cump.size())
        cump[v - 1][row] = fits.gamma[m * static_cast<size_t>(k - 1) + static_cast<size_t>(j - 1)];
    }
  }
  return true;
}

// One row of the goodness-of-fit table: the name, from column 13 the
// chi-square, DF and P.
void Row(const std::string& name, double chi, INT4 df) {
  mPutText(name);
  OUTTAB(13);
  OUTREAL(chi, 10, 3);
  OUTSKIP(1);
  OUTINT(df, 5);
  OUTSKIP(2);
  OUTREAL(df > 0 ? UPTAIL1(df, chi) : kMissingValue, 5, 3);
  OUTLINE();
}

}  // namespace

void LOGSUMOM(const LogisticRun& run, const LogisticFitRun& fit, const std::vector<INT4>& active, bool notEstimated,
              WorkArea& WORK) {
  const LogisticState& s = run.s;
  const LogisticSubModel sub{run.p, active};
  const CellFits fits = Fits(run, fit, sub);
  if (Failed() || !Store(run, fits, WORK)) return;
  const INT4 k = run.cells.k, P = static_cast<INT4>(fits.trials.size()), p = static_cast<INT4>(fit.coef.size());
  double pearson = 0.0, deviance = 0.0, loglik = 0.0;
  for (size_t m = 0; m < fits.trials.size(); ++m)
    for (size_t j = 0; j < static_cast<size_t>(k); ++j) {
      const double o = run.cells.counts(m)[j], pc = fits.p[m * static_cast<size_t>(k) + j], n = fits.trials[m];
      pearson += (o - n * pc) * (o - n * pc) / (n * pc);
      if (o > 0.0) deviance += o * SAFELOG(o / (n * pc));
      if (o > 0.0 && pc > 0.0) loglik += o * SAFELOG(pc);
    }
  if (Failed()) return;
  if (s.briefLevel >= 1) {
    mPutText("Log-likelihood = ");
    OUTREAL(loglik, 0, 3);
    OUTLINE();
    mLogisticSlopesTest(loglik, run.l0, p - k + 1);
  }
  if (s.briefLevel < 2) return;
  const INT4 free = (k - 1) * P - p;
  if (free <= 0 && !notEstimated) {
    mNoGoodnessOfFitNote();
  } else {
    const INT4 df = notEstimated ? (k - 1) * P : free;
    mPutLine("Goodness-of-Fit Tests");
    OUTLINE();
    mPutLine("Method      Chi-Square    DF      P");
    Row("Pearson", pearson, df);
    Row("Deviance", 2.0 * deviance, df);
    OUTLINE();
  }
  if (run.nominal) return;
  ASSOCPRINT(ASSOCMS(fits.gamma, run.cells));
}
