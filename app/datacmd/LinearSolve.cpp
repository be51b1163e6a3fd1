// LU decomposition, substitution, refinement and the inverse (see LinearSolve.h).
#include "datacmd/LinearSolve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "compute/ErrorRecorder.h"

namespace {

// Not a failure: LINSOLVE answers it by refining each solution, and it stays in ierr when the
// solve succeeds.
constexpr INT4 kAskRefinement = 34;
constexpr INT4 kSingular = 43;
constexpr INT4 kNotConverged = 44;
constexpr INT4 kSevere = 4;
// Serves both as the pivot threshold, multiplied by n, and as the relative size at which
// refinement stops.
constexpr double kTiny = 1.0E-12;
constexpr INT4 kRefinementSteps = 50;

// Index of element (i, j), counted from 1, of an n by n matrix.
inline size_t At(INT4 i, INT4 j, INT4 n) {
  // Columns lie one after another: for n = 3, element (2, 3) is at 1 + 2 * 3 = 7.
  return static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * static_cast<size_t>(n);
}

void Report(INT4 code, INT4& ierr) {
  ierr = code;
  const INT4 none = 0;
  REPERR(none, kSevere);
}

double LargestMagnitude(const double* x, INT4 n) {
  double largest = 0.0;
  for (INT4 i = 0; i < n; ++i) largest = std::max(largest, std::fabs(x[i]));
  return largest;
}

// Growth of one updated element: the size of its new value and of the terms taken
// from it, against its size before the update (amax for an element that was 0).
struct Growth {
  bool watch = false;
  double amax = 0.0;
  double largest = 0.0;
  void Feed(double before, double after, double terms) {
    if (!watch) return;
    const double base = before != 0.0 ? std::fabs(before) : amax;
    largest = std::max(largest, (std::fabs(after) + terms) / base);
  }
};

// Element (i, j) less the sum of a(i, k) a(k, j) over k below `upto`.
double Update(double* A, INT4 n, INT4 i, INT4 j, INT4 upto, Growth& growth) {
  const double before = A[At(i, j, n)];
  double sum = before;
  double terms = 0.0;
  for (INT4 k = 1; k < upto; ++k) {
    const double product = A[At(i, k, n)] * A[At(k, j, n)];
    sum -= product;
    terms += std::fabs(product);
  }
  A[At(i, j, n)] = sum;
  growth.Feed(before, sum, terms);
  return sum;
}

}  // namespace

// LINSOLVE divides this into the factors (n * n), the pivots, the scales and x (n each), and 2n
// for refinement: 24 words for n = 3.
INT4 mLinsolveWorkWords(INT4 n) { return n * n + 5 * n; }

void LUDECOMP(double* A, const INT4& n, double* pivot, double* scale, const INT4& digits, double& estimate,
              INT4& ierr) {
  ierr = 0;
  Growth growth;
  growth.watch = digits != 0;
  for (INT4 i = 1; i <= n; ++i) {
    double big = 0.0;
    for (INT4 j = 1; j <= n; ++j) big = std::max(big, std::fabs(A[At(i, j, n)]));
    // A row of zeros makes the matrix singular, and would also divide by zero in the next line.
    if (big == 0.0) return Report(kSingular, ierr);
    scale[i - 1] = 1.0 / big;
    growth.amax = std::max(growth.amax, big);
  }
  for (INT4 j = 1; j <= n; ++j) {
    for (INT4 i = 1; i < j; ++i) Update(A, n, i, j, i, growth);
    double best = 0.0;
    INT4 p = j;
    for (INT4 i = j; i <= n; ++i) {
      // Scaling by the row's largest element keeps a row of merely large numbers from winning the
      // pivot.
      const double size = std::fabs(Update(A, n, i, j, j, growth)) * scale[i - 1];
      if (size > best) {
        best = size;
        p = i;
      }
    }
    if (best <= n * kTiny) return Report(kSingular, ierr);
    if (p != j) {
      // Whole rows change places, including the multipliers already stored to the left, so the
      // factors match the swaps LUSOLVE replays from pivot.
      for (INT4 k = 1; k <= n; ++k) std::swap(A[At(p, k, n)], A[At(j, k, n)]);
      // Row j's own scale is not needed again, so nothing is saved from row p.
      scale[p - 1] = scale[j - 1];
    }
    pivot[j - 1] = p;
    const double diagonal = A[At(j, j, n)];
    for (INT4 i = j + 1; i <= n; ++i) A[At(i, j, n)] /= diagonal;
  }
  if (digits == 0) return;
  estimate = (3.0 * n + 3.0) * growth.largest;
  // For n = 3 and digits = 4, refinement is asked for once 12 * growth * 1.0E-12 reaches 0.0001, a
  // growth of about 8.3 million.
  if (std::pow(10.0, -digits) <= estimate * kTiny) ierr = kAskRefinement;
}

