// The texts and ranges of the life-data graphs: title lines by kind and names,
// method and distribution lines, the censoring line's cases, the log time axis by
// kind and distribution, the parameter table (values and row positions worked by
// hand from the general number format: 7 characters, LIFEDEC's decimals for 5
// digits), the problems' labels, and the ranges: missing series, values a log
// axis cannot show, the +-1E+18 cut, the narrow log range and the bounds of each
// kind (the widened range checked against the automatic scale of the ends the
// rule gives).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/scale/ScaleCommand.h"
#include "interp/tests/typed_session_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "worksheet/VariableRef.h"
#include "worksheet/tests/session_state_test_support.h"

namespace life_graph_texts_test {

constexpr double kM = kMissingValue;

class LifeGraphTextsTest : public sessiontest::TypedSessionTest {
 protected:
  // Columns 1 to 4, named as given (an empty name leaves the column unnamed).
  static void Columns(const std::vector<std::string>& names) {
    Run({"SET C1", "1 2", "END", "SET C2", "1 2", "END", "SET C3", "1 2", "END", "SET C4", "1 2", "END"});
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      ASSERT_EQ(mSetRCNameChecked(VT_COL, static_cast<INT4>(i + 1), names[i].c_str()), MTRUE);
    }
  }
};

TEST_F(LifeGraphTextsTest, TitleLines) {
  Columns({"Hours", "Temperature_of_oven", "Miles", ""});
  struct Case {
    const char* prefix;
    std::vector<INT4> responses;
    bool by;
    std::string want;
  } cases[] = {
      {"ProbPlot for ", {1}, false, "ProbPlot for Hours"},
      {"Probability Plot for ", {1, 2, 3}, false, "Probability Plot for Hours-Miles"},
      {"Probability Plot for ", {1, 1}, true, "Probability Plot for Hours"},  // BY levels of one response
      {"ProbPlot for ", {2}, false, "ProbPlot for Temperature_of_o"},       // 16 characters of a name
      {"ProbPlot for ", {4}, false, "ProbPlot for C4"},
      // 32 + 16 + 1 + 16 = 65 characters, cut to 60.
      {"Nonparametric Survival Plot for ", {2, 2}, false,
       "Nonparametric Survival Plot for Temperature_of_o-Temperature"},
  };
  for (const Case& c : cases) EXPECT_EQ(LPLTITLE(c.prefix, c.responses, c.by), c.want) << c.want;
}

TEST_F(LifeGraphTextsTest, MethodAndDistributionLines) {
  struct Case {
    INT4 kind, method, dist;
    bool confidence;
    double level;
    std::string want;
  } cases[] = {
      {4, 1, 6, false, 95, "Kaplan-Meier Method"},
      {6, 1, 6, false, 95, "Empirical Hazard Function"},
      {4, 2, 6, false, 95, "Actuarial Method"},
      {6, 2, 6, false, 95, "Actuarial Method"},
      {4, 3, 1, true, 95, "Turnbull Method-95.0% Confidence Intervals"},
      {0, 0, 6, false, 95, "Weibull Distribution"},
      {3, 0, 2, true, 95, "Lognormal base e Distribution-95.0% Confidence Intervals"},
      {0, 0, 3, true, 90, "Lognormal base 10 Distribution-90.0% Confidence Intervals"},
      {5, 0, 9, false, 95, "Extreme value (Scale=1) Distribution"},
      {0, 0, 8, false, 95, "Exponential Distribution"},
      {2, 0, 4, false, 95, "Logistic Distribution"},
      {0, 0, 5, false, 95, "Loglogistic Distribution"},
      {0, 0, 7, false, 95, "Extreme value Distribution"},
      {1, 0, 1, false, 95, "Normal Distribution"},
  };
  for (const Case& c : cases) EXPECT_EQ(LPLMETH(c.kind, c.method, c.dist, c.confidence, c.level), c.want) << c.want;
  // Codes outside their ranges abandon the command.
  for (const auto& [kind, method, dist] : {std::tuple{0, 0, 10}, std::tuple{4, 4, 6}, std::tuple{6, 0, 6}}) {
    EXPECT_EQ(LPLMETH(kind, method, dist, false, 95.0), "");
    EXPECT_TRUE(Failed()) << kind << " " << method << " " << dist;
    qvxtest::FreshRecordsForTest();
  }
}

