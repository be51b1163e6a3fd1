// The general linear model's fit: aliased columns, sequential and adjusted sums of
// squares, coefficients and standard errors, all from the packed factor.
#include <cmath>
#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "stats/glm/GlmRun.h"

namespace {

// A mean square counts as zero when it is at most this share of the response's
// total mean square: a test of an error mean square against a fixed 1e-12 would
// depend on the response's unit.
constexpr double kZeroMeanSquare = 1e-12;
constexpr int64_t kLargestPacked = 2147000000;

// The upper triangle is stored column by column with indices from 1, so column j starts after the
// j(j - 1)/2 entries of the columns before it. Entry (2, 3) lies at 3 + 2 - 1 = 4. It needs i <=
// j.
size_t Packed(INT4 i, INT4 j) { return static_cast<size_t>(j * (j - 1) / 2 + i - 1); }

// Z holds one column of length p per response; i counts from 1 but k from 0. With p = 5, row 2 of
// response k = 1 is at 5 + 2 - 1 = 6.
double& ZAt(GlmRun& run, INT4 i, INT4 k) { return run.Z[static_cast<size_t>(k * run.p + i - 1)]; }

// E is an upper triangular factor, so the squares down its column k + 1 add up to the residual sum
// of squares of response k. For k = 1 these are the packed entries 1 and 2.
double ErrorSumOfSquares(const GlmRun& run, INT4 k) {
  double sum = 0.0;
  for (INT4 i = 1; i <= k + 1; ++i) sum += std::pow(run.E[Packed(i, k + 1)], 2);
  return sum;
}

// An error mean square of 0, as set when the error has no degrees of freedom, gives the missing
// value and never a division by zero.
double FRatio(double ms, double errorMs, double totalMs) {
  return errorMs > kZeroMeanSquare * totalMs && errorMs > 0.0 ? ms / errorMs : kMissingValue;
}

// The two slots past the nt terms hold the error (nt) and the total (nt + 1). F exists for terms
// only and starts as missing.
void SizeTable(GlmSumsTable& table, INT4 nr, INT4 nt) {
  table.ss.assign(static_cast<size_t>(nr), std::vector<double>(static_cast<size_t>(nt + 2), 0.0));
  table.ms = table.ss;
  table.f.assign(static_cast<size_t>(nr), std::vector<double>(static_cast<size_t>(nt), kMissingValue));
}

}  // namespace

// Moves column `from` to place p and each later column one place left. The rotations that make R
// triangular again are applied to Z too, so both describe the same fit in the new column order.
// Callers must keep track of that order themselves, since nothing here records it.
void mGlmShiftToEnd(GlmRun& run, INT4 from) {
  if (from >= run.p) return;
  const INT4 job = 2, count = 1;
  const INT4 lr = run.p * (run.p + 1) / 2;
  std::vector<double> c(static_cast<size_t>(run.p)), s(static_cast<size_t>(run.p));
  CHSHFT(job, from, run.p, count, run.R.data(), lr, run.p, run.Z.data(), run.nr, c.data(), s.data());
}

// Checks the terms in model order, each against the columns retained before it, so a dependent
// column is charged to the later term. Such a column goes to the end of R and its degree of
// freedom passes from the term to the error; termCols keeps the nominal counts. On return the
// aliased columns occupy the last run.aliased places.
void GLMALIAS(GlmRun& run, const GlmTolerances& tol) {
  if (!run.error.empty()) return;
  const INT4 T = run.nt;
  run.dfEffective = run.termCols;
  run.aliased = 0;
  run.columnStatus.assign(static_cast<size_t>(run.p), -1);
  std::vector<double> cdiag(static_cast<size_t>(run.p)), work(static_cast<size_t>(run.p)), ss(static_cast<size_t>(run.p));
  const INT4 lr = run.p * (run.p + 1) / 2;
  INT4 c0 = 1;
  for (INT4 t = 0; t < T; ++t) {
    // c0 is the last column before the term, the constant counting as column 1, and c1 the term's
    // last. With c0 = 1 and three columns, c1 is 4; one aliased column brings it to 3, and the
    // next term then starts after column 3.
    INT4 c1 = c0 + run.termCols[static_cast<size_t>(t)];
    for (;;) {
      if (c1 <= 1) break;
      INT4 failing = 0, code = 0;
      const INT4 first = 1;
      COLLCHK(first, c1, run.R.data(), lr, tol.t1, tol.t2, tol.t3, tol.t4, failing, code, run.columnStatus.data(),
              cdiag.data(), work.data(), ss.data());
      if (Failed()) return;
      if (code == 0 || failing == 0) break;
      --run.dfEffective[static_cast<size_t>(t)];
      ++run.dfEffective[static_cast<size_t>(T)];
      mGlmShiftToEnd(run, failing);
      --c1;
      ++run.aliased;
      if (!(c0 + 1 < failing)) break;
    }
    c0 = c1;
  }
}

