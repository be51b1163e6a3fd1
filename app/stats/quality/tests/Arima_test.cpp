// ARIMA against an R script that minimises the back-forecast sum of squares of
// the written method (optimize / optim on the same residual recursion), with
// Box.test for the Ljung-Box statistics and the written forecast formulas; and
// the back-forecast recursion's edge cases by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/ResidualPlots.h"
#include "qvxservice.h"
#include "qvxconsts.h"
#include "stats/basic/tests/command_session_test_support.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesGraphs.h"

namespace arima_test {

using stattest::Lines;

// x(t) = phi x(t - 1) + e(t) (+ theta e(t - 1)), e from s <- (69069 s + 1) mod 2^32,
// e = s / 2^32 - 0.5, s0 = 12345, printed to 4 decimals.
std::vector<double> Generated(int n, double phi, double theta, double mean) {
  uint32_t s = 12345;
  double previous = 0.0, previousE = 0.0;
  std::vector<double> x;
  for (int i = 0; i < n; ++i) {
    s = 69069u * s + 1u;
    const double e = s / 4294967296.0 - 0.5;
    previous = phi * previous + e + theta * previousE;
    previousE = e;
    x.push_back(std::round((previous + mean) * 1e4) / 1e4);
  }
  return x;
}

Lines SetLines(int column, const std::vector<double>& values) {
  Lines lines = {"SET C" + std::to_string(column)};
  std::string line;
  char text[32];
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] >= kMissingValue)
      std::snprintf(text, sizeof text, " *");
    else
      std::snprintf(text, sizeof text, " %.4f", values[i]);
    line += text;
    if (i % 10 == 9 || i + 1 == values.size()) {
      lines.push_back(line);
      line.clear();
    }
  }
  lines.push_back("END");
  return lines;
}

// The written convergence test: 0.001 relative plus 1E-5.
double Tolerance(double value) { return 0.001 * std::fabs(value) + 1e-5; }

class ArimaTest : public stattest::CommandSessionTest {
 public:
  static Lines RunSession(const Lines& typed) { return Run(typed); }

 protected:
  static void Command(const Lines& lines) { RunCommand(lines); }
  static void SetColumn(int column, const std::vector<double>& values) { RunCommand(SetLines(column, values)); }
  static INT4 LeadingMissing(INT4 column) {
    INT4 k = 0;
    for (const double v : Values(column)) {
      if (v < kMissingValue) break;
      ++k;
    }
    return k;
  }
};

// R: phi 0.576917 (arima's exact likelihood gives 0.5740: another criterion), SS
// 15.86896 without the back forecasts; forecasts phi^h x(200) with limits
// +- 1.9604 sqrt(MS (1 + phi^2 + ...)).
TEST_F(ArimaTest, AutoregressionWithoutConstant) {
  SetColumn(1, Generated(200, 0.6, 0.0, 0.0));
  Command({"ARIMA 1 0 0 C1 C2 C3 C4;", "NOCO;", "BRIEF 0;", "FORE 5 C5 C6 C7."});
  ASSERT_EQ(Values(4).size(), 1u);
  EXPECT_NEAR(Values(4)[0], 0.5769170461, Tolerance(0.577));
  double ss = 0.0;
  for (const double e : Values(2)) ss += e * e;
  EXPECT_NEAR(ss, 15.86895929, 1e-4);
  const double forecasts[] = {0.06969157916, 0.04020625999, 0.02319567675, 0.01338198131, 0.007720293127};
  const double lower[] = {-0.4839037009, -0.5989106266, -0.6419511301, -0.6602053734, -0.6686529943};
  const double upper[] = {0.6232868593, 0.6793231466, 0.6883424835, 0.686969336, 0.6840935805};
  for (size_t h = 0; h < 5; ++h) {
    EXPECT_NEAR(Values(5)[h], forecasts[h], 2e-5) << h + 1;
    EXPECT_NEAR(Values(6)[h], lower[h], 1e-4) << h + 1;
    EXPECT_NEAR(Values(7)[h], upper[h], 1e-4) << h + 1;
  }
  // The fits are the series less the residuals.
  const std::vector<double> x = Values(1), e = Values(2), fits = Values(3);
  for (size_t t = 0; t < x.size(); ++t) EXPECT_NEAR(fits[t], x[t] - e[t], 1e-12);
}

