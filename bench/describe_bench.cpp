// DESC of a ten-million-row column through its parse and execution routines, as
// the interpreter runs them: one column without missing values and one with 1%
// missing. The two columns are written to a file of doubles (the missing value as
// stored) so that scripts/bench.sh can time R's summary() on the same data; the
// file name and the row count are printed on the lines R's side reads.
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
#include "qvxconsts.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/procedures/DescribeKernels.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 34000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "describe_bench.dat";

using bench::Milliseconds;

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(100.0, 15.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<double> x(static_cast<size_t>(kRows)), y(static_cast<size_t>(kRows));
  for (double& v : x) v = std::round(normal(rng) * 100.0) / 100.0;  // ties, as real data has
  for (size_t i = 0; i < y.size(); ++i) y[i] = percent(rng) == 0 ? kMissingValue : x[(i * 7919) % x.size()];
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  bench::FillColumn(1, x);
  bench::FillColumn(2, y);

  const auto describe = [](INT4 c) {
    return bench::BestCommandTime(kRuns, DESCPARSE, DESCEXEC, [c] { bench::SetCommand("DESC", {{VT_COL, c}}); });
  };
  const double full = describe(1);
  const double missing = describe(2);
  printf("DESC of a column without missing values: %9.1f ms\n", full);
  printf("DESC of a column with 1%% missing: %9.1f ms\n", missing);

  // The statistics of a copy alone (no gathering), and a full sort, for reference.
  double kernel = 1e30, sorted = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<double> copy(x);
    Clock::time_point start = Clock::now();
    const DescStats s = DescribeLevel(copy, 0, -1);
    kernel = std::min(kernel, Milliseconds(start));
    if (s.n != kRows) printf("  (wrong count)\n");
    copy = x;
    start = Clock::now();
    std::sort(copy.begin(), copy.end());
    sorted = std::min(sorted, Milliseconds(start));
  }
  printf("statistics of a copy: %9.1f ms\nstd::sort of a copy: %9.1f ms\n", kernel, sorted);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
