// The one-way multiple comparisons (see OneWayComparisons.h).
#include "stats/anova/OneWayComparisons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/DistributionEntries.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/anova/CriticalValues.h"
#include "stats/anova/OneWayTables.h"

namespace {

// Computes and prints four sets of simultaneous intervals for differences between level means:
// Tukey, Fisher, Dunnett and Hsu's MCB. Each entry point takes its degrees of freedom as N - k,
// obtains a critical value, and scales it by the root of mse and the level counts. Tukey and
// Fisher share a triangular table; Dunnett and MCB share a chart with one interval per row. Tukey,
// Dunnett and MCB can refuse a combination of rate, levels and degrees of freedom, and do so
// before printing a table. Means enter only as differences, so a constant taken off all of them
// does no harm.
void Assert(const char* location) { mAnovaInternalCheck(location); }

// The error rate below which the small-sample limits apply (0.01 in single precision).
constexpr double kSmallRate = 0.009999999776482582;

// Says whether a critical value may be sought at all. At rate 0.005, 5 levels need at least 3
// degrees of freedom, 20 levels need 11, and more than 40 are refused outright. At 0.05 only 40 or
// more levels with 5 or fewer degrees of freedom are refused. A rate of exactly 0.01 does not
// count as small, because the limit lies just under it.
bool Admissible(double alpha, INT4 k, INT4 nu) {
  if (k >= 40 && nu <= 5) return false;
  if (alpha < kSmallRate && ((k <= 14 && nu <= 2) || (k >= 15 && k <= 40 && nu <= 10) || k > 40)) return false;
  return true;
}

void Refuse(const char* method) {
  OUTFLUSH();
  const std::string text = std::string("Unable to do ") + method + " for this error rate,";
  // Run notices the refusal through the error recorded here, so the callers simply return
  // afterwards.
  mPutError(text);
  OUTSKIP(8);
  mPutText("* number of levels, and degrees of freedom.");
  OUTFLUSH();
}

// 2 (1 - P(T <= x)) on nu degrees of freedom; the internal check at `location`
// when the t distribution fails.
double IndividualRate(double x, INT4 nu, const char* location) {
  // Starting from the missing value means a result that was never filled in is caught along with a
  // reported failure.
  double F = kMissingValue;
  INT4 failed = 0, perInput = 0;
  const double df = nu, noncentrality = 0.0, scale = 1.0;
  TDISTF(x, F, 1, failed, df, noncentrality, scale, perInput);
  if (failed != 0 || mIsMissingValue(F)) {
    Assert(location);
    return kMissingValue;
  }
  // Two-sided: a probability of 0.975 up to x gives a rate of 0.05.
  return 2.0 * (1.0 - F);
}

// lambda(i) = sqrt(n(i) / (n(i) + n(r))) for every level i other than the
// reference r (0-based), in level order.
std::vector<double> Correlations(const OneWayLevels& levels, INT4 r) {
  std::vector<double> lambda;
  for (INT4 i = 0; i < levels.k; ++i) {
    if (i == r) continue;
    // The cast keeps the division from being done in integers. Equal counts of 10 give the root of
    // 0.5, about 0.707; the product of two such factors, 0.5, is the correlation between two
    // differences that share the reference mean.
    lambda.push_back(std::sqrt(static_cast<double>(levels.counts[i]) / (levels.counts[i] + levels.counts[r])));
  }
  return lambda;
}

INT4 Decimals(double B, double s) {
  // Takes the larger of two wishes, then caps it twice. If the four calls give 2, 3, 3 and 4 in
  // the order written, the result is min(3, 3, 4) = 3.
  return std::min({std::max(mAnovaDecimals(B, 5), mAnovaDecimals(s, 3)), mAnovaDecimals(B, 6),
                   mAnovaDecimals(s, 4)});
}

double RoundTo(double x, double scale) {
  // With scale 1000, 2.08596 becomes 2085.96, then 2086, then 2.086; halves go away from zero.
  const double y = x * scale;
  return (y < 0.0 ? -std::floor(-y + 0.5) : std::floor(y + 0.5)) / scale;
}

struct Labels {
  INT4 format[kColumnFormatWords] = {};
  // Held by reference, so a Labels object must not outlive the levels or the work area it was
  // built from.
  const OneWayLevels& levels;
  WorkArea& WORK;
  Labels(const OneWayLevels& l, WorkArea& w) : levels(l), WORK(w) {
    // The column's format is fetched once here and reused for each label.
    COLFMT(levels.factorColumn, format, WORK);
  }
  // The 8-character label of level i (0-based).
  std::string of(INT4 i, INT4 align, bool textLeft) {
    char text[8];
    mLevelLabel(format, levels.factorColumn, levels.groups, levels.groupNumbers[i], text, 8, align, textLeft, WORK);
    // The buffer has no terminating zero, so the length has to be given.
    return std::string(text, 8);
  }
};

void RateLine(const char* label, double rate) {
  mPutText(label);
  OUTFIXED(rate, 0, 3);
  OUTLINE();
}

// ----------------------------------------------------------- pairwise tables

void PairwiseTable(const OneWayLevels& levels, double multiplier, bool fisher, WorkArea& WORK) {
  const INT4 k = levels.k;
  const double s = std::sqrt(levels.mse);
  // The smallest count and the range of the means serve only to choose the number of decimals.
  INT4 nmin = levels.counts[0];
  double lo = levels.means[0], hi = levels.means[0];
  for (INT4 i = 0; i < k; ++i) {
    nmin = std::min(nmin, levels.counts[i]);
    lo = std::min(lo, levels.means[i]);
    hi = std::max(hi, levels.means[i]);
  }
  const double B = (hi - lo) + std::sqrt(2.0 / nmin) * levels.mse * multiplier;
  const INT4 dec = Decimals(B, s);
  // Each table column takes 12 positions, one blank and 11 for the number, so a width of 79 gives
  // 73 / 12 = 6. The cap of 20 is the size of the lower and upper arrays below.
  const INT4 ncol = std::min((mOutputLine().OutputWidth - 6) / 12, 20);
  Labels labels(levels, WORK);
  // The table is cut into blocks of columns. With 9 levels and 6 columns, the first block has
  // columns 0 to 5 and rows 1 to 8, the second columns 6 and 7 and rows 7 and 8. The last level is
  // never a column, as it has no later level to be compared with.
  for (INT4 first = 0; first < k - 1; first += ncol) {
    const INT4 last = std::min(first + ncol, k - 1);  // column levels first .. last - 1
    OUTLINE();
    OUTSKIP(fisher ? 8 : 6);
    for (INT4 j = first; j < last; ++j) {
      OUTSKIP(4);
      mPutText(labels.of(j, kAlignRight, fisher));
    }
    OUTLINE();
    OUTLINE();
    for (INT4 i = first + 1; i < k; ++i) {
      OUTPAGE(3);
      double lower[20], upper[20];
      INT4 count = 0;
      // Stopping at j < i prints each pair once, below the diagonal.
      for (INT4 j = first; j < last && j < i; ++j, ++count) {
        // Column mean less row mean, as the line above the table announces; swapping them would
        // flip the sign of each interval.
        const double centre = levels.means[j] - levels.means[i];
        const double half =
            multiplier * s * std::sqrt(1.0 / levels.counts[j] + 1.0 / levels.counts[i]);
        lower[count] = centre - half;
        upper[count] = centre + half;
      }
      mPutText(labels.of(i, kAlignRight, false));
      for (INT4 j = 0; j < count; ++j) {
        OUTSKIP(1);
        OUTREAL(lower[j], 11, dec);
      }
      OUTLINE();
      // Eight blanks stand in for the label, so each upper limit falls directly under its lower
      // limit.
      OUTSKIP(8);
      for (INT4 j = 0; j < count; ++j) {
        OUTSKIP(1);
        OUTREAL(upper[j], 11, dec);
      }
      OUTLINE();
      OUTLINE();
    }
  }
  OUTLINE();
}

// -------------------------------------------------------- with-control charts

struct ChartScale {
  INT4 width = 35;
  double h = 0.0, g = 0.0;
  INT4 n = 0;
};

ChartScale Scale(double low, double high) {
  ChartScale c;
  // The chart takes what is left of the line within limits: width 79 gives 38, 76 or less gives
  // 35, and 83 or more gives 42.
  c.width = std::clamp(mOutputLine().OutputWidth - 41, 35, 42);
  CISCALE(low, high, c.width, c.h, c.g, c.n);
  return c;
}

void Row(const std::string& label, double lower, double centre, double upper, INT4 dec, const ChartScale& c) {
  mPutText(label);
  OUTSKIP(1);
  OUTREAL(lower, 9, dec);
  OUTSKIP(1);
  OUTREAL(centre, 9, dec);
  OUTSKIP(1);
  OUTREAL(upper, 9, dec);
  OUTSKIP(1);
  // The text before the chart fills 39 positions: a label of 8, three numbers of 9 and four single
  // blanks. ChartFoot and the heading lines use the same 39, so all must change together.
  mChartInterval(39, mChartPosition(lower, c.h, c.g, c.n), mChartPosition(centre, c.h, c.g, c.n),
                 mChartPosition(upper, c.h, c.g, c.n));
  OUTLINE();
}

void ChartFoot(const ChartScale& c) {
  OUTSKIP(39);
  mChartAxis(c.width, c.n);
  OUTLINE();
  const INT4 ldec = mAnovaDecimals(10.0 * c.h, 2);
  mChartTickLabels(c.n + ldec + (ldec == 0 ? 33 : 32), mChartTicks(c.width, c.n), c.g, c.h, ldec);
  OUTLINE();
  OUTLINE();
}

}  // namespace