// ARMA(1,1) with a constant. R's optim of the back-forecast sum of squares: phi
// 0.489009, theta -0.369897 (the MA sign of this method is R's reversed: arima
// gives ma1 0.3686), mean 10.028987, constant mean (1 - phi) = 5.124723.
TEST_F(ArimaTest, MixedModelWithConstant) {
  SetColumn(1, Generated(300, 0.5, 0.4, 10.0));
  Command({"ARIMA 1 0 1 C1 C2 C3 C4;", "BRIEF 0."});
  const std::vector<double> b = Values(4);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0], 0.489008964533647, 2 * Tolerance(0.489));
  EXPECT_NEAR(b[1], -0.369896721869785, 2 * Tolerance(0.37));
  EXPECT_NEAR(b[2], 5.12472263951551, 2 * Tolerance(5.125));
  double ss = 0.0;
  for (const double e : Values(2)) ss += e * e;
  EXPECT_NEAR(ss, 22.7550268888019, 2e-4);
  // R's arima (exact likelihood) within 0.2 of its standard errors: ar1 0.487377
  // (0.069562), ma1 0.368628 (0.074407) with the sign reversed, intercept 10.028968
  // (0.042332) as the mean.
  EXPECT_NEAR(b[0], 0.487377191579, 0.2 * 0.069561658536);
  EXPECT_NEAR(b[1], -0.368628460507, 0.2 * 0.074406626973);
  EXPECT_NEAR(b[2] / (1.0 - b[0]), 10.028968140692, 0.2 * 0.042332198294);
}

// The coefficient column holds the constant, so STAR reads the estimates back and
// the second fit lands where the first did.
TEST_F(ArimaTest, CoefficientColumnReadBackAsStartValues) {
  SetColumn(1, Generated(300, 0.5, 0.4, 10.0));
  Command({"ARIMA 1 0 1 C1 C2 C3 C4;", "BRIEF 0."});
  const std::vector<double> first = Values(4);
  Command({"ARIMA 1 0 1 C1 C2 C3 C5;", "STAR C4;", "BRIEF 0."});
  const std::vector<double> second = Values(5);
  ASSERT_EQ(second.size(), 3u);
  for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(second[j], first[j], 2 * Tolerance(first[j])) << j;
}

// d = 1, D = 1, S = 12 on a column whose first two rows are missing: the residuals
// and fits start after 2 + 1 + 12 missing rows and fill the rest.
TEST_F(ArimaTest, SeasonalResidualsLaidOutByRow) {
  std::vector<double> x = Generated(60, 0.5, 0.0, 0.0);
  for (size_t t = 0; t < x.size(); ++t) x[t] += (t % 12) * 0.3;
  x.insert(x.begin(), 2, kMissingValue);
  SetColumn(1, x);
  Command({"ARIMA 1 1 0 0 1 1 12 C1 C2 C3;", "BRIEF 0."});
  EXPECT_EQ(Values(2).size(), 62u);
  EXPECT_EQ(LeadingMissing(2), 15);
  EXPECT_EQ(LeadingMissing(3), 15);
  for (size_t t = 15; t < 62; ++t) EXPECT_LT(Values(2)[t], kMissingValue) << t;
}

// A random walk with an MA(1) correction: every forecast is x(n) - theta e(n), and
// the limits widen with sqrt(1 + (h - 1)(1 - theta)^2) in units of the first.
TEST_F(ArimaTest, RandomWalkWithMovingAverageForecasts) {
  std::vector<double> x = Generated(120, 0.0, -0.5, 0.0);
  for (size_t t = 1; t < x.size(); ++t) x[t] += x[t - 1];
  SetColumn(1, x);
  Command({"ARIMA 0 1 1 C1 C2 C3 C4;", "BRIEF 0;", "FORE 5 C5 C6 C7."});
  const double theta = Values(4).at(0);
  const std::vector<double> e = Values(2), f = Values(5), lo = Values(6), up = Values(7);
  ASSERT_EQ(f.size(), 5u);
  const double half1 = (up[0] - lo[0]) / 2.0;
  for (size_t h = 0; h < 5; ++h) {
    EXPECT_NEAR(f[h], x.back() - theta * e.back(), 1e-9) << h + 1;
    const double widen = std::sqrt(1.0 + h * (1.0 - theta) * (1.0 - theta));
    EXPECT_NEAR((up[h] - lo[h]) / 2.0, half1 * widen, 1e-9) << h + 1;
  }
}

