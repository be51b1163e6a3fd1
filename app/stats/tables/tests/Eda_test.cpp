// The exploratory-analysis computations against independent values: R's
// medpolish, line, smooth, runmed and fivenum (the R expressions beside each table),
// and tables worked by hand from the definitions of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "qvxconsts.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"

namespace {

using Values = std::vector<double>;

// ----------------------------------------------------------------- letter values

struct Letters {
  INT4 k = 0;
  double depth[15] = {};
  double lu[30] = {};
};

Letters LetterValues(const Values& x) {
  Letters l;
  Values s(x.size());
  l.k = LVALCOMP(x.data(), static_cast<INT4>(x.size()), l.depth, l.lu, s.data());
  return l;
}

TEST(LetterValues, DepthsAndValuesWorkedByHand) {
  const Letters four = LetterValues({4, 2, 3, 1});
  ASSERT_EQ(four.k, 3);
  EXPECT_EQ(four.depth[0], 2.5);
  EXPECT_EQ(four.depth[1], 1.5);
  EXPECT_EQ(four.depth[2], 1.0);
  EXPECT_EQ(four.lu[0], 2.5);   // median
  EXPECT_EQ(four.lu[1], 1.5);   // H
  EXPECT_EQ(four.lu[16], 3.5);
  EXPECT_EQ(four.lu[2], 1.0);   // extremes
  EXPECT_EQ(four.lu[17], 4.0);

  // Eleven values: H at depth 3.5 is 3.25 and 7.15, E at depth 2 is 1.3 and 8.6.
  const Letters eleven = LetterValues({0.9, 1.3, 2.8, 3.7, 4.2, 5.0, 5.5, 6.4, 7.9, 8.6, 9.1});
  ASSERT_EQ(eleven.k, 4);
  EXPECT_EQ(eleven.depth[1], 3.5);
  EXPECT_DOUBLE_EQ(eleven.lu[1], 3.25);
  EXPECT_DOUBLE_EQ(eleven.lu[16], 7.15);
  EXPECT_EQ(eleven.depth[2], 2.0);
  EXPECT_EQ(eleven.lu[2], 1.3);
  EXPECT_EQ(eleven.lu[17], 8.6);
}

TEST(LetterValues, HingesAreFivenumsFourths) {
  // R: set.seed(7); v <- round(rnorm(37, 50, 10), 1); fivenum(v)
  const Values v{72.9, 38, 43.1, 45.9, 40.3, 40.5, 57.5, 48.8, 51.5, 71.9, 53.6, 77.2, 72.8,
                 53.2, 69, 54.7, 41.1, 46.9, 50, 59.9, 58.4, 57.1, 63.1, 36.1, 62.7, 51.8,
                 57.5, 55.9, 40.2, 47.2, 41.3, 57.2, 51.1, 49.2, 45.8, 44.4, 60};
  const Letters l = LetterValues(v);
  EXPECT_EQ(l.lu[0], 51.8);
  EXPECT_EQ(l.lu[1], 45.8);
  EXPECT_EQ(l.lu[16], 58.4);
  EXPECT_EQ(l.lu[l.k - 1], 36.1);
  EXPECT_EQ(l.lu[15 + l.k - 1], 77.2);
}

TEST(LetterValues, LevelsUpToTheLargestSample) {
  // The depths halve from (n + 1) / 2 until one is 2 or less: 4 values give 3
  // levels, 24576 give 15 (the most the table holds).
  const struct {
    INT4 n;
    INT4 k;
  } cases[] = {{4, 3}, {5, 3}, {6, 3}, {11, 4}, {12, 4}, {13, 5}, {24576, 15}};
  for (const auto& c : cases) {
    Values x(static_cast<size_t>(c.n));
    for (INT4 i = 0; i < c.n; ++i) x[static_cast<size_t>(i)] = c.n - i;
    const Letters l = LetterValues(x);
    EXPECT_EQ(l.k, c.k) << c.n;
    EXPECT_EQ(l.depth[l.k - 1], 1.0);
    EXPECT_EQ(l.lu[l.k - 1], 1.0);
    EXPECT_EQ(l.lu[15 + l.k - 1], c.n);
  }
}

// ----------------------------------------------------------------- median polish

struct Polish {
  double common = 0.0;
  Values row, column, resid;
};

// The layout's cells in row order, one observation each.
Polish PolishLayout(const Values& y, INT4 rows, INT4 columns, INT4 iter, INT4 start) {
  std::vector<INT4> irow, icol;
  for (INT4 r = 1; r <= rows; ++r)
    for (INT4 c = 1; c <= columns; ++c) {
      irow.push_back(r);
      icol.push_back(c);
    }
  Polish p;
  p.row.resize(static_cast<size_t>(rows));
  p.column.resize(static_cast<size_t>(columns));
  p.resid.resize(y.size());
  MPSWEEP(y.data(), irow.data(), icol.data(), static_cast<INT4>(y.size()), rows, columns, p.common, p.row.data(),
          p.column.data(), p.resid.data(), iter, start);
  return p;
}

void ExpectValues(const Values& got, const Values& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " " << i;
}

TEST(MedianPolish, AgreesWithRsMedpolish) {
  // R: set.seed(37); A <- matrix(round(runif(20, 0, 50)), 4, 5);
  // B <- matrix(round(rnorm(15, 10, 4), 1), 5, 3); r <- medpolish(M, eps = 0,
  // maxiter = ITER / 2): residuals and row effects as R gives them, column effects
  // less their median, which goes into the common value. Columns first is
  // medpolish of the transposed layout.
  const Values a{27, 36, 10, 21, 40, 4, 42, 7, 0, 7, 32, 19, 18, 46, 29, 25, 18, 36, 40, 41};
  const Values b{8.5, 3.3, 8.9, 10.2, -0.8, 15.1, 15.7, 3.1, 13.3, 13.9, 11.6, 0.5, 11.2, 7.1, 13};
  const struct {
    const Values* y;
    INT4 rows, columns, iter, start;
    double common;
    Values row, column, resid;
  } cases[] = {
      {&a, 4, 5, 4, 1, 26, {1, -22, -1, 11}, {0, 1.5, -4, -0.5, 4},
       {0, 7.5, -13, -5.5, 9, 0, 36.5, 7, -3.5, -1, 7, -7.5, -3, 21.5, 0, -12, -20.5, 3, 3.5, 0}},
      {&b, 5, 3, 6, 1, 12.3, {-3.8, -2.1, 0.6, 1.6, 0}, {0, -5.2, 0.4},
       {0, 0, 0, 0, -5.8, 4.5, 2.8, -4.6, 0, 0, 2.9, -13.8, -1.1, 0, 0.3}},
      {&a, 4, 5, 4, 2, 25.125, {1.875, -21.125, -1.875, 10.125}, {0, -1, -4.5, 1.75, 5.75},
       {0, 10, -12.5, -7.75, 7.25, 0, 39, 7.5, -5.75, -2.75, 8.75, -3.25, -0.75, 21, 0, -10.25, -16.25, 5.25, 3, 0}},
  };
  for (const auto& c : cases) {
    const Polish p = PolishLayout(*c.y, c.rows, c.columns, c.iter, c.start);
    EXPECT_NEAR(p.common, c.common, 1e-12);
    ExpectValues(p.row, c.row, "row effects");
    ExpectValues(p.column, c.column, "column effects");
    ExpectValues(p.resid, c.resid, "residuals");
  }
}

TEST(MedianPolish, EmptyLevelsOneHalfSweepAndAnyEffectValue) {
  // Row level 3 holds no observation: its effect is 0 and the others are as for
  // the layout without it. Worked by hand: rows (1, 2), (3, 5) over columns 1, 2.
  {
    const Values y{1, 2, 3, 5};
    const std::vector<INT4> irow{1, 1, 4, 4}, icol{1, 2, 1, 2};
    Values row(4), column(2), resid(4);
    double common = 0.0;
    MPSWEEP(y.data(), irow.data(), icol.data(), 4, 4, 2, common, row.data(), column.data(), resid.data(), 4, 1);
    // Rows: medians 1.5 and 4; columns of residuals (-0.5, -1) and (0.5, 1): -0.75
    // and 0.75; rows again (0.25, -0.25) and (-0.25, 0.25): 0. Effects 1.5, 4 about
    // their median 2.75: common 2.75, row effects -1.25 and 1.25.
    EXPECT_EQ(common, 2.75);
    ExpectValues(row, {-1.25, 0, 0, 1.25}, "row effects");
    ExpectValues(column, {-0.75, 0.75}, "column effects");
    ExpectValues(resid, {0.25, -0.25, -0.25, 0.25}, "residuals");
  }
  {
    // Rows of 987.654 three times, against 1, 2, 5: a real effect of any value
    // stays an effect. One half-sweep (rows only): the column effects are 0.
    const Values y{987.654, 987.654, 987.654, 1, 2, 5};
    const std::vector<INT4> irow{1, 1, 1, 2, 2, 2}, icol{1, 2, 3, 1, 2, 3};
    Values row(2), column(3), resid(6);
    double common = 0.0;
    MPSWEEP(y.data(), irow.data(), icol.data(), 6, 2, 3, common, row.data(), column.data(), resid.data(), 1, 1);
    EXPECT_DOUBLE_EQ(common, (987.654 + 2) / 2);
    EXPECT_DOUBLE_EQ(row[0], (987.654 - 2) / 2);
    EXPECT_DOUBLE_EQ(row[1], -(987.654 - 2) / 2);
    ExpectValues(column, {0, 0, 0}, "column effects");
    ExpectValues(resid, {0, 0, 0, -1, 0, 3}, "residuals");
  }
}

TEST(MedianPolish, ComparisonValues) {
  const std::vector<INT4> irow{1, 2}, icol{2, 1};
  const Values row{2, -1}, column{3, 4};
  Values comp(2);
  MPCOMP(irow.data(), icol.data(), 2, row.data(), column.data(), 4.0, comp.data());
  ExpectValues(comp, {2.0 * 4 / 4, -1.0 * 3 / 4}, "comparisons");
  MPCOMP(irow.data(), icol.data(), 2, row.data(), column.data(), 0.0, comp.data());
  EXPECT_EQ(comp[0], kMissingValue);
  EXPECT_EQ(comp[1], kMissingValue);
}

// --------------------------------------------------------------- resistant line

TEST(ResistantLine, ThirdsOfTheSortedX) {
  const struct {
    Values x;
    INT4 error, l1, r1;
  } cases[] = {
      // Values equal to the median of x stay in the middle third.
      {{1, 1, 1, 2, 3, 3, 3, 4, 5, 5, 5}, 0, 4, 8},
      {{1, 2, 3, 4, 5, 6, 7}, 0, 2, 6},  // 2, 3, 2
      {{1, 2, 3, 4, 5}, 24, 0, 0},       // outer thirds of two points
      {{1, 2, 3, 4, 5, 6}, 24, 0, 0},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 3, 7},
      {{4, 4, 4, 4, 4, 4}, 19, 0, 0},
  };
  for (const auto& c : cases) {
    INT4 l1 = 0, r1 = 0;
    const INT4 error = mRlineThirds(c.x.data(), static_cast<INT4>(c.x.size()), l1, r1);
    EXPECT_EQ(error, c.error) << c.x.size();
    if (c.error != 0) continue;
    EXPECT_EQ(l1, c.l1) << c.x.size();
    EXPECT_EQ(r1, c.r1) << c.x.size();
  }
}