TEST_F(LifeGraphTextsTest, CensoringLine) {
  Columns({"Hours", "Status", "Cycles", "Flag"});
  struct Case {
    LifeCensoringText c;
    std::string want;
  };
  auto text = [](auto set) {
    LifeCensoringText c;
    set(c);
    return c;
  };
  const Case cases[] = {
      {text([](LifeCensoringText& c) { c.probit = true, c.censColumns = {2}; }), "Probit Data"},
      // Failure censoring comes before a censoring column.
      {text([](LifeCensoringText& c) { c.failureCensored = true, c.failureCount = 7, c.censColumns = {2}; }),
       "Type 2 (Failure) Censored at 7"},
      // 7 significant digits leave 5 decimals of 12.5; the 7-character field holds 4.
      {text([](LifeCensoringText& c) { c.timeCensored = true, c.censorTime = 12.5; }),
       "Type 1 (Time) Censored at 12.5000"},
      {text([](LifeCensoringText& c) { c.timeCensored = true, c.censorTime = 0.25; }),
       "Type 1 (Time) Censored at 0.25000"},
      {text([](LifeCensoringText& c) { c.arbitrary = true; }), "Arbitrary Censoring"},
      {text([](LifeCensoringText&) {}), "Complete Data"},
      {text([](LifeCensoringText& c) { c.censColumns = {2}; }), "Censoring Column in Status"},
      {text([](LifeCensoringText& c) { c.censColumns = {2, 4}, c.problems = 2; }), "Censoring Column in Status-Flag"},
      {text([](LifeCensoringText& c) { c.censColumns = {2}, c.problems = 3, c.by = true; }),
       "Censoring Column in Status"},
  };
  for (const Case& c : cases) EXPECT_EQ(LPLCENS(c.c), c.want) << c.want;
}

TEST_F(LifeGraphTextsTest, LogTimeAxisByKindAndDistribution) {
  struct Case {
    INT4 kind, dist;
    bool log;
  } cases[] = {{0, 6, true},  {0, 2, true},  {0, 3, true},  {0, 5, true},  {1, 6, true},  {2, 2, true},
               {7, 6, true},  {7, 8, true},  {0, 8, false}, {0, 1, false}, {0, 4, false}, {0, 7, false},
               {0, 9, false}, {3, 6, false}, {4, 2, false}, {5, 5, false}, {6, 3, false}, {7, 1, false}};
  for (const Case& c : cases) EXPECT_EQ(LPLLOGX(c.kind, c.dist), c.log) << c.kind << " " << c.dist;
}

TEST_F(LifeGraphTextsTest, TrimmedTexts) {
  EXPECT_EQ(TRIMLT("   "), " <");  // a blank title keeps one character
  EXPECT_EQ(TRIMLT("Title   "), "Title<");
  EXPECT_EQ(TRIMLT("  A B"), "  A B<");
}