// A seasonal MA(1) after one seasonal difference: the operators are 1 - B^12 and
// 1 - Theta B^12, so the forecast h (h <= 12) is x(n + h - 12) - Theta e(n + h - 12),
// the residual of that time being row n + h - 12 of the residual column.
TEST_F(ArimaTest, SeasonalForecasts) {
  std::vector<double> x = Generated(96, 0.0, 0.0, 0.0);
  for (size_t t = 0; t < x.size(); ++t)
    x[t] = std::round((x[t] + std::sin(0.5235987755982988 * static_cast<double>(t))) * 1e4) / 1e4;  // as SET reads it
  SetColumn(1, x);
  Command({"ARIMA 0 0 0 0 1 1 12 C1 C2 C3 C4;", "BRIEF 0;", "FORE 12 C5."});
  const double theta = Values(4).at(0);
  const std::vector<double> e = Values(2), f = Values(5);
  ASSERT_EQ(f.size(), 12u);
  for (size_t h = 1; h <= 12; ++h) EXPECT_NEAR(f[h - 1], x[96 + h - 13] - theta * e[96 + h - 13], 1e-9) << h;
}

// Leading missing values: the origin is a row number. 3 missing and 50 values give
// the default origin 53; with 60 values (rows 4 to 63) FORE 60 5 forecasts rows 61
// to 65 and shows actual values for rows 61 to 63 only.
TEST_F(ArimaTest, ForecastOriginCountsRows) {
  std::vector<double> x = Generated(60, 0.6, 0.0, 0.0);
  x.insert(x.begin(), 3, kMissingValue);
  Lines typed = SetLines(1, std::vector<double>(x.begin(), x.begin() + 53));
  for (const std::string& line : SetLines(2, x)) typed.push_back(line);
  for (const char* line : {"ARIMA 1 0 0 C1;", "BRIEF 1;", "FORE 2.", "ARIMA 1 0 0 C2;", "BRIEF 1;", "FORE 60 5."})
    typed.push_back(line);
  const Lines first = Run(typed);
  std::vector<std::string> periods;
  bool fromDefault = false, from60 = false;
  for (const std::string& line : first) {
    fromDefault = fromDefault || line == "Forecasts from period 53";
    from60 = from60 || line == "Forecasts from period 60";
    if (from60 && line.size() > 4 && (line.rfind("  6", 0) == 0)) periods.push_back(line);
  }
  EXPECT_TRUE(fromDefault);
  ASSERT_EQ(periods.size(), 5u);
  for (size_t h = 0; h < 5; ++h) {
    EXPECT_EQ(periods[h].substr(0, 4), "  " + std::to_string(61 + h));
    // Period, forecast, limits, and the actual value while the series goes on.
    EXPECT_EQ(periods[h].size(), h < 3 ? 59u : 46u) << periods[h];
  }
}

// GFIT without named columns borrows a residual and a fits column for the plot and
// gives both back; GACF hands the residuals' autocorrelations to the graph.
TEST_F(ArimaTest, ResidualGraphs) {
  struct Recorder : TimeSeriesGraphDrawer {
    std::vector<TimeSeriesGraphRequest> drawn;
    void draw(const TimeSeriesGraphRequest& request) override { drawn.push_back(request); }
  } recorder;
  ServiceOverride<TimeSeriesGraphDrawer> drawer(mTimeSeriesGraphDrawer, mSetTimeSeriesGraphDrawer, recorder);
  SetColumn(1, Generated(200, 0.6, 0.0, 0.0));
  const size_t before = mResidualPlotRecord().size();
  Command({"ARIMA 1 0 0 C1;", "NOCO;", "GFIT;", "GACF;", "BRIEF 0."});
  ASSERT_EQ(mResidualPlotRecord().size(), before + 1);
  const ResidualPlotRequest plot = mResidualPlotRecord().back();
  EXPECT_EQ(plot.plot, ResidualPlotKind::VersusFits);
  EXPECT_GE(plot.residualColumn, 500);
  EXPECT_GE(plot.fitsColumn, 500);
  EXPECT_EQ(Values(plot.residualColumn).size(), 0u);
  EXPECT_EQ(Values(plot.fitsColumn).size(), 0u);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  EXPECT_EQ(recorder.drawn[0].kind, kResidualAcfGraph);
  EXPECT_EQ(recorder.drawn[0].residualCount, 200);
  EXPECT_EQ(recorder.drawn[0].correlations.size(), 50u);  // 200 / 4
}

