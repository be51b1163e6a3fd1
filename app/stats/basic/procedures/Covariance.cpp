// COVA: the covariances of every pair of columns over the selected rows where both
// hold values, printed as a lower triangle in blocks that fit the output width or
// stored whole in a matrix.
#include <algorithm>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "worksheet/RowMask.h"

using namespace colcmd;

namespace {

constexpr INT4 kPrinting = 3;
constexpr INT4 kStoring = 4;
constexpr INT4 kLabelWidth = 8;
constexpr INT4 kMostPerBlock = 20;

struct Layout {
  INT4 width = 8;     // field of one covariance
  INT4 decimals = 0;
  INT4 perBlock = 1;  // columns of one block
};

// Decimals that show the largest variance with 8 significant digits and the
// smallest positive one with 6; a field for the largest.
Layout PrintLayout(double largest, double smallestPositive) {
  INT4 beforeLargest = 0, afterLargest = 0, beforeSmallest = 0, afterSmallest = 0;
  OUTDIGITS(largest, 8, beforeLargest, afterLargest);
  OUTDIGITS(smallestPositive, 6, beforeSmallest, afterSmallest);
  Layout l;
  l.decimals = std::min({afterLargest, afterSmallest, 8});
  l.width = std::clamp(beforeLargest + l.decimals + 1 + (l.decimals > 0 ? 1 : 0), 8, 11);
  l.perBlock = std::min(kMostPerBlock, (GETOWID() - 8) / (l.width + 1));
  return l;
}

void PutLabel(INT4 column, INT4 justification, WorkArea& WORK) {
  char text[kLabelWidth];
  const INT4 kind = kColumn, unused = 0, width = kLabelWidth, nameOrNumber = 1;
  VARLBL(kind, column, FSTRING{text, kLabelWidth}, unused, width, nameOrNumber, justification, WORK, WORK);
  mPutText(std::string_view(text, kLabelWidth));
}

// The covariance of columns a and b over the selected rows where both hold values,
// about the given means; the missing value with a note when fewer than two rows.
double Covariance(INT4 a, INT4 b, double meanA, double meanB, INT4 n, bool& tooFew, WorkArea& WORK) {
  const double* x = ColumnValues(a, WORK);
  const double* y = ColumnValues(b, WORK);
  double si = 0.0, sj = 0.0, sij = 0.0;
  INT4 c = 0;
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    const double xi = x[r - 1], yj = y[r - 1];
    if (mIsMissingValue(xi) || mIsMissingValue(yj) || !selected(r)) continue;
    const double di = xi - meanA, dj = yj - meanB;
    si += di;
    sj += dj;
    sij += di * dj;
    ++c;
  }
  if (c <= 1) {
    REPERR(msg::kNotEnoughData, sev::kNote);
    tooFew = true;
    return kMissingValue;
  }
  return (sij - si * sj / c) / (c - 1);
}

// Prepares the matrix without letting the command's earlier messages stop it.
void PrepareMatrix(INT4 rows, INT4 matrix, WorkArea& WORK) {
  ErrorState& e = mErrorState();
  const INT4 failed = e.IERROR, blocked = e.NOSTOR;
  e.IERROR = e.NOSTOR = 0;
  const INT4 zero = 0, reuse = 0;
  MATALC(rows, rows, matrix, zero, reuse, WORK);
  e.IERROR += failed;
  e.NOSTOR += blocked;
}

// Computes the means, then the covariances block by block, printing or storing
// them.
void COVAEXEC(bool storing, const std::vector<INT4>& columns, INT4 n, INT4 matrix, WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(columns.size());
  std::vector<double> means(static_cast<size_t>(p));
  double largest = 0.0, smallestPositive = 1e30;
  for (INT4 i = 0; i < p; ++i) {
    double mean = 0.0, sd = 0.0;
    const INT4 useMask = 1;
    mErrorState().IERROR = 0;  // an earlier column's messages must not stop this one
    MEANSD(columns[i], useMask, mean, sd, WORK);
    means[i] = mIsMissingValue(mean) ? 0.0 : mean;
    if (mIsMissingValue(sd)) continue;
    const double variance = sd * sd;
    largest = std::max(largest, variance);
    if (variance > 0.0) smallestPositive = std::min(smallestPositive, variance);
  }
  RESERR();

  Layout layout;
  if (storing) {
    layout.perBlock = p;
  } else {
    SHOWSESS();
    layout = PrintLayout(largest, smallestPositive);
    PUTTITLE();
  }
  bool tooFew = false;
  const INT4 left = -1, right = 1;
  for (INT4 first = 1; first <= p; first += layout.perBlock) {
    const INT4 last = std::min(p, first + layout.perBlock - 1);
    if (!storing) {
      OUTPAGE(p - first + 3);
      OUTLINE();
      OUTSKIP(kLabelWidth);
      for (INT4 j = first; j <= last; ++j) {
        OUTSKIP(layout.width - 7);
        PutLabel(columns[j - 1], right, WORK);
      }
      OUTLINE();
    }
    for (INT4 i = first; i <= p; ++i) {
      if (!storing) PutLabel(columns[i - 1], left, WORK);
      for (INT4 j = first; j <= std::min(i, last); ++j) {
        const double cov = Covariance(columns[i - 1], columns[j - 1], means[i - 1], means[j - 1], n, tooFew, WORK);
        if (storing) {
          const INT4 start = mGetRCAddress(kMatrix, matrix);
          WORK.SetWord(start + (j - 1) * p + i, cov);
          WORK.SetWord(start + (i - 1) * p + j, cov);
        } else {
          OUTSKIP(1);
          OUTREAL(cov, layout.width, layout.decimals);
        }
      }
      if (!storing) OUTLINE();
    }
  }
  OUTLINE();
  if (storing && tooFew) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    PrepareMatrix(0, matrix, WORK);
  }
}

}  // namespace

void COVACMD(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  const INT4 args = mArgCount();
  if (args < 2) return Fail(msg::kTooFewArguments);
  const bool storing = mArgKind(args) == kMatrix;
  const INT4 p = storing ? args - 1 : args;
  if (storing) {
    mErrorState().ERMODE = kStoring;
    if (p < 2) return Fail(msg::kArgumentsConflict);
  }
  std::vector<INT4> columns(static_cast<size_t>(p));
  for (INT4 i = 1; i <= p; ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected);
    columns[i - 1] = mArgRef(i);
  }
  INT4 n = 0;
  ARGSAMELEN(n, p, columns.data());
  if (Failed()) return;
  if (mRowMaskCount(n) == 0) return Fail(msg::kNotEnoughData);
  const INT4 matrix = storing ? mArgRef(args) : 0;
  if (storing) {
    PrepareMatrix(p, matrix, WORK);
    if (Failed()) return;
  }
  COVAEXEC(storing, columns, n, matrix, WORK);
}
