// The Mood median test's interval display and the interval for the difference of
// two level medians (see Mood.h and MoodState.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/MedianInterval.h"
#include "kernels/NumberFields.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/anova/OneWayTables.h"
#include "stats/tables/Mood.h"
#include "stats/tables/MoodState.h"
#include "stats/tables/Nonparm.h"

namespace {

// Widened from single precision, so it lies slightly below the double 0.95.
const double kConfidence = static_cast<double>(0.95F);
// How far the achieved confidence may stray from the requested one before MEDDIFCI reports a
// check.
const double kSlack = static_cast<double>(0.001F);

INT4 Decimals(double x, INT4 width) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, width, before, after);
  return after;
}

// The interval of the median of n ascending values x at confidence c by the sign
// test, interpolated.
void MedianInterval(const double* x, INT4 n, double c, double& lower, double& upper) {
  double achieved[2] = {0.0, 0.0};
  INT4 d = 0, flag = 0;
  double lambda = 0.0;
  MEDCI(n, c, achieved, d, flag, lambda);
  // Both ends lean inward by the same lambda. With n = 10, d = 2 and lambda = 0.3 the lower end is
  // 0.7 x[1] + 0.3 x[2] and the upper 0.3 x[7] + 0.7 x[8].
  lower = (1.0 - lambda) * x[d - 1] + lambda * x[d];
  upper = lambda * x[n - d - 1] + (1.0 - lambda) * x[n - d];
}

}  // namespace

// A view into s.sortedY, not a copy, so it holds only while that storage does. start is 1-based:
// start 4 and count 3 give elements 3 to 5.
std::span<const double> LevelValues(const MoodState& s, const MoodLevel& level) {
  return {s.sortedY + (level.start - 1), static_cast<size_t>(level.count)};
}

namespace {

// The scale's axis: lead dashes, then a plus every ten positions.
std::string Axis(INT4 w, INT4 lead) {
  std::string axis(static_cast<size_t>(lead), '-');
  // For w = 37 and lead = 5 this gives three full tens and a rest of 2: 5 + 30 + 2 characters, so
  // the axis is exactly w long.
  const INT4 q = (w - lead) / 10;
  for (INT4 i = 0; i < q; ++i) axis += "+---------";
  const INT4 r = w - 10 * q - lead;
  if (r >= 1) {
    axis.push_back('+');
    axis.append(static_cast<size_t>(r - 1), '-');
  }
  return axis;
}

}  // namespace

// The level's first row in s.rowList supplies the label. Tables keep all 8 characters so that
// columns line up; running text has them trimmed.
void PutLevelLabel(const MoodState& s, const MoodLevel& level, const INT4* format, bool trim, WorkArea& WORK) {
  char label[8];
  FMTCEL(s.factorColumn, s.rowList[level.start - 1], FSTRING{label, 8}, 8, kAlignLeft, 1, format, WORK);
  if (trim) {
    OUTTRIM(label, 8);
  } else {
    OUTCHARS(label, 8);
  }
}