RlineFit Fit(Values x, Values y, INT4 maxi) {
  const INT4 m = static_cast<INT4>(x.size());
  Values r(x.size()), s(x.size());
  return RLFIT(x.data(), y.data(), m, r.data(), s.data(), maxi, 0);
}

TEST(ResistantLine, AgreesWithRsLineWhereTheThirdsAgree) {
  // R: set.seed(5); x <- round(runif(15, 0, 10), 2); y <- round(2 + 0.7 * x +
  // rnorm(15), 2); coef(line(x, y, iter = 100)); and set.seed(6) with 20 pairs,
  // y <- round(-1 + 1.3 * x + rnorm(20), 2). The search stops within 5e-5 of the slope.
  const struct {
    Values x, y;
    double level, slope;
  } cases[] = {
      {{2, 6.85, 9.17, 2.84, 1.05, 7.01, 5.28, 8.08, 9.57, 1.1, 2.73, 4.91, 3.18, 5.59, 2.63},
       {2.57, 8.01, 9.42, 4.57, 1.98, 6.86, 7.52, 9.35, 7.14, 0.91, 3.88, 5.68, 3.96, 5.19, 3.93},
       1.046305418719212, 0.916256157635468},
      {{6.06, 9.38, 2.64, 3.8, 8.07, 9.78, 9.58, 7.63, 5.1, 0.64, 6.44, 9.16, 0.95, 2.95, 7.7, 2.56, 5.18, 6.78, 1.47,
        7.01},
       {8.61, 10.02, 3.09, 3.57, 8.89, 11.77, 13.16, 7.82, 5.34, 2.04, 7.89, 9.5, 2.25, 1.65, 9.2, 1.16, 5.7, 10.17,
        2.3, 7.55},
       0.270110497237569, 1.068139963167587},
  };
  for (const auto& c : cases) {
    const RlineFit f = Fit(c.x, c.y, 100);
    ASSERT_TRUE(f.converged);
    EXPECT_NEAR(f.slope, c.slope, 5e-5);
    EXPECT_NEAR(f.level, c.level, 5e-4);
  }
}

