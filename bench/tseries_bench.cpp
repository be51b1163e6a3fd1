// ARIMA 1 0 1, ACF 50 and ACF with its own number of lags (sqrt(n) + 45 above 240
// rows) of 10,000, 100,000 and 1,000,000 values, and ACF 50 of ten million values,
// run through the command entries as the interpreter runs them. Each size's series
// is the first n values of one long series. The series are written to a file of
// doubles (the ARIMA series, then the ACF series) so that scripts/bench.sh can time
// R's arima() and acf() on the same data; the row counts and the lag counts are
// printed on the lines R's side reads.
#include <cmath>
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
constexpr INT4 kSizes[] = {10000, 100000, 1000000};
constexpr INT4 kCells = 32000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "tseries_bench.dat";

// Column c holds the first n values.
void Fill(INT4 c, const std::vector<double>& values, INT4 n) {
  bench::FillColumn(c, std::vector<double>(values.begin(), values.begin() + n));
}

double Arima(INT4 column) {
  return bench::BestTime(kRuns, [column] {
    bench::SetCommand("ARIM", {{1, 1}, {1, 0}, {1, 1}, {VT_COL, column}});
    bench::RunCommandRoutines(ARIMAPARSE, ARIMAEXEC);
    if (mErrorState().IERROR > 0) printf("  (ARIMA failed)\n");
  });
}

// ACF K C, or ACF C with its own lag count when lags is 0.
double Acf(INT4 lags, INT4 column) {
  return bench::BestTime(kRuns, [lags, column] {
    if (lags > 0)
      bench::SetCommand("ACF", {{1, lags}, {VT_COL, column}});
    else
      bench::SetCommand("ACF", {{VT_COL, column}});
    ACFCMD(mWorkArea());
    if (mErrorState().IERROR > 0) printf("  (ACF failed)\n");
  });
}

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

  INT4 column = 10;
  for (const INT4 n : kSizes) {
    Fill(column, x, n);
    Fill(column + 1, y, n);
    INT4 lags = 0;
    ACFNLAGS(n, 1, lags);
    printf("ARIMA 1 0 1 of %d rows: %9.1f ms\n", n, Arima(column));
    printf("ACF 50 of %d rows: %9.1f ms\n", n, Acf(50, column + 1));
    printf("ACF of %d rows, its %d lags: %9.1f ms\n", n, lags, Acf(0, column + 1));
    column += 2;
  }
  bench::FillColumn(2, y);
  printf("ACF 50 of %d rows: %9.1f ms\n", kAcfRows, Acf(50, 2));
  return 0;
}
