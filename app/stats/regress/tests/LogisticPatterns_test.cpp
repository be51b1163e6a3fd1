// Covariate patterns and response tallies, and the fit over them. Cells and
// counts are worked by hand from the grouping rules; the fit is checked against
// R's glm(y ~ factor(A) + x, binomial(link), weights = f) on the twelve rows of
// FitOverPatternsAgreesWithGlm (converged to 1e-14): coefficients to 1e-6
// relative, standard errors (of the information before the last step) to 1e-4.
// Then the starting values (R's qlogis and log of the count ratios) and the
// message of a column the screen refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/tests/output_test_support.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticPatterns.h"
#include "worksheet/tests/session_state_test_support.h"

namespace logistic_patterns_test {

using Lines = std::vector<std::string>;

// One covariate; rows 1..n. The pattern data views the values, which are kept
// for the rest of the tests.
PatternData Covariate(std::vector<double> x, std::vector<double> frequencies = {}) {
  static std::deque<std::vector<double>> kept;
  kept.push_back(std::move(x));
  PatternData d;
  d.covariates.push_back(kept.back());
  d.scales = LOGCSCAL(d.covariates);
  d.frequencies = std::move(frequencies);
  return d;
}

TEST(LogisticPatterns, CovariatesEqualWithinTheTolerance) {
  // The scale of a covariate whose largest value is 3 is 3e-14: 1 and 1 + 1e-13
  // differ by less than 1e-12 + 3e-14, 1 and 1.001 do not.
  const PatternData d = Covariate({1.0, 1.0 + 1e-13, 1.001, 3.0, 1.23456e30});  // the last is missing
  EXPECT_DOUBLE_EQ(d.scales[0], 3e-14);
  EXPECT_TRUE(SAMEPATT(d, 1, 2));
  EXPECT_FALSE(SAMEPATT(d, 1, 3));
  PatternData f;
  const std::vector<double> levels{1.0, 1.0, 2.0};
  f.factors.push_back(levels);
  EXPECT_TRUE(SAMEPATT(f, 1, 2));
  EXPECT_FALSE(SAMEPATT(f, 2, 3));
}

TEST(LogisticPatterns, CompactCellsAndTheirGrid) {
  // Sorted rows 4 2 | 1 5 3 with values (index) 1 2 | 3 3 3 and frequencies that
  // round half away from zero: 2.5 -> 3, 2.49 -> 2.
  const PatternData d = Covariate({7, 5, 7, 5, 7}, {1, 2.5, 1, 2.49, 1});
  const std::vector<INT4> valueOfRow{3, 2, 3, 1, 3};
  PatternCells compact;
  ASSERT_TRUE(LOGPATT(d, valueOfRow, std::vector<INT4>{4, 2, 1, 5, 3}, compact));
  EXPECT_EQ(compact.patterns, 2);
  EXPECT_EQ(compact.counts, (std::vector<double>{2, 3, 3}));
  EXPECT_EQ(compact.values, (std::vector<INT4>{1, 2, 3}));
  EXPECT_EQ(compact.pattern, (std::vector<INT4>{1, 1, 2}));
  EXPECT_EQ(compact.rows, (std::vector<INT4>{2, 2, 1}));
  EXPECT_EQ(compact.trials, (std::vector<double>{5, 3}));
  // The grid in the order 1, 2, 3: the second pattern has only value 3.
  PatternCells grid;
  LOGGRID(compact, {1, 2, 3}, grid);
  EXPECT_EQ(grid.counts, (std::vector<double>{2, 3, 0, 0, 0, 3}));
  EXPECT_EQ(grid.rows, (std::vector<INT4>{2, 2, 2, 1, 1, 1}));
  EXPECT_EQ(grid.values, (std::vector<INT4>{1, 2, 3, 1, 2, 3}));
}

TEST(LogisticPatterns, RowsAreSortedIntoPatternsAndTheResponseOrder) {
  // Two patterns (x = 2 and x = 5); within each, value 2 comes before value 1.
  const PatternData d = Covariate({5, 2, 5, 2, 5});
  std::vector<INT4> rows{1, 2, 3, 4, 5};
  LOGSORTROWS(d, std::vector<INT4>{1, 1, 2, 2, 1}, {2, 1}, rows);
  EXPECT_EQ(rows, (std::vector<INT4>{4, 2, 3, 1, 5}));
}

class LogisticPatternsTest : public outtest::OutputTest {};

TEST_F(LogisticPatternsTest, TwoColumnForms) {
  // Rows 1 and 2 form one pattern, row 3 another; a = 2, 1, 3 and b = 5, 4, 3.
  const PatternData d = Covariate({1, 1, 2});
  const std::vector<double> a{2, 1.9, 3}, b{5, 4, 3};
  struct Case {
    INT4 form;
    std::vector<double> counts;
  } cases[] = {
      {1, {3, 6, 3, 0}},  // successes a, failures b - a (1.9 cut to 1)
      {2, {3, 9, 3, 3}},  // successes a, failures b
      {3, {6, 3, 0, 3}},  // successes b - a, failures a
  };
  for (const Case& c : cases) {
    PatternCells grid;
    ASSERT_TRUE(LOGPATST(d, c.form, a, b, std::vector<INT4>{1, 2, 3}, grid)) << c.form;
    EXPECT_EQ(grid.counts, c.counts) << c.form;
    EXPECT_EQ(grid.rows, (std::vector<INT4>{1, 1, 3, 3})) << c.form;
    EXPECT_EQ(grid.values, (std::vector<INT4>{1, 2, 1, 2})) << c.form;
  }
}

TEST_F(LogisticPatternsTest, CountsThatCannotBeFitted) {
  const PatternData d = Covariate({1, 2});
  struct Case {
    INT4 form;
    std::vector<double> a, b;
    const char* shown;
  } cases[] = {
      {2, {0, 0}, {3, 4}, "* ERROR * The number of successes for all nonmissing rows equals 0."},
      {1, {3, 4}, {3, 4}, "* ERROR * The number of failures for all nonmissing rows equals 0."},
  };
  for (const Case& c : cases) {
    Reset();
    PatternCells grid;
    EXPECT_FALSE(LOGPATST(d, c.form, c.a, c.b, std::vector<INT4>{1, 2}, grid));
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Shown(), (Lines{c.shown}));
  }
  // Frequencies each valid but together above the largest count.
  Reset();
  PatternCells compact;
  EXPECT_FALSE(LOGPATT(Covariate({1, 2}, {2e9, 2e9}), std::vector<INT4>{1, 1}, std::vector<INT4>{1, 2}, compact));
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Shown(), (Lines{"* ERROR * Total number of observations must be < = 2147483647."}));
}

