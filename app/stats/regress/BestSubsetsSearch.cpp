// BREG's computation: the checks of the free predictors, the corrected
// cross-products with the collinearity check, the sweep, the forced predictors and
// the Gray-code search with its best lists (see BestSubsets.h).
#include <bit>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "kernels/KernelReports.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/BestSubsets.h"
#include "stats/regress/CrossProducts.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

// The collinearity tolerance, 1e-4 as a single-precision constant.
constexpr double kCollinear = 9.999999747378752e-05;

bool CoefficientError() {
  // The result is false in every case, so that a caller can report and leave in one return
  // statement.
  const char* text = "* ERROR * Total number of regression coefficients >= number of observations";
  mPutLine(text);
  REPERR(msg::kUnnumbered, sev::kSevere);
  return false;
}

bool Fail(INT4 message) {
  REPERR(message, sev::kSevere);
  return false;
}

// The column checks of BREGSSCP steps 2 and 3.
bool CheckColumns(BestSubsetsState& s) {
  const INT4 response = s.variables.back();
  const INT4 N = mFGetRCRowCt(VT_COL, response, 0);
  s.rowCount = N;
  if (N == 0) return Fail(msg::kNoDataInColumn);
  if (mFGetRCMissingCt(VT_COL, response, 0) == N) return Fail(msg::kAllMissing);
  // A first test on all rows, before any value is read; BREGSSCP repeats it with each column's
  // usable count and again with the complete cases. Five predictors and a constant make 6
  // coefficients, so at least 7 rows are needed.
  if (s.fullCoefficients >= N) return CoefficientError();
  for (INT4 i = 0; i < s.predictorCount; ++i) {
    const INT4 c = s.variables[static_cast<size_t>(i)];
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return Fail(msg::kNoDataInColumn);
    if (mFGetRCMissingCt(VT_COL, c, 0) == rows) return Fail(msg::kAllMissing);
    if (rows != N) return Fail(msg::kColumnLengthsNotEqual);
    if (s.fullCoefficients >= rows) return CoefficientError();
  }
  return true;
}

// A(i, j) of a matrix of the given leading dimension, 1-based.
inline double& At(double* A, INT4 lda, INT4 i, INT4 j) { return A[static_cast<size_t>(i - 1) * lda + j - 1]; }

// Step 10: each predictor must keep more than 1e-4 of its variation after the
// predictors before it.
bool CollinearityCheck(BestSubsetsState& s) {
  const INT4 p = s.variableCount, k = s.predictorCount;
  s.signs.assign(static_cast<size_t>(p), 1);
  // The last predictor is judged once the k - 1 before it are swept in, so it is never a pivot
  // here.
  for (INT4 j = 1; j <= k - 1; ++j) {
    BREGSWP(j, p, s.A.data(), s.signs.data(), p, s.sweepColumn.data());
    if (mErrorCount() > 0) return false;
    // Index j of initialDiagonal, 0-based, is predictor j + 1. One that starts with a variation of
    // 200 must keep more than about 0.02. The negated comparison also refuses a NaN, which a plain
    // <= would let pass.
    if (!(At(s.A.data(), p, j + 1, j + 1) > kCollinear * s.initialDiagonal[static_cast<size_t>(j)])) {
      mPutError("Predictor columns are highly correlated.");
      mPutError("Use REGR command to find correlated vars.");
      return Fail(msg::kImpossible);
    }
  }
  // A second sweep on the same pivot undoes the first, so this pass brings the upper triangle back
  // to the cross-products, up to rounding, and the signs back to 1.
  for (INT4 j = 1; j <= k - 1; ++j) BREGSWP(j, p, s.A.data(), s.signs.data(), p, s.sweepColumn.data());
  return mErrorCount() == 0;
}

}  // namespace

bool BREGWORK(BestSubsetsState& s) {
  const INT4 f = s.predictorCount - s.includedCount;
  s.freeCount = f;
  // The subset code and the step count are 32-bit: a wider search is refused
  // before anyone is asked to wait for it.
  if (f > kBestSubsetsFreeLimit) {
    mPutError("More than 30 free variables.  Use fewer variables or INCLUDE more.");
    return false;
  }
  // The search takes 2^f - 1 sweeps, 32767 for f = 15, and each further free predictor doubles
  // them; hence the question, which NOWA turns off.
  if (f >= 15 && mOutputLine().Interactive != 0 && s.warnLarge == 1) {
    const INT4 yes = mFConfirmManyPredictors();
    SETMODE(0);
    if (yes != 1) {
      REPERR(msg::kUnnumbered, sev::kSevere);
      mPutForcedLine(" * NOTE * Command cancelled.  To reduce the number of free variables");
      mPutForcedLine(s.includedCount > 0 ? "          use fewer variables, or INCLUDE more."
                                         : "          use the INCLUDE subcommand.");
      return false;
    }
  }
  if (f < 1) {
    mPutError("No variables free to enter the equation.");
    return false;
  }
  // NVAR was checked against k and not against the free predictors: with k = 6, NVAR 3 and four
  // forced, f = 2 is below 3 and the command ends. A maximum above f is not refused; BREGPRT
  // lowers it.
  if (f < s.minFree) {
    mPutError("Minimum number of variables > number of");
    mPutError(" free variables.");
    mPutError("Use fewer variables or INCLUDE less.");
    return false;
  }
  const size_t p = static_cast<size_t>(s.variableCount);
  s.A.assign(p * p, 0.0);
  s.initialDiagonal.assign(p, 0.0);
  s.signs.assign(p, 1);
  s.sweepColumn.assign(p, 0.0);
  s.means.assign(p, 0.0);
  // The list and the order start with every variable; BREGINCL shortens both in step with A.
  s.freeList = s.variables;
  s.order = s.variableCount;
  return true;
}

