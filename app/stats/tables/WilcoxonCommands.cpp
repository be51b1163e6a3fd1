// The one-sample Wilcoxon commands (see WilcoxonCommands.h).
#include "stats/tables/WilcoxonCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/tables/Nonparm.h"
#include "stats/tables/WalshAverages.h"
#include "worksheet/VariableRef.h"

namespace {

// The median of the Walsh averages, selected from the middle value on.
bool WalshMedian(const double* x, INT4 n, double eps, double& estimate) {
  const double m = static_cast<double>(n) * (n + 1) / 2.0;
  // The lower middle value is only a first guess; the selection corrects it in later passes.
  const double start = x[(n + 1) / 2 - 1];
  // An odd number of averages has one middle rank: n = 5 gives 15 averages and rank 8. An even
  // number takes the mean of two: n = 4 gives 10 averages and ranks 5 and 6.
  if (std::fmod(m, 2.0) == 1.0) return WALSHSEL(x, n, (m + 1) / 2, start, eps, estimate);
  double a = 0.0, b = 0.0;
  if (!WALSHSEL(x, n, m / 2, start, eps, a) || !WALSHSEL(x, n, m / 2 + 1, start, eps, b)) return false;
  estimate = (a + b) / 2.0;
  return true;
}

// Writes the leading part of a result row. The missing count appears under the same condition as
// its heading in IntervalHeader and TestHeader, so the columns stay aligned.
void PutCounts(const NonparmState& s, INT4 n, INT4 nMissing) {
  OUTSKIP(1);
  OUTINT(n, 5);
  OUTSKIP(2);
  if (s.anyMissing) {
    OUTSKIP(2);
    OUTINT(nMissing, 5);
    OUTSKIP(2);
  }
}

void IntervalHeader(const NonparmState& s) {
  OUTLINE();
  OUTPAGE(s.nColumns + 2);
  OUTSKIP(16);
  if (s.anyMissing) mPutText(" Number  ");
  mPutText("Estimated    Achieved");
  OUTLINE();
  mPutText("             N  ");
  if (s.anyMissing) mPutText("Missing  ");
  mPutText("   Median  Confidence  Confidence Interval");
  OUTLINE();
}

void TestHeader(const NonparmState& s) {
  const INT4 d0 = std::min<INT4>(mNonparmDigits(s.median0, 4), 6);
  mNonparmHypothesis(s, "Test of median = ", " versus median ", "not =", d0);
  if (s.anyMissing) {
    mPutText("                  N     N for    Wilcoxon             Estimated");
    OUTLINE();
    mPutText("             N Missing   Test    Statistic        P      Median");
  } else {
    mPutText("                N for   Wilcoxon           Estimated");
    OUTLINE();
    mPutText("             N   Test  Statistic        P     Median");
  }
  OUTLINE();
}

}  // namespace

// Needs n >= 1 and ascending values, since the largest magnitude is then at one of the two ends.
// Values from -3 to 250 with median0 10 give 5e-10. The fixed floor keeps the tolerance positive
// when everything is zero; with a zero tolerance WALSHTEST would count a value equal to median0 as
// above it.
double mWalshTolerance(const double* x, INT4 n, double median0) {
  const double spread = std::max(std::fabs(x[0]), std::fabs(x[n - 1]));
  return std::max({2e-12 * spread, static_cast<double>(1e-12F), 2e-12 * std::fabs(median0)});
}

// Uses the normal approximation to the signed-rank statistic to choose k, then takes the Walsh
// averages of rank k + 1 from the bottom and from the top. For n = 10 and confidence 0.95, m = 55,
// e = 27.5 and sd is about 9.81, so k = 8, the ranks are 9 and 47, and about 0.947 is achieved.
bool WALSHCI(const double* x, INT4 n, double confidence, double eps, WalshInterval& result) {
  const double m = static_cast<double>(n) * (n + 1) / 2.0;
  const double e = m / 2.0;
  const double sd = std::sqrt(static_cast<double>(n) * (n + 1) * (2.0 * n + 1) / 24.0);
  const double z = PINV((1.0 - confidence) / 2.0);
  if (mErrorCount() > 0) return false;
  double k = std::max(0.0, std::trunc(e + z * sd));
  // The lower rank k + 1 may not pass the centre e, or the two limits could cross.
  if (k + 1 > e) k -= 1;
  if (k + 1 < 1 || k + 1 > e) {
    mNonparmCheck("305200");
    return false;
  }
  result.achieved = 1.0 - 2.0 * CDFCALL((k + 0.5 - e) / sd);
  // The first j values alone form j(j + 1)/2 averages, none above the j-th value, so this j puts
  // the first trial near rank k + 1. For k = 8 it is 4, whose 10 averages are close to rank 9.
  const INT4 j = static_cast<INT4>(std::sqrt(8.0 * k + 9.0) / 2.0);
  if (j < 1 || j > n) {
    mNonparmCheck("306200");
    return false;
  }
  return WALSHSEL(x, n, k + 1, x[j - 1], eps, result.lower) && WalshMedian(x, n, eps, result.estimate) &&
         WALSHSEL(x, n, m - k, x[n - (n + 3) / 4 - 1], eps, result.upper);
}