// The fit over the patterns of worksheet columns: A (C2) a factor of three
// levels, x (C3) a covariate, y (C1) the event 1 first, f (C4) frequencies.
class PatternFitTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    MakeColumn(1, {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0});
    MakeColumn(2, {10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30});
    MakeColumn(3, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2.5});
    MakeColumn(4, {2, 1, 3, 1, 1, 2, 2, 1, 1, 3, 1, 2});
  }
};

TEST_F(PatternFitTest, FitOverPatternsAgreesWithGlm) {
  SessionModelEnvironment env(Work());
  ModelReader reader(env, 2);
  ModelLineColumns line;
  ASSERT_TRUE(MODELRD(reader, env, "BLOG C1 = C2 C3", true, false, kModelSetupMaxColumns, 32000, line));
  LinearDesign design;
  ASSERT_TRUE(LMTERMS(env, line.lines, {3}, design.model));
  design.data.factors.push_back(ColumnValues(2));
  design.data.covariates.push_back(ColumnValues(3));
  std::vector<INT4> rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(LMDESIGN(1, false, 2, rows, design));

  PatternData d;
  d.factors.assign(design.data.factors.begin(), design.data.factors.end());
  d.covariates.assign(design.data.covariates.begin(), design.data.covariates.end());
  d.scales = LOGCSCAL(d.covariates);
  d.frequencies = ColumnValues(4);
  // Value index 1 is 0, 2 is 1; the event (1) comes first.
  std::vector<INT4> valueOfRow;
  for (const double y : ColumnValues(1)) valueOfRow.push_back(y == 0 ? 1 : 2);
  const std::vector<INT4> order{2, 1}, orderOf{2, 1};
  LOGSORTROWS(d, valueOfRow, orderOf, rows);
  PatternCells compact, grid;
  ASSERT_TRUE(LOGPATT(d, valueOfRow, rows, compact));
  LOGGRID(compact, order, grid);
  EXPECT_EQ(grid.patterns, 7);
  const LogisticCells cells = LOGCELLS(grid, 2, design);

  struct Case {
    INT4 link;
    std::vector<double> coef, se;
    double loglik;
  } cases[] = {
      {1, {-0.670469941980, 0.921996136647, -1.683066098291, 0.296865004196},
       {1.531215456333, 1.172493141365, 1.476596483523, 1.026001385904}, -11.428007587305},
      {2, {-0.306980388107, 0.595421786259, -0.931112932982, 0.098519052177},
       {0.910630700045, 0.723325093798, 0.834451749308, 0.602382412818}, -11.456178689043},
  };
  const std::vector<double> counts{8.0, 12.0};  // 8 events of 20
  for (const Case& c : cases) {
    LogisticFitRun fit;
    fit.link = c.link;
    fit.coef = CumulativeStartConstants(c.link, counts);
    fit.coef.resize(4, 0.0);
    const double lref = CumulativeLoglik(cells, c.link, fit.coef);
    ASSERT_TRUE(CumulativeNewtonRaphson(cells, lref, fit)) << c.link;
    // The probit steps use the expected information: linear convergence leaves
    // some 1e-5 of the last change.
    const double tol = c.link == 1 ? 1e-6 : 1e-4;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(fit.coef[i], c.coef[i], tol * std::fabs(c.coef[i]) + 1e-9) << c.link << " " << i;
      EXPECT_NEAR(std::sqrt(fit.var[i]), c.se[i], 1e-4 * c.se[i]) << c.link << " " << i;
    }
    EXPECT_NEAR(fit.loglik, c.loglik, 1e-6 * std::fabs(c.loglik)) << c.link;
  }
}

