// The nested structure and its analysis (see NestedAnova.h).
#include "stats/anova/NestedAnova.h"

#include <cmath>

namespace {

constexpr double kSameValue = 1e-12;

bool Differs(double a, double b) { return std::fabs(a - b) > kSameValue; }

}  // namespace

void NESTSTRUCT(const std::vector<std::vector<double>>& factors, NestStructure& s) {
  const INT4 S = static_cast<INT4>(factors.size());
  const size_t N = factors.empty() ? 0 : factors[0].size();
  s.sources = S;
  s.cells.assign(static_cast<size_t>(S) + 1, 0);
  s.cellOf.assign(static_cast<size_t>(S) + 1, std::vector<INT4>(N, 0));
  s.rows.assign(static_cast<size_t>(S) + 1, {});
  s.subgroups.assign(static_cast<size_t>(S) + 1, {});
  for (INT4 a = 0; a <= S; ++a) {
    // A level-a cell is defined by the outermost S - a sources (none at level 0
    // would be all rows, so level 0 takes each row alone).
    const INT4 defining = S - a;
    std::vector<INT4>& cell = s.cellOf[a];
    for (size_t p = 0; p < N; ++p) {
      bool change = p == 0 ? false : a == 0;
      for (INT4 j = 0; p > 0 && !change && j < defining; ++j) change = Differs(factors[j][p], factors[j][p - 1]);
      cell[p] = p == 0 ? 0 : cell[p - 1] + (change ? 1 : 0);
    }
    s.cells[a] = N == 0 ? 0 : cell[N - 1] + 1;
    s.rows[a].assign(static_cast<size_t>(s.cells[a]), 0);
    for (size_t p = 0; p < N; ++p) ++s.rows[a][cell[p]];
    if (a == 0) continue;
    // The rows of a cell are contiguous, and so are the inner cells inside it.
    s.subgroups[a].assign(static_cast<size_t>(s.cells[a]), 0);
    for (size_t p = 0; p < N; ++p)
      if (p == 0 || s.cellOf[a - 1][p] != s.cellOf[a - 1][p - 1]) ++s.subgroups[a][cell[p]];
  }
}

bool NESTBAL(const NestStructure& s) {
  for (INT4 a = 1; a <= s.sources; ++a)
    for (const INT4 count : s.subgroups[a])
      if (count != s.subgroups[a][0]) return false;
  return true;
}

bool NESTCALC(const std::vector<double>& y, const NestStructure& s, NestFit& fit) {
  const INT4 S = s.sources;
  const size_t N = y.size();
  // The grand mean, with the mean of the deviations added back.
  double mean = 0.0;
  for (const double v : y) mean += v;
  mean /= static_cast<double>(N);
  double shift = 0.0;
  for (const double v : y) shift += v - mean;
  mean += shift / static_cast<double>(N);

  // sums[a] = sum over level-a cells of T^2 / m, with T the total of deviations.
  std::vector<double> sums(static_cast<size_t>(S) + 1, 0.0);
  for (INT4 a = 0; a <= S; ++a) {
    std::vector<double> totals(static_cast<size_t>(s.cells[a]), 0.0);
    for (size_t p = 0; p < N; ++p) totals[s.cellOf[a][p]] += y[p] - mean;
    for (INT4 c = 0; c < s.cells[a]; ++c) sums[a] += totals[c] * totals[c] / s.rows[a][c];
  }
  // q[a][b], a >= b: sum over level-a cells of (sum of m_s^2 over the level-b cells s
  // inside) / m_c.
  std::vector<std::vector<double>> q(static_cast<size_t>(S) + 1, std::vector<double>(static_cast<size_t>(S) + 1, 0.0));
  for (INT4 b = 0; b <= S; ++b) {
    for (INT4 a = b; a <= S; ++a) {
      std::vector<double> squares(static_cast<size_t>(s.cells[a]), 0.0);
      for (size_t p = 0; p < N; ++p)  // the first row of each level-b cell counts it
        if (p == 0 || s.cellOf[b][p] != s.cellOf[b][p - 1]) {
          const double m = s.rows[b][s.cellOf[b][p]];
          squares[s.cellOf[a][p]] += m * m;
        }
      for (INT4 c = 0; c < s.cells[a]; ++c) q[a][b] += squares[c] / s.rows[a][c];
    }
  }
  fit.ss.assign(static_cast<size_t>(S) + 1, 0.0);
  fit.ms.assign(static_cast<size_t>(S) + 1, 0.0);
  fit.df.assign(static_cast<size_t>(S) + 1, 0);
  fit.components.assign(static_cast<size_t>(S) + 1, 0.0);
  fit.ems.assign(static_cast<size_t>(S) + 1, std::vector<double>(static_cast<size_t>(S) + 1, 0.0));
  fit.totalSS = 0.0;
  fit.totalDf = 0;
  for (INT4 i = 1; i <= S; ++i) {
    fit.df[i] = s.cells[i - 1] - s.cells[i];
    if (fit.df[i] < 1) return false;
    fit.ss[i] = sums[i - 1] - sums[i];
    fit.ms[i] = fit.ss[i] / fit.df[i];
    fit.totalSS += fit.ss[i];
    fit.totalDf += fit.df[i];
    for (INT4 k = 1; k <= i; ++k) fit.ems[i][k] = (q[i - 1][k - 1] - q[i][k - 1]) / fit.df[i];
    double rest = fit.ms[i];
    for (INT4 k = 1; k < i; ++k) rest -= fit.ems[i][k] * fit.components[k];
    fit.components[i] = rest / fit.ems[i][i];
  }
  return true;
}