TEST(ResistantLine, HandWorkedLineAndTheStepLimit) {
  // y = 1 + 2x exactly: slope 2, level 1, half-slopes 2 and 2.
  Values x{1, 2, 3, 4, 5, 6, 7, 8, 9}, y;
  for (double v : x) y.push_back(1 + 2 * v);
  const RlineFit exact = Fit(x, y, 10);
  ASSERT_TRUE(exact.converged);
  EXPECT_NEAR(exact.slope, 2.0, 5e-5);
  EXPECT_NEAR(exact.level, 1.0, 5e-4);
  EXPECT_EQ(exact.ratio, 1.0);
  // A bend: left third (1, 2, 3) -> 1, 2, 3; middle (4, 5, 6) -> 4, 5, 6; right
  // (7, 8, 9) -> 10, 12, 14: half-slopes 1 and (12 - 5) / 3, ratio 7 / 3.
  const RlineFit bent = Fit(x, {1, 2, 3, 4, 5, 6, 10, 12, 14}, 10);
  EXPECT_DOUBLE_EQ(bent.leftSlope, 1.0);
  EXPECT_DOUBLE_EQ(bent.rightSlope, 7.0 / 3.0);
  EXPECT_DOUBLE_EQ(bent.ratio, 7.0 / 3.0);
  // Two steps end the search before its first secant step; the bracket reported
  // holds the slope that the full search finds.
  const Values wavy{3, 1, 4, 1, 5, 9, 2, 6, 5};
  const RlineFit stopped = Fit(x, wavy, 2);
  EXPECT_FALSE(stopped.converged);
  EXPECT_LT(stopped.low, stopped.high);
  const RlineFit full = Fit(x, wavy, 100);
  ASSERT_TRUE(full.converged);
  EXPECT_LE(stopped.low, full.slope);
  EXPECT_GE(stopped.high, full.slope);
}