// The cells made straight from the sorted rows equal those of the compact cells
// and their grid: the same patterns, counts, trials and representative rows,
// and design rows bit for bit those of the row builder (LMXROW), for a model
// with a factor and frequencies and for one of covariates alone with a power
// and a negative zero (the row builder's rows hold +0). By hand: (C2, C3) gives
// 7 patterns; (C3, C5) gives 8, rows 2, 4 and 6 one pattern (-0 and 0) and row 9
// (1e-13, beyond 1e-14 times 2) one of its own.
TEST_F(PatternFitTest, CellsStraightFromTheRowsEqualTheGrid) {
  MakeColumn(5, {0.5, -0.0, 0.5, 0.0, 1.5, -0.0, 0.5, 1.5, 1e-13, 0.5, 2.0, 1.0});
  MakeColumn(6, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3});
  struct Case {
    const char* line;
    std::vector<INT4> factors, covariates;
    INT4 response;
    bool frequencies;
    std::vector<INT4> order;  // value indices in the response order
    INT4 patterns;
  } cases[] = {
      {"BLOG C1 = C2 C3", {2}, {3}, 1, true, {2, 1}, 7},
      {"OLOG C6 = C3 C3*C3 C5", {}, {3, 5}, 6, false, {3, 1, 2}, 8},
  };
  for (const Case& c : cases) {
    SessionModelEnvironment env(Work());
    ModelReader reader(env, 2);
    ModelLineColumns line;
    ASSERT_TRUE(MODELRD(reader, env, c.line, true, false, kModelSetupMaxColumns, 32000, line)) << c.line;
    LinearDesign design;
    ASSERT_TRUE(LMTERMS(env, line.lines, c.covariates, design.model)) << c.line;
    for (const INT4 f : c.factors) design.data.factors.push_back(ColumnValues(f));
    for (const INT4 v : c.covariates) design.data.covariates.push_back(ColumnValues(v));
    std::vector<INT4> rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const INT4 m = static_cast<INT4>(c.order.size());
    ASSERT_TRUE(LMDESIGN(1, false, m, rows, design)) << c.line;

    PatternData d;
    d.factors.assign(design.data.factors.begin(), design.data.factors.end());
    d.covariates.assign(design.data.covariates.begin(), design.data.covariates.end());
    d.scales = LOGCSCAL(d.covariates);
    if (c.frequencies) d.frequencies = ColumnValues(4);
    // The responses' values are 0 and 1, or 1, 2 and 3: value index = value + 1,
    // or the value.
    std::vector<INT4> valueOfRow;
    for (const double y : ColumnValues(c.response)) valueOfRow.push_back(static_cast<INT4>(y) + (m == 2 ? 1 : 0));
    std::vector<INT4> positionOf(static_cast<size_t>(m));
    for (size_t i = 0; i < c.order.size(); ++i) positionOf[static_cast<size_t>(c.order[i] - 1)] = static_cast<INT4>(i + 1);
    std::vector<bool> ends;
    LOGSORTROWS(d, valueOfRow, positionOf, rows, &ends);

    PatternCells compact, grid;
    ASSERT_TRUE(LOGPATT(d, valueOfRow, rows, compact));
    LOGGRID(compact, c.order, grid);
    LinearDesignRows designRows(design, d.covariates);
    LogisticCells cells;
    ScratchVector<INT4> patternRows;
    ASSERT_TRUE(mLogisticPatternCells(d, valueOfRow, positionOf, rows, ends, m, designRows, cells, patternRows));
    ASSERT_EQ(grid.patterns, c.patterns) << c.line;
    ASSERT_EQ(cells.patterns(), static_cast<size_t>(c.patterns)) << c.line;
    EXPECT_EQ(designRows.width(), static_cast<size_t>(design.designColumns - m + 1)) << c.line;
    for (size_t p = 0; p < cells.patterns(); ++p) {
      const size_t first = p * static_cast<size_t>(m);
      EXPECT_EQ(patternRows[p], grid.rows[first]) << c.line << " " << p;
      const std::vector<double> counts(grid.counts.begin() + static_cast<std::ptrdiff_t>(first),
                                       grid.counts.begin() + static_cast<std::ptrdiff_t>(first) + m);
      EXPECT_EQ(std::vector<double>(cells.counts(p).begin(), cells.counts(p).end()), counts) << c.line << " " << p;
      EXPECT_EQ(cells.trials(p), compact.trials[p]) << c.line << " " << p;
      std::vector<double> x;
      LMXROW(0, {}, patternRows[p], design, x);
      ASSERT_EQ(cells.row(p).size(), x.size()) << c.line;
      for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(cells.row(p)[i]), std::bit_cast<uint64_t>(x[i])) << c.line << " " << p << " " << i;
    }
  }
}