// The lines of a session that sets C1 and runs the ARIMA lines.
Lines Session(const std::vector<double>& x, std::initializer_list<const char*> arima) {
  Lines typed = SetLines(1, x);
  for (const char* line : arima) typed.push_back(line);
  return ArimaTest::RunSession(typed);
}

// The numbers (words that are numbers) of the line that follows the one that begins with `title`.
std::vector<double> NumbersAfter(const Lines& lines, const std::string& title) {
  std::vector<double> numbers;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind(title, 0) != 0) continue;
    std::istringstream in(lines[i + 1]);
    std::string word;
    while (in >> word) {
      char* end = nullptr;
      const double v = std::strtod(word.c_str(), &end);
      if (end != word.c_str() && *end == '\0') numbers.push_back(v);
    }
    break;
  }
  return numbers;
}

// Iteration rows: from the start 0.1 the first step of the AR coefficient is cut
// to 0.15 (0.250); eight parameters take two rows an iteration at width 79 (six a
// row, the continuation indented 21 columns).
TEST_F(ArimaTest, IterationRows) {
  const Lines ar = Session(Generated(200, 0.6, 0.0, 0.0), {"ARIMA 1 0 0 C1;", "NOCO."});
  const std::vector<double> first = NumbersAfter(ar, "    0 ");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0], 1.0);
  EXPECT_NEAR(first[2], 0.250, 1e-12);
  const Lines eight = Session(Generated(300, 0.5, 0.4, 10.0), {"ARIMA 4 0 3 C1;", "BRIEF 2."});
  size_t rows = 0, continued = 0;
  for (size_t i = 0; i + 1 < eight.size(); ++i) {
    if (eight[i].rfind("    0 ", 0) != 0 && eight[i].rfind("    1 ", 0) != 0) continue;
    ++rows;
    const std::string& next = eight[i + 1];
    if (next.rfind(std::string(21, ' '), 0) == 0 && next.size() == 21 + 2 * 9) ++continued;
  }
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(continued, 2u);
}

// BRIEF 5 prints the psi weights; R's ARMAtoMA(0.489009, 0.369897) (the MA sign
// reversed) gives 0.859 0.420 0.205 0.100 0.049.
TEST_F(ArimaTest, PsiWeights) {
  const Lines lines = Session(Generated(300, 0.5, 0.4, 10.0), {"ARIMA 1 0 1 C1;", "BRIEF 5;", "FORE 5."});
  const std::vector<double> psi = NumbersAfter(lines, "Psi coefficients");
  const double expected[] = {0.858905686403432, 0.420012580340204, 0.205389917003268, 0.10043751063942,
                             0.0491148430781199};
  ASSERT_EQ(psi.size(), 5u);
  for (size_t j = 0; j < 5; ++j) EXPECT_NEAR(psi[j], expected[j], 2e-3) << j + 1;
}

