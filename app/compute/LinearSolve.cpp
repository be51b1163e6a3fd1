// LU decomposition, substitution, refinement and the inverse (see LinearSolve.h).
#include "compute/LinearSolve.h"
#include "qvxmessages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "compute/ErrorRecorder.h"

namespace {

constexpr INT4 kAskRefinement = 34;
constexpr double kTiny = 1.0E-12;
constexpr INT4 kRefinementSteps = 50;

// Index of element (i, j), counted from 1, of an n by n matrix.
inline size_t At(INT4 i, INT4 j, INT4 n) {
  return static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * static_cast<size_t>(n);
}

void Report(INT4 code, INT4& ierr) {
  ierr = code;
  const INT4 none = 0;
  REPERR(none, sev::kSevere);
}

double LargestMagnitude(const double* x, INT4 n) {
  double largest = 0.0;
  for (INT4 i = 0; i < n; ++i) largest = std::max(largest, std::fabs(x[i]));
  return largest;
}

// Growth of the elements in the decomposition: for each updated element, the size
// of its new value and of the terms taken from it, against the size of its row
// (the row's largest element before the decomposition, which the row takes along
// when rows are exchanged). With the rows equilibrated for the pivot choice, this
// bounds the rounding error the decomposition adds to each row relative to that
// row's size, which is what the accuracy estimate stands for. Measured against the
// element's own size instead, every element much smaller than its row would count
// as growth, and refinement would be asked for on nearly every matrix whatever the
// accuracy of its decomposition.
struct Growth {
  bool watch = false;
  double largest = 0.0;
  void Feed(double after, double terms, double rowSize) {
    largest = std::max(largest, (std::fabs(after) + terms) / rowSize);
  }
};

// The forward and back substitutions with the factor given transposed (LUT(k, i)
// is LU(i, k)), so that each row of the factor is read as contiguous memory. The
// rows' pivots are applied as the forward pass reaches them; a leading run of
// zeros is skipped.
void SolveTransposed(const double* LUT, const double* b, const double* pivot, INT4 n, double* x) {
  std::copy(b, b + n, x);
  INT4 first = 0;  // the first row whose value is not 0, once found
  for (INT4 i = 1; i <= n; ++i) {
    const INT4 p = static_cast<INT4>(pivot[i - 1]);
    double sum = x[p - 1];
    x[p - 1] = x[i - 1];
    const double* row = LUT + At(1, i, n);
    if (first != 0) {
      for (INT4 k = first; k < i; ++k) sum -= row[k - 1] * x[k - 1];
    } else if (sum != 0.0) {
      first = i;
    }
    x[i - 1] = sum;
  }
  for (INT4 i = n; i >= 1; --i) {
    const double* row = LUT + At(1, i, n);
    double sum = x[i - 1];
    for (INT4 k = i + 1; k <= n; ++k) sum -= row[k - 1] * x[k - 1];
    x[i - 1] = sum / row[i - 1];
  }
}

// SolveTransposed for up to kBlock right-hand sides (columns of B) at once, into the
// columns of X. The columns' values are interleaved so that their sums, independent
// chains, run side by side. Each column takes its terms in SolveTransposed's order;
// the leading run of zeros is skipped from the block's first nonzero row, so a
// column whose zeros last longer also subtracts products with its zeros: with no
// -0 among its values such a product leaves every sum as it is, so the results are
// SolveTransposed's bits. A block holding a -0 is solved column by column.
constexpr INT4 kBlock = 4;

void SolveTransposedBlock(const double* LUT, const double* B, const double* pivot, INT4 n, INT4 m, double* X) {
  const size_t un = static_cast<size_t>(n);
  bool negativeZero = false;
  for (size_t k = 0; k < un * static_cast<size_t>(m); ++k) negativeZero |= B[k] == 0.0 && std::signbit(B[k]);
  if (m < 2 || negativeZero) {
    for (INT4 c = 0; c < m; ++c) SolveTransposed(LUT, B + c * un, pivot, n, X + c * un);
    return;
  }
  std::vector<double> x(un * kBlock, 0.0);  // x[(i - 1) * kBlock + c]
  for (INT4 c = 0; c < m; ++c)
    for (size_t i = 0; i < un; ++i) x[i * kBlock + static_cast<size_t>(c)] = B[c * un + i];
  INT4 first = 0;  // the block's first row whose value is not 0, once found
  for (INT4 i = 1; i <= n; ++i) {
    const size_t p = static_cast<size_t>(pivot[i - 1]) - 1;
    double* xi = &x[static_cast<size_t>(i - 1) * kBlock];
    double sum[kBlock];
    for (INT4 c = 0; c < kBlock; ++c) {
      sum[c] = x[p * kBlock + static_cast<size_t>(c)];
      x[p * kBlock + static_cast<size_t>(c)] = xi[c];
    }
    const double* row = LUT + At(1, i, n);
    if (first != 0) {
      for (INT4 k = first; k < i; ++k) {
        const double r = row[k - 1];
        const double* xk = &x[static_cast<size_t>(k - 1) * kBlock];
        for (INT4 c = 0; c < kBlock; ++c) sum[c] -= r * xk[c];
      }
    } else {
      for (INT4 c = 0; c < m; ++c)
        if (sum[c] != 0.0) first = i;
    }
    for (INT4 c = 0; c < kBlock; ++c) xi[c] = sum[c];
  }
  for (INT4 i = n; i >= 1; --i) {
    const double* row = LUT + At(1, i, n);
    double* xi = &x[static_cast<size_t>(i - 1) * kBlock];
    double sum[kBlock];
    for (INT4 c = 0; c < kBlock; ++c) sum[c] = xi[c];
    for (INT4 k = i + 1; k <= n; ++k) {
      const double r = row[k - 1];
      const double* xk = &x[static_cast<size_t>(k - 1) * kBlock];
      for (INT4 c = 0; c < kBlock; ++c) sum[c] -= r * xk[c];
    }
    for (INT4 c = 0; c < kBlock; ++c) xi[c] = sum[c] / row[i - 1];
  }
  for (INT4 c = 0; c < m; ++c)
    for (size_t i = 0; i < un; ++i) X[c * un + i] = x[i * kBlock + static_cast<size_t>(c)];
}

// LUT(j, i) = LU(i, j).
void Transpose(const double* LU, INT4 n, double* LUT) {
  for (INT4 j = 1; j <= n; ++j)
    for (INT4 i = 1; i <= n; ++i) LUT[At(j, i, n)] = LU[At(i, j, n)];
}

// LUREFINE with the factor given transposed. The residual b - A x is formed column
// by column of A, each element still losing its terms in increasing column order.
void Refine(const double* A, const double* LUT, const double* pivot, const double* b, INT4 n, double* x,
            double* work, INT4& ierr) {
  double* r = work;
  double* d = work + n;
  const double xnorm = LargestMagnitude(x, n);
  if (xnorm == 0.0) return Report(msg::kIllConditioned, ierr);
  for (INT4 step = 1; step <= kRefinementSteps; ++step) {
    std::copy(b, b + n, r);
    for (INT4 k = 1; k <= n; ++k) {
      const double* column = A + At(1, k, n);
      const double xk = x[k - 1];
      for (INT4 i = 0; i < n; ++i) r[i] -= column[i] * xk;
    }
    SolveTransposed(LUT, r, pivot, n, d);
    for (INT4 i = 0; i < n; ++i) x[i] += d[i];
    if (LargestMagnitude(d, n) <= kTiny * xnorm) return;
  }
  Report(msg::kIllConditioned, ierr);
}

}  // namespace