namespace {

// The two-sided normal point: 0.95 gives about 1.96.
double NormalQuantile(double conf) { return -PINV((1.0 - conf) / 2.0); }

std::vector<INT4> LevelOrder(const MoodState& s) {
  std::vector<INT4> order(s.levels.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<INT4>(k);
  return order;
}

}  // namespace

// Equal medians keep their stored order. Levels with one value are placed by their own median
// here, not moved to the end.
std::vector<INT4> MedianOrder(const MoodState& s) {
  std::vector<INT4> order = LevelOrder(s);
  std::stable_sort(order.begin(), order.end(), [&](INT4 a, INT4 b) {
    return s.levels[static_cast<size_t>(a)].median < s.levels[static_cast<size_t>(b)].median;
  });
  return order;
}

// The error left when MEDDIFCI uses the extreme values of both samples, the widest interval it can
// form. Two samples of 5 give 2 * CDFCALL(-2.53), about 0.011. A sample of one value gives 0, so
// it does not push a rate up.
double SmallestError(INT4 nA, INT4 nB) {
  if (nA <= 1 || nB <= 1) return 0.0;
  const double p = static_cast<double>(nA) / (nA + nB);
  return 2.0 * CDFCALL(-(std::sqrt(1.0 - p) * (nA - 1) / std::sqrt(static_cast<double>(nA)) +
                         std::sqrt(p) * (nB - 1) / std::sqrt(static_cast<double>(nB))));
}

void RaiseToSmallestRate(double worst, double K, double& rate) {
  // With worst = 0.0114 and K = 10 a rate of 0.05 becomes 0.114. The small allowance keeps
  // rounding from raising a rate that is just attainable.
  if (worst * K - static_cast<double>(1e-5F) > rate) {
    mPutText("* Smallest error rate possible for this case is ");
    OUTREAL(worst * K, 0, 4);
    OUTLINE();
    rate = worst * K;
  }
}

void PutJointConfidence(double rate, double perComparison) {
  mPutText("Joint confidence = ");
  OUTREAL((1.0 - rate) * 100.0, 0, 1);
  mPutText("%  Per comparison confidence = ");
  OUTREAL((1.0 - perComparison) * 100.0, 0, 1);
  mPutText("%");
  OUTLINE();
}

// Reports only; control comes back, and the callers themselves abandon the work. location must
// hold six characters.
void mMoodCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MOOD    "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Computes the intervals first, because the scale must span them all and the overall median. It
// leaves the ends in the levels and the decimals in s.ciDecimals, which the later tables print
// with.
void MOODCI(MoodState& s, bool sorted, double conf, WorkArea& WORK) {
  const INT4 nLevels = static_cast<INT4>(s.levels.size());
  OUTPAGE(nLevels + 4);
  ColumnFormat format{};
  COLFMT(s.factorColumn, format, WORK);
  double lo = s.overallMedian, hi = s.overallMedian;
  INT4 minN = s.nRows;
  for (MoodLevel& level : s.levels) {
    if (level.count < 2) {
      level.lower = level.upper = kMissingValue;
      continue;
    }
    minN = std::min(minN, level.count);
    const std::span<const double> v = LevelValues(s, level);
    MedianInterval(v.data(), level.count, conf, level.lower, level.upper);
    lo = std::min(lo, level.lower);
    hi = std::max(hi, level.upper);
  }
  const INT4 w = std::clamp(mOutputLine().OutputWidth - 40, INT4{19}, INT4{37});
  double step = 0.0, first = 0.0;
  INT4 lead = 0;
  CISCALE(lo, hi, w, step, first, lead);
  // The left edge of position 1, half a step out so that values fall mid-cell: with lead = 5, the
  // value first gives trunc(6.5) = 6, the first plus after five dashes.
  const double left = first - (lead + 0.5) * step;
  s.ciDecimals = std::min({Decimals(s.biggestResponse, 6), Decimals(hi - lo, 3), INT4{5}});
  const INT4 axisDecimals = std::min(s.ciDecimals, Decimals(10.0 * step, 2));
  const std::string axis = Axis(w, lead);

  OUTSKIP(40);
  mPutText("Individual ");
  OUTREAL(conf * 100.0, 0, 1);
  mPutText("% CIs");
  OUTLINE();
  mNonparmPutLabel(s.factorColumn, WORK);
  // The headings follow the side on which responses equal to the overall median were counted.
  mPutText(s.tiesUp == 0 ? "   N<=    N>" : "    N<   N>=");
  mPutText("   Median    Q3-Q1  ");
  mPutText(axis.c_str());
  OUTLINE();
  const auto position = [&](double v) { return static_cast<INT4>(std::trunc((v - left) / step + 1.0)); };
  for (const INT4 k : sorted ? MedianOrder(s) : LevelOrder(s)) {
    const MoodLevel& level = s.levels[static_cast<size_t>(k)];
    PutLevelLabel(s, level, format, false, WORK);
    OUTINT(level.low, 6);
    OUTINT(level.count - level.low, 6);
    OUTSKIP(1);
    OUTREAL(level.median, 8, s.ciDecimals);
    if (level.count <= 1) {
      mPutText("  Not used");
      OUTLINE();
      continue;
    }
    OUTSKIP(1);
    OUTREAL(level.spread, 8, s.ciDecimals);
    const INT4 pl = position(level.lower), pu = position(level.upper), pm = position(level.median);
    // Dashes first, then the parentheses, then the plus, so that a median sharing a column with an
    // end shows as the plus.
    for (INT4 p = pl; p < pu; ++p) {
      OUTTAB(40 + p);
      OUTCHAR('-');
    }
    OUTTAB(40 + pl);
    OUTCHAR('(');
    OUTTAB(40 + pu);
    OUTCHAR(')');
    OUTTAB(40 + pm);
    OUTCHAR('+');
    OUTLINE();
  }
  OUTSKIP(40);
  mPutText(axis.c_str());
  OUTLINE();
  const INT4 q = (w - lead) / 10;
  const INT4 r = w - 10 * q - lead;
  // An 8-wide number from here ends under the first plus, and each further one takes 2 + 8 = 10
  // columns, the spacing of the pluses.
  OUTTAB(lead + 34);
  OUTREAL(first, 8, axisDecimals);
  for (INT4 i = 1; i <= q - 1 + (r != 0 ? 1 : 0); ++i) {
    OUTSKIP(2);
    OUTREAL(first + i * 10.0 * step, 8, axisDecimals);
  }
  OUTLINE();
  if (!sorted) {
    mPutText("Overall median = ");
    OUTREAL(s.overallMedian, 0, s.ciDecimals);
    OUTLINE();
  }
  const double z = NormalQuantile(conf);
  // Searches for the smallest count whose interval at this confidence needs no value beyond the
  // extremes. At 95%, 5 values give a depth of 0.81 and 6 give 1.10, so a smallest level of 4
  // brings a note about levels below 6.
  INT4 m = minN;
  while (m < 1000 && m * 0.5 + 0.5 - 0.5 * z * std::sqrt(static_cast<double>(m)) < static_cast<double>(0.9999F)) ++m;
  if (minN < m) {
    mPutText("* NOTE * Levels with < ");
    OUTINT(m, 0);
    mPutText(" observations have confidence < ");
    OUTREAL(conf * 100.0, 0, 1);
    mPutText("%");
    OUTLINE();
  }
  OUTLINE();
}

bool MEDDIFCI(std::span<const double> a, std::span<const double> b, double conf, double& lower, double& upper,
              double& achieved) {
  const INT4 nA = static_cast<INT4>(a.size()), nB = static_cast<INT4>(b.size());
  if (nA <= 1 || nB <= 1) {
    mMoodCheck("275600");
    return false;
  }
  const double z = NormalQuantile(conf);
  const double pA = static_cast<double>(nA) / (nA + nB), pB = 1.0 - pA;
  const double rootA = std::sqrt(static_cast<double>(nA)), rootB = std::sqrt(static_cast<double>(nB));
  const auto depth = [](INT4 n, double root, double spread) { return n * 0.5 + 0.5 - 0.5 * spread * root; };
  // The two spreads must satisfy aA * sqrt(pB) + aB * sqrt(pA) = z. With 20 values each at 95%,
  // both start at 1.386, a depth of 7.40.
  double aA = z * std::sqrt(pB);
  double dA = depth(nA, rootA, aA);
  // Depth 1 is the extreme value, so the spread is capped there and the other sample takes up the
  // remainder. dA keeps its value below 1, which later tells that a cap was applied.
  if (dA < 1.0) aA = (nA - 1) / rootA;
  double aB = (z - aA * std::sqrt(pB)) / std::sqrt(pA);
  double dB = depth(nB, rootB, aB);
  if (dB < 1.0) {
    aB = (nB - 1) / rootB;
    aA = (z - aB * std::sqrt(pA)) / std::sqrt(pB);
    dA = depth(nA, rootA, aA);
    if (dA < 1.0) aA = (nA - 1) / rootA;
  }
  achieved = 1.0 - 2.0 * CDFCALL(-(aA * std::sqrt(pB) + aB * std::sqrt(pA)));
  if (achieved > conf + kSlack) {
    mMoodCheck("279800");
    return false;
  }
  // Falling short of the requested confidence is expected once a sample is capped; with both
  // depths inside the samples it means the arithmetic failed.
  if (achieved < conf - kSlack && dA > 1.0 && dB > 1.0) {
    mMoodCheck("280000");
    return false;
  }
  double loA = 0.0, hiA = 0.0, loB = 0.0, hiB = 0.0;
  MedianInterval(a.data(), nA, 1.0 - 2.0 * CDFCALL(-aA), loA, hiA);
  MedianInterval(b.data(), nB, 1.0 - 2.0 * CDFCALL(-aB), loB, hiB);
  // The depth rounded to the nearest whole value and held within 1 to n/2. A depth of 7.40 in 20
  // values gives 7, the 7th value from each end; the wider of this and the interpolated interval
  // is used.
  const auto integerDepth = [](INT4 n, double root, double spread) {
    const INT4 k = static_cast<INT4>(std::trunc(n * 0.5 + 1.0 - 0.5 * spread * root));
    return std::min(std::max(k, INT4{1}), n / 2);
  };
  const INT4 kA = integerDepth(nA, rootA, aA), kB = integerDepth(nB, rootB, aB);
  const double LA = std::min(loA, a[static_cast<size_t>(kA - 1)]);
  const double UA = std::max(hiA, a[static_cast<size_t>(nA - kA)]);
  const double LB = std::min(loB, b[static_cast<size_t>(kB - 1)]);
  const double UB = std::max(hiB, b[static_cast<size_t>(nB - kB)]);
  // The extremes of the difference pair opposite ends: intervals 10 to 14 for A and 3 to 6 for B
  // give 4 to 11.
  lower = LA - UB;
  upper = UA - LB;
  return true;
}

// Shows the levels in median order, then the intervals for all pairs. s.pairRate may be raised in
// place before it is divided among the K pairs.
void MOODPAIR(MoodState& s, WorkArea& WORK) {
  if (s.df <= 0) return;
  const INT4 nLevels = static_cast<INT4>(s.levels.size());
  const double K = s.df * (s.df + 1) / 2.0;
  double worst = 0.0;
  for (INT4 i = 0; i < nLevels; ++i)
    for (INT4 j = i + 1; j < nLevels; ++j)
      worst = std::max(worst, SmallestError(s.levels[static_cast<size_t>(i)].count, s.levels[static_cast<size_t>(j)].count));
  RaiseToSmallestRate(worst, K, s.pairRate);
  mPutText("Pairwise comparisons at error rate ");
  OUTREAL(s.pairRate, 0, 4);
  OUTLINE();
  const double perComparison = s.pairRate / K;
  INT4 nMin = s.levels[0].count, nMax = nMin;
  for (const MoodLevel& level : s.levels) {
    nMin = std::min(nMin, level.count);
    nMax = std::max(nMax, level.count);
  }
  const double p = static_cast<double>(nMin) / (nMin + nMax);
  // One spread for both samples, chosen so that intervals that do not overlap roughly match a
  // pairwise difference. Equal counts at 0.05 per comparison give 1.96 / 1.414 = 1.386, individual
  // intervals of about 83%.
  const double a = -PINV(perComparison / 2.0) / (std::sqrt(p) + std::sqrt(1.0 - p));
  MOODCI(s, true, 1.0 - 2.0 * CDFCALL(-a), WORK);
  OUTLINE();

  const std::vector<INT4> order = MedianOrder(s);
  ColumnFormat format{};
  COLFMT(s.factorColumn, format, WORK);
  OUTPAGE(nLevels + 5);
  mPutText("Table of CIs for column median - row median");
  OUTLINE();
  PutJointConfidence(s.pairRate, perComparison);
  const auto at = [&](INT4 position) -> const MoodLevel& { return s.levels[static_cast<size_t>(order[static_cast<size_t>(position - 1)])]; };
  const auto label = [&](INT4 position) {
    char text[8];
    FMTCEL(s.factorColumn, s.rowList[at(position).start - 1], FSTRING{text, 8}, 8, kAlignRight, 1, format, WORK);
    OUTCHARS(text, 8);
  };
  const INT4 perBlock = std::max(mOutputLine().OutputWidth / 9, INT4{3});
  std::vector<double> uppers(static_cast<size_t>(perBlock));
  // Only pairs below the diagonal are printed, so each block of columns starts its rows just after
  // its first column.
  for (INT4 c0 = 1; c0 <= nLevels - 1; c0 += perBlock) {
    const INT4 c1 = std::min(c0 + perBlock - 1, nLevels - 1);
    OUTPAGE(3 * (nLevels - c0) + 5);
    OUTLINE();
    OUTSKIP(8);
    for (INT4 c = c0; c <= c1; ++c) {
      OUTSKIP(1);
      label(c);
    }
    OUTLINE();
    for (INT4 r = c0 + 1; r <= nLevels; ++r) {
      label(r);
      const INT4 last = std::min(r - 1, c1);
      for (INT4 c = c0; c <= last; ++c) {
        double lower = kMissingValue, upper = kMissingValue, achieved = 0.0;
        if (at(c).count >= 2 && at(r).count >= 2 &&
            !MEDDIFCI(LevelValues(s, at(c)), LevelValues(s, at(r)), 1.0 - perComparison, lower, upper, achieved))
          return;
        // Kept for the second line of the row, since the lower ends are written across first.
        uppers[static_cast<size_t>(c - c0)] = upper;
        OUTSKIP(1);
        OUTREAL(lower, 8, s.ciDecimals);
      }
      OUTLINE();
      OUTSKIP(8);
      for (INT4 c = c0; c <= last; ++c) {
        OUTSKIP(1);
        OUTREAL(uppers[static_cast<size_t>(c - c0)], 8, s.ciDecimals);
      }
      OUTLINE();
      OUTLINE();
    }
  }
}

// Expects at least two levels and compares the first two as stored. The printed confidence is the
// achieved one: two samples of 3 reach only about 90%.
void MOODDIF2(const MoodState& s) {
  WorkArea& WORK = mWorkArea();
  const MoodLevel& first = s.levels[0];
  const MoodLevel& second = s.levels[1];
  if (first.count < 2 || second.count < 2) return;
  const std::span<const double> a = LevelValues(s, first), b = LevelValues(s, second);
  double lower = 0.0, upper = 0.0, achieved = 0.0;
  if (!MEDDIFCI(a, b, kConfidence, lower, upper, achieved)) return;
  ColumnFormat format{};
  COLFMT(s.factorColumn, format, WORK);
  mPutText("A ");
  OUTREAL(achieved * 100.0, 0, 1);
  mPutText("% CI for median(");
  PutLevelLabel(s, first, format, true, WORK);
  mPutText(") - median(");
  PutLevelLabel(s, second, format, true, WORK);
  mPutText("): ");
  mNonparmPutInterval(lower, upper, 0, s.ciDecimals);
  OUTLINE();
  OUTLINE();
}