TEST_F(LifeGraphTextsTest, ParameterTable) {
  LifeTableValues v;
  v.location = std::log(50.0), v.scale = 0.5;
  v.mean = 44.31135, v.sd = 23.16257, v.median = 41.62773, v.iqr = 30.5;
  v.npMean = 10.0714286, v.npMedian = 11.0, v.npIqr = kM;
  using Rows = std::vector<std::pair<std::string, std::string>>;
  auto rows = [](const std::vector<LifeTableRow>& table) {
    Rows out;
    for (const LifeTableRow& r : table) out.push_back({r.label, r.value});
    return out;
  };
  auto ys = [](const std::vector<LifeTableRow>& table) {
    std::vector<double> out;
    for (const LifeTableRow& r : table) out.push_back(r.y);
    return out;
  };
  const Rows fitted = {{"Mean    ", " 44.311"}, {"StDev   ", " 23.163"}, {"Median  ", " 41.628"}, {"IQR     ", " 30.500"}};
  // Weibull: shape 1/0.5 and scale exp(ln 50); rows in pairs 0.03 apart, 0.01 more between pairs.
  Rows weibull = {{"Shape   ", " 2.0000"}, {"Scale   ", " 50.000"}};
  weibull.insert(weibull.end(), fitted.begin(), fitted.end());
  const std::vector<LifeTableRow> w = LPLSTATS(0, 6, 0, v);
  EXPECT_EQ(rows(w), weibull);
  const std::vector<double> want = {0.78, 0.75, 0.71, 0.68, 0.64, 0.61};
  ASSERT_EQ(ys(w).size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ys(w)[i], want[i], 1e-12);
  // The exponential's shape is 1; other distributions show location and scale.
  // 1 is not above 1: LIFEDEC takes min(4 - 5 + 4, 6) = 3 decimals.
  EXPECT_EQ(rows(LPLSTATS(3, 8, 0, v))[0], (std::pair<std::string, std::string>{"Shape   ", "  1.000"}));
  EXPECT_EQ(rows(LPLSTATS(5, 1, 0, v))[0], (std::pair<std::string, std::string>{"Location", " 3.9120"}));
  // Kaplan-Meier: one row, then a pair; a missing value shows "*".
  const std::vector<LifeTableRow> km = LPLSTATS(4, 6, 1, v);
  EXPECT_EQ(rows(km), (Rows{{"Mean    ", " 10.071"}, {"Median  ", " 11.000"}, {"IQR     ", "      *"}}));
  ASSERT_EQ(km.size(), 3u);
  EXPECT_NEAR(km[1].y, 0.74, 1e-12);
  EXPECT_NEAR(km[2].y, 0.71, 1e-12);
  EXPECT_EQ(rows(LPLSTATS(6, 6, 2, v)), (Rows{{"Median  ", " 11.000"}}));
  // No table: Turnbull, the residual plots, a least-squares probability plot.
  EXPECT_TRUE(LPLSTATS(4, 6, 3, v).empty());
  EXPECT_TRUE(LPLSTATS(1, 6, 0, v).empty());
  EXPECT_TRUE(LPLSTATS(2, 6, 0, v).empty());
  v.leastSquares = true;
  EXPECT_TRUE(LPLSTATS(0, 6, 0, v).empty());
  EXPECT_EQ(LPLSTATS(3, 6, 0, v).size(), 6u);  // only the probability plot loses it
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(LPLSTATS(4, 6, 4, v).empty());
  EXPECT_TRUE(Failed());
}

TEST_F(LifeGraphTextsTest, ProblemLabels) {
  Columns({"Temperature", "Hours", "", ""});
  EXPECT_EQ(LPLLABS(0, {}, {1, 2, 3}, 3), (std::vector<std::string>{"Temperat", "Hours", "C3"}));
  EXPECT_EQ(LPLLABS(3, {1.0, 2.0, kM}, {1, 1, 1}, 3), (std::vector<std::string>{"1", "2", "*"}));
}

LifeSeries Line(std::vector<double> x, std::vector<double> y) {
  LifeSeries s;
  s.lineX = std::move(x), s.lineY = std::move(y);
  return s;
}

void ExpectRanges(const LifeRanges& got, const LifeRanges& want, const char* what) {
  EXPECT_DOUBLE_EQ(got.xMin, want.xMin) << what;
  EXPECT_DOUBLE_EQ(got.xMax, want.xMax) << what;
  EXPECT_DOUBLE_EQ(got.yMin, want.yMin) << what;
  EXPECT_DOUBLE_EQ(got.yMax, want.yMax) << what;
}