// ------------------------------------------------------------------------ Tukey

void ONEWTUKE(const double& alpha, const OneWayLevels& levels, WorkArea& WORK) {
  const INT4 k = levels.k, nu = levels.N - levels.k;
  const double q = Admissible(alpha, k, nu) ? TUKEYQ(alpha, k, nu) : kMissingValue;
  // Covers both a combination that is not admissible and a quantile that could not be found.
  if (mIsMissingValue(q)) return Refuse("TUKEY");
  // The studentized range is put on the scale of t, because PairwiseTable multiplies by the root
  // of 1/n + 1/n. A q of 3.58 becomes about 2.53; the printed critical value remains q.
  const double c = q / std::sqrt(2.0);
  // Two levels make a single comparison, so the family and individual rates coincide.
  const double individual = k == 2 ? alpha : IndividualRate(c, nu, "344200");
  if (mIsMissingValue(individual)) return;
  OUTLINE();
  OUTPAGE(4 * k + 11);
  mPutText("Tukey's pairwise comparisons");
  OUTLINE();
  OUTLINE();
  RateLine("    Family error rate = ", alpha);
  RateLine("Individual error rate = ", individual);
  OUTLINE();
  mPutText("Critical value = ");
  OUTREAL(q, 0, 2);
  OUTLINE();
  OUTLINE();
  mPutText("Intervals for (column level mean) - (row level mean)");
  OUTLINE();
  PairwiseTable(levels, c, false, WORK);
}