// BRIEF 4 prints the back forecasts and their residuals, places F - 100 .. 0. R
// (the same recursion at phi 0.576917): they die out at place 90 (lag -10).
TEST_F(ArimaTest, BackForecastsPrinted) {
  const Lines lines = Session(Generated(200, 0.6, 0.0, 0.0), {"ARIMA 1 0 0 C1;", "NOCO;", "BRIEF 4."});
  const double forecasts[] = {-0.000710, -0.001231, -0.002135, -0.003700, -0.006413, -0.011116,
                              -0.019269, -0.033400, -0.057893, -0.100349, -0.173940};
  const double residuals[] = {-0.000710, -0.000822, -0.001424, -0.002468, -0.004279, -0.007417,
                              -0.012855, -0.022283, -0.038624, -0.066950, -0.116047};
  for (const auto& [title, expected] : {std::pair{"Back forecasts (after differencing)", forecasts},
                                        std::pair{"Back forecast residuals", residuals}}) {
    size_t at = 0;
    while (at < lines.size() && lines[at] != title) ++at;
    ASSERT_LT(at + 2, lines.size()) << title;
    EXPECT_EQ(lines[at + 1].substr(0, 16), "Lag  -10 -   -5 ");
    EXPECT_EQ(lines[at + 2].substr(0, 16), "Lag   -4 -    0 ");
    std::vector<double> values;
    for (size_t k = 1; k <= 2; ++k) {
      std::istringstream in(lines[at + k].substr(16));
      double v = 0.0;
      while (in >> v) values.push_back(v);
    }
    ASSERT_EQ(values.size(), 11u) << title;
    for (size_t i = 0; i < 11; ++i) EXPECT_NEAR(values[i], expected[i], 1e-3) << title << " " << i;
  }
}

// 60 working values and 3 parameters: all four Ljung-Box columns, DF 9, 21, 33,
// 45. R: Box.test(e, lag = L, type = "Ljung-Box", fitdf = 3) on the residuals at
// the minimum gives 7.925 13.277 21.472 35.206, P 0.542 0.899 0.939 0.852.
TEST_F(ArimaTest, LjungBoxOfSixtyValues) {
  const Lines lines = Session(Generated(60, 0.5, 0.4, 10.0), {"ARIMA 1 0 1 C1;", "BRIEF 1."});
  const std::vector<double> q = NumbersAfter(lines, "Lag               12");
  ASSERT_EQ(q.size(), 4u);
  const double chi[] = {7.924746, 13.27728, 21.47199, 35.20587};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(q[i], chi[i], 0.1) << i;
  size_t at = 0;
  while (at < lines.size() && lines[at].rfind("DF    ", 0) != 0) ++at;
  ASSERT_LT(at, lines.size());
  EXPECT_EQ(lines[at], "DF                 9        21        33        45");
}

