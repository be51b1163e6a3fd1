// RUNS: the runs of values above and below K (by default each column's mean) in a
// block of consecutive values, tested for randomness with the normal
// approximation.
#include <cmath>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/TailProbabilities.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SimpleTests.h"

using namespace colcmd;
using namespace simptest;

namespace {

// The significance level: a single-precision constant.
constexpr double kAlpha = static_cast<double>(0.05f);

// The first row and the count of the column's one block of selected nonmissing
// rows; false (message 50 recorded) when there is none or a second one follows.
bool FindBlock(const double* x, INT4 n, INT4& first, INT4& m) {
  const SelectedRows selected(n);
  const auto usable = [&](INT4 r) { return selected(r) && !mIsMissingValue(x[r - 1]); };
  INT4 r = 1;
  while (r <= n && !usable(r)) ++r;
  if (r > n) return REPERR(msg::kImproperMissingData, sev::kSevere), false;
  first = r;
  while (r <= n && usable(r)) ++r;
  m = r - first;
  for (; r <= n; ++r)
    if (usable(r)) return REPERR(msg::kImproperMissingData, sev::kSevere), false;
  return true;
}

}  // namespace

bool RUNSOUT(INT4 m, const double* values, double& z, const double& K) {
  OUTLINE();
  mPutText("    K =");
  OUTREAL(K, 11, 4);
  OUTLINE();
  // A value equal to K counts as below it.
  const double limit = K + 1e-12;
  INT4 below = 0, runs = 0;
  bool lastBelow = false;
  for (INT4 i = 0; i < m; ++i) {
    const bool isBelow = values[i] <= limit;
    below += isBelow ? 1 : 0;
    if (i == 0 || isBelow != lastBelow) ++runs;
    lastBelow = isBelow;
  }
  const double B = below, A = m - below;
  if (A * B == 0.0) {
    REPERR(msg::kImpossible, sev::kError);
    return false;
  }
  const double N = A + B;
  const double E = 2.0 * A * B / N + 1.0;
  const double V = 2.0 * A * B * (2.0 * A * B - A - B) / (N * N * (N - 1.0));
  z = (runs - E) / std::sqrt(V);
  OUTLINE();
  OUTLINE();
  mPutText("    The observed number of runs =");
  OUTINT(runs, 4);
  OUTLINE();
  mPutText("    The expected number of runs =");
  OUTREAL(E, 9, 4);
  OUTLINE();
  mPutText(" ");
  OUTINT(m - below, 5);
  mPutText(" Observations above K");
  OUTINT(below, 5);
  mPutText(" below ");
  OUTLINE();
  if (A <= 10.0 || B <= 10.0) {
    mPutText(" * N Small -- The following approximation may be invalid");
    OUTLINE();
  }
  return true;
}

void RUNSCMD(const double& K, WorkArea& WORK) {
  const bool given = !mIsMissingValue(K);
  const INT4 n = mArgCount();
  for (INT4 i = given ? 2 : 1; i <= n; ++i) {
    const INT4 column = mArgRef(i);
    const INT4 rows = Rows(column);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      continue;
    }
    const double* x = ColumnValues(column, WORK);
    INT4 first = 0, m = 0;
    if (!FindBlock(x, rows, first, m)) continue;
    if (m < 3) {
      REPERR(msg::kNotEnoughData, sev::kSevere);
      continue;
    }
    PUTTITLE();
    double k = K;
    if (!given) {
      double sd = 0.0;
      MeanAndSd(column, k, sd, WORK);
    }
    OUTLINE();
    OUTSKIP(4);
    PutLabel(column, WORK);
    OUTLINE();
    double z = 0.0;
    if (!RUNSOUT(m, x + first - 1, z, k)) continue;
    double p = 0.0;
    const INT4 twoSided = 0;
    NORMPV(z, twoSided, p);
    mPutText("              The test is significant at ");
    OUTREAL(p, 7, 4);
    OUTLINE();
    if (p > kAlpha) {
      mPutText("              Cannot reject at alpha = 0");
      OUTCHAR(static_cast<char>(mFGetOutputDecimal()));
      mPutText("05");
      OUTLINE();
    }
    OUTLINE();
  }
}
