// The one-way result tables and interval chart (see OneWayTables.h).
#include "stats/anova/OneWayTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/anova/AnovaTable.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

}  // namespace

// Computes and prints the one-way analysis of variance table and the chart of level means with
// their intervals, and supplies chart pieces that the two-way means also use. ONEWTAB turns sums
// of squares into mean squares and hands back the mse and N that CICHART takes. CICHART first
// finds all the interval ends, then has CISCALE choose the step h, first tick g and lead-in n, and
// only then prints. Axis, intervals and tick labels line up only when they are given the same h,
// g, n and width.
INT4 mAnovaDecimals(double v, INT4 n) {
  INT4 before = 0, decimals = 0;
  OUTDIGITS(v, n, before, decimals);
  return decimals;
}

// The buffer needs room for 8 characters, which callers print by count and not as a terminated
// string. A longer buffer, such as the 11-column row label of TWOWTAB, must be blanked beforehand.
void mColumnLabel(INT4 column, char* text, WorkArea& WORK) {
  constexpr INT4 kWidth = 8, kNameOrNumber = 1, kLeft = -1, kUnused = 0;
  VARLBL(VT_COL, column, FSTRING{text, kWidth}, kUnused, kWidth, kNameOrNumber, kLeft, WORK, WORK);
}

void mLevelLabel(const INT4* format, INT4 factorColumn, INT4 groups, INT4 level, char* text, INT4 width, INT4 align,
                 bool textLeft, WorkArea& WORK) {
  const bool isText = format[1] > 0 && format[2] < 0 && format[0] > 0;
  // Only a text value departs from the caller's align: textLeft forces it to the left end,
  // otherwise align stands and mode 1 goes to FMTNUM.
  const INT4 alignment = isText && textLeft ? kAlignLeft : align;
  const INT4 mode = isText && !textLeft ? 1 : 0;
  FMTNUM(factorColumn, level, groups, FSTRING{text, width}, width, alignment, mode, format, WORK);
}

// ------------------------------------------------------------------- the table

void mPutAnovaHeading(INT4 responseColumn, std::string_view heads, WorkArea& WORK) {
  mPutText("Analysis of Variance");
  if (responseColumn != 0) {
    mPutText(" for ");
    char label[8];
    mColumnLabel(responseColumn, label, WORK);
    OUTTRIM(label, 8);
  }
  OUTLINE();
  mPutLine(heads);
}

void ONEWTAB(double& errorSS, double& factorSS, double& totalSS, const double& shift, const INT4* counts,
             const INT4& k, const INT4& responseColumn, const INT4& factorColumn, double& mse, INT4& N) {
  (void)shift;  // the sums are about the shift already
  WorkArea& WORK = mWorkArea();
  OUTPAGE(k + 10);
  mPutAnovaHeading(responseColumn, "Source     DF        SS        MS        F        P", WORK);
  N = 0;
  for (INT4 i = 0; i < k; ++i) N += counts[i];
  // Sums of squares below the rounding noise of the total are exact zeros.
  const double tolerance = 1e-12 * totalSS;
  // The tolerance is fixed before the loop because the total itself may be reset. With a total of
  // 200 the limit is 2e-10, and a small negative sum left by rounding also becomes 0.
  for (double* ss : {&errorSS, &factorSS, &totalSS})
    if (*ss <= tolerance) *ss = 0.0;
  const INT4 errorDf = N - k, factorDf = k - 1;
  mse = mAnovaMeanSquare(errorSS, errorDf);
  const double factorMS = mAnovaMeanSquare(factorSS, factorDf);
  const AnovaTest test = mAnovaTest(factorMS, mse, factorDf, errorDf);
  const INT4 d = std::min({mAnovaDecimals(mse, 3), mAnovaDecimals(totalSS, 7), 7});

  char factorLabel[8] = {'F', 'a', 'c', 't', 'o', 'r', ' ', ' '};
  if (factorColumn != 0) mColumnLabel(factorColumn, factorLabel, WORK);
  constexpr AnovaTableLayout kLayout{9, 2, 7};
  mPutAnovaRows(kLayout, d,
                AnovaRows{{{factorLabel, 8}, 8, factorDf, 5},
                          {"Error   ", 8, errorDf, 5},
                          {"Total   ", 8, N - 1, 5},
                          factorSS, factorMS, test.F, test.P, errorSS, mse, totalSS});
}