// ----------------------------------------------------------------------- Fisher

void ONEWFISH(const double& alpha, const OneWayLevels& levels, WorkArea& WORK) {
  const INT4 k = levels.k, nu = levels.N - levels.k;
  const double t = TCRIT2(alpha, nu);
  // The table uses the value as printed, to three decimals, while the family rate below is taken
  // from the unrounded t.
  const double c = RoundTo(t, 1000.0);
  const double family = TUKEYP(t, k, nu);
  OUTLINE();
  OUTPAGE(4 * k + 11);
  mPutText("Fisher's pairwise comparisons");
  OUTLINE();
  OUTLINE();
  RateLine("    Family error rate = ", family);
  RateLine("Individual error rate = ", alpha);
  OUTLINE();
  mPutText("Critical value = ");
  OUTREAL(c, 0, 3);
  OUTLINE();
  OUTLINE();
  mPutText("Intervals for (column level mean) - (row level mean)");
  OUTLINE();
  PairwiseTable(levels, c, true, WORK);
}

// ---------------------------------------------------------------------- Dunnett

void ONEWDUNN(const double& alpha, const OneWayLevels& levels, const INT4& control, double* lower, double* upper,
              WorkArea& WORK) {
  // The control arrives 1-based and must be at least 1; Run stops earlier when it was not found.
  const INT4 k = levels.k, nu = levels.N - levels.k, c = control - 1;
  if (!Admissible(alpha, k, nu)) return Refuse("DUNNETT");
  const std::vector<double> lambda = Correlations(levels, c);
  const double d = DUNNQ2(alpha, k - 1, nu, lambda.data(), WORK);
  // A recorded error ends the method quietly, while a missing value without one gets the refusal
  // message.
  if (Failed()) return;
  if (mIsMissingValue(d)) return Refuse("DUNNETT");
  const double individual = IndividualRate(d, nu, "272700");
  if (mIsMissingValue(individual)) return;
  const double s = std::sqrt(levels.mse);
  double low = 0.0, high = 0.0;
  bool first = true;
  for (INT4 i = 0; i < k; ++i) {
    // The control has no interval, so its places in lower and upper are not written; the printing
    // loop skips it as well.
    if (i == c) continue;
    const double centre = levels.means[i] - levels.means[c];
    const double half = d * s * std::sqrt(1.0 / levels.counts[i] + 1.0 / levels.counts[c]);
    lower[i] = centre - half;
    upper[i] = centre + half;
    low = first ? lower[i] : std::min(low, lower[i]);
    high = first ? upper[i] : std::max(high, upper[i]);
    first = false;
  }
  // The larger distance from zero decides the decimals: limits -12.5 and 3 give 12.5.
  const INT4 dec = Decimals(std::max(-low, high), s);
  const ChartScale scale = Scale(low, high);
  Labels labels(levels, WORK);

  OUTLINE();
  OUTPAGE(k + 10);
  mPutText("Dunnett's intervals for treatment mean");
  mPutText(" minus control mean");
  OUTLINE();
  OUTLINE();
  RateLine("    Family error rate = ", alpha);
  RateLine("Individual error rate = ", individual);
  OUTLINE();
  mPutText("Critical value = ");
  OUTREAL(d, 0, 2);
  OUTLINE();
  OUTLINE();
  const std::string padded = labels.of(c, kAlignRight, false);
  size_t start = 0;
  while (start < padded.size() && padded[start] == ' ') ++start;
  // The right-aligned label loses its leading blanks inside the parentheses; one that is all
  // blanks prints as a single blank.
  const std::string label = start < padded.size() ? padded.substr(start) : std::string(" ");
  char name[8];
  mColumnLabel(levels.factorColumn, name, WORK);
  mPutText("Control = level ");
  mPutText("(");
  mPutText(label);
  mPutText(")");
  mPutText(" of ");
  OUTTRIM(name, 8);
  OUTLINE();
  OUTLINE();
  mPutText("Level        Lower    Center     Upper ");
  mChartAxis(scale.width, scale.n);
  OUTLINE();
  for (INT4 i = 0; i < k; ++i) {
    if (i == c) continue;
    Row(labels.of(i, kAlignLeft, true), lower[i], levels.means[i] - levels.means[c], upper[i], dec, scale);
  }
  ChartFoot(scale);
}

