// The covariance adjustment of the balanced commands (see BalancedAdjust.h).
#include "stats/glm/BalancedAdjust.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "stats/glm/GlmTables.h"

namespace {

// A column's label left-aligned in 8 characters.
std::string Label8(INT4 column) {
  // resize pads a shorter name with blanks and cuts a longer one, so the label is exactly 8
  // characters wide in tables and messages.
  std::string s = mGlmColumnName(column);
  s.resize(8, ' ');
  return s;
}

// Element (i, j) of block b, variables 0-based.
double S(const AnovFit& fit, size_t b, INT4 i, INT4 j) { return fit.sscp[b][fit.At(std::min(i, j), std::max(i, j))]; }

// Regresses response r on the covariates within the blocks given: the solution c,
// the factor of A in `a` (column-major); false with fit.error set.
bool Regress(AnovFit& fit, const std::vector<size_t>& blocks, INT4 r, const char* singular, std::vector<double>& a,
             std::vector<double>& c, double& rr) {
  // Within a block the responses are variables 0 to nr - 1 and the covariates follow them, so
  // covariate i is variable nr + i.
  const INT4 nc = fit.nc, nr = fit.nr;
  a.assign(static_cast<size_t>(nc * nc), 0.0);
  c.assign(static_cast<size_t>(nc), 0.0);
  rr = 0.0;
  // Adding the blocks pools their sums of squares and products; the caller passes a term together
  // with the error, or the error alone.
  for (size_t b : blocks) {
    for (INT4 i = 0; i < nc; ++i) {
      for (INT4 j = 0; j < nc; ++j) a[static_cast<size_t>(i + j * nc)] += S(fit, b, nr + i, nr + j);
      c[static_cast<size_t>(i)] += S(fit, b, nr + i, r);
    }
    rr += S(fit, b, r, r);
  }
  INT4 info = 0;
  // DPOFA overwrites the upper triangle of a with the Cholesky factor R, where R'R = A, and
  // returns a nonzero info when A is not positive definite. The caller hands this factor to DPOSL.
  DPOFA(a.data(), nc, nc, info);
  if (info != 0) {
    fit.error = std::string(singular) + "\nCovariates are either constant or collinear.\n" +
                "Calculation for analysis of covariance cannot be done.";
    return false;
  }
  // The part of covariate k's sum of squares that the earlier ones leave.
  for (INT4 k = 0; k < nc; ++k) {
    // The squares in column k of R add up to the covariate's original sum of squares. A column of
    // 3 and 0.02 leaves 0.0004 / 9.0004, about 0.00004, which is below the limit of about 0.0001
    // and is refused.
    double column = 0.0;
    for (INT4 i = 0; i <= k; ++i) column += a[static_cast<size_t>(i + k * nc)] * a[static_cast<size_t>(i + k * nc)];
    const double pivot = a[static_cast<size_t>(k + k * nc)];
    if (pivot * pivot / column <= 9.999999747378752E-05) {
      fit.error = Label8(fit.model->covariates[static_cast<size_t>(k)]) +
                  " is highly correlated with other covariates.\nCalculation for analysis of covariance cannot be done.";
      return false;
    }
  }
  return true;
}

double Dot(const std::vector<double>& x, const std::vector<double>& y) {
  double s = 0.0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] * y[i];
  return s;
}

}  // namespace

// Each term is adjusted by comparing two regressions on the covariates, one within term plus error
// and one within the error alone; the second also yields the coefficients and standard errors. A
// failed Regress leaves adjust incomplete, so the caller must look at fit.error before using it.
void ANCOADJ(AnovFit& fit, AnovCovariance& adjust) {
  if (fit.Failed()) return;
  // Blocks 0 to nt - 1 are the terms, block nt is the error and block nt + 1 the total.
  const size_t error = static_cast<size_t>(fit.nt), total = error + 1;
  const INT4 nc = fit.nc;
  adjust.ss.assign(static_cast<size_t>(fit.nr), std::vector<double>(total + 1, 0.0));
  adjust.coefficients.assign(static_cast<size_t>(fit.nr), std::vector<double>(static_cast<size_t>(nc), 0.0));
  adjust.standardErrors = adjust.coefficients;
  std::vector<double> a, g, solution;
  double rr = 0.0;
  for (INT4 r = 0; r < fit.nr; ++r) {
    std::vector<double>& ss = adjust.ss[static_cast<size_t>(r)];
    for (size_t t = 0; t < error; ++t) {
      if (!Regress(fit, {t, error}, r, "SSCP Matrix is singular.", a, g, rr)) return;
      // DPOSL replaces the right-hand side by the solution, and the residual needs both, so g is
      // solved in a copy.
      solution = g;
      DPOSL(a.data(), nc, nc, solution.data());
      ss[t] = rr - Dot(g, solution);
    }
    if (!Regress(fit, {error}, r, "SSCP matrix is singular.", a, g, rr)) return;
    std::vector<double>& b = adjust.coefficients[static_cast<size_t>(r)];
    b = g;
    DPOSL(a.data(), nc, nc, b.data());
    double determinant[2] = {0.0, 0.0};
    // With job 1 DPODI turns the factor in a into the upper half of the inverse, so it must come
    // after the solve, which still needs the factor.
    DPODI(a.data(), nc, nc, determinant, 1);
    const double e = rr - Dot(g, b);
    ss[error] = e;
    for (INT4 k = 0; k < nc; ++k)
      adjust.standardErrors[static_cast<size_t>(r)][static_cast<size_t>(k)] =
          std::sqrt(std::max(a[static_cast<size_t>(k + k * nc)], 0.0)) * std::sqrt(std::max(e, 0.0) / fit.df[error]);
    // Until here ss[t] holds what the covariates leave of term plus error. With 30 for that and 18
    // for the error alone, the term gets 12.
    for (size_t t = 0; t < error; ++t) ss[t] -= e;
    // The total stays unadjusted, so the terms and the error need not add up to it.
    ss[total] = S(fit, total, r, r);
  }
}

