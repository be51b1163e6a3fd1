// EIGEN A C [V]: eigenvalues (and eigenvectors) of a symmetric matrix.
#include "datacmd/EigenAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernels/EigenKernels.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "datacmd/DataCommands.h"
#include "datacmd/MatrixOperands.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

void Fail(INT4 number) { REPERR(number, sev::kSevere); }

// The argument checks; true when A C [V] are a matrix, a column and a matrix.
bool ArgumentsFit(INT4 count) {
  if (count < 2) {
    Fail(msg::kTooFewArguments);
    return false;
  }
  if (count > 3) {
    Fail(msg::kIllegalArgumentCount);
    return false;
  }
  if (mArgKind(1) != VT_MAT || (count == 3 && mArgKind(3) != VT_MAT)) {
    Fail(msg::kMatrixWithoutM);
    return false;
  }
  if (mArgKind(2) != VT_COL) {
    Fail(msg::kColumnExpected);
    return false;
  }
  return true;
}

// C (and V) receive the n values (and the n by n vectors).
void StoreResults(INT4 n, bool withVectors, const double* values, const double* vectors, WorkArea& WORK) {
  MatResult c;
  if (!mMatPrepareResult(2, n, 1, false, c, WORK)) return;
  for (INT4 i = 1; i <= n; ++i) mMatPut(c, i, 1, values[i - 1], WORK);
  if (!withVectors) return;
  MatResult v;
  if (!mMatPrepareResult(3, n, n, false, v, WORK)) return;
  const size_t nn = static_cast<size_t>(n) * static_cast<size_t>(n);
  for (size_t k = 0; k < nn; ++k) WORK.SetWord(v.start + static_cast<INT4>(k) + 1, vectors[k]);
}

}  // namespace

void SYMTEST(const double* A, const INT4& n, INT4& flag) {
  const size_t size = static_cast<size_t>(n);
  double amax = 0.0;
  for (size_t k = 0; k < size * size; ++k) amax = std::max(amax, std::fabs(A[k]));
  const double d = amax * 0.01 * 1.0E-12;
  flag = 1;
  for (size_t j = 1; j < size; ++j) {
    for (size_t i = 0; i < j; ++i) {
      const double aij = A[i + j * size];
      const double aji = A[j + i * size];
      const double diff = std::fabs(aij - aji);
      // Elements that mirror exactly are symmetric whatever the tolerance: with a
      // zero largest element the tolerance is 0 and would refuse a zero matrix.
      if (diff > 0.0 && diff >= d && (std::fabs(aij) <= diff * 1.0E12 || std::fabs(aji) <= diff * 1.0E12)) {
        flag = 0;
        return;
      }
    }
  }
}

void EIGORDER(const INT4& n, const double* D, const double* Z, double* values, double* vectors) {
  const size_t size = static_cast<size_t>(n);
  std::vector<char> taken(size, 0);
  for (size_t k = 0; k < size; ++k) {
    size_t best = size;
    for (size_t i = 0; i < size; ++i) {
      if (taken[i]) continue;
      if (best == size || std::fabs(D[i]) >= std::fabs(D[best])) best = i;
    }
    taken[best] = 1;
    values[k] = D[best];
    if (Z && vectors) std::copy(Z + best * size, Z + (best + 1) * size, vectors + k * size);
  }
}

void EIGENCMD(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (!ArgumentsFit(count)) return;
  const bool withVectors = count == 3;
  const MatOperand a = mMatOperand(1);
  if (a.rows < 1) return Fail(msg::kNoDataInMatrix);
  if (a.rows != a.cols) {
    Fail(msg::kMatrixNotSquare);
    return Fail(msg::kImpossible);
  }
  const INT4 n = a.rows;
  const int64_t nn = static_cast<int64_t>(n) * n;

  if (mMatHasMissing(a, WORK)) {
    MatResult c, v;
    if (!mMatPrepareResult(2, n, 1, false, c, WORK)) return;
    WORK.FillWords(c.start + 1, n, kMissingValue);
    if (withVectors && mMatPrepareResult(3, n, n, false, v, WORK))
      WORK.FillWords(v.start + 1, static_cast<INT4>(nn), kMissingValue);
    return;
  }

  // Results (n, or n + n x n words) and the scratch: the copy that becomes the
  // vectors, the diagonal and off-diagonal, and the ordered values and vectors.
  const int64_t results = withVectors ? (n + 1) * static_cast<int64_t>(n) : n;
  const int64_t scratch = nn + 2 * static_cast<int64_t>(n) + results;
  if (results + scratch > kWorkIndexLimit) return Fail(msg::kInsufficientStorage);
  WRKCHK(static_cast<INT4>(results + scratch), WORK);
  if (Failed()) return;
  INT4 first = 0;
  WRKGET(static_cast<INT4>(scratch), kWorkDoubles, first, WORK);
  if (Failed()) return;
  double* Z = WORK.Words(first);
  double* D = Z + nn;
  double* E = D + n;
  double* values = E + n;
  double* vectors = values + n;
  for (INT4 k = 1; k <= nn; ++k) Z[k - 1] = WORK.Word(a.start + k);

  INT4 symmetric = 0;
  SYMTEST(Z, n, symmetric);
  if (symmetric == 0) {
    mPutError(" Matrix not symmetric");
    return Fail(msg::kImpossible);
  }
  TRED2(n, n, Z, D, E, Z);
  INT4 ierr = 0;
  TQL2(n, n, D, E, Z, ierr);
  if (ierr != 0) {
    OUTLINE();
    mPutError(" Ill-conditioned matrix.");
    mPutError(" Routine cannot converge.");
    return Fail(msg::kImpossible);
  }
  EIGORDER(n, D, withVectors ? Z : nullptr, values, withVectors ? vectors : nullptr);
  StoreResults(n, withVectors, values, vectors, WORK);
}