INT4 mLinsolveWorkWords(INT4 n) { return n * n + 5 * n; }

void LUDECOMP(double* A, const INT4& n, double* pivot, double* scale, const INT4& digits, double& estimate,
              INT4& ierr) {
  ierr = 0;
  Growth growth;
  growth.watch = digits != 0;
  std::vector<double> rowSize, terms;
  if (growth.watch) {
    rowSize.resize(static_cast<size_t>(n));
    terms.resize(static_cast<size_t>(n));
  }
  for (INT4 i = 1; i <= n; ++i) {
    double big = 0.0;
    for (INT4 j = 1; j <= n; ++j) big = std::max(big, std::fabs(A[At(i, j, n)]));
    if (big == 0.0) return Report(msg::kNoInverse, ierr);
    scale[i - 1] = 1.0 / big;
    if (growth.watch) rowSize[static_cast<size_t>(i - 1)] = big;
  }
  // Column j is brought up to date by the finished columns k < j in turn, each
  // walking both columns as contiguous memory: element (i, j) loses a(i, k) a(k, j)
  // for every k below min(i, j), in increasing k, as the inner products of Crout's
  // method would take them. The growth watch follows each element's terms.
  for (INT4 j = 1; j <= n; ++j) {
    double* column = A + At(1, j, n);
    if (growth.watch) std::fill(terms.begin(), terms.end(), 0.0);
    for (INT4 k = 1; k < j; ++k) {
      const double akj = column[k - 1];
      const double* lower = A + At(1, k, n);
      if (growth.watch) {
        for (INT4 i = k + 1; i <= n; ++i) {
          const double product = lower[i - 1] * akj;
          column[i - 1] -= product;
          terms[static_cast<size_t>(i - 1)] += std::fabs(product);
        }
      } else {
        for (INT4 i = k + 1; i <= n; ++i) column[i - 1] -= lower[i - 1] * akj;
      }
    }
    if (growth.watch)
      for (INT4 i = 0; i < n; ++i)
        growth.Feed(column[i], terms[static_cast<size_t>(i)], rowSize[static_cast<size_t>(i)]);
    double best = 0.0;
    INT4 p = j;
    for (INT4 i = j; i <= n; ++i) {
      const double size = std::fabs(column[i - 1]) * scale[i - 1];
      if (size > best) {
        best = size;
        p = i;
      }
    }
    if (best <= n * kTiny) return Report(msg::kNoInverse, ierr);
    if (p != j) {
      for (INT4 k = 1; k <= n; ++k) std::swap(A[At(p, k, n)], A[At(j, k, n)]);
      scale[p - 1] = scale[j - 1];
      if (growth.watch) std::swap(rowSize[static_cast<size_t>(p - 1)], rowSize[static_cast<size_t>(j - 1)]);
    }
    pivot[j - 1] = p;
    const double diagonal = A[At(j, j, n)];
    for (INT4 i = j + 1; i <= n; ++i) A[At(i, j, n)] /= diagonal;
  }
  if (digits == 0) return;
  estimate = (3.0 * n + 3.0) * growth.largest;
  if (std::pow(10.0, -digits) <= estimate * kTiny) ierr = kAskRefinement;
}