void LUSOLVE(const double* LU, const double* b, const double* pivot, const INT4& n, double* x) {
  std::copy(b, b + n, x);
  // Leading zeros add nothing to the sums, so they are skipped; this saves work on the unit
  // columns MATINV passes.
  INT4 first = 0;  // the first row whose value is not 0, once found
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 p = static_cast<INT4>(pivot[i - 1]);
    double sum = x[p - 1];
    // The swap is done as each row is reached. As pivot[i - 1] is never below i, values already
    // solved are not disturbed.
    x[p - 1] = x[i - 1];
    if (first != 0) {
      for (INT4 k = first; k < i; ++k) sum -= LU[At(i, k, n)] * x[k - 1];
    } else if (sum != 0.0) {
      first = i;
    }
    x[i - 1] = sum;
  }
  for (INT4 i = n; i >= 1; --i) {
    double sum = x[i - 1];
    for (INT4 k = i + 1; k <= n; ++k) sum -= LU[At(i, k, n)] * x[k - 1];
    x[i - 1] = sum / LU[At(i, i, n)];
  }
}

void LUREFINE(const double* A, const double* LU, const double* pivot, const double* b, const INT4& n, double* x,
              double* work, INT4& ierr) {
  double* r = work;
  double* d = work + n;
  const double xnorm = LargestMagnitude(x, n);
  if (xnorm == 0.0) return Report(kNotConverged, ierr);
  for (INT4 step = 1; step <= kRefinementSteps; ++step) {
    for (INT4 i = 1; i <= n; ++i) {
      double sum = b[i - 1];
      // The residual needs the original A, which is why LINSOLVE factors a copy.
      for (INT4 k = 1; k <= n; ++k) sum -= A[At(i, k, n)] * x[k - 1];
      r[i - 1] = sum;
    }
    LUSOLVE(LU, r, pivot, n, d);
    for (INT4 i = 0; i < n; ++i) x[i] += d[i];
    // The correction is added before the test, so the last one counts too. The limit uses the size
    // of the first solution: 5.0E-12 for a largest element of 5.
    if (LargestMagnitude(d, n) <= kTiny * xnorm) return;
  }
  Report(kNotConverged, ierr);
}

void LINSOLVE(const double* A, const INT4& nrhs, const INT4& n, double* B, const INT4& digits, double* work,
              INT4& ierr) {
  const size_t nn = static_cast<size_t>(n) * static_cast<size_t>(n);
  double* LU = work;
  double* pivot = LU + nn;
  double* scale = pivot + n;
  double* x = scale + n;
  double* refine = x + n;  // 2n words
  std::copy(A, A + nn, LU);
  double estimate = 0.0;
  LUDECOMP(LU, n, pivot, scale, digits, estimate, ierr);
  if (ierr != 0 && ierr != kAskRefinement) return;
  // With digits 0 LUDECOMP makes no estimate, so each solution is refined.
  const bool refineAll = digits == 0 || ierr == kAskRefinement;
  for (INT4 k = 0; k < nrhs; ++k) {
    double* b = B + static_cast<size_t>(k) * static_cast<size_t>(n);
    LUSOLVE(LU, b, pivot, n, x);
    if (refineAll) {
      LUREFINE(A, LU, pivot, b, n, x, refine, ierr);
      // Columns of B before this one already hold solutions; this one and those after it still
      // hold right-hand sides.
      if (ierr == kNotConverged) return;
    }
    std::copy(x, x + n, b);
  }
}

void MATINV(const double* A, const INT4& n, double* X, const INT4& digits, double* work, INT4& ierr) {
  // X must not overlap A, which is read only after X has become the identity. Solving for its n
  // columns leaves the inverse in X.
  std::fill(X, X + static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
  for (INT4 i = 1; i <= n; ++i) X[At(i, i, n)] = 1.0;
  LINSOLVE(A, n, n, X, digits, work, ierr);
}
