// GLM with many covariates, run through the interpreter on typed lines: the model
// columns past the ninth pass the factor limit of the first reading of the model
// line, and COVARIATES must read the line again with every term kept.
//
// NIST StRD Filip (x, x^2, ..., x^10 as ten covariates) against its certified
// coefficients and analysis of variance; the powers of x are formed in long double
// and rounded once. Filip is the hardest of the StRD sets for a double-precision
// fit: R 4.2.2's lm.fit (tol = 1e-30, as lm itself drops x^10) reaches an LRE of
// 7.21 on its coefficients, and the rotations of the packed factor reach about 8.
// Held to an LRE of 7.
//
// Fifty covariates (every group of covariate digits) against the normal equations
// solved here in long double; uniform data are well conditioned, so the two agree
// to about 1e-12; held to 1e-9 relative.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interp/tests/typed_session_test_support.h"
#include "kernels/tests/linear_model_test_support.h"

namespace {

using sessiontest::Lines;

class GlmCovariateCount : public sessiontest::TypedSessionTest {};

bool Contains(const Lines& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

bool AnyStartsWith(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
}

// "GLM C1 = C2 ... Cm;" continued with "&" every ten columns.
Lines ModelLine(INT4 last) {
  Lines lines;
  std::string line = "GLM C1 =";
  for (INT4 c = 2; c <= last; ++c) {
    line += " C" + std::to_string(c);
    if ((c - 1) % 10 == 0 && c < last) {
      lines.push_back(line + " &");
      line.clear();
    }
  }
  lines.push_back(line + ";");
  return lines;
}

// "SET Cc" with the values, five to a line (a data line holds 160 characters),
// each with 17 significant digits.
Lines Set(INT4 c, const std::vector<double>& values) {
  Lines lines = {"SET C" + std::to_string(c)};
  for (size_t i = 0; i < values.size(); i += 5) {
    std::string line;
    for (size_t k = i; k < std::min(values.size(), i + 5); ++k) {
      char text[32];
      std::snprintf(text, sizeof text, " %.17g", values[k]);
      line += text;
    }
    lines.push_back(line);
  }
  lines.push_back("END");
  return lines;
}

Lines Fit(Lines typed, INT4 last, const std::string& storage) {
  const Lines model = ModelLine(last);
  typed.insert(typed.end(), model.begin(), model.end());
  typed.insert(typed.end(), {"COVARIATES C2-C" + std::to_string(last) + ";", "BRIEF 1;", "COEF " + storage + "."});
  return typed;
}

double Lre(double got, double want) {
  const double err = std::fabs(got - want) / std::fabs(want);
  return err == 0.0 ? 15.0 : std::min(15.0, -std::log10(err));
}

// Filip's certified coefficients B0 to B10 and its 82 rows (y, x).
struct Filip {
  std::vector<double> coefficients, y, x;
};

Filip ReadFilip() {
  std::ifstream in(std::string(QVX_NIST_DATA) + "/Filip.dat");
  EXPECT_TRUE(in.good());
  Filip f;
  std::string line;
  // The file's header: certified values in lines 31 to 55, data in lines 61 to 142.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (number >= 61 && w.size() == 2) {
      f.y.push_back(std::stod(w[0]));
      f.x.push_back(std::stod(w[1]));
    } else if (number < 55 && w.size() == 3 && w[0].size() >= 2 && w[0][0] == 'B') {
      f.coefficients.push_back(std::stod(w[1]));
    }
  }
  return f;
}

TEST_F(GlmCovariateCount, FilipAsTenCovariatesMatchesTheCertifiedFit) {
  const Filip f = ReadFilip();
  ASSERT_EQ(f.coefficients.size(), 11u);
  ASSERT_EQ(f.x.size(), 82u);
  Lines typed = Set(1, f.y);
  for (INT4 d = 1; d <= 10; ++d) {
    std::vector<double> power;
    for (double x : f.x) power.push_back(static_cast<double>(std::pow(static_cast<long double>(x), d)));
    const Lines set = Set(d + 1, power);
    typed.insert(typed.end(), set.begin(), set.end());
  }
  const Lines out = Run(Fit(typed, 11, "C20"));
  // Certified: residual SS 0.795851382172941E-03 on 71 df, mean square
  // 0.112091743968020E-04, total 0.243187471219512 on 81 df.
  EXPECT_TRUE(Contains(out, "Error      71   0.000796   0.000796   0.000011"));
  EXPECT_TRUE(Contains(out, "Total      81   0.243187"));
  const std::vector<double> b = ColumnValues(20);
  ASSERT_EQ(b.size(), 11u);
  for (size_t j = 0; j < b.size(); ++j) EXPECT_GE(Lre(b[j], f.coefficients[j]), 7.0) << "B" << j << " = " << b[j];
}

TEST_F(GlmCovariateCount, FiftyCovariatesKeepEveryTerm) {
  const INT4 n = 64, m = 50;
  // A constant column and fifty uniform columns; y from the first of them.
  const lmtest::Dense u = lmtest::RandomRows(n, m + 1, 134);
  lmtest::Dense x(n, m + 1);
  std::vector<double> y(n);
  for (INT4 i = 1; i <= n; ++i) {
    x(i, 1) = 1.0;
    for (INT4 j = 1; j <= m; ++j) x(i, j + 1) = u(i, j);
    y[static_cast<size_t>(i - 1)] = 2.0 + 3.0 * u(i, 1) + u(i, m + 1);
  }
  Lines typed = Set(1, y);
  for (INT4 j = 1; j <= m; ++j) {
    std::vector<double> column;
    for (INT4 i = 1; i <= n; ++i) column.push_back(x(i, j + 1));
    const Lines set = Set(j + 1, column);
    typed.insert(typed.end(), set.begin(), set.end());
  }
  const Lines out = Run(Fit(typed, m + 1, "C60"));
  EXPECT_TRUE(AnyStartsWith(out, "C51         1 ")) << "the last covariate is a term";
  EXPECT_TRUE(AnyStartsWith(out, "Error      13 ")) << "64 rows less 51 coefficients";
  // The normal equations in long double.
  lmtest::Dense yd(n, 1);
  for (INT4 i = 1; i <= n; ++i) yd(i, 1) = y[static_cast<size_t>(i - 1)];
  const auto xtx = lmtest::CrossProduct(x, x);
  const auto xty = lmtest::CrossProduct(x, yd);
  const auto inverse = lmtest::Inverse(xtx, m + 1);
  const std::vector<double> b = ColumnValues(60);
  ASSERT_EQ(b.size(), static_cast<size_t>(m + 1));
  for (INT4 j = 1; j <= m + 1; ++j) {
    long double want = 0.0L;
    for (INT4 k = 1; k <= m + 1; ++k) want += inverse[j][k] * xty[k][1];
    EXPECT_NEAR(b[static_cast<size_t>(j - 1)], static_cast<double>(want),
                1e-9 * std::max(1.0, std::fabs(static_cast<double>(want))))
        << "coefficient " << j - 1;
  }
}

}  // namespace