// ----------------------------------------------------------- resistant smoothing

Values Step(Values x, void (*step)(double*, const INT4&)) {
  step(x.data(), static_cast<INT4>(x.size()));
  return x;
}

TEST(ResistantSmoothing, MediansOfThreeAndEndPoints) {
  Values x{1, 5, 2, 8, 3};
  INT4 flag = 0;
  SM3PASS(x.data(), 5, flag);
  EXPECT_EQ(x, (Values{1, 2, 5, 3, 3}));
  EXPECT_EQ(flag, 1);
  ENDPT(x.data(), 5);  // median(-4, 1, 2) and median(-1, 3, 3)
  EXPECT_EQ(x, (Values{1, 2, 5, 3, 3}));
  // R: smooth(x, "3R", endrule = "Tukey")
  EXPECT_EQ(Step({1, 5, 2, 8, 3, 7, 7, 4, 9, 0, 6, 6, 2, 11, 3}, SM3R),
            (Values{1, 2, 3, 5, 7, 7, 7, 7, 6, 6, 6, 6, 6, 3, 3}));
}

TEST(ResistantSmoothing, RunningMediansInsideTheSequence) {
  // R: runmed(x, 5, endrule = "keep"): positions 3 to N - 2; the ends are kept.
  Values x{1, 5, 2, 8, 3, 7, 7, 4, 9, 0, 6, 6, 2, 11, 3};
  RUNMED(x.data(), 15, 5);
  EXPECT_EQ(x, (Values{1, 5, 3, 5, 7, 7, 7, 7, 6, 6, 6, 6, 6, 11, 3}));
  // Span 4 by hand: position j gets the mean of the middle two of X(j-2)..X(j+1).
  Values y{1, 5, 2, 8, 3, 7};
  RUNMED(y.data(), 6, 4);
  EXPECT_EQ(y, (Values{1, 5, 3.5, 4, 5, 7}));
}