bool WALSHTEST(const double* x, INT4 n, double median0, INT4 alternative, double eps, WalshTest& result) {
  double equal = 0.0, aboveValues = 0.0;
  for (INT4 i = 0; i < n; ++i) {
    if (x[i] > median0 - eps && x[i] < median0 + eps) ++equal;
    else if (x[i] >= median0 + eps) ++aboveValues;
  }
  result.nForTest = n - static_cast<INT4>(equal);
  // When every value equals median0 there is nothing to rank, so only nForTest is set and the
  // caller must check it before using the other results.
  if (result.nForTest == 0) return true;
  const size_t rows = static_cast<size_t>(n);
  std::vector<INT4> first(rows), last(rows, n - 1), belowEnd(rows), aboveStart(rows);
  for (INT4 i = 0; i < n; ++i) first[static_cast<size_t>(i)] = i;
  const WalshCounts c = WALSHCNT(x, n, 2.0 * median0, eps, first, last, belowEnd, aboveStart);
  // The counts cover all pairs, so those involving values equal to median0 are taken out again:
  // pairs among them counted one half each, and pairs with a larger value counted one. For x = {1,
  // 2, 3} and median0 = 2 this is 2 + 2/2 - 0.5 - 1 = 1.5, the rank sum of the one positive
  // difference.
  result.w = c.above + c.within / 2.0 - equal * (equal + 1) / 4.0 - equal * aboveValues;
  const double t = result.nForTest;
  const double e = t * (t + 1) / 4.0;
  const double sd = std::sqrt(t * (t + 1) * (2.0 * t + 1) / 24.0);
  if (alternative == 1) {
    result.p = CDFCALL((e - result.w + 0.5) / sd);
  } else if (alternative == -1) {
    result.p = CDFCALL((result.w - e + 0.5) / sd);
  } else {
    // The half-unit continuity correction makes the doubled tail exceed 1 when w is at or very
    // near e, hence the cap.
    result.p = std::min(1.0, 2.0 * CDFCALL((0.5 - std::fabs(result.w - e)) / sd));
  }
  // The estimate uses all n values, including those left out of the test.
  return WalshMedian(x, n, eps, result.estimate);
}

std::unique_ptr<CommandOptions> WILCPARSE(WorkArea& WORK) {
  return mNonparmParse("WINT", true, " * Alternative must be -1, 0 or 1. Subcommand ignored.", "223000", WORK);
}

void WILCEXEC(WorkArea& WORK, CommandOptions& options) {
  NonparmState& s = mOptionsOf<NonparmState>(options);
  mNonparmOneSampleExec(
      s, TestHeader, IntervalHeader,
      [&s](INT4 c, INT4 n, INT4 nMissing) {
        PutCounts(s, n, nMissing);
        const std::vector<double> x = n >= 1 ? mNonparmSortedValues(c) : std::vector<double>{};
        const INT4 count = static_cast<INT4>(x.size());
        // An empty column has no end values to read, so the tolerance is not computed for it.
        const double eps = count >= 1 ? mWalshTolerance(x.data(), count, s.median0) : 0.0;
        if (s.isTest) {
          WalshTest t;
          if (count >= 1 && !WALSHTEST(x.data(), count, s.median0, s.alternative, eps, t)) return false;
          OUTINT(count >= 1 ? t.nForTest : 0, 5);
          OUTSKIP(3);
          if (count >= 1 && t.nForTest != 0) {
            OUTREAL(t.w, 8, 1);
            OUTSKIP(4);
            OUTREAL(t.p, 5, 3);
            OUTSKIP(2);
            OUTREAL(t.estimate, 9, mNonparmDigits(t.estimate, 4));
          } else {
            mPutText("Not enough data.");
          }
          OUTLINE();
          return true;
        }
        if (count < 5) {
          mPutLine("Not enough data.");
          return true;
        }
        WalshInterval w;
        if (!WALSHCI(x.data(), count, s.confidence, eps, w)) return false;
        // One number of decimals serves the estimate and both limits, so the least precise of the
        // four figures decides, with 5 as the most.
        const INT4 d = std::min({mNonparmDigits(w.estimate, 4), mNonparmDigits(w.upper - w.lower, 3),
                                 mNonparmDigits(w.lower, 6), mNonparmDigits(w.upper, 6), INT4{5}});
        OUTREAL(w.estimate, 9, d);
        OUTSKIP(7);
        OUTREAL(100.0 * w.achieved, 5, 1);
        OUTSKIP(2);
        mNonparmPutInterval(w.lower, w.upper, 8, d);
        OUTLINE();
        return true;
      },
      WORK);
}