// ------------------------------------------------------------------- the scale

void CISCALE(const double& low, const double& high, const INT4& width, double& h, double& g, INT4& n) {
  // The constants are single-precision values, as the charts have always used.
  double r = (high - low) / (width + static_cast<double>(0.001f));
  r = std::max(r, std::fabs(high) * static_cast<double>(1e-5f));
  // When low and high are both 0, r would be 0 and the loop below, which multiplies by 10 until r
  // reaches 1, would never end.
  r = std::max(r, 1e-6);
  INT4 e = 0;
  while (r < 1.0) {
    r *= 10.0;
    ++e;
  }
  while (r >= 10.0) {
    r *= 0.1;
    --e;
  }
  static constexpr float kNice[] = {1.0f, 1.2f, 1.5f, 1.6f, 2.0f, 2.5f, 3.0f,
                                    3.5f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 10.0f};
  double nice = 10.0;
  for (const float v : kNice) {
    if (v >= r) {
      nice = v;
      break;
    }
  }
  // Puts back the power of ten taken out above: r = 35 was scaled to 3.5 with e = -1, so h = 3.5 /
  // 0.1 = 35.
  h = nice / std::pow(10.0, e);
  const double T = 10.0 * h;
  double m = std::trunc(low / T);
  // Truncation goes toward zero, so a low at or below 0 needs one more step down for m * T to lie
  // below it. With h = 1, low = -12 gives m = -2, g = -10 and n = 2.
  if (low <= 0.0) m -= 1.0;
  g = (m + 1.0) * T;
  // For low = 12, high = 47 and width 37, r is about 0.946, so h = 1, T = 10, m = 1, g = 20 and n
  // = 10 - 2 = 8.
  n = 10 - static_cast<INT4>(std::trunc((low - m * T) / h));
}

// ------------------------------------------------------------- chart pieces

INT4 mChartTicks(INT4 width, INT4 n) {
  const INT4 q = (width - n) / 10;
  const INT4 r = width - 10 * q - n;
  // For width 37 and n = 8 there are 2 full blocks and 9 characters left over, whose leading plus
  // is a third tick; a remainder of 0 adds none.
  return q + (r >= 1 ? 1 : 0);
}

void mChartAxis(INT4 width, INT4 n) {
  std::string axis(static_cast<size_t>(std::max(n, 0)), '-');
  const INT4 q = (width - n) / 10;
  for (INT4 i = 0; i < q; ++i) axis += "+---------";
  const INT4 r = width - 10 * q - n;
  if (r >= 1) {
    axis += '+';
    axis.append(static_cast<size_t>(r - 1), '-');
  }
  mPutText(axis);
}

INT4 mChartPosition(double v, double h, double g, INT4 n) {
  // The half step centres each position on its value. With g = 20, h = 1 and n = 8 the origin is
  // 11.5, so values from 19.5 to just under 20.5 share position 9, the first plus of the axis.
  const double origin = g - (n + 0.5) * h;
  return static_cast<INT4>(std::trunc((v - origin) / h + 1.0));
}

void mChartInterval(INT4 origin, INT4 lower, INT4 centre, INT4 upper) {
  if (lower == upper) {
    OUTTAB(origin + lower);
    OUTCHAR('*');
    return;
  }
  OUTTAB(origin + lower);
  OUTCHAR('(');
  for (INT4 p = lower + 1; p < upper; ++p) OUTCHAR('-');
  OUTTAB(origin + upper);
  OUTCHAR(')');
  // The star goes last, after moving back, so that it replaces a dash, or a bracket when the
  // centre shares its position.
  OUTTAB(origin + centre);
  OUTCHAR('*');
}

void mChartTickLabels(INT4 firstColumn, INT4 ticks, double g, double h, INT4 decimals) {
  OUTTAB(firstColumn);
  OUTREAL(g, 8, decimals);
  for (INT4 j = 1; j < ticks; ++j) {
    // Two blanks and an 8-column number make 10 columns, the length of one axis block.
    OUTSKIP(2);
    OUTREAL(g + j * 10.0 * h, 8, decimals);
  }
}

// ------------------------------------------------------------------- the chart