void ANCOCOEF(const AnovFit& fit, const AnovCovariance& adjust, INT4 r) {
  const auto& b = adjust.coefficients[static_cast<size_t>(r)];
  const auto& se = adjust.standardErrors[static_cast<size_t>(r)];
  const INT4 dfError = fit.df[static_cast<size_t>(fit.nt)];
  // A standard error counts as zero against the response's own spread.
  const double zero = 1.0e-6 * std::sqrt(fit.ss[static_cast<size_t>(r)][static_cast<size_t>(fit.nt + 1)] /
                                         fit.df[static_cast<size_t>(fit.nt + 1)]);
  // One number of decimals serves a whole column: the smaller of what its largest and smallest
  // magnitudes allow, and at most 6.
  const auto decimals = [](const std::vector<double>& values, INT4 large, INT4 small) {
    double largest = 0.0, smallest = 1.0e20;
    for (double v : values) {
      largest = std::max(largest, std::fabs(v));
      smallest = std::min(smallest, std::fabs(v));
    }
    INT4 before = 0, a = 0, c = 0;
    OUTDIGITS(largest, large, before, a);
    OUTDIGITS(smallest, small, before, c);
    return std::min({a, c, 6});
  };
  // Rows that will print a star are left out, so that a vanishing standard error does not affect
  // the decimals of the other t values.
  std::vector<double> t;
  for (size_t k = 0; k < b.size(); ++k)
    if (se[k] > zero && se[k] > 0.0) t.push_back(b[k] / se[k]);
  const INT4 coefDecimals = decimals(b, 6, 4), seDecimals = decimals(se, 5, 3);
  const INT4 tDecimals = t.empty() ? 0 : decimals(t, 6, 4);
  OUTPAGE(fit.nc + 2);
  const std::string header = "Covariate      Coef     StDev         T         P";
  mPutText(header);
  OUTLINE();
  const std::string star = "        *";
  for (size_t k = 0; k < b.size(); ++k) {
    const std::string label = Label8(fit.model->covariates[k]);
    mPutText(label);
    OUTSKIP(2);
    OUTREAL(b[k], 9, coefDecimals);
    OUTSKIP(1);
    OUTREAL(se[k], 9, seDecimals);
    OUTSKIP(1);
    if (se[k] > zero && se[k] > 0.0) {
      const double tk = b[k] / se[k];
      OUTREAL(tk, 9, tDecimals);
      OUTSKIP(1);
      // The square of a t value with dfError degrees of freedom follows F with 1 and dfError, so
      // this upper tail is the two-sided P.
      OUTREAL(UPTAIL2(1, dfError, tk * tk), 9, 3);
    } else {
      mPutText(star);
      OUTSKIP(1);
      mPutText(star);
    }
    OUTLINE();
  }
  OUTLINE();
}

std::string AOVECHK(const AnovFit& fit) {
  const INT4 nr = fit.nr;
  const size_t error = static_cast<size_t>(fit.nt);
  // The error block is copied to a full square matrix because DPOFA factors in place and fit must
  // stay as it is.
  std::vector<double> e(static_cast<size_t>(nr * nr));
  for (INT4 i = 0; i < nr; ++i)
    for (INT4 j = 0; j < nr; ++j) e[static_cast<size_t>(i + j * nr)] = S(fit, error, i, j);
  INT4 info = 0;
  DPOFA(e.data(), nr, nr, info);
  if (info != 0) return "E matrix is singular and MANOVA cannot be done.";
  // The factor packed by columns, screened like the columns of a design.
  std::vector<double> packed;
  // Column by column down to the diagonal: three responses give the elements 11, 12, 22, 13, 23,
  // 33.
  for (INT4 j = 0; j < nr; ++j)
    for (INT4 i = 0; i <= j; ++i) packed.push_back(e[static_cast<size_t>(i + j * nr)]);
  const INT4 size = static_cast<INT4>(packed.size());
  INT4 failing = 0, code = 0;
  std::vector<INT4> status(static_cast<size_t>(nr), 0);
  std::vector<double> diagonal(static_cast<size_t>(nr)), work(static_cast<size_t>(3 * nr)), ss(static_cast<size_t>(nr));
  COLLCHK(0, nr, packed.data(), size, 9.999999747378752E-05, 0.009999999776482582, 2.0000000233721948E-07,
          1.9999999949504854E-06, failing, code, status.data(), diagonal.data(), work.data(), ss.data());
  if (failing == 0) return {};
  // failing counts the responses from 1, and 0 means that the screening found none.
  const std::string label = Label8(fit.model->responses[static_cast<size_t>(failing - 1)]);
  if (status[static_cast<size_t>(failing - 1)] == 3 || code == 3)
    return label + " is very highly correlated with other variables (responses,\n" +
           "          factors, covariates). Therefore the E matrix is (essentially)\n" +
           "          singular and MANOVA cannot be done.";
  return label + " is (essentially) a perfect fit. Therefore the E matrix is\n" +
         "          (essentially) singular and MANOVA cannot be done.";
}
