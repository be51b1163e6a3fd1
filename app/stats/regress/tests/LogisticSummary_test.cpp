// The routines the logistic summaries share. Expected values from R:
// glm(cbind(y, n - y) ~ x, binomial) on x = 1..6, n = 3 4 5 3 4 6, y = 0 1 2 2 3 5
// gives fitted probabilities 0.104978343698 0.209412599632 0.374292447182
// 0.574632799874 0.753134935862 0.873252365233, deviance residuals
// -0.815747622790 0.195168792845 0.118270078359 0.326521301310 -0.014520387325
// -0.282288780843 and hatvalues 0.285624664088 0.360097546493 0.336623182809
// 0.179241408165 0.308375863040 0.530037335405.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "qvxconsts.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/regress/LogisticTermTests.h"

namespace logistic_summary_test {

using Lines = std::vector<std::string>;

const std::vector<double> kTrials{3, 4, 5, 3, 4, 6}, kEvents{0, 1, 2, 2, 3, 5};
const std::vector<double> kFitted{0.104978343698, 0.209412599632, 0.374292447182,
                                  0.574632799874, 0.753134935862, 0.873252365233};

class LogisticSummaryTest : public worktest::WorkAreaTest {
 protected:
  template <typename F>
  Lines Shown(F&& print) {
    const size_t before = mSessionTranscript().size();
    print();
    const Lines& all = mSessionTranscript();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

// The heading, and rows whose numbers stand under it: chi-square under
// "Chi-Square", DF under "DF", P under "P" (R: pchisq(18.073573, 18, lower =
// FALSE) = 0.450816); P is missing for a missing chi-square and for DF 0, and only
// the first n characters of the name are written.
TEST_F(LogisticSummaryTest, GoodnessOfFitHeadingAndRows) {
  const Lines shown = Shown([] {
    GOFHEAD();
    GOFROW(18.073573, 18, "Pearson", 7);
    GOFROW(kMissingValue, 2, "Brown", 5);
    GOFROW(1.5, 0, "Hosmer-Lemeshow", 15);
    GOFROW(2.0, 1, "Deviance", 3);
  });
  EXPECT_EQ(shown, (Lines{"Goodness-of-Fit Tests", "", "Method                Chi-Square    DF      P",
                          "Pearson                   18.074    18  0.451",
                          "Brown                          *     2      *",
                          "Hosmer-Lemeshow            1.500     0      *",
                          "Dev                        2.000     1  0.157"}));
}

// Against R's deviance residuals; a pattern with y = np and f = nq has residual 0.
TEST(LogisticSummary, DevianceResidualOfAPattern) {
  const double expected[] = {-0.815747622790, 0.195168792845, 0.118270078359,
                             0.326521301310,  -0.014520387325, -0.282288780843};
  for (size_t m = 0; m < kTrials.size(); ++m) {
    const double n = kTrials[m], y = kEvents[m], p = kFitted[m];
    EXPECT_NEAR(DEVRES(y, n - y, n, p, 1.0 - p, y - n * p), expected[m], 1e-9) << m;
  }
  EXPECT_EQ(DEVRES(2, 2, 4, 0.5, 0.5, 0.0), 0.0);
}

// The leverage of each pattern from the fit's factor equals R's hatvalues; a
// factor with a zero diagonal gives the missing value and is counted.
TEST(LogisticSummary, LeverageOfAPattern) {
  LogisticCells cells;
  for (size_t m = 0; m < kTrials.size(); ++m) {
    cells.add({static_cast<double>(m + 1)}, {kEvents[m], kTrials[m] - kEvents[m]});
  }
  LogisticFitRun fit;
  fit.ctolLoglik = fit.ctolParam = 1e-12;
  fit.maxIterations = 50;
  fit.coef = {0.0, 0.0};
  ASSERT_TRUE(CumulativeNewtonRaphson(cells, -1e30, fit));
  const double expected[] = {0.285624664088, 0.360097546493, 0.336623182809,
                             0.179241408165, 0.308375863040, 0.530037335405};
  INT4 failures = 0;
  const BinaryCells binary(cells, 1, {}, fit.coef);
  std::vector<double> row(fit.coef.size());
  for (size_t m = 0; m < kTrials.size(); ++m)
    EXPECT_NEAR(LOGLEVER(binary, m, binary.evaluate(m), fit.factor, row, failures), expected[m], 1e-8) << m;
  EXPECT_EQ(failures, 0);
  const std::vector<double> singular{0.0, 0.0, 1.0};
  EXPECT_EQ(LOGLEVER(binary, 0, binary.evaluate(0), singular, row, failures), kMissingValue);
  EXPECT_EQ(failures, 1);
}

// Every second entry from `first`: one row per pattern; nothing without the flag.
TEST(LogisticSummary, RowListOfThePatterns) {
  const std::vector<INT4> gridRows{4, 4, 7, 7, 9, 9};
  EXPECT_EQ(LOGROWSR(1, 1, 5, gridRows), (std::vector<double>{4, 7, 9}));
  EXPECT_EQ(LOGROWSR(1, 2, 6, gridRows), (std::vector<double>{4, 7, 9}));
  EXPECT_TRUE(LOGROWSR(0, 1, 5, gridRows).empty());
}

// Groups by hand. (a) Three patterns of 90, 5 and 5 trials with the large one
// ranked first: it fills group 1 alone (target 10), the other two group 2; the
// statistic is (10 - 9)^2 / (9 (1 - 0.1)) + 0 = 0.12345679, DF 0 and P missing.
// (b) Four single trials and g = 10: four groups, never more than the patterns.
// (c) The same with the coefficients not estimated: DF = the groups.
// (d) Equal probabilities keep the pattern order.
TEST(LogisticSummary, HosmerLemeshowGrouping) {
  HosmerLemeshow hl = HLTEST(10, {0.1, 0.5, 0.7}, {90, 5, 5}, {10, 2, 4}, 2, false);
  EXPECT_EQ(hl.groups, 2);
  EXPECT_EQ(hl.df, 0);
  EXPECT_EQ(hl.p, kMissingValue);
  EXPECT_NEAR(hl.statistic, 1.0 / 8.1, 1e-12);
  EXPECT_EQ(hl.trials, (std::vector<double>{90, 10}));
  EXPECT_EQ(hl.observed, (std::vector<double>{10, 6}));
  EXPECT_NEAR(hl.expected[1], 6.0, 1e-12);

  hl = HLTEST(10, {0.2, 0.4, 0.6, 0.8}, {1, 1, 1, 1}, {0, 1, 0, 1}, 2, false);
  EXPECT_EQ(hl.groups, 4);
  EXPECT_EQ(hl.df, 2);
  // Each group one trial: (o - p)^2 / (p (1 - p)) summed, by hand 0.25 + 1.5 + 1.5 + 0.25.
  EXPECT_NEAR(hl.statistic, 3.5, 1e-12);
  EXPECT_NEAR(hl.p, std::exp(-3.5 / 2.0), 1e-12);  // the chi-square tail with 2 DF

  hl = HLTEST(10, {0.2, 0.4, 0.6, 0.8}, {1, 1, 1, 1}, {0, 1, 0, 1}, 1, true);
  EXPECT_EQ(hl.df, 4);
  EXPECT_TRUE(hl.observed.empty());  // no group arrays below level 2

  hl = HLTEST(2, {0.5, 0.2, 0.5, 0.2}, {1, 1, 1, 1}, {1, 0, 0, 1}, 2, false);
  EXPECT_EQ(hl.order, (std::vector<INT4>{2, 4, 1, 3}));
  EXPECT_EQ(hl.observed, (std::vector<double>{1, 1}));
}

// One ranking serves both summaries: the patterns by probability, ties in
// pattern order (by hand: 0.3 ranks first, the two 0.5 keep their order, then
// 0.7, 0.9 and 0.9); the Hosmer-Lemeshow groups and the pairs over the cells
// with that ranking equal those of the probabilities, trials and events given
// as arrays (checked above by hand).
TEST(LogisticSummary, OneRankingForTheGroupsAndThePairs) {
  const std::vector<double> p{0.5, 0.9, 0.3, 0.5, 0.7, 0.9}, trials{4, 3, 5, 2, 6, 1}, events{1, 3, 2, 2, 4, 0};
  LogisticCells cells;
  for (size_t m = 0; m < p.size(); ++m) cells.add({1.0}, {events[m], trials[m] - events[m]});
  const std::vector<INT4> ranked = mRankedPatterns(p);
  EXPECT_EQ(ranked, (std::vector<INT4>{3, 1, 4, 5, 2, 6}));
  for (const INT4 g : {2, 3, 10}) {
    const HosmerLemeshow a = HLTEST(g, p, trials, events, 2, false);
    const HosmerLemeshow b = HLTEST(g, p, cells, ranked, 2, false);
    EXPECT_EQ(a.order, ranked) << g;
    EXPECT_EQ(b.statistic, a.statistic) << g;
    EXPECT_EQ(b.groups, a.groups) << g;
    EXPECT_EQ(b.df, a.df) << g;
    EXPECT_EQ(b.observed, a.observed) << g;
    EXPECT_EQ(b.expected, a.expected) << g;
    EXPECT_EQ(b.trials, a.trials) << g;
  }
  const Association a = ASSOCMS(p, cells), b = ASSOCMS(std::span<const double>(p), cells, ranked);
  EXPECT_EQ(b.concordant, a.concordant);
  EXPECT_EQ(b.discordant, a.discordant);
  EXPECT_EQ(b.tied, a.tied);
  EXPECT_EQ(b.tauA, a.tauA);
  EXPECT_EQ(b.gamma, a.gamma);
}

// The lines with their trailing blanks taken off.
Lines Trimmed(Lines lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

HosmerLemeshow Groups(const std::vector<double>& o, const std::vector<double>& e, const std::vector<double>& t) {
  HosmerLemeshow hl;
  hl.groups = static_cast<INT4>(t.size());
  hl.observed = o;
  hl.expected = e;
  hl.trials = t;
  return hl;
}

// Three small groups as columns, laid out by hand from the column widths: group
// numbers in 3 and 3 blanks, observed counts likewise, expected counts in 5 with
// one decimal and a blank, trials in 4 and 2 blanks.
TEST_F(LogisticSummaryTest, FrequencyTableWithGroupsAsColumns) {
  const HosmerLemeshow hl = Groups({1, 2, 4}, {1.3, 2.5, 3.2}, {5, 5, 5});
  FrequencyLabels labels;
  labels.event = "1";
  labels.other = "0";
  labels.width = 1;
  const Lines shown = Shown([&] { HLTABLE(hl, 15, 7, 8, labels); });
  EXPECT_EQ(Trimmed(shown), (Lines{"Table of Observed and Expected Frequencies:",
                                   "(See Hosmer-Lemeshow Test for the Pearson Chi-Square Statistic)",
                                   "",
                                   std::string(15, ' ') + "Group",
                                   "Value      1     2     3   Total",
                                   "1",
                                   "  Obs      1     2     4       7",
                                   "  Exp      1.3   2.5   3.2",
                                   "0",
                                   "  Obs      4     3     1       8",
                                   "  Exp      3.7   2.5   1.8",
                                   "",
                                   "  Total    5     5     5      15",
                                   ""}));
}

// Eleven groups always take the layout with a row per group; so does a group
// with 1000 non-events, while 999 still fit the columns.
TEST_F(LogisticSummaryTest, FrequencyTableWithGroupsAsRows) {
  const HosmerLemeshow eleven = Groups(std::vector<double>(11, 1), std::vector<double>(11, 0.4),
                                       std::vector<double>(11, 2));
  FrequencyLabels labels;
  labels.eventTrial = true;
  const Lines shown = Shown([&] { HLTABLE(eleven, 22, 11, 11, labels); });
  ASSERT_EQ(shown.size(), 3u + 2u + 11u + 3u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown[3], "Value    Success                 Failure");
  EXPECT_EQ(shown[4], "Group    Observed    Expected    Observed    Expected       Total");
  EXPECT_EQ(shown[5], "    1           1         0.4           1         1.6           2");
  EXPECT_EQ(shown[15], "   11           1         0.4           1         1.6           2");
  EXPECT_EQ(shown[16], std::string(55, ' ') + "----------");
  EXPECT_EQ(shown[17], std::string(55, ' ') + "        22");

  // The value labels of a one-column response: at most 20 columns each.
  labels.eventTrial = false;
  labels.event = "a long event label of 25";
  labels.other = "other";
  labels.width = 25;
  for (const double trials : {1500.0, 1499.0}) {
    const HosmerLemeshow hl = Groups({1, 2, 500}, {1.0, 2.0, 500.5}, {5, 5, trials});
    const Lines table = Trimmed(Shown([&] { HLTABLE(hl, trials + 10, 503, trials - 493, labels); }));
    ASSERT_GT(table.size(), 3u);
    if (trials == 1500.0)
      EXPECT_EQ(table[3], "Value    a long event label o    other") << trials;
    else
      EXPECT_EQ(table[3], std::string(15, ' ') + "Group") << trials;
  }
}

// Pairs by hand. Binary, probabilities 0.100, 0.101, 0.102 and 0.1025 with
// events/non-events 1/1, 0/2, 2/0, 1/0: the first three form one tie group (the
// tolerance runs from the group's first key), the fourth its own; 3 x 3 tied
// pairs, its event against the 3 non-events before it concordant, none
// discordant; 7 observations give tau-a 3 / 21. All in one group: no concordant
// or discordant pair and no gamma. Ordinal, three values over two patterns
// (counts 1 1 1 and 2 0 1, cumulative probabilities 0.2 0.6 and 0.5 0.9): the
// first value's pass gives 4 concordant, 1 discordant, 2 + 2 tied, the second's
// 1 discordant and 1 tied: 11 pairs of 6 observations.
TEST(LogisticSummary, PairsAndMeasuresOfAssociation) {
  // Cells of the given counts per pattern (the design rows play no part).
  const auto cellsOf = [](const std::vector<std::vector<double>>& counts) {
    LogisticCells cells;
    cells.k = static_cast<INT4>(counts[0].size());
    for (const std::vector<double>& c : counts) cells.add({0.0}, c);
    return cells;
  };
  Association a = ASSOCMS({0.100, 0.101, 0.102, 0.1025}, cellsOf({{1, 1}, {0, 2}, {2, 0}, {1, 0}}));
  EXPECT_EQ(a.concordant, 3.0);
  EXPECT_EQ(a.discordant, 0.0);
  EXPECT_EQ(a.tied, 9.0);
  EXPECT_EQ(a.total, 12.0);
  EXPECT_DOUBLE_EQ(a.percentConcordant, 25.0);
  EXPECT_DOUBLE_EQ(a.percentTied, 75.0);
  EXPECT_DOUBLE_EQ(a.somersD, 0.25);
  EXPECT_DOUBLE_EQ(a.gamma, 1.0);
  EXPECT_DOUBLE_EQ(a.tauA, 3.0 / 21.0);

  a = ASSOCMS({0.5, 0.5}, cellsOf({{1, 1}, {2, 1}}));
  EXPECT_EQ(a.tied, 6.0);
  EXPECT_EQ(a.concordant + a.discordant, 0.0);
  EXPECT_EQ(a.somersD, 0.0);
  EXPECT_EQ(a.tauA, 0.0);
  EXPECT_EQ(a.gamma, kMissingValue);

  a = ASSOCMS({0.2, 0.6, 0.5, 0.9}, cellsOf({{1, 1, 1}, {2, 0, 1}}));
  EXPECT_EQ(a.concordant, 4.0);
  EXPECT_EQ(a.discordant, 2.0);
  EXPECT_EQ(a.tied, 5.0);
  EXPECT_DOUBLE_EQ(a.tauA, 2.0 / 15.0);
}

// Brown's statistics by hand with no cross-information (C = M): M = diag(2, 3)
// and u = (1, 1.5) give u'C^-1 u = 0.5 + 0.75 and (2.5)^2 / 5, both 1.25; a C
// whose C11 + 2 C12 + C22 is negative leaves the symmetric statistic missing; a
// singular C gives the note and no error for the command.
TEST_F(LogisticSummaryTest, BrownStatistics) {
  const std::vector<double> none{0.0}, identity{1.0};
  BrownTest test;
  ASSERT_TRUE(BROWNTST({2, 0, 0, 3}, none, none, identity, 1.0, 1.5, test));
  EXPECT_NEAR(test.general, 1.25, 1e-12);
  EXPECT_NEAR(test.generalP, std::exp(-1.25 / 2.0), 1e-12);
  EXPECT_NEAR(test.symmetric, 1.25, 1e-12);
  ASSERT_TRUE(BROWNTST({1, -2, -2, 1}, none, none, identity, 1.0, 1.0, test));
  EXPECT_NEAR(test.general, -2.0, 1e-12);
  EXPECT_EQ(test.symmetric, kMissingValue);
  EXPECT_EQ(test.symmetricP, kMissingValue);
  const Lines shown = Shown([&] { EXPECT_FALSE(BROWNTST({1, 1, 1, 1}, none, none, identity, 1.0, 1.0, test)); });
  EXPECT_EQ(shown, (Lines{"", "* Note * Problems calculating Brown goodness-of-fit test.",
                          "       * The inverse in the Brown statistic cannot be computed."}));
  EXPECT_FALSE(Failed());
  EXPECT_EQ(mErrorState().NOSTOR, 0);
  const Lines note = Shown([] { NOCOVNT("Brown", 5); });
  EXPECT_EQ(note, (Lines{"* Note * Brown statistic cannot be computed when the variance/covariance",
                         "       * matrix of estimated coefficients does not exist.", ""}));
}

// Without a covariance matrix the term tests print their title and the general
// note only; with no term of several coefficients they print nothing.
TEST_F(LogisticSummaryTest, TermTestsWithoutACovarianceMatrix) {
  const LinearDesign design;
  TermTestFit fit;
  fit.coef = {0.1, 0.2, 0.3};
  fit.termColumns = {2};
  const Lines shown = Shown([&] { MDFTEST(fit, design); });
  EXPECT_EQ(shown, (Lines{"Tests for terms with more than 1 degree of freedom", "",
                          "* Note * Statistic cannot be computed when the variance/covariance",
                          "       * matrix of estimated coefficients does not exist.", ""}));
  fit.termColumns = {1, 1};
  EXPECT_TRUE(Shown([&] { MDFTEST(fit, design); }).empty());
}

// A term whose coefficients the factor makes collinear gets "*" for its
// chi-square and P, keeps its DF, and the problems note closes the table; the
// other term is tested as usual. R is the identity but for the block of the first
// term's coefficients, ((1e12, 1e12), (0, 1)): the rows of R^-1 there, (1e-12, -1)
// and (0, 1), make L V L' = ((1 + 1e-24, -1), (-1, 1)), singular in double. The
// second term: W = 0.3^2 + 0.4^2 = 0.25 on 2 DF, P = exp(-0.125) = 0.882497.
TEST_F(LogisticSummaryTest, TermTestsWithASingularTerm) {
  MakeColumn(5, {1, 2, 3});
  MakeColumn(6, {1, 2, 3});
  LinearDesign design;
  design.model.factors = {5, 6};
  ModelTerm a, b;
  a.crossed = a.all = 2;
  a.written = {5};
  a.crossedCount = 1;
  a.number = 1;
  b.crossed = b.all = 1;
  b.written = {6};
  b.crossedCount = 1;
  b.number = 2;
  design.model.terms = {a, b};
  TermTestFit fit;
  fit.coef = {0.1, 0.2, 0.3, 0.3, 0.4};
  fit.termColumns = {2, 2};
  const INT4 p = 5;
  fit.factor.assign(p * (p + 1) / 2, 0.0);
  const auto at = [](INT4 i, INT4 j) { return static_cast<size_t>(i + j * (j - 1) / 2 - 1); };
  for (INT4 i = 1; i <= p; ++i) fit.factor[at(i, i)] = 1.0;
  fit.factor[at(2, 2)] = 1e12;
  fit.factor[at(2, 3)] = 1e12;
  const Lines shown = Shown([&] { MDFTEST(fit, design); });
  EXPECT_EQ(shown, (Lines{"Tests for terms with more than 1 degree of freedom", "",
                          "Term      Chi-Square    DF      P",
                          "C5                 *     2      *",
                          "C6             0.250     2  0.882",
                          "",
                          "* Note * Problems calculating at least one multiple ",
                          "       * degree of freedom test.",
                          ""}));
}

}  // namespace logistic_summary_test