bool Has(const Lines& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// The forms of the results: the differencing line and the two counts; Constant
// alone when the series is differenced (CONS); a pure MA(1) without a constant has
// one estimate line and neither Constant nor Mean.
TEST_F(ArimaTest, ResultLinesOfEachForm) {
  std::vector<double> x = Generated(60, 0.5, 0.0, 0.0);
  for (size_t t = 0; t < x.size(); ++t) x[t] += (t % 12) * 0.3 + 0.05 * t;
  x.insert(x.begin(), 2, kMissingValue);
  const Lines seasonal = Session(x, {"ARIMA 1 1 0 0 1 1 12 C1;", "BRIEF 1."});
  EXPECT_TRUE(Has(seasonal, "Differencing: 1 regular, 1 seasonal of order 12"));
  EXPECT_TRUE(Has(seasonal, "Number of observations:  Original series 60, after differencing 47"));
  EXPECT_FALSE(Has(seasonal, "Constant"));
  const Lines differenced = Session(x, {"ARIMA 1 2 0 C1;", "CONS;", "BRIEF 1."});
  EXPECT_TRUE(Has(differenced, "Differencing: 2 regular differences"));
  EXPECT_TRUE(Has(differenced, "Constant"));
  EXPECT_FALSE(Has(differenced, "Mean"));
  const Lines ma = Session(Generated(100, 0.0, 0.5, 0.0), {"ARIMA 0 0 1 C1;", "NOCO;", "BRIEF 1."});
  EXPECT_TRUE(Has(ma, "MA   1"));
  EXPECT_FALSE(Has(ma, "AR "));
  EXPECT_FALSE(Has(ma, "Constant"));
  EXPECT_FALSE(Has(ma, "Mean"));
  EXPECT_TRUE(Has(ma, "Number of observations:  100"));
}

// FORE 150 is the largest number of forecasts.
TEST_F(ArimaTest, HundredAndFiftyForecasts) {
  SetColumn(1, Generated(200, 0.6, 0.0, 0.0));
  Command({"ARIMA 1 0 0 C1;", "BRIEF 0;", "FORE 150 C2."});
  EXPECT_EQ(Values(2).size(), 150u);
}

// With a named residual column every residual plot takes it; GSER with FORE draws
// the series with its forecasts, GPAC the residuals' partial autocorrelations.
TEST_F(ArimaTest, EveryGraphOfTheCommand) {
  struct Recorder : TimeSeriesGraphDrawer {
    std::vector<TimeSeriesGraphRequest> drawn;
    void draw(const TimeSeriesGraphRequest& request) override { drawn.push_back(request); }
  } recorder;
  ServiceOverride<TimeSeriesGraphDrawer> drawer(mTimeSeriesGraphDrawer, mSetTimeSeriesGraphDrawer, recorder);
  SetColumn(1, Generated(200, 0.6, 0.0, 0.0));
  SetColumn(3, Generated(200, 0.0, 0.0, 5.0));
  const size_t before = mResidualPlotRecord().size();
  Command({"ARIMA 1 0 0 C1 C2;", "NOCO;", "GHIS;", "GNOR;", "GORD;", "GVAR C3;", "GPAC;", "GSER;", "FORE 3;",
           "BRIEF 0."});
  const std::vector<ResidualPlotRequest> plots(mResidualPlotRecord().begin() + static_cast<std::ptrdiff_t>(before),
                                               mResidualPlotRecord().end());
  const ResidualPlotKind kinds[] = {ResidualPlotKind::Histogram, ResidualPlotKind::NormalPlot,
                                    ResidualPlotKind::VersusOrder, ResidualPlotKind::VersusVariable};
  ASSERT_EQ(plots.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plots[i].plot, kinds[i]) << i;
    EXPECT_EQ(plots[i].residualColumn, 2) << i;
  }
  EXPECT_EQ(plots[3].variableColumn, 3);
  ASSERT_EQ(recorder.drawn.size(), 2u);
  EXPECT_EQ(recorder.drawn[0].kind, kSeriesGraph);
  EXPECT_EQ(recorder.drawn[0].origin, 200);
  EXPECT_EQ(recorder.drawn[0].forecasts.size(), 3u);
  EXPECT_EQ(recorder.drawn[1].kind, kResidualPacfGraph);
  EXPECT_EQ(Values(2).size(), 200u);
}

// A subset of rows 3 to 60: the excluded rows (their values far off) are left out,
// the estimates are those of the 58 values alone, and the residuals lie in the
// selected rows.
TEST_F(ArimaTest, SeriesWithinTheSubset) {
  const std::vector<double> x = Generated(58, 0.6, 0.0, 0.0);
  std::vector<double> padded = x;
  padded.insert(padded.begin(), 2, 99.0);
  padded.insert(padded.end(), 2, -99.0);
  SetColumn(1, x);
  SetColumn(2, padded);
  std::vector<double> selected(62, 1.0);
  selected[0] = selected[1] = selected[60] = selected[61] = 0.0;
  SetColumn(9, selected);
  Command({"ARIMA 1 0 0 C1 C3 C4 C5;", "BRIEF 0."});
  Command({"AAAA C9"});
  Command({"ARIMA 1 0 0 C2 C6 C7 C8;", "BRIEF 0."});
  Command({"AAAA"});
  ASSERT_EQ(Values(8).size(), 2u);
  for (size_t j = 0; j < 2; ++j) EXPECT_DOUBLE_EQ(Values(8)[j], Values(5)[j]) << j;
  const std::vector<double> inSubset = Values(6);
  ASSERT_EQ(inSubset.size(), 62u);
  EXPECT_EQ(inSubset[0], kMissingValue);
  EXPECT_EQ(inSubset[1], kMissingValue);
  EXPECT_EQ(inSubset[60], kMissingValue);
  for (size_t t = 0; t < 58; ++t) EXPECT_DOUBLE_EQ(inSubset[t + 2], Values(3)[t]) << t;
}