TEST(ResistantSmoothing, StepsWorkedByHand) {
  // Hanning: (X(i-1) + 2 X(i) + X(i+1)) / 4 of the old values.
  EXPECT_EQ(Step({0, 4, 0, 4, 8}, HANN), (Values{0, 2, 2, 4, 8}));
  // A two-point valley at 3, 4 in 5, 6, 2, 2, 7, 9: X(3) from the left
  // (median of 3 x 6 - 2 x 5 = 8, 2, 6 = 6), X(4) from the right (median of
  // 3 x 7 - 2 x 9 = 3, 2, 7 = 3).
  Values v{5, 6, 2, 2, 7, 9};
  INT4 flag = 0;
  SMSPLIT(v.data(), 6, flag);
  EXPECT_EQ(v, (Values{5, 6, 6, 3, 7, 9}));
  EXPECT_EQ(flag, 1);
  // SM4 then SM2: 4-medians half a place right, averaged back, the last value kept.
  Values w{1, 5, 2, 8, 3, 7};
  double last = 0.0;
  SM4(w.data(), 6, last);
  EXPECT_EQ(w, (Values{1, 3, 3.5, 4, 5, 5}));
  EXPECT_EQ(last, 7);
  SM2(w.data(), 6, last);
  EXPECT_EQ(w, (Values{1, 3.25, 3.75, 4.5, 5, 7}));
  // SM5: medians of five (3, 5, 3), then the second and next-to-last by medians of
  // three: median(1, 5, 3) and median(3, 7, 0).
  EXPECT_EQ(Step({1, 5, 2, 8, 3, 7, 0}, SM5), (Values{1, 3, 3, 5, 3, 3, 0}));
}

// The splitting step as defined, on a copy of the values the step begins with.
Values SplitByDefinition(const Values& x, INT4& flag) {
  const INT4 n = static_cast<INT4>(x.size());
  Values o(x.size() + 2);
  std::copy(x.begin(), x.end(), o.begin() + 1);
  o[0] = x[2];
  o[x.size() + 1] = x[x.size() - 3];
  Values out(x);
  const auto median = [](double a, double b, double c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); };
  for (INT4 i = 1; i <= n - 1; ++i) {
    if (o[i] != o[i + 1] || (o[i + 2] - o[i + 1]) * (o[i] - o[i - 1]) >= 0) continue;
    if (i >= 3) out[i - 1] = median(3 * o[i - 1] - 2 * o[i - 2], o[i], o[i - 1]);
    if (i <= n - 3) out[i] = median(3 * o[i + 2] - 2 * o[i + 3], o[i + 1], o[i + 2]);
  }
  flag = out != x ? 1 : 0;
  return out;
}

TEST(ResistantSmoothing, SplittingAgreesWithItsDefinitionOnPlateauRichSequences) {
  std::mt19937 gen(37);
  for (INT4 n : {7, 8, 12, 40, 400}) {
    std::uniform_int_distribution<int> pick(0, 4);
    for (int trial = 0; trial < 50; ++trial) {
      Values x(static_cast<size_t>(n));
      for (double& v : x) v = pick(gen);
      INT4 wantFlag = 0, gotFlag = 0;
      const Values want = SplitByDefinition(x, wantFlag);
      SMSPLIT(x.data(), n, gotFlag);
      EXPECT_EQ(x, want) << n;
      EXPECT_EQ(gotFlag, wantFlag) << n;
    }
  }
}

TEST(ResistantSmoothing, TwiceKeepsDataEqualSmoothPlusRough) {
  const Values constant(9, 4.5);
  for (INT4 code : {1, 2}) {
    Values smooth(9), rough(9);
    RSTWICE(constant.data(), 9, smooth.data(), rough.data(), code);
    EXPECT_EQ(smooth, constant);
    EXPECT_EQ(rough, Values(9, 0.0));
    const Values x{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5};
    Values s(11), r(11);
    RSTWICE(x.data(), 11, s.data(), r.data(), code);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_DOUBLE_EQ(s[i] + r[i], x[i]);
  }
}

// --------------------------------------------------------------------- rootogram

TEST(Rootogram, NormalDistributionWithinTheApproximationsError) {
  // R: pnorm(z). The closed form is good to 7.2e-5 everywhere; beyond 10.5 it gives
  // the limits 0 and 1.
  const struct {
    double z, p;
  } cases[] = {{-12, 1.776482112077679e-33}, {-10.6, 1.4899011272964819e-26}, {-7, 1.2798125438858352e-12},
               {-5.6, 1.071759025831093e-08}, {-5.5, 1.8989562465887721e-08}, {-3, 0.0013498980316300946},
               {-1.96, 0.024997895148220428}, {-1, 0.15865525393145705}, {-0.25, 0.4012936743170763}, {0, 0.5},
               {0.4, 0.65542174161032418}, {1.2816, 0.90000849990232479}, {2.5, 0.99379033467422384},
               {4, 0.99996832875816688}, {6, 0.9999999990134123}, {11, 1}};
  for (const auto& c : cases) EXPECT_NEAR(ROOTNORM(c.z), c.p, 7.2e-5) << c.z;
  EXPECT_EQ(ROOTNORM(-11.0), 0.0);
  EXPECT_EQ(ROOTNORM(11.0), 1.0);
}

}  // namespace
