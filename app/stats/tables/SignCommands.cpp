// The sign test and sign confidence interval commands (see SignCommands.h).
#include "stats/tables/SignCommands.h"

#include <cmath>
#include <cstring>
#include <numeric>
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
#include "kernels/MedianInterval.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/VariableRef.h"

namespace {

// The limit is inclusive: 50 untied values are still summed term by term, 51 go to the normal
// approximation.
constexpr INT4 kExactLimit = 50;

void PutCounts(INT4 n, INT4 nMissing, bool anyMissing) {
  OUTSKIP(2);
  OUTINT(n, 6);
  // The N* field is 1 + 5 = 6 characters wide, like the "    N*" that both headers add under the
  // same condition, so rows stay under their headings.
  if (anyMissing) {
    OUTSKIP(1);
    OUTINT(nMissing, 5);
  }
}

// ------------------------------------------------------------------------ STES

void TestHeader(const NonparmState& s) {
  mNonparmHypothesis(s, "Sign test of median = ", " versus ", " not = ", mNonparmDecimals(s.median0));
  mPutText("               N");
  if (s.anyMissing) mPutText("    N*");
  mPutText("  Below  Equal  Above         P     Median");
  OUTLINE();
}

// SIGNPVAL wants a permutation of 1-based rows. The values arrive already sorted, so the identity
// 1..n serves.
void TestRow(const NonparmState& s, const std::vector<double>& x) {
  std::vector<INT4> order(x.size());
  std::iota(order.begin(), order.end(), 1);
  const INT4 n = static_cast<INT4>(x.size());
  INT4 counts[3] = {0, 0, 0};
  double p = 0.0;
  SIGNPVAL(x.data(), n, n, s.median0, s.alternative, counts, p, order.data());
  // SIGNPVAL counts in the order above, equal, below, while the heading runs Below, Equal, Above;
  // hence the reversed indices.
  for (INT4 k : {2, 1, 0}) {
    OUTSKIP(2);
    OUTINT(counts[k], 5);
  }
  OUTSKIP(3);
  OUTREAL(p, 7, 4);
  OUTSKIP(3);
  OUTREAL(s.sampleMedian, 8, mNonparmDecimals(s.sampleMedian));
  OUTLINE();
}

// ------------------------------------------------------------------------ SINT

void IntervalHeader(const NonparmState& s) {
  OUTLINE();
  OUTPAGE(s.nColumns + 4);
  mPutText("Sign confidence interval for median");
  OUTLINE();
  OUTLINE();
  OUTSKIP(s.anyMissing ? 35 : 29);
  mPutText("Achieved");
  OUTLINE();
  mPutText("               N");
  if (s.anyMissing) mPutText("    N*");
  mPutText("   Median   Confidence    Confidence interval   Position");
  OUTLINE();
}

// The end of an interval row; position 0 stands for the interpolated interval.
void IntervalTail(double confidence, double lower, double upper, INT4 position, INT4 d) {
  OUTREAL(confidence, 11, 4);
  OUTSKIP(6);
  mNonparmPutInterval(lower, upper, 8, d);
  if (position > 0) {
    OUTINT(position, 11);
  } else {
    mPutText("        NLI");
  }
  OUTLINE();
}

// Needs x in ascending order, because at(k) is read as the k-th smallest value and an interval of
// depth d runs from at(d) to at(n + 1 - d).
void IntervalRows(const NonparmState& s, const std::vector<double>& x) {
  const INT4 n = static_cast<INT4>(x.size());
  const auto at = [&](INT4 k) { return x[static_cast<size_t>(k - 1)]; };
  double achieved[2] = {0.0, 0.0};
  INT4 d = 1, flag = 0;
  double lambda = 0.0;
  MEDCI(n, s.confidence, achieved, d, flag, lambda);
  if (mErrorCount() > 0) return;
  // Decimals from the upper end of the widest interval the rows refer to (with two
  // or three values under kMedciNarrowest, the printed interval's own upper end).
  INT4 decisive = n + 1 - d;
  if (flag == kMedciWidest) decisive = n;
  // With n = 10 and d = 5 the printed interval ends at the 6th value, but the next wider one, of
  // depth 4, ends at the 7th, and that value sets the decimals.
  if (flag == kMedciNarrowest && d >= 2) decisive = n + 2 - d;
  const INT4 dci = mNonparmDecimals(at(decisive));
  OUTSKIP(1);
  OUTREAL(s.sampleMedian, 8, dci);
  const auto indent = [&] { OUTSKIP(s.anyMissing ? 31 : 25); };
  // Three rows, from narrow to wide. With n = 10 and d = 2 they are the 3rd to 8th values, the
  // interpolated interval, and the 2nd to 9th values. achieved[1] belongs to depth d + 1 and
  // achieved[0] to depth d.
  if (flag == kMedciBracketed) {
    IntervalTail(achieved[1], at(d + 1), at(n - d), d + 1, dci);
    indent();
    // lambda slides both ends together: 0 would give the interval of depth d, 1 the narrower one
    // of depth d + 1.
    IntervalTail(s.confidence, (1.0 - lambda) * at(d) + lambda * at(d + 1),
                 (1.0 - lambda) * at(n + 1 - d) + lambda * at(n - d), 0, dci);
    indent();
    IntervalTail(achieved[0], at(d), at(n + 1 - d), d, dci);
    OUTLINE();
    return;
  }
  if (flag == kMedciWidest) {
    IntervalTail(achieved[0], at(1), at(n), 1, dci);
    OUTSKIP(10);
    mPutText("The highest attainable ");
    mPutText("confidence has been acheived.");
  } else {
    IntervalTail(achieved[0], at(d), at(n + 1 - d), d, dci);
    OUTSKIP(10);
    mPutText("The lowest non-zero confidence ");
    mPutText("has been achieved.");
  }
  OUTLINE();
  OUTLINE();
  OUTLINE();
}

}  // namespace