// A model and its working series laid out by hand for the residual recursion.
ArimaModel HandModel(const std::vector<double>& w, std::vector<ArimaTerm> ar, std::vector<ArimaTerm> ma,
                     INT4 npar) {
  ArimaModel m;
  m.n = m.nw = static_cast<INT4>(w.size());
  m.npar = npar;
  m.ar = std::move(ar);
  m.ma = std::move(ma);
  for (const ArimaTerm& t : m.ar) m.arDegree = std::max(m.arDegree, t.lag);
  for (const ArimaTerm& t : m.ma) m.maDegree = std::max(m.maDegree, t.lag);
  m.maxdeg = std::max(m.arDegree, m.maDegree);
  m.E = m.nw + kBackPlaces;
  m.T0 = m.E - m.maxdeg;
  m.w.assign(static_cast<size_t>(m.E) + 1, 0.0);
  for (size_t t = 0; t < w.size(); ++t) m.w[kBackPlaces + 1 + t] = w[t];
  m.e.assign(m.w.size(), 0.0);
  m.a.assign(m.w.size(), 0.0);
  return m;
}

// AR(1) with phi = 0.5 on a series whose first value is 1: back forecasts 0.5,
// 0.25, ... stop at the tenth, 0.5^10 = 0.00098, in place 91.
TEST(ArimaResiduals, BackForecastsDieOut) {
  ArimaModel m = HandModel({1.0}, {{1, 0, -1}}, {}, 1);
  mErrorState() = ErrorState{};
  ASSERT_TRUE(ARIMARESID(m, {0.5}));
  EXPECT_EQ(m.F, 91);
  EXPECT_FALSE(m.notDyingOut);
  EXPECT_DOUBLE_EQ(m.w[100], 0.5);
  EXPECT_DOUBLE_EQ(m.w[91], std::pow(0.5, 10));
}

// The recursion as written gives a pure MA(1) one back forecast (the backward
// residuals before the series are 0): place 100 holds -theta a(101) and place 99
// is 0. An AR(1) with phi = 0.999 needs all 100 places (0.999^100 = 0.905). An
// AR(1) x SAR(1) model of degree 13 whose back forecasts reach place 5 (0.93^96 <
// 0.001) never starts its forward pass before 14.
TEST(ArimaResiduals, BackForecastPlaces) {
  mErrorState() = ErrorState{};
  ArimaModel ma = HandModel({1.0, 0.5, -0.3, 0.8}, {}, {{1, 0, -1}}, 1);
  ASSERT_TRUE(ARIMARESID(ma, {0.999}));
  EXPECT_FALSE(ma.notDyingOut);
  EXPECT_EQ(ma.F, 99);
  const double a102 = 0.5 + 0.999 * -0.3, a101 = 1.0 + 0.999 * a102;
  EXPECT_NEAR(ma.w[100], -0.999 * a101, 1e-15);
  ArimaModel ar = HandModel({1.0, 0.5, -0.3, 0.8}, {{1, 0, -1}}, {}, 1);
  ASSERT_TRUE(ARIMARESID(ar, {0.999}));
  EXPECT_TRUE(ar.notDyingOut);
  EXPECT_EQ(ar.F, 2);  // place 1, raised past the degree 1
  std::vector<double> w(14, 0.0);
  w[0] = 1.0;
  ArimaModel seasonal = HandModel(w, {{1, 0, -1}, {12, 1, -1}, {13, 0, 1}}, {}, 2);
  ASSERT_TRUE(ARIMARESID(seasonal, {0.93, 0.01}));
  EXPECT_FALSE(seasonal.notDyingOut);
  EXPECT_EQ(seasonal.F, 14);
}

// A recursion that explodes stops with the nonstationary message, not an overflow.
TEST(ArimaResiduals, ExplodingModelStops) {
  ArimaModel m = HandModel({1.0, 2.0, 3.0}, {{1, 0, -1}}, {}, 1);
  mErrorState() = ErrorState{};
  EXPECT_FALSE(ARIMARESID(m, {1e7}));
  EXPECT_TRUE(Failed());
  mErrorState() = ErrorState{};
}

}  // namespace arima_test