// The rows of Z belong to orthogonal directions in column order, so a term's sequential sum of
// squares is just the sum of squares over its own rows. It must run after GLMALIAS, whose
// dfEffective gives the row counts, and before GLMSSADJ reorders the columns.
void GLMSSSEQ(GlmRun& run) {
  if (!run.error.empty()) return;
  const INT4 T = run.nt;
  SizeTable(run.sequential, run.nr, T);
  for (INT4 k = 0; k < run.nr; ++k) {
    auto& ss = run.sequential.ss[static_cast<size_t>(k)];
    auto& ms = run.sequential.ms[static_cast<size_t>(k)];
    // Row 1 is the constant's and enters no sum, so the total is the one corrected for the mean.
    INT4 r = 2;
    double total = 0.0;
    for (INT4 t = 0; t < T; ++t) {
      const INT4 d = run.dfEffective[static_cast<size_t>(t)];
      double sum = 0.0;
      for (INT4 i = r; i < r + d; ++i) sum += std::pow(ZAt(run, i, k), 2);
      r += d;
      ss[static_cast<size_t>(t)] = sum;
      ms[static_cast<size_t>(t)] = d > 0 ? sum / d : 0.0;
      total += sum;
    }
    double error = ErrorSumOfSquares(run, k);
    // The rows of aliased columns belong to no term, and their squares go to the error along with
    // their degrees of freedom. With p = 6 and one aliased column, rows 2 to 5 serve the terms and
    // row 6 the error.
    for (INT4 i = run.p - run.aliased + 1; i <= run.p; ++i) error += std::pow(ZAt(run, i, k), 2);
    const INT4 dfError = run.dfEffective[static_cast<size_t>(T)];
    const INT4 dfTotal = run.dfEffective[static_cast<size_t>(T + 1)];
    ss[static_cast<size_t>(T)] = error;
    ms[static_cast<size_t>(T)] = dfError > 0 ? error / dfError : 0.0;
    total += error;
    ss[static_cast<size_t>(T + 1)] = total;
    ms[static_cast<size_t>(T + 1)] = dfTotal > 0 ? total / dfTotal : 0.0;
    for (INT4 t = 0; t < T; ++t)
      run.sequential.f[static_cast<size_t>(k)][static_cast<size_t>(t)] =
          FRatio(ms[static_cast<size_t>(t)], ms[static_cast<size_t>(T)], ms[static_cast<size_t>(T + 1)]);
  }
}

// The adjusted sum of squares of a term is the sequential one it gets when its columns come last.
// Terms are moved to the end in turn, which leaves the columns as constant, last term, first term
// and so on; GLMCOEF relies on exactly this order.
void GLMSSADJ(GlmRun& run) {
  if (!run.error.empty() || run.aliased > 0) return;
  const INT4 T = run.nt;
  // The last term already stands last, so its sequential values are its adjusted ones, and the
  // error and total do not depend on the order. The loop therefore stops one term early.
  run.adjusted = run.sequential;
  for (INT4 j = 0; j + 1 < T; ++j) {
    const INT4 d = run.termCols[static_cast<size_t>(j)];
    for (INT4 s = 0; s < d; ++s) {
      // Column 2 is the first after the constant, and each shift brings the term's next column
      // there, so d shifts move the whole term with its columns in order.
      mGlmShiftToEnd(run, 2);
      if (Failed()) return;
    }
    for (INT4 k = 0; k < run.nr; ++k) {
      double sum = 0.0;
      for (INT4 i = run.p - d + 1; i <= run.p; ++i) sum += std::pow(ZAt(run, i, k), 2);
      auto& ms = run.adjusted.ms[static_cast<size_t>(k)];
      run.adjusted.ss[static_cast<size_t>(k)][static_cast<size_t>(j)] = sum;
      ms[static_cast<size_t>(j)] = d > 0 ? sum / d : 0.0;
      run.adjusted.f[static_cast<size_t>(k)][static_cast<size_t>(j)] =
          FRatio(ms[static_cast<size_t>(j)], ms[static_cast<size_t>(T)], ms[static_cast<size_t>(T + 1)]);
    }
  }
}

