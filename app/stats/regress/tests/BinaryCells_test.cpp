// The binary cells' one row per pattern against the general cell pass's two rows
// (a second method): the same probabilities, log-likelihood terms and the same
// contributions R'R += sum of r r' and R'z += sum of r z to the factor, for the
// three links, the full model and a sub-model, patterns of several trials and one
// without any (no row). Tolerances: the inline exponential and the merged
// arithmetic differ from the general pass by rounding only (1e-13 relative).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/regress/BinaryCells.h"
#include "stats/regress/LogisticFit.h"

namespace binary_cells_test {

// Sums of r r' (packed by rows, full square) and of r z over a set of rows.
struct Contribution {
  std::vector<double> rr, rz;
  explicit Contribution(size_t p) : rr(p * p, 0.0), rz(p, 0.0) {}
  void add(const double* r, double z) {
    const size_t p = rz.size();
    for (size_t i = 0; i < p; ++i) {
      rz[i] += r[i] * z;
      for (size_t j = 0; j < p; ++j) rr[i * p + j] += r[i] * r[j];
    }
  }
};

void ExpectClose(const std::vector<double>& a, const std::vector<double>& b, const char* what, int link) {
  double scale = 0.0;
  for (const double v : a) scale = std::max(scale, std::fabs(v));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-13 * scale) << what << " link " << link << " " << i;
}

TEST(BinaryCells, OneRowPerPatternActsAsTheTwoCellRows) {
  LogisticCells cells;
  const double counts[][2] = {{2, 0}, {0, 3}, {1, 4}, {0, 0}, {5, 2}, {1, 0}, {7, 9}, {0, 1}};
  for (size_t i = 0; i < std::size(counts); ++i)
    cells.add({0.5 * static_cast<double>(i) - 1.5, static_cast<double>((i * 3) % 5) - 2.0},
              {counts[i][0], counts[i][1]});
  struct Case {
    INT4 link;
    LogisticSubModel sub;
    std::vector<double> coef;
  } cases[] = {
      {1, {}, {0.3, -0.7, 0.2}},      {2, {}, {-0.1, 0.4, -0.3}},     {3, {}, {0.2, 0.1, 0.05}},
      {1, {3, {1, 3}}, {0.4, -0.6}},  {3, {3, {2, 3}}, {0.9, 0.3}},   {1, {}, {4.0, 9.0, -8.0}},
  };
  for (const Case& c : cases) {
    LogisticCellPass general(cells, 1, c.link, c.sub, c.coef);
    const BinaryCells binary(cells, c.link, c.sub, c.coef);
    ASSERT_EQ(binary.parameters(), general.parameters());
    const size_t p = general.parameters();
    Contribution two(p), one(p);
    double L2 = 0.0, L1 = 0.0;
    std::vector<double> row(p);
    for (size_t m = 0; m < cells.patterns(); ++m) {
      general.weightedRows(m);
      const BinaryCells::Values v = binary.evaluate(m);
      EXPECT_NEAR(v.P1, general.probability(1), 1e-14 * general.probability(1)) << c.link << " " << m;
      EXPECT_NEAR(v.P2, general.probability(2), 1e-14 * general.probability(2)) << c.link << " " << m;
      const double N = cells.trials(m);
      for (INT4 j = 1; j <= 2; ++j) {
        const double y = cells.counts(m)[static_cast<size_t>(j - 1)];
        if (y != 0.0) L2 += y * std::log(general.probability(j));
        if (!general.usable(j)) continue;
        two.add(general.row(j), general.scale(j) * (y - N * general.probability(j)) / N);
      }
      binary.addLoglik(m, v, L1);
      double z = 0.0;
      const bool made = binary.row(m, v, row.data(), z);
      EXPECT_EQ(made, N != 0.0) << c.link << " " << m;
      if (made) one.add(row.data(), z);
    }
    ExpectClose(two.rr, one.rr, "r r'", c.link);
    ExpectClose(two.rz, one.rz, "r z", c.link);
    EXPECT_NEAR(L1, L2, 1e-13 * std::fabs(L2)) << c.link;
  }
}

}  // namespace binary_cells_test
