// The input of the factor analysis and the principal-component extraction: R from
// the data or the input matrix, the collinearity screen (FACTSCRN), the standard
// deviations, the loadings given with INLO (FACTINLD) and the principal-component
// loadings (FACTPCL).
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "stats/multivar/steps/PcaCorrelation.h"
#include "worksheet/VariableRef.h"

namespace {


// The label of variable i (from 1) in the screen's lines: its column's 8-character
// label, or with matrix input its number in 5 characters.
void VariableLabel(const FactorOptions& o, INT4 i, WorkArea& WORK) {
  if (o.variables.empty())
    OUTINT(i, 5);
  else
    multivar::Label(o.variables[static_cast<size_t>(i - 1)], WORK);
}

// Step 2: R from the input matrix; false after an error.
bool CopyMatrix(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  // The pointer leads straight into the work area, so the values are copied into R before anything
  // else uses it. The full p x p square is taken as it stands, with no symmetry check.
  const double* a = WORK.Words(mFGetRCAddress(VT_MAT, o.inputMatrix, 0) + 1);
  const size_t count = static_cast<size_t>(w.p) * static_cast<size_t>(w.p);
  for (size_t e = 0; e < count; ++e) {
    if (a[e] == kMissingValue) {
      mPutError(o.matrixType == 1 ? "Correlation matrix cannot contain" : "Covariance matrix cannot contain");
      mPutForcedLine("          missing values");
      return false;
    }
    w.R[e] = a[e];
  }
  return true;
}

}  // namespace

// Forms R, has FACTSCRN screen it, then fills in the standard deviations. With a correlation
// matrix as input no deviations can be derived, so w.s is left untouched.
bool mFactorInput(FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  // One row has no variance, the divisor n - 1 being 0. The return is still true although R was
  // never formed, so a caller must test for this case itself before using R.
  if (o.inputMatrix == 0 && w.n == 1) {
    if (o.brief > 0) {
      mPutText("* NOTE * Correlation matrix and coefficients were not calculated");
      OUTLINE();
      OUTLINE();
    }
    return true;
  }
  if (o.inputMatrix != 0) {
    if (!CopyMatrix(o, w, WORK)) return false;
  } else {
    std::vector<double> scales(static_cast<size_t>(w.p));
    PCACORR(w.means.data(), scales.data(), w.R.data(), o.missingRows, w.dataIndex.data(), o.variables.data(), w.n,
            w.p, o.matrixType, WORK);
    if (Failed()) return false;
    // Each scale is the root of a corrected sum of squares, so dividing by the root of the used
    // rows less one gives the standard deviation: with 12 rows, 2 of them missing, a scale of 6
    // becomes 6 / sqrt(9) = 2.
    if (o.matrixType == 1)
      for (INT4 j = 0; j < w.p; ++j)
        w.s[static_cast<size_t>(j)] = scales[static_cast<size_t>(j)] / std::sqrt(w.n - o.missingRows - 1.0);
  }
  if (!FACTSCRN(o, w, WORK)) return false;
  // The diagonal of a covariance matrix holds the variances, whether it was computed or supplied.
  // Doing this after the screen means every diagonal element is known to be positive before its
  // root is taken.
  if (o.matrixType == 2)
    for (INT4 j = 1; j <= w.p; ++j) w.s[static_cast<size_t>(j - 1)] = std::sqrt(w.at(w.R, j, j));
  return true;
}

// Screens in two stages: a Cholesky factorisation that must succeed, then COLLCHK on that factor.
// A failing variable ends the analysis, while status 3 only earns a warning.
bool FACTSCRN(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  const INT4 p = w.p;
  // DPOFA overwrites its argument, so the factor is built in W and R stays intact for the
  // extraction.
  w.W = w.R;
  INT4 info = 0;
  DPOFA(w.W.data(), p, p, info);
  if (info != 0) {
    mPutError(o.matrixType == 1 ? "Correlation matrix is not positive definite"
                                : "Covariance matrix is not positive definite");
    return false;
  }
  const INT4 packed = p * (p + 1) / 2;
  std::vector<double> factor(static_cast<size_t>(packed));
  // Only the upper triangle belongs to the factor. It is packed column by column, element (i, j)
  // going to j(j - 1)/2 + i - 1: (2, 3) lands at 3 + 2 - 1 = 4.
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= j; ++i) factor[static_cast<size_t>(j * (j - 1) / 2 + i - 1)] = w.at(w.W, i, j);
  std::vector<INT4> status(static_cast<size_t>(p));
  std::vector<double> diagonal(static_cast<size_t>(p)), scratch(static_cast<size_t>(p)), sums(static_cast<size_t>(p));
  INT4 failing = 0, phase = 0;
  const INT4 leading = 0;
  COLLCHK(leading, p, factor.data(), packed, o.collinear, o.collinearNote, o.constant, o.constantNote, failing, phase,
          status.data(), diagonal.data(), scratch.data(), sums.data());
  if (failing != 0) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    mPutText("* ERROR * Variable ");
    VariableLabel(o, failing, WORK);
    mPutText(phase == 1 ? " is (essentially) zero" : phase == 2 ? " is (essentially) constant"
                                                           : " is highly correlated with other variables");
    OUTFLUSH();
    mPutForcedLine("          Calculations for factor analysis cannot be done");
    return false;
  }
  if (o.brief > 0)
    for (INT4 i = 1; i <= p; ++i) {
      if (status[static_cast<size_t>(i - 1)] != 3) continue;
      mPutText("* WARNING *  Variable ");
      VariableLabel(o, i, WORK);
      mPutText(" is highly correlated with other variables");
      OUTLINE();
      OUTLINE();
    }
  return true;
}