void LUSOLVE(const double* LU, const double* b, const double* pivot, const INT4& n, double* x) {
  std::vector<double> transposed(static_cast<size_t>(n) * static_cast<size_t>(n));
  Transpose(LU, n, transposed.data());
  SolveTransposed(transposed.data(), b, pivot, n, x);
}

void LUREFINE(const double* A, const double* LU, const double* pivot, const double* b, const INT4& n, double* x,
              double* work, INT4& ierr) {
  std::vector<double> transposed(static_cast<size_t>(n) * static_cast<size_t>(n));
  Transpose(LU, n, transposed.data());
  Refine(A, transposed.data(), pivot, b, n, x, work, ierr);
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
  const bool refineAll = digits == 0 || ierr == kAskRefinement;
  // The factor transposed once, so that every solution reads its rows contiguously.
  std::vector<double> transposed(nn);
  Transpose(LU, n, transposed.data());
  // The right-hand sides kBlock at a time; each solution is refined and stored in
  // turn, so a refinement that fails leaves the later columns of B as they were.
  std::vector<double> solved(static_cast<size_t>(n) * kBlock);
  for (INT4 k0 = 0; k0 < nrhs; k0 += kBlock) {
    const INT4 m = std::min(kBlock, nrhs - k0);
    SolveTransposedBlock(transposed.data(), B + static_cast<size_t>(k0) * n, pivot, n, m, solved.data());
    for (INT4 c = 0; c < m; ++c) {
      double* b = B + static_cast<size_t>(k0 + c) * static_cast<size_t>(n);
      std::copy_n(solved.data() + static_cast<size_t>(c) * n, n, x);
      if (refineAll) {
        Refine(A, transposed.data(), pivot, b, n, x, refine, ierr);
        if (ierr == msg::kIllConditioned) return;
      }
      std::copy(x, x + n, b);
    }
  }
}

void MATINV(const double* A, const INT4& n, double* X, const INT4& digits, double* work, INT4& ierr) {
  std::fill(X, X + static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
  for (INT4 i = 1; i <= n; ++i) X[At(i, i, n)] = 1.0;
  LINSOLVE(A, n, n, X, digits, work, ierr);
}
