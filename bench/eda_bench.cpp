// The exploratory-analysis commands on large data, run through their routines as the
// interpreter runs them: MPOL on a 1000 x 1000 layout (four half-sweeps, residuals
// stored) and RSMO on a million values (4253H twice), with the computation of each
// smoother alone beside it. The data are written to a file of doubles so that
// scripts/bench.sh can time R's medpolish() and smooth() on the same values.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/ParsedCommand.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Milliseconds;

constexpr INT4 kSide = 1000;
constexpr INT4 kRows = kSide * kSide;
constexpr INT4 kCells = 16000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "eda_bench.dat";

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> y(static_cast<size_t>(kRows)), rows(y.size()), columns(y.size()), x(y.size());
  std::vector<double> rowEffect(kSide), columnEffect(kSide);
  for (double& e : rowEffect) e = 3.0 * normal(rng);
  for (double& e : columnEffect) e = 2.0 * normal(rng);
  for (INT4 r = 0; r < kSide; ++r) {
    for (INT4 c = 0; c < kSide; ++c) {
      const size_t i = static_cast<size_t>(r) * kSide + static_cast<size_t>(c);
      y[i] = std::round((10.0 + rowEffect[static_cast<size_t>(r)] + columnEffect[static_cast<size_t>(c)] +
                         normal(rng)) * 100.0) / 100.0;
      rows[i] = r + 1;
      columns[i] = c + 1;
    }
  }
  double level = 0.0;
  for (double& v : x) {
    level += 0.01 * normal(rng);
    v = std::round((level + normal(rng)) * 1000.0) / 1000.0;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\nside: %d\n", kDataFile, kRows, kSide);
  bench::FillColumn(1, y);
  bench::FillColumn(2, rows);
  bench::FillColumn(3, columns);
  bench::FillColumn(5, x);

  bench::SetCommand("MPOL", {{VT_COL, 1}, {VT_COL, 2}, {VT_COL, 3}, {VT_COL, 4}});
  const double mpol = bench::BestCommandTime(kRuns, MPOLPARSE, MPOLEXEC, [] {});
  printf("MPOL through the command: %9.1f ms\n", mpol);
  bench::SetCommand("RSMO", {{VT_COL, 5}, {VT_COL, 6}, {VT_COL, 7}});
  const double rsmo = bench::BestCommandTime(kRuns, RSMOPARSE, RSMOEXEC, [] {});
  printf("RSMO 4253H through the command: %9.1f ms\n", rsmo);

  std::vector<double> smooth(x.size()), rough(x.size());
  for (INT4 code : {2, 1}) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
      const Clock::time_point start = Clock::now();
      RSTWICE(x.data(), kRows, smooth.data(), rough.data(), code);
      best = std::min(best, Milliseconds(start));
    }
    printf("%s twice, computation alone: %9.1f ms\n", code == 2 ? "4253H" : "3RSSH", best);
  }
  return 0;
}