// Needs at least m input columns of p values each. Row sums of squares go to h and column sums to
// d; a missing value stops the copy with L partly filled.
bool FACTINLD(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  const INT4 p = w.p, m = w.m;
  for (INT4 k = 1; k <= m; ++k) {
    const double* x = multivar::Column(o.inputLoadings[static_cast<size_t>(k - 1)], WORK);
    for (INT4 i = 1; i <= p; ++i) {
      if (x[i - 1] == kMissingValue) {
        mPutError("Loadings cannot be missing values ");
        return false;
      }
      w.at(w.L, i, k) = x[i - 1];
    }
  }
  for (INT4 i = 1; i <= p; ++i) {
    double sum = 0.0;
    for (INT4 k = 1; k <= m; ++k) sum += w.at(w.L, i, k) * w.at(w.L, i, k);
    w.h[static_cast<size_t>(i - 1)] = sum;
  }
  for (INT4 k = 1; k <= m; ++k) {
    double sum = 0.0;
    for (INT4 i = 1; i <= p; ++i) sum += w.at(w.L, i, k) * w.at(w.L, i, k);
    w.d[static_cast<size_t>(k - 1)] = sum;
  }
  // Puts the factors in descending order of d, moving each column of L with its sum: 1.2, 2.5, 1.9
  // becomes 2.5, 1.2, 1.9 and then 2.5, 1.9, 1.2. The row sums in h do not depend on column order,
  // so they stay valid.
  for (INT4 a = 1; a < m; ++a)
    for (INT4 b = a + 1; b <= m; ++b)
      if (w.d[static_cast<size_t>(b - 1)] > w.d[static_cast<size_t>(a - 1)]) {
        std::swap(w.d[static_cast<size_t>(a - 1)], w.d[static_cast<size_t>(b - 1)]);
        for (INT4 i = 1; i <= p; ++i) std::swap(w.at(w.L, i, a), w.at(w.L, i, b));
      }
  return true;
}

bool mFactorPrincipal(FactorWork& w) {
  if (!mSymmetricEigen(w.R.data(), w.p, w.d.data(), w.V.data())) {
    mPutError("Computation of eigenvalues is impossible");
    return false;
  }
  w.eigenAnalysis = true;
  FACTPCL(w);
  return true;
}

// Expects d ascending and matched to V's columns. On return d is descending but V is not
// rearranged, so the k-th largest eigenvalue belongs to column p - k + 1, and a second call on the
// same state would mispair them.
void FACTPCL(FactorWork& w) {
  const INT4 p = w.p, m = w.m;
  double total = 0.0;
  for (double& d : w.d) {
    // A negative eigenvalue would make the root below NaN, so it counts as 0, in the total too.
    // The total covers all p eigenvalues, not just the m extracted.
    if (d < 0.0) d = 0.0;
    total += d;
  }
  w.total = total;
  for (INT4 k = 1; k <= m; ++k) {
    const INT4 c = p - k + 1;
    const double root = std::sqrt(w.d[static_cast<size_t>(c - 1)]);
    // Scaling a unit eigenvector by the root makes the column's sum of squares equal its
    // eigenvalue: 2.25 with an element of 0.6 gives a loading of 0.9.
    for (INT4 i = 1; i <= p; ++i) w.at(w.L, i, k) = root * w.at(w.V, i, c);
  }
  for (INT4 i = 1; i <= p; ++i) {
    double sum = 0.0;
    for (INT4 k = 1; k <= m; ++k) sum += w.at(w.L, i, k) * w.at(w.L, i, k);
    w.h[static_cast<size_t>(i - 1)] = sum;
  }
  // The reversal must follow the loadings loop, which reads d in ascending order.
  for (INT4 a = 0, b = p - 1; a < b; ++a, --b) std::swap(w.d[static_cast<size_t>(a)], w.d[static_cast<size_t>(b)]);
}