// -------------------------------------------------------------------------- MCB

void ONEWMCB(const double& alpha, const OneWayLevels& levels, const INT4& best, double* lower, double* upper,
             WorkArea& WORK) {
  const INT4 k = levels.k, nu = levels.N - levels.k;
  if (!Admissible(alpha, k, nu)) return Refuse("MCB");
  INT4 r = 0;
  for (INT4 i = 1; i < k; ++i)
    if (levels.counts[i] > levels.counts[r]) r = i;
  const std::vector<double> lambda = Correlations(levels, r);
  const double d = DUNNQ1(alpha, k - 1, nu, lambda.data(), WORK);
  if (Failed()) return;
  if (mIsMissingValue(d)) return Refuse("MCB");
  const double s = std::sqrt(levels.mse);
  // Multiplying by -1 turns the search for the smallest mean into one for the largest, so the
  // loops need a single form.
  const double b = best;
  auto w = [&](INT4 i, INT4 j) { return d * s * std::sqrt(1.0 / levels.counts[i] + 1.0 / levels.counts[j]); };
  std::vector<double> U(k);
  for (INT4 i = 0; i < k; ++i) {
    double u = 0.0;
    bool first = true;
    for (INT4 j = 0; j < k; ++j) {
      if (j == i) continue;
      const double v = b * (levels.means[i] - levels.means[j]) + w(i, j);
      u = first ? v : std::min(u, v);
      first = false;
    }
    // The upper limit before it is cut at zero. The full array is needed first, because each lower
    // limit below depends on the values of the other levels. With means 10, 14, 20 and a
    // half-width of 3 throughout, U is -7, -3 and 9 when the largest is best.
    U[i] = u;
  }
  std::vector<double> centre(k);
  double low = 0.0, high = 0.0;
  for (INT4 i = 0; i < k; ++i) {
    // A value larger than real differences, so that when no other level qualifies, the minimum
    // with 0 below gives a lower limit of 0.
    double L = 1.001E+18;
    double other = 0.0;
    bool first = true;
    for (INT4 j = 0; j < k; ++j) {
      if (j == i) continue;
      // Only levels that could still be the best count here. In the example only the third does,
      // so the first level gets 10 - 20 - 3 = -13.
      if (U[j] >= 0.0) L = std::min(L, b * (levels.means[i] - levels.means[j]) - w(i, j));
      other = first ? levels.means[j] : (best == 1 ? std::max(other, levels.means[j]) : std::min(other, levels.means[j]));
      first = false;
    }
    // Each interval is made to include zero. The example gives (-13, 0), (-9, 0) and (0, 9).
    double up = std::max(U[i], 0.0), lo = std::min(L, 0.0);
    if (best == -1) {
      // Undoes the change of sign: the limits swap places and signs, so (0, 9) becomes (-9, 0).
      const double flipped = -up;
      up = -lo;
      lo = flipped;
    }
    lower[i] = lo;
    upper[i] = up;
    // Taken from the means as they stand, so it needs no change of sign for the smallest.
    centre[i] = levels.means[i] - other;
    low = i == 0 ? lo : std::min(low, lo);
    high = i == 0 ? up : std::max(high, up);
  }
  const INT4 dec = Decimals(std::max(-low, high), s);
  const ChartScale scale = Scale(low, high);
  Labels labels(levels, WORK);

  OUTLINE();
  OUTPAGE(k * (k - 1) / 2 + 11);
  mPutText("Hsu's MCB (Multiple Comparisons with the Best)");
  OUTLINE();
  OUTLINE();
  RateLine("    Family error rate = ", alpha);
  OUTLINE();
  mPutText("Critical value = ");
  OUTREAL(d, 0, 2);
  OUTLINE();
  OUTLINE();
  mPutText("Intervals for level mean minus");
  mPutText(best == 1 ? " largest" : " smallest");
  mPutText(" of other level means");
  OUTLINE();
  OUTLINE();
  mPutText("Level        Lower    Center     Upper");
  OUTSKIP(1);
  mChartAxis(scale.width, scale.n);
  OUTLINE();
  // Unlike Dunnett's chart, no level is left out, as each one is compared with the best of the
  // others.
  for (INT4 i = 0; i < k; ++i) Row(labels.of(i, kAlignLeft, true), lower[i], centre[i], upper[i], dec, scale);
  ChartFoot(scale);
}