// The pattern ends the sort gives, and the cells made with them, follow the
// patterns of the rows in their final order where putting a run of one pattern
// in the response order changes which rows meet. Two covariates whose largest
// value is 100 (scales 1e-12); near 1 the first covariate's tolerance is about
// 2e-12, near 0 the second's 1e-12. Rows A = (1, 0), B = (1 + 0.5e-12, 0.9e-12),
// C = (1 + 1e-12, -0.9e-12): A meets B, B not C (1.8e-12 apart in the second), A
// meets C. B's value comes first, so the run A B becomes B A, whose A meets C:
// one pattern B A C. Rows E = 5, F = 5 + 4e-12, G = 5 + 8e-12 (tolerance 6e-12,
// second covariate 0): E meets F, F meets G, E not G; G's value comes first, so
// the run E F G becomes G E F: G alone, then E F. D = (100, 100) alone. With 300
// more rows (10 + i / 4, 0), each alone, the first values go through the radix
// order.
TEST_F(PatternFitTest, CellsFollowThePatternsOfTheFinalOrder) {
  for (const size_t extra : {0, 300}) {
    std::vector<double> x1{1.0, 1.0 + 0.5e-12, 1.0 + 1e-12, 5.0, 5.0 + 4e-12, 5.0 + 8e-12, 100.0};
    std::vector<double> x2{0.0, 0.9e-12, -0.9e-12, 0.0, 0.0, 0.0, 100.0};
    std::vector<INT4> valueOfRow{2, 1, 1, 2, 2, 1, 1};
    for (size_t i = 0; i < extra; ++i) {
      x1.push_back(10.0 + 0.25 * static_cast<double>(i));
      x2.push_back(0.0);
      valueOfRow.push_back(static_cast<INT4>(1 + i % 2));
    }
    const INT4 n = static_cast<INT4>(7 + extra);
    MakeColumn(7, x1);
    MakeColumn(8, x2);
    std::vector<double> y;
    for (const INT4 v : valueOfRow) y.push_back(v - 1);
    MakeColumn(9, y);
    SessionModelEnvironment env(Work());
    ModelReader reader(env, 2);
    ModelLineColumns line;
    ASSERT_TRUE(MODELRD(reader, env, "BLOG C9 = C7 C8", true, false, kModelSetupMaxColumns, 32000, line));
    LinearDesign design;
    ASSERT_TRUE(LMTERMS(env, line.lines, {7, 8}, design.model));
    design.data.covariates.push_back(ColumnValues(7));
    design.data.covariates.push_back(ColumnValues(8));
    std::vector<INT4> rows(static_cast<size_t>(n));
    for (INT4 r = 1; r <= n; ++r) rows[static_cast<size_t>(r - 1)] = n + 1 - r;
    ASSERT_TRUE(LMDESIGN(1, false, 2, rows, design));
    PatternData d;
    d.covariates.assign(design.data.covariates.begin(), design.data.covariates.end());
    d.scales = LOGCSCAL(d.covariates);
    LinearDesignRows designRows(design, d.covariates);
    LogisticCells cells;
    ScratchVector<INT4> patternRows;
    std::vector<bool> ends;
    LOGSORTROWS(d, valueOfRow, {1, 2}, rows, &ends);
    ASSERT_TRUE(mLogisticPatternCells(d, valueOfRow, {1, 2}, rows, ends, 2, designRows, cells, patternRows));
    // By hand: the rows B A C | G | E F | the extra rows | D, each pattern's
    // smallest row, and its counts of values 1 and 2.
    std::vector<INT4> expectedRows{2, 1, 3, 6, 4, 5}, expectedPatternRows{1, 6, 4};
    std::vector<std::vector<double>> expectedCounts{{2, 1}, {1, 0}, {0, 2}};
    for (INT4 r = 8; r <= n; ++r) {
      expectedRows.push_back(r);
      expectedPatternRows.push_back(r);
      expectedCounts.push_back(r % 2 == 0 ? std::vector<double>{1, 0} : std::vector<double>{0, 1});
    }
    expectedRows.push_back(7);
    expectedPatternRows.push_back(7);
    expectedCounts.push_back({1, 0});
    EXPECT_EQ(rows, expectedRows) << extra;
    EXPECT_EQ(std::vector<INT4>(patternRows.begin(), patternRows.end()), expectedPatternRows) << extra;
    ASSERT_EQ(cells.patterns(), expectedCounts.size()) << extra;
    for (size_t p = 0; p < cells.patterns(); ++p)
      EXPECT_EQ(std::vector<double>(cells.counts(p).begin(), cells.counts(p).end()), expectedCounts[p]) << extra << " " << p;
    // LOGPATT finds the same patterns from the sorted rows themselves.
    PatternCells compact;
    ASSERT_TRUE(LOGPATT(d, valueOfRow, rows, compact));
    EXPECT_EQ(compact.patterns, static_cast<INT4>(cells.patterns())) << extra;
  }
}

