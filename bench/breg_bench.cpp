// BREG C1 C2-C21: the best subsets of 20 free predictors over 1000 rows, run
// through the command's routines as the interpreter runs them (parse, then
// execution): 2^20 - 1 sweeps of a 21 x 21 triangle, with the yield after each.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "interp/OutputLine.h"
#include "stats/regress/RegressionCommands.h"

namespace {

constexpr INT4 kRows = 1000;
constexpr INT4 kPredictors = 20;
constexpr INT4 kCells = 200000;
constexpr int kRuns = 3;

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  // A batch session: no question before the long search, no output shown.
  mOutputLine().Interactive = MFALSE;
  mOutputLine().BriefLevel = 0;
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<std::vector<double>> x(kPredictors, std::vector<double>(kRows));
  std::vector<double> y(kRows);
  for (INT4 r = 0; r < kRows; ++r) {
    double sum = 3.0 + normal(rng);
    for (INT4 j = 0; j < kPredictors; ++j) {
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = normal(rng);
      sum += 0.1 * (j % 5) * x[static_cast<size_t>(j)][static_cast<size_t>(r)];
    }
    y[static_cast<size_t>(r)] = sum;
  }
  bench::FillColumn(1, y);
  for (INT4 j = 0; j < kPredictors; ++j) bench::FillColumn(j + 2, x[static_cast<size_t>(j)]);
  const double best = bench::BestCommandTime(kRuns, BREGPARSE, BREGEXEC,
                                              [] { bench::SetCommandLine("BREG C1 C2-C21", kPredictors + 1); });
  std::printf("BREG, %d free predictors over %d rows: %9.1f ms\n", kPredictors, kRows, best);
  return 0;
}