bool BREGSSCP(BestSubsetsState& s, WorkArea& WORK) {
  const INT4 p = s.variableCount, k = s.predictorCount;
  // CheckColumns compares this count with the rows, so it has to be set first.
  s.fullCoefficients = k + s.hasConstant;
  if (!CheckColumns(s)) return false;
  const INT4 N = s.rowCount, qFull = s.fullCoefficients;
  std::vector<const double*> x;
  for (INT4 c : s.variables) x.push_back(regress::Column(c, WORK));
  std::vector<double> sums, deviationSums;
  std::vector<INT4> counts;
  mSelectedSums(x, N, sums, counts);
  for (INT4 j = 0; j < p; ++j) {
    const size_t i = static_cast<size_t>(j);
    if (counts[i] <= qFull) return CoefficientError();
    // These means are provisional, since each column uses all its own nonmissing values;
    // mCrossProducts moves them to the complete cases. Without a constant the deviations are taken
    // from 0.
    s.means[i] = s.hasConstant == 1 ? sums[i] / counts[i] : 0.0;
  }
  const INT4 n = mCrossProducts(x, N, s.hasConstant, s.means, s.A, deviationSums);
  s.usedCount = n;
  if (qFull >= n) return CoefficientError();
  for (INT4 j = 1; j <= p; ++j) {
    const double diagonal = At(s.A.data(), p, j, j);
    s.initialDiagonal[static_cast<size_t>(j - 1)] = diagonal;
    // The response is exempt: if its total sum of squares is 0, the table prints asterisks in
    // place of R-Sq.
    if (j < p && mConstantColumn(diagonal, s.means[static_cast<size_t>(j - 1)], n))
      return Fail(msg::kAllValuesIdentical);
  }
  const double responseSum = deviationSums[static_cast<size_t>(p - 1)];
  const double responseSS = At(s.A.data(), p, p, p);
  // Without a constant the corner of A is the sum of squares about 0, so the part due to the mean
  // is taken off: responses 1, 2, 3 give 14 - 6 * 6 / 3 = 2.
  s.totalSS = s.hasConstant == 1 ? responseSS : responseSS - responseSum * responseSum / n;
  return CollinearityCheck(s);
}