void GLMCOEF(GlmRun& run) {
  if (!run.error.empty() || run.aliased > 0) return;
  const INT4 T = run.nt;
  // Back to design order from constant, term T, term 1, ..., term T - 1.
  for (INT4 s = 0; s < run.termCols[static_cast<size_t>(T - 1)] && T > 1; ++s) {
    mGlmShiftToEnd(run, 2);
    if (Failed()) return;
  }
  const INT4 lr = run.p * (run.p + 1) / 2;
  const INT4 dfError = run.termCols[static_cast<size_t>(T)];
  run.coefficients.assign(static_cast<size_t>(run.nr), std::vector<double>(static_cast<size_t>(run.p), 0.0));
  run.standardErrors = run.coefficients;
  // The diagonal of (R'R)^-1, the same for every response.
  std::vector<double> inverseDiagonal(static_cast<size_t>(run.p));
  // Solving R'v = e_j makes v'v the j-th diagonal element of the inverse of R'R.
  for (INT4 j = 0; j < run.p; ++j) {
    std::vector<double> v(static_cast<size_t>(run.p), 0.0);
    v[static_cast<size_t>(j)] = 1.0;
    INT4 info = 0;
    const INT4 transposed = 2;
    TRISOL(transposed, run.R.data(), lr, run.p, v.data(), info);
    double c = 0.0;
    for (double e : v) c += e * e;
    inverseDiagonal[static_cast<size_t>(j)] = c;
  }
  for (INT4 k = 0; k < run.nr; ++k) {
    auto& b = run.coefficients[static_cast<size_t>(k)];
    // The right-hand side is copied because the solver overwrites it with the coefficients, and Z
    // must stay intact.
    for (INT4 i = 1; i <= run.p; ++i) b[static_cast<size_t>(i - 1)] = ZAt(run, i, k);
    INT4 info = 0;
    const INT4 upper = 1;
    TRISOL(upper, run.R.data(), lr, run.p, b.data(), info);
    if (!run.weighted) b[0] += run.responseMeans[static_cast<size_t>(k)];
    const double sse = ErrorSumOfSquares(run, k);
    for (INT4 j = 0; j < run.p; ++j)
      run.standardErrors[static_cast<size_t>(k)][static_cast<size_t>(j)] =
          dfError > 0 ? std::sqrt(inverseDiagonal[static_cast<size_t>(j)] * sse / dfError) : 0.0;
  }
}

void mGlmFit(GlmRun& run, const ModelTerms& model, const GlmData& data, const GlmTolerances& tolerances) {
  run.model = model;
  run.nr = static_cast<INT4>(model.responses.size());
  run.nf = static_cast<INT4>(model.factors.size());
  run.nc = static_cast<INT4>(model.covariates.size());
  run.nt = static_cast<INT4>(model.terms.size());
  run.n = data.responses.empty() ? 0 : static_cast<INT4>(data.responses[0].size());
  run.weighted = !data.weights.empty();
  GLMDATA(run, data);
  if (run.nf > 0) {
    GLMFACTRM(run);
    GLMLEVELS(run, data);
  } else {
    run.covNestBits.assign(static_cast<size_t>(run.nc), 0);
  }
  GLMDCOLS(run);
  if (!run.error.empty()) return;
  // The packed factor's length, computed wide: p(p + 1)/2 passes a 32-bit count
  // long before p does.
  const int64_t packed = int64_t{run.p} * (run.p + 1) / 2;
  if (packed > kLargestPacked) {
    run.tooLarge = true;
    run.error = "too large";
    return;
  }
  run.R.assign(static_cast<size_t>(run.p * (run.p + 1) / 2), 0.0);
  run.Z.assign(static_cast<size_t>(run.p * run.nr), 0.0);
  run.E.assign(static_cast<size_t>(run.nr * (run.nr + 1) / 2), 0.0);
  run.centres.assign(static_cast<size_t>(run.p), 0.0);
  GlmRowWork work;
  // Each row is accumulated into R, Z and E, which is why they are zeroed first. The calls after
  // the loop depend on their order: aliasing settles the degrees of freedom, the sequential sums
  // need design order, and GLMCOEF undoes the reordering of GLMSSADJ. With aliased columns the
  // last two do nothing.
  for (INT4 row = 0; row < run.n; ++row) GLMROWADD(run, data, row, work);
  GLMMEANROW(run);
  GLMALIAS(run, tolerances);
  GLMSSSEQ(run);
  GLMSSADJ(run);
  GLMCOEF(run);
}