TEST_F(LifeGraphTextsTest, Ranges) {
  // Nothing present: the ranges keep their starting values.
  ExpectRanges(LPLRANGE(false, false, 3, true, {Line({}, {}), Line({kM, kM}, {kM, kM})}), {kM, -kM, kM, -kM},
               "missing");
  // Values beyond +-1E+18 are cut there.
  const LifeRanges wide = LPLRANGE(false, false, 3, false, {Line({-1e20, 1e20}, {-1e19, 5e19})});
  ExpectRanges(wide, {-1e18, 1e18, -1e18, 1e18}, "cut");
  // On a log axis values not above 0 do not count, for points and lines alike.
  LifeSeries withZero = Line({-5.0, 0.0, 10.0, 100.0}, {-2.0, -1.0, 0.0, 1.0});
  withZero.pointX = {0.0, 20.0}, withZero.pointY = {-1.5, 0.5};
  LifeSeries positive = Line({10.0, 100.0}, {-2.0, -1.0, 0.0, 1.0});
  positive.pointX = {20.0}, positive.pointY = {-1.5, 0.5};
  ExpectRanges(LPLRANGE(true, false, 0, false, {withZero}), LPLRANGE(true, false, 0, false, {positive}), "log");
  // Less than half a decade (10 to 20): 2% of log10(2) added at each end first.
  const double w = std::log10(2.0);
  ScaleResult narrow;
  ASSERT_TRUE(GNICESCALE(std::pow(10.0, 1.0 - 0.02 * w), std::pow(10.0, 1.0 + w + 0.02 * w), 1, narrow));
  const LifeRanges r = LPLRANGE(true, false, 0, false, {Line({10.0, 20.0}, {0.0, 1.0})});
  EXPECT_NEAR(r.xMin, narrow.smin, 1e-9);
  EXPECT_NEAR(r.xMax, narrow.smax, 1e-9);
  EXPECT_LE(r.xMin, 10.0);
  EXPECT_GE(r.xMax, 20.0);
  // Bounds count only with the confidence flag: on the time axis of a probability
  // plot, on the Y axis of a survival plot; across every problem.
  LifeSeries a = Line({5.0, 8.0}, {0.5, 0.9});
  a.lower = {1.0, 2.0}, a.upper = {30.0, 40.0};
  LifeSeries b = Line({6.0, 7.0}, {0.2, 0.3});
  ExpectRanges(LPLRANGE(false, false, 0, false, {a, b}), LPLRANGE(false, false, 0, false, {Line({5, 8}, {0.5, 0.9}), b}),
               "no bounds");
  ExpectRanges(LPLRANGE(false, false, 0, true, {a, b}),
               LPLRANGE(false, false, 0, false, {Line({1, 5, 8, 40}, {0.5, 0.9}), b}), "bounds in x");
  ExpectRanges(LPLRANGE(false, false, 3, true, {a, b}),
               LPLRANGE(false, false, 3, false, {Line({5, 8}, {0.5, 0.9, 1.0, 40.0}), b}), "bounds in y");
}

// The relation plot (kind 7): series problem-major, m per problem; with the
// single-bound flag only the chosen series' bounds count; the failure points of
// each problem's first series count with the failure-times flag; the time axis is
// first extended by the fraction of its width.
TEST_F(LifeGraphTextsTest, RelationRanges) {
  LifeSeries first = Line({1, 2}, {10, 20}), second = Line({1, 2}, {30, 40});
  first.lower = {1, 2}, first.upper = {500, 600};
  second.lower = {25, 35}, second.upper = {45, 55};
  first.pointX = {0.5, 4}, first.pointY = {5, 70};
  LifeRangeRule rule;
  rule.kind = 7, rule.seriesPerProblem = 2, rule.confidence = true, rule.singleBound = true, rule.boundSeries = 2;
  LifeRangeRule plain;
  plain.kind = 7, plain.seriesPerProblem = 2;
  ExpectRanges(LPLRANGE(rule, {first, second}), LPLRANGE(plain, {Line({1, 2}, {10, 20}), Line({1, 2}, {25, 55})}),
               "single bound");
  rule.singleBound = false;
  ExpectRanges(LPLRANGE(rule, {first, second}), LPLRANGE(plain, {Line({1, 2}, {1, 600}), second}), "all bounds");
  LifeRangeRule failures = plain;
  failures.failureTimes = true;
  ExpectRanges(LPLRANGE(failures, {first, second}), LPLRANGE(plain, {Line({0.5, 4}, {5, 70}), second}), "failures");
  LifeRangeRule extended = plain;
  extended.extension = 0.1;
  // Times 10 to 40: width 30, 3 more at each end.
  ExpectRanges(LPLRANGE(extended, {Line({1, 2}, {10, 20}), second}), LPLRANGE(plain, {Line({1, 2}, {7, 43})}),
               "extended");
}

}  // namespace life_graph_texts_test
