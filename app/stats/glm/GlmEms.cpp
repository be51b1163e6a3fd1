// Expected-mean-square coefficients of the general linear model (see GlmEms.h).
#include "stats/glm/GlmEms.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace {

constexpr double kSnap = 1e-12;

// The covariate digits of a term, slot by slot; a missing slot counts as 0.
bool SameCovariates(const ModelTerm& a, const ModelTerm& b) {
  const size_t n = std::max(a.digits.size(), b.digits.size());
  for (size_t i = 0; i < n; ++i) {
    const INT4 x = i < a.digits.size() ? a.digits[i] : 0, y = i < b.digits.size() ? b.digits[i] : 0;
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool GLMEMSCOEF(const GlmRun& run, const GlmData& data, const GlmRandomIndicators& U, GlmSsType type,
                std::vector<std::vector<double>>& C) {
  const size_t T = static_cast<size_t>(run.nt);
  C.assign(T, std::vector<double>(T, 0.0));
  const INT4 q = U.columns;
  if (q == 0) return true;
  // The fold of the indicator columns: the fit's design with them as responses.
  GlmRun fold = run;
  fold.nr = q;
  fold.R.assign(static_cast<size_t>(run.p) * (run.p + 1) / 2, 0.0);
  fold.Z.assign(static_cast<size_t>(run.p) * q, 0.0);
  fold.E.assign(static_cast<size_t>(q) * (q + 1) / 2, 0.0);
  const INT4 lr = run.p * (run.p + 1) / 2, lt = q * (q + 1) / 2, lcs = run.p + q;
  std::vector<double> x, y, c(static_cast<size_t>(lcs)), s(static_cast<size_t>(lcs));
  for (INT4 row = 0; row < run.n; ++row) {
    if (!run.used[static_cast<size_t>(row)]) continue;
    GLMXROW(run, data, row, false, x, y, fold.centres);
    y = U.rows[static_cast<size_t>(row)];
    const INT4 mode = 2;
    CHUPDT(mode, x.data(), run.p, y.data(), q, fold.R.data(), lr, fold.Z.data(), fold.E.data(), lt, c.data(), s.data(),
           lcs);
    if (Failed()) return false;
  }
  GLMMEANROW(fold);
  const auto Z = [&fold](INT4 i, INT4 k) { return fold.Z[static_cast<size_t>(k) * fold.p + i - 1]; };
  // ss[t][k]: term t's sum of squares of indicator column k.
  std::vector<std::vector<double>> ss(T, std::vector<double>(static_cast<size_t>(q), 0.0));
  INT4 next = 2;
  for (size_t t = 0; t < T; ++t) {
    const INT4 d = run.termCols[t];
    INT4 first = next;
    if (type == GlmSsType::kAdjusted) {
      for (INT4 k = 0; k < d; ++k) {
        mGlmShiftToEnd(fold, 2);
        if (Failed()) return false;
      }
      first = run.p - d + 1;
    }
    for (INT4 k = 0; k < q; ++k)
      for (INT4 i = first; i < first + d; ++i) ss[t][static_cast<size_t>(k)] += Z(i, k) * Z(i, k);
    next += d;
  }
  for (size_t t = 0; t < T; ++t) {
    const INT4 d = run.termCols[t];
    INT4 column = 0;
    for (size_t u = 0; u < T; ++u) {
      const INT4 width = U.blockColumns[u];
      if (width == 0 || d == 0) {
        column += width;
        continue;
      }
      double sum = 0.0;
      for (INT4 k = column; k < column + width; ++k) sum += ss[t][static_cast<size_t>(k)];
      column += width;
      double value = sum / d;
      if (std::fabs(value) < kSnap) value = 0.0;
      if (std::fabs(value - 1.0) < kSnap) value = 1.0;
      C[t][u] = value;
    }
  }
  return true;
}

void GLMEMSMARK(const GlmRun& run, const std::vector<bool>& random, std::vector<std::vector<double>>& C) {
  const std::vector<ModelTerm>& terms = run.model->terms;
  for (size_t t1 = 0; t1 < terms.size(); ++t1) {
    if (random[t1]) continue;
    for (size_t t2 = 0; t2 < terms.size(); ++t2) {
      if (random[t2]) continue;
      if ((terms[t1].all & ~terms[t2].all) != 0 || !SameCovariates(terms[t1], terms[t2])) continue;
      C[t1][t2] = kMissingValue;
    }
  }
}