TEST(LogisticStart, ConstantsFromTheResponseCounts) {
  // Totals 5, 3, 12 over two patterns. Cumulative logits: qlogis(5/20),
  // qlogis(8/20); nominal constants log(3/5) and log(12/5), one per logit block of
  // two values (the constant and one slope).
  LogisticCells cells;
  cells.k = 3;
  cells.add({1.0}, {2, 1, 5});
  cells.add({2.0}, {3, 2, 7});
  const std::vector<double> ordinal = LOGSTART(2, 1, cells, 3);
  ASSERT_EQ(ordinal.size(), 3u);
  EXPECT_NEAR(ordinal[0], -1.09861228866810978, 1e-14);
  EXPECT_NEAR(ordinal[1], -0.40546510810816427, 1e-14);
  EXPECT_EQ(ordinal[2], 0.0);
  const std::vector<double> nominal = LOGSTART(3, 1, cells, 4);
  ASSERT_EQ(nominal.size(), 4u);
  EXPECT_NEAR(nominal[0], -0.51082562376599068, 1e-14);
  EXPECT_EQ(nominal[1], 0.0);
  EXPECT_NEAR(nominal[2], 0.87546873735389985, 1e-14);
  EXPECT_EQ(nominal[3], 0.0);
}

// The starting values of STAR and the message naming the term of a column the
// screen refused; C2 and C4 covariates, C3 a factor of three levels.
class StartTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    MakeColumn(1, {0, 1, 0, 1});
    MakeColumn(2, {1, 2, 3, 4});
    MakeColumn(3, {1, 2, 3, 1});
    MakeColumn(4, {4, 3, 2, 1});
    MakeColumn(5, {0.5, -1.5, 2.5});
  }
  Lines After(size_t before) const {
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

TEST_F(StartTest, StartingValuesOfAColumn) {
  std::vector<double> coef;
  ASSERT_TRUE(LOGSTARVALS(5, 3, coef, Work()));
  EXPECT_EQ(coef, (std::vector<double>{0.5, -1.5, 2.5}));
  const size_t before = mSessionTranscript().size();
  EXPECT_FALSE(LOGSTARVALS(5, 4, coef, Work()));
  EXPECT_TRUE(Failed());
  EXPECT_EQ(After(before), (Lines{"* ERROR * Specify a starting value for each paramater."}));
}

TEST_F(StartTest, RankDeficiencyNamesTheTermOfTheColumn) {
  SessionModelEnvironment env(Work());
  ModelTerms model;
  ASSERT_TRUE(LMTERMS(env, {"BLOG C1 = C2 C3 C4"}, {2, 4}, model));
  // The third model column is the factor's (model order: C2, C3, C4).
  struct Case {
    INT4 kind, k, failed;
    const char* term;
  } cases[] = {
      {1, 2, 3, "C3      "},  // constant, C2, then C3's two columns
      {1, 2, 5, "C4      "},
      {2, 4, 5, "C3      "},  // three constants, C2, C3
      {3, 3, 8, "C3      "},  // second logit block of five: its third column
  };
  for (const Case& c : cases) {
    RESERR();
    const size_t before = mSessionTranscript().size();
    LOGRANKD(c.failed, {1, 2, 1}, c.kind, c.k, model);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(After(before), (Lines{"", std::string("Rank deficiency caused by the term ") + c.term,
                                    "due to empty cells or collinearity.", "",
                                    "No storage of results or further analysis will be done.", ""}))
        << c.kind << " " << c.failed;
  }
}

}  // namespace logistic_patterns_test
