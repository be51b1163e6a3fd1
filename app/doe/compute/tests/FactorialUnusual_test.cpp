// The per-row diagnostics against R 4.2.2 on the replicated 2^3 design, run 5
// raised to 98 so that it stands out:
//   A <- rep(c(-1,1,-1,1,-1,1,-1,1),2); B <- rep(c(-1,-1,1,1,-1,-1,1,1),2)
//   C <- rep(c(-1,-1,-1,-1,1,1,1,1),2)
//   y <- c(45,71,48,65,98,60,80,65, 43,70,47,68,66,62,82,63)
//   f <- lm(y ~ A + B + C + A:B); fitted, hatvalues, rstandard, rstudent,
//   cooks.distance, dffits
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doe/compute/FactorialRows.h"
#include "doe/compute/FactorialUnusual.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace factorialunusual_test {

using Values = std::vector<double>;

// The fit of y on the rows by the packed factor, as the analysis makes it; the
// input refers to the rows, which must outlive it.
UnusualInput Fitted(const std::vector<Values>& X, const Values& y) {
  UnusualInput in;
  in.X = &X;
  in.y = y;
  FactorialFit fit;
  const INT4 p = static_cast<INT4>(X[0].size());
  fit.Clear(p, 1);
  for (size_t i = 0; i < X.size(); ++i)
    CHUPDT(1, X[i].data(), p, &y[i], 1, fit.R.data(), static_cast<INT4>(fit.R.size()), fit.Z.data(), fit.T.data(),
           1, fit.C.data(), fit.S.data(), static_cast<INT4>(fit.C.size()));
  in.b.assign(fit.Z.begin(), fit.Z.begin() + p);
  INT4 info = 0;
  TRISOL(1, fit.R.data(), static_cast<INT4>(fit.R.size()), p, in.b.data(), info);
  in.R = fit.R;
  in.residualSS = fit.T[0] * fit.T[0];
  in.residualDF = static_cast<double>(X.size()) - p;
  return in;
}

std::vector<Values> CubeRows() {
  const Values a{-1, 1, -1, 1, -1, 1, -1, 1}, b{-1, -1, 1, 1, -1, -1, 1, 1}, c{-1, -1, -1, -1, 1, 1, 1, 1};
  std::vector<Values> X;
  for (int r = 0; r < 2; ++r)
    for (size_t i = 0; i < 8; ++i) X.push_back({1, a[i], b[i], c[i], a[i] * b[i]});
  return X;
}

void Near(double got, double expected) { EXPECT_NEAR(got, expected, 1e-10 * std::max(1.0, std::fabs(expected))); }

TEST(FactorialUnusual, DiagnosticsAgainstR) {
  const std::vector<Values> cube = CubeRows();
  const UnusualInput in = Fitted(cube, {45, 71, 48, 65, 98, 60, 80, 65, 43, 70, 47, 68, 66, 62, 82, 63});
  std::vector<UnusualRow> rows;
  ASSERT_TRUE(FFACUNUSUAL(in, rows, [](std::string_view) { ADD_FAILURE(); }));
  ASSERT_EQ(rows.size(), 16u);
  struct Expected {
    size_t row;
    double fit, h, sres, tres, cook, dfits;
    bool r;
  };
  const Expected cases[] = {
      {0, 55.5625, 0.3125, -0.88036357605869509, -0.87062524815078857, 0.070458184186441258, -0.58697542256028779, false},
      {4, 70.437499999999986, 0.3125, 2.29728010083955381, 3.03683288071171065, 0.479772351064853830, 2.04743231049968655, true},
  };
  for (const Expected& e : cases) {
    const UnusualRow& r = rows[e.row];
    Near(r.fit, e.fit);
    Near(r.leverage, e.h);
    Near(r.sres, e.sres);
    Near(r.tres, e.tres);
    Near(r.cook, e.cook);
    Near(r.dfits, e.dfits);
    EXPECT_EQ(r.rFlag, e.r) << e.row;
    EXPECT_FALSE(r.xFlag) << e.row;  // 0.3125 is below 3 * 5 / 16 = 0.9375
    Near(r.stdevFit, std::sqrt(0.3125) * 14.469992460888909);  // R's sigma
  }
}

TEST(FactorialUnusual, MissingResponsesAndNoResidualDegreesOfFreedom) {
  // A missing response gives a row of missing values.
  const std::vector<Values> cube = CubeRows();
  UnusualInput in = Fitted(cube, {45, 71, 48, 65, 98, 60, 80, 65, 43, 70, 47, 68, 66, 62, 82, 63});
  in.y[2] = kMissingValue;
  std::vector<UnusualRow> rows;
  ASSERT_TRUE(FFACUNUSUAL(in, rows, [](std::string_view) {}));
  EXPECT_EQ(rows[2].fit, kMissingValue);
  EXPECT_EQ(rows[2].cook, kMissingValue);

  // The 2^2 design with all four parameters: s = 0, no leverage, no residuals to
  // standardize, no flags.
  const std::vector<Values> square{{1, -1, -1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {1, 1, 1, 1}};
  const UnusualInput saturated = Fitted(square, {10, 14, 11, 19});
  ASSERT_TRUE(FFACUNUSUAL(saturated, rows, [](std::string_view) {}));
  for (const UnusualRow& r : rows) {
    EXPECT_EQ(r.leverage, kMissingValue);
    EXPECT_EQ(r.sres, kMissingValue);
    EXPECT_EQ(r.tres, kMissingValue);
    EXPECT_FALSE(r.rFlag || r.xFlag);
    Near(r.residual, 0.0);
  }

  // A factor with a zero diagonal cannot give leverages.
  UnusualInput broken = saturated;
  broken.R[2] = 0.0;  // R(2, 2)
  std::string said;
  EXPECT_FALSE(FFACUNUSUAL(broken, rows, [&said](std::string_view t) { said = t; }));
  EXPECT_EQ(said, "Calculation impossible.");
}

}  // namespace factorialunusual_test