void BREGSWP(INT4 j, INT4 order, double* A, INT4* signs, INT4 lda, double* scratch) {
  const double a = At(A, lda, j, j);
  if (std::fabs(a) < 1e-30) {
    mPutError("Diagonal element of covariance matrix ");
    mPutError("too small. Division by zero.");
    REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  // scratch(i) = M(i, j) of the full swept matrix; M(j, l) = s_j s_l M(l, j).
  const INT4 sj = signs[j - 1];
  for (INT4 i = 1; i <= order; ++i) scratch[i - 1] = i <= j ? At(A, lda, i, j) : signs[i - 1] * sj * At(A, lda, j, i);
  // Row and column j are skipped here and rescaled afterwards. With A = (4, 2; 2, 5), j = 1 and
  // signs of 1, scratch is (4, 2) and t = 2 / 4 = 0.5, so A(2, 2) becomes 5 - 0.5 * 2 = 4; then
  // A(1, 2) becomes 0.5 and A(1, 1) 0.25.
  for (INT4 i = 1; i <= order; ++i) {
    if (i == j) continue;
    const double t = scratch[i - 1] / a;
    double* row = &At(A, lda, i, 1);
    // Starting at i leaves the elements below the diagonal stale, so code that reads a swept A
    // must keep to the upper triangle.
    for (INT4 l = i; l <= order; ++l) {
      if (l == j) continue;
      row[l - 1] -= t * (sj * signs[l - 1]) * scratch[l - 1];
    }
  }
  for (INT4 l = j + 1; l <= order; ++l) At(A, lda, j, l) /= a;
  for (INT4 i = 1; i < j; ++i) At(A, lda, i, j) = -At(A, lda, i, j) / a;
  At(A, lda, j, j) = 1.0 / a;
  // A sign of -1 marks a pivot that is swept in. The next sweep on it needs the sign to recover
  // the lower triangle, and BREGSRCH counts members by it.
  signs[j - 1] = -sj;
}

void BREGINCL(BestSubsetsState& s) {
  const INT4 p = s.variableCount;
  std::fill(s.signs.begin(), s.signs.end(), 1);
  for (INT4 i = 0; i < s.predictorCount; ++i) {
    if (s.includeFlags[static_cast<size_t>(i)] != 1) continue;
    const INT4 order = s.order;
    // The position must be looked up, because each removal moves the later variables forward: with
    // predictors 1 and 2 forced, the second stands at position 1 when its turn comes.
    INT4 at = 1;
    while (s.freeList[static_cast<size_t>(at - 1)] != s.variables[static_cast<size_t>(i)]) ++at;
    // The sweep has to precede the removal: it adjusts the remaining cross-products for the forced
    // predictor, which is then in every model though its row and column are gone.
    BREGSWP(at, order, s.A.data(), s.signs.data(), order, s.sweepColumn.data());
    if (mErrorCount() > 0) return;
    std::vector<double> smaller;
    smaller.reserve(static_cast<size_t>(order - 1) * (order - 1));
    for (INT4 r = 1; r <= order; ++r)
      for (INT4 c = 1; c <= order; ++c)
        if (r != at && c != at) smaller.push_back(At(s.A.data(), order, r, c));
    s.A = std::move(smaller);
    s.freeList.erase(s.freeList.begin() + (at - 1));
    s.signs.erase(s.signs.begin() + (at - 1));
    --s.order;
  }
  if (p - s.order != s.includedCount)
    OUTASSERT(FSTRING{const_cast<char*>("BREG    "), 8}, 8, FSTRING{const_cast<char*>("000100"), 6}, 6);
}

bool BREGSRCH(BestSubsetsState& s) {
  const INT4 f = s.freeCount, b = s.bestCount, order = f + 1;
  // The missing value marks an empty place; BREGKEEP fills it and BREGPRT stops at it.
  s.bestRSS.assign(static_cast<size_t>(f) * b, kMissingValue);
  s.bestCode.assign(static_cast<size_t>(f) * b, 0);
  s.signs.assign(static_cast<size_t>(order), 1);
  s.fullRSS = 0.0;
  // A residual sum of squares within the rounding of the sweeps is an exact fit.
  // Each sweep step carries an error of a few units of 1e-16 of the total sum of
  // squares, which a test at (1e-12)^2 of it would take for a fit: a perfect
  // model would show an S of 1e-7 and C-p values of 1e+15.
  const double zero = s.totalSS * kBestSubsetsExactFit;
  double* A = s.A.data();
  INT4* signs = s.signs.data();
  double* scratch = s.sweepColumn.data();
  INT4 count = 0;
  std::uint32_t code = 0;
  // With f at most 30 this is at most 1073741823, so neither the shift nor the counter overflows.
  const std::uint32_t steps = (std::uint32_t{1} << f) - 1;
  for (std::uint32_t t = 1; t <= steps; ++t) {
    // The trailing zero bits of t choose the predictor to change: t = 1, 2, 3, 4 gives i = 1, 2,
    // 1, 3 and the subsets {1}, {1, 2}, {2}, {2, 3}. Each differs from the one before by one
    // predictor, so one sweep is enough.
    const INT4 i = std::countr_zero(t) + 1;
    BREGSWP(i, order, A, signs, order, scratch);
    if (mErrorCount() > 0) return false;
    // After the sweep the sign is -1 for a predictor that entered and 1 for one that left, so
    // subtracting it raises or lowers the count.
    count -= signs[i - 1];
    code ^= std::uint32_t{1} << (i - 1);
    double rss = At(A, order, order, order);
    if (zero >= rss) rss = 0.0;
    // The full model comes up once in the run and is kept even when NVAR leaves out its size,
    // since C-p needs its residual variance.
    if (count == f) s.fullRSS = rss;
    if (s.minFree <= count && count <= s.maxFree) BREGKEEP(count, code, rss, s);
    KernelYield();
  }
  return true;
}

void BREGKEEP(INT4 size, std::uint32_t code, double rss, BestSubsetsState& s) {
  const INT4 b = s.bestCount;
  double* values = s.bestRSS.data() + static_cast<size_t>(size - 1) * b;
  std::uint32_t* codes = s.bestCode.data() + static_cast<size_t>(size - 1) * b;
  for (INT4 r = 0; r < b; ++r) {
    // Places fill from the front in ascending order. With b = 2 and 5, 8 kept, a 6 passes the 5
    // and replaces the 8; a second 5 goes in front, moves the first 5 down and drops the 8. A
    // value above all the kept ones finds no place.
    if (values[r] != kMissingValue && values[r] < rss) continue;
    for (INT4 q = b - 1; q > r; --q) {
      values[q] = values[q - 1];
      codes[q] = codes[q - 1];
    }
    values[r] = rss;
    codes[r] = code;
    return;
  }
}
