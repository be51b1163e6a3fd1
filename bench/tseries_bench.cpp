// ARIMA 1 0 1 of a million values and ACF 50 of ten million values, run through
// the command entries as the interpreter runs them. The series are written to a
// file of doubles (the ARIMA series, then the ACF series) so that scripts/bench.sh
// can time R's arima() and acf() on the same data; the row counts are printed on
// the lines R's side reads.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "interp/OutputLine.h"
#include "stats/quality/ArimaCommand.h"
#include "stats/quality/TimeSeries.h"

namespace {

constexpr INT4 kArimaRows = 1000000;
constexpr INT4 kAcfRows = 10000000;
constexpr INT4 kCells = 26000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "tseries_bench.dat";

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;

  // x(t) - 10 = 0.6 (x(t - 1) - 10) + e(t) + 0.3 e(t - 1), normal e.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> x(static_cast<size_t>(kArimaRows)), y(static_cast<size_t>(kAcfRows));
  double previous = 0.0, previousE = 0.0;
  for (double& v : x) {
    const double e = normal(rng);
    previous = 0.6 * previous + e + 0.3 * previousE;
    previousE = e;
    v = 10.0 + previous;
  }
  previous = 0.0;
  for (double& v : y) v = previous = 0.8 * previous + normal(rng);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\narima rows: %d\nacf rows: %d\n", kDataFile, kArimaRows, kAcfRows);
  bench::FillColumn(1, x);
  bench::FillColumn(2, y);

  const double arima = bench::BestTime(kRuns, [] {
    bench::SetCommand("ARIM", {{1, 1}, {1, 0}, {1, 1}, {VT_COL, 1}});
    bench::RunCommandRoutines(ARIMAPARSE, ARIMAEXEC);
    if (mErrorState().IERROR > 0) printf("  (ARIMA failed)\n");
  });
  printf("ARIMA 1 0 1 through the command: %9.1f ms\n", arima);
  const double acf = bench::BestTime(kRuns, [] {
    bench::SetCommand("ACF", {{1, 50}, {VT_COL, 2}});
    ACFCMD(mWorkArea());
    if (mErrorState().IERROR > 0) printf("  (ACF failed)\n");
  });
  printf("ACF 50 through the command: %9.1f ms\n", acf);
  return 0;
}