double mSignTestP(INT4 above, INT4 nPrime, INT4 alternative) {
  const INT4 a = above;
  const INT4 m = nPrime;
  // An even split must be caught first, since doubling a tail that includes the middle term would
  // pass 1: for 2 of 4 it gives 2 * 11/16 = 1.375. This also answers the case of no untied values.
  if (alternative == 0 && 2 * a == m) return 1.0;
  const bool upper = a + static_cast<double>(0.001F) >= m / 2.0;
  if (m <= kExactLimit) {
    // Term 0 opens both sums. In the lower tail it is k = 0 itself; in the upper tail it stands
    // for k = m, which is equally likely, so that loop stops at m - 1. The sum is the two-sided P
    // as it stands and is halved for one tail: m = 5 and a = 4 give 0.375 and 0.1875.
    double s = BINPROB2(m, 0);
    if (upper) {
      for (INT4 k = a; k <= m - 1; ++k) s += BINPROB2(m, k);
      // For the alternative "below" the wanted tail is P(X <= a), the complement of P(X > a), so
      // the term at a has to leave the upper sum first. The lower branch mirrors this for "above".
      if (alternative == -1) s -= BINPROB2(m, a);
      return alternative == 0 ? s : alternative == 1 ? s / 2.0 : 1.0 - s / 2.0;
    }
    for (INT4 k = 1; k <= a; ++k) s += BINPROB2(m, k);
    if (alternative == 1) s -= BINPROB2(m, a);
    return alternative == 0 ? s : alternative == 1 ? 1.0 - s / 2.0 : s / 2.0;
  }
  const double sd = std::sqrt(m / 4.0);
  double cc = 0.0;
  if (upper) {
    // P(X <= m) is exactly 1, which the approximation would miss slightly; the lower branch does
    // the same for P(X >= 0).
    if (a == m && alternative == -1) return 1.0;
    cc = alternative == -1 ? 0.5 : -0.5;
  } else {
    if (a == 0 && alternative == 1) return 1.0;
    cc = alternative == 1 ? -0.5 : 0.5;
  }
  // The half step includes a itself in the requested tail. For a = 60, m = 100 and the two-sided
  // test, z = (60 - 50 - 0.5) / 5 = 1.9.
  const double z = (a - m / 2.0 + cc) / sd;
  if (alternative == 1) return 1.0 - CDFCALL(z);
  if (alternative == -1) return CDFCALL(z);
  return upper ? 2.0 * (1.0 - CDFCALL(z)) : 2.0 * CDFCALL(z);
}

// Values equal to median0 are counted but left out of the number passed to mSignTestP. The order
// of the visit does not affect the counts.
void SIGNPVAL(const double* x, const INT4& n, const INT4&, const double& median0, const INT4& alternative,
              INT4* counts, double& p, const INT4* permutation) {
  counts[0] = counts[1] = counts[2] = 0;
  for (INT4 i = 0; i < n; ++i) {
    const double v = x[permutation[i] - 1];
    ++counts[v > median0 ? 0 : v == median0 ? 1 : 2];
  }
  p = mSignTestP(counts[0], counts[0] + counts[2], alternative);
}

std::unique_ptr<CommandOptions> SIGNPARSE(WorkArea& WORK) {
  return mNonparmParse("SINT", false, "* Alternative must be -1,0, or 1. Subcommand ignored.", "592000", WORK);
}

void SIGNEXEC(WorkArea& WORK, CommandOptions& options) {
  NonparmState& s = mOptionsOf<NonparmState>(options);
  mNonparmOneSampleExec(
      s, TestHeader, IntervalHeader,
      [&s](INT4 c, INT4 n, INT4 nMissing) {
        // The test can work with a single value, the interval needs two.
        if (n < (s.isTest ? 1 : 2)) {
          OUTSKIP(2);
          mPutLine("Not enough data.");
          if (!s.isTest) OUTLINE();
          return true;
        }
        const std::vector<double> x = mNonparmSortedValues(c);
        // Must be set before the row routines run: TestRow and IntervalRows print the median from
        // the shared state, not from x.
        s.sampleMedian = mNonparmMedian(x);
        PutCounts(n, nMissing, s.anyMissing != 0);
        if (s.isTest) {
          TestRow(s, x);
        } else {
          IntervalRows(s, x);
        }
        // An error raised while the row was made, such as one from MEDCI, is reported to the
        // caller as false.
        return mErrorCount() <= 0;
      },
      WORK);
}
