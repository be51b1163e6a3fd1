// The fit against the certified values of the NIST StRD linear regression data
// sets (tests/data/nist, public domain, read as NIST publishes them).
//
// Accuracy is the log relative error LRE = -log10(|got - certified| / |certified|),
// capped at 15 (an exact certified 0 counts the absolute error). Every
// coefficient, standard error, S and (with a constant) R-squared reaches at least
// 9, Filip and Wampler5 at least 7, and every coefficient at least the smaller of
// 13 and what R's lm reaches on the same data (R 4.2.2; Filip with lm.fit and
// tol = 1e-30, as lm itself drops x^10): Norris 12.47, Pontius 12.65, Filip 7.21,
// Longley 12.99, Wampler1 9.83, Wampler3 9.32, Wampler4 7.47, Wampler5 5.47, the
// others 13. A plain double-precision rotation pass falls short of these on
// Norris, Longley and the Wampler sets; the extended-precision pass, with the back
// substitution on its unrounded factor, reaches them.
// The data are read with a correctly rounding conversion and the powers of x
// formed in long double and rounded once.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/regress/RegressFit.h"

namespace {

struct Certified {
  std::vector<double> coef, se;
  double residualSD = 0.0, rSquared = 0.0;
  std::vector<std::vector<double>> rows;  // y, x1, x2, ... as in the file
};

double ToDouble(const std::string& text) {
  double v = 0.0;
  std::string t = text;
  std::replace(t.begin(), t.end(), 'E', 'e');
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << text;
  return v;
}

Certified Read(const std::string& name) {
  std::ifstream in(std::string(QVX_REGRESS_TEST_DATA) + "/nist/" + name + ".dat");
  EXPECT_TRUE(in.good()) << name;
  Certified c;
  std::string line;
  int number = 0, dataFirst = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (number < 10 && w[0] == "Data" && w.size() >= 5) dataFirst = std::stoi(w[2]);
    if (dataFirst > 0 && number >= dataFirst) {
      std::vector<double> row;
      for (const std::string& s : w) row.push_back(ToDouble(s));
      c.rows.push_back(row);
    } else if (w.size() == 3 && w[0].size() >= 2 && w[0][0] == 'B' && std::isdigit(static_cast<unsigned char>(w[0][1]))) {
      c.coef.push_back(ToDouble(w[1]));
      c.se.push_back(ToDouble(w[2]));
    } else if (w[0] == "Standard" && w.size() == 3 && w[1] == "Deviation") {
      c.residualSD = ToDouble(w[2]);
    } else if (w[0] == "R-Squared" && w.size() == 2) {
      c.rSquared = ToDouble(w[1]);
    }
  }
  return c;
}

double Lre(double got, double want) {
  const double err = want == 0.0 ? std::fabs(got) : std::fabs(got - want) / std::fabs(want);
  return err == 0.0 ? 15.0 : std::min(15.0, -std::log10(err));
}

struct Case {
  const char* name;
  int degree;       // 0: the file's x columns as they are; d: x, x^2, ..., x^d
  bool constant;
  double least;     // the least LRE of every value
  double coefLeast; // the least LRE of the coefficients
};

class CertifiedFit : public ::testing::TestWithParam<Case> {};

TEST_P(CertifiedFit, MatchesTheCertifiedValues) {
  const Case& k = GetParam();
  const Certified c = Read(k.name);
  ASSERT_FALSE(c.rows.empty());
  const INT4 n = static_cast<INT4>(c.rows.size());
  std::vector<double> y;
  std::vector<std::vector<double>> x;
  for (const auto& row : c.rows) y.push_back(row[0]);
  if (k.degree == 0) {
    x.resize(c.rows[0].size() - 1);
    for (const auto& row : c.rows)
      for (size_t j = 1; j < row.size(); ++j) x[j - 1].push_back(row[j]);
  } else {
    x.resize(static_cast<size_t>(k.degree));
    for (const auto& row : c.rows) {
      long double power = 1.0L;
      for (int d = 1; d <= k.degree; ++d) {
        power *= static_cast<long double>(row[1]);
        x[static_cast<size_t>(d - 1)].push_back(static_cast<double>(power));
      }
    }
  }
  RegressRows rows;
  rows.rowCount = n;
  rows.response = y.data();
  rows.hasConstant = k.constant ? 1 : 0;
  std::vector<double> centre, scale;
  for (const auto& col : x) {
    rows.predictors.push_back(col.data());
    long double sum = 0.0L;
    for (double v : col) sum += v;
    const double m = static_cast<double>(sum / n);
    long double dev = 0.0L;
    for (double v : col) dev += (v - m) * static_cast<long double>(v - m);
    const double sd = std::max(static_cast<double>(std::sqrt(dev / (n - 1))), 1e-12);
    centre.push_back(k.constant ? m : 0.0);
    scale.push_back(k.constant ? sd : std::sqrt(m * m + sd * sd));
  }
  RegressFactor f;
  ASSERT_EQ(mRegressDataPass(rows, centre, scale, f), 0);
  ASSERT_EQ(f.rowsUsed, n);
  ScreenOutcome screen;
  mRegressScreen(f, rows.hasConstant, LinearModelTolerances{}, screen);
  ASSERT_EQ(screen.removePosition, 0) << "no predictor of a certified set is removed";
  RegressSolution s;
  mRegressSolve(f, rows.hasConstant, screen.inverseDiagonal, s);
  ASSERT_EQ(s.coefficients.size(), c.coef.size());
  for (size_t j = 0; j < c.coef.size(); ++j) {
    EXPECT_GE(Lre(s.coefficients[j], c.coef[j]), std::max(k.least, k.coefLeast))
        << k.name << " B" << j + (k.constant ? 0 : 1) << " = " << s.coefficients[j];
    EXPECT_GE(Lre(s.stdErrors[j], c.se[j]), k.least) << k.name << " SE " << j << " = " << s.stdErrors[j];
  }
  EXPECT_GE(Lre(s.sigma, c.residualSD), k.least) << k.name << " S = " << s.sigma;
  if (k.constant) {
    EXPECT_GE(Lre(1.0 - s.ssError / s.ssTotal, c.rSquared), k.least) << k.name << " R-Sq";
  }
}

INSTANTIATE_TEST_SUITE_P(Nist, CertifiedFit,
                         ::testing::Values(Case{"Norris", 1, true, 9, 12.47}, Case{"Pontius", 2, true, 9, 12.65},
                                           Case{"NoInt1", 0, false, 9, 13}, Case{"NoInt2", 0, false, 9, 13},
                                           Case{"Filip", 10, true, 7, 7.21}, Case{"Longley", 0, true, 9, 12.99},
                                           Case{"Wampler1", 5, true, 9, 9.83}, Case{"Wampler2", 5, true, 9, 13},
                                           Case{"Wampler3", 5, true, 9, 9.32}, Case{"Wampler4", 5, true, 9, 7.47},
                                           Case{"Wampler5", 5, true, 7, 5.47}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