void CICHART(const double* first, double* second, const INT4* counts, const INT4* levelCodes, const INT4& k,
             const double& shift, const double& mse, const INT4& N, double* lower, double* upper, const INT4& mode,
             WorkArea& WORK, const INT4& groups, const INT4& factorColumn) {
  // On this return the second array still holds its unshifted values and the interval ends are not
  // written.
  if (mIsMissingValue(mse)) return;
  const double s = std::sqrt(mse);
  double t = 0.0;
  TCRIT(0.05, N - k, 2, t);
  double low = 0.0, high = 0.0;
  for (INT4 i = 0; i < k; ++i) {
    second[i] += shift;
    const double half = t * s / std::sqrt(static_cast<double>(counts[i]));
    lower[i] = second[i] - half;
    upper[i] = second[i] + half;
    if (i == 0 || lower[i] < low) low = lower[i];
    if (i == 0 || upper[i] > high) high = upper[i];
  }
  // Since low <= high, this is the largest absolute value among the interval ends; it governs the
  // decimals.
  const double M = std::max(-low, high);
  const INT4 d = std::min({std::max(mAnovaDecimals(M, 5), mAnovaDecimals(s, 3)), mAnovaDecimals(M, 6),
                           mAnovaDecimals(s, 4)});
  const INT4 outputWidth = mOutputLine().OutputWidth;
  // The columns before the chart take 35 positions. An output width of 80 gives the upper limit
  // 37, a width of 65 gives 30.
  const INT4 W = std::clamp(outputWidth - 35, 25, 37);
  double h = 0.0, g = 0.0;
  INT4 n = 0;
  CISCALE(low, high, W, h, g, n);

  OUTPAGE(k + 5);
  OUTSKIP(35);
  mPutText("Individual 95% CIs ");
  if (outputWidth > 65) mPutText("For Mean");
  OUTLINE();
  OUTSKIP(35);
  mPutText("Based on Pooled StDev");
  OUTLINE();
  mPutText("Level       N      Mean     StDev  ");
  mChartAxis(W, n);
  OUTLINE();

  INT4 format[kColumnFormatWords] = {};
  if (mode == kChartOneWay && groups != 0) COLFMT(factorColumn, format, WORK);
  for (INT4 i = 0; i < k; ++i) {
    char label[8];
    if (mode == kChartColumns) {
      mColumnLabel(levelCodes[i], label, WORK);
      OUTCHARS(label, 8);
      OUTSKIP(1);
    } else if (groups != 0) {
      mLevelLabel(format, factorColumn, groups, levelCodes[i], label, 8, kAlignLeft, true, WORK);
      OUTCHARS(label, 8);
      OUTSKIP(1);
    } else {
      OUTINT(levelCodes[i], 6);
      OUTSKIP(3);
    }
    OUTINT(counts[i], counts[i] > 9999 ? 5 : 4);
    OUTSKIP(2);
    OUTREAL(second[i], 8, d);
    OUTSKIP(2);
    double sd = first[i];
    if (mode == kChartOneWay) {
      const double deviation = second[i] - shift;
      // Moves the sum of squares from the shift to the level's own mean. With shift 10 and values
      // 11 and 13, the sum is 10 and the deviation 2, so v = (10 - 2 * 4) / 1 = 2. Rounding can
      // push v below 0, hence the test that follows.
      const double v = counts[i] > 1 ? (first[i] - counts[i] * deviation * deviation) / (counts[i] - 1) : 0.0;
      sd = v > 0.0 ? std::sqrt(v) : 0.0;
    }
    OUTREAL(sd, 8, d);
    OUTSKIP(2);
    mChartInterval(35, mChartPosition(lower[i], h, g, n), mChartPosition(second[i], h, g, n),
                   mChartPosition(upper[i], h, g, n));
    OUTLINE();
  }
  OUTSKIP(35);
  mChartAxis(W, n);
  OUTLINE();
  mPutText("Pooled StDev = ");
  OUTREAL(s, 8, d);
  const INT4 dt = mAnovaDecimals(10.0 * h, 2);
  // The first tick stands at output column n + 36. Without decimals the 8-column label field ends
  // exactly there; with dt = 2 it runs from n + 30 to n + 37.
  mChartTickLabels(n + dt + (dt == 0 ? 29 : 28), mChartTicks(W, n), g, h, dt);
  OUTLINE();
}
