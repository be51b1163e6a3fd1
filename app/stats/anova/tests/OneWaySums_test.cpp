// The one-way sums of squares against the certified values of the NIST StRD
// analysis-of-variance data sets (SiRstv, SmLs01 to SmLs09, AtmWtAg), by the log
// relative error LRE = -log10(|x - c| / |c|). SmLs07 to SmLs09 hold values such as
// 1000000000000.4 that a double cannot represent: the best any double computation
// of the stored values reaches there is an LRE of about 4, so they are held to 3.8;
// the others to 9. The sums are taken about the mean of the response, as the
// commands do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "stats/anova/tests/nist_oneway_data.h"
#include "stats/anova/OneWayCommand.h"
#include "stats/anova/OneWayTables.h"

namespace {

using nist_oneway::Certified;
using nist_oneway::Data;
using nist_oneway::Lre;

class OneWaySums : public worktest::WorkAreaTest {
 protected:
  // Both commands' sums: ONEWAY's from the stacked response and its codes, AOVO's
  // from the levels as separate columns.
  void Check(const Certified& c, const Data& d) {
    // The command shifts by the mean of the response.
    double shift = 0.0;
    for (const double v : d.y) shift += v;
    shift /= static_cast<double>(d.y.size());
    std::vector<INT4> levels;
    const INT4 rows = static_cast<INT4>(d.y.size());
    SUBSLEV(d.codes.data(), d.y.data(), d.y.data(), rows, levels);
    const INT4 k = static_cast<INT4>(levels.size());
    std::vector<double> sums(k), squares(k);
    std::vector<INT4> counts(k);
    ONEWSUMS(d.y.data(), d.codes.data(), rows, shift, levels, sums.data(), squares.data(), counts.data());
    double errorSS = 0.0, factorSS = 0.0, totalSS = 0.0;
    ONEWSS(sums.data(), squares.data(), counts.data(), k, errorSS, factorSS, totalSS);
    Expect(c, "ONEWAY", factorSS, errorSS, k, rows);

    std::vector<std::vector<double>> columns(k);
    for (INT4 row = 0; row < rows; ++row) {
      const auto level = std::find(levels.begin(), levels.end(), static_cast<INT4>(d.codes[row]));
      columns[level - levels.begin()].push_back(d.y[row]);
    }
    std::vector<INT4> columnCounts(k);
    AOVOSS(columns, columnCounts.data(), errorSS, factorSS, totalSS);
    EXPECT_EQ(columnCounts, counts) << c.name;
    Expect(c, "AOVO", factorSS, errorSS, k, rows);
  }

  void Expect(const Certified& c, const char* command, double factorSS, double errorSS, INT4 k, INT4 rows) {
    SCOPED_TRACE(command);
    const double betweenMS = factorSS / (k - 1), withinMS = errorSS / (rows - k);
    EXPECT_GE(Lre(factorSS, c.between), c.minimumLre) << c.name << " between SS " << factorSS;
    EXPECT_GE(Lre(errorSS, c.within), c.minimumLre) << c.name << " within SS " << errorSS;
    EXPECT_GE(Lre(betweenMS, c.betweenMS), c.minimumLre) << c.name;
    EXPECT_GE(Lre(withinMS, c.withinMS), c.minimumLre) << c.name;
    EXPECT_GE(Lre(betweenMS / withinMS, c.F), c.minimumLre) << c.name << " F " << betweenMS / withinMS;
  }
};

TEST_F(OneWaySums, CertifiedSumsOfSquares) {
  for (const Certified& c : nist_oneway::CertifiedSets()) Check(c, c.data);
}

}  // namespace

namespace {

TEST(OneWayTables, ChartScaleOfTheWorkedExample) {
  // low 8.2, high 13.9 on 37 positions: step 0.16, first tick 9.6 after 9
  // positions; three ticks (9.6, 11.2, 12.8).
  double h = 0.0, g = 0.0;
  INT4 n = 0;
  CISCALE(8.2, 13.9, 37, h, g, n);
  EXPECT_NEAR(h, 0.16, 1e-7);
  EXPECT_NEAR(g, 9.6, 1e-6);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(mChartTicks(37, n), 3);
  // A low end of exactly 0: r = 10/37.001 gives the step 0.3; m = -1, so the first
  // tick is 0 and n = 10 - trunc(3/0.3) = 0 (the low end on position 1).
  CISCALE(0.0, 10.0, 37, h, g, n);
  EXPECT_NEAR(h, 0.3, 1e-7);
  EXPECT_NEAR(g, 0.0, 1e-12);
  EXPECT_EQ(n, 0);
}

class OneWayFits : public worktest::WorkAreaTest {};

TEST_F(OneWayFits, ResidualWinsWhenFitsShareTheArray) {
  const double y[] = {1.0, 3.0, worktest::kMissing, 10.0};
  const double codes[] = {1.0, 1.0, 2.0, 2.0};
  const std::vector<INT4> levels = {1, 2};
  const double meanDeviations[] = {-3.0, 4.0};  // level means 2 and 9 about the shift 5
  double both[4];
  ONEWFITS(y, codes, both, both, 4, meanDeviations, levels, 5.0);
  EXPECT_EQ(both[0], -1.0);
  EXPECT_EQ(both[1], 1.0);
  EXPECT_EQ(both[2], worktest::kMissing);  // a missing response: no fit, no residual
  EXPECT_EQ(both[3], 1.0);
}

}  // namespace
