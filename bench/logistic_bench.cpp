// BLOGISTIC C1 = C2 C3 C4, OLOGISTIC C5 = C2 C3 C4 and NLOGISTIC C5 = C2 C3 C4
// at BRIEF 2 (the coefficient table, the goodness-of-fit tests, the table of
// observed and expected frequencies and the measures of association) over 100,000
// and 1,000,000 rows of three continuous covariates, every row its own covariate
// pattern: the worst case of the cells. Each command runs through the execution
// routine as the interpreter runs it after the reader. Beside the time, the
// process's working set is sampled every 2 ms during the command: its peak, and
// that peak less the working set before the command, against the bytes of the
// command's data columns.
//
// The columns (the binary response, the three covariates, the three-valued
// response) of the larger size are written to a file of doubles so that
// scripts/bench.sh can time R's glm(binomial), MASS::polr and nnet::multinom on
// the same data (the smaller size is its first rows); the file name and the sizes
// are printed on the lines R's side reads, with our coefficients to compare.
// With --binary only BLOGISTIC runs, to time or profile it alone.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kSizes[] = {100000, 1000000};
constexpr INT4 kCells = 12000000;
constexpr const char* kDataFile = "logistic_bench.dat";
constexpr INT4 kCoefColumn = 10;

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / (1 << 20); }

SIZE_T WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

// Column c holds the first n values.
void Place(INT4 c, const std::vector<double>& values, INT4 n) {
  COLALC(n, c, 0, 1, mWorkArea());
  std::copy(values.begin(), values.begin() + n, Column(c));
}

struct Figures {
  double ms = 1e30;
  SIZE_T before = 0, peak = 0;
};

// One run of the command of the given kind on the first n rows: its time and the
// working set before it and at its peak.
Figures RunOnce(INT4 kind, INT4 n) {
  LogisticState s;
  s.commandKind = kind;
  s.responses = {kind == 1 ? 1 : 5};
  s.responseTextWidths = {0};
  s.rowCount = n;
  s.modelColumns = {2, 3, 4};
  const char* word = kind == 1 ? "BLOG" : kind == 2 ? "OLOG" : "NLOG";
  s.modelLines = {std::string(word) + (kind == 1 ? " C1" : " C5") + " = C2 C3 C4;"};
  LOGDEFLT(s);
  s.briefLevel = 2;
  s.coefColumn = kCoefColumn;
  mErrorState() = ErrorState{};
  Figures f;
  f.before = WorkingSet();
  std::atomic<bool> done{false};
  std::atomic<SIZE_T> peak{f.before};
  std::thread sampler([&] {
    while (!done.load()) {
      peak.store(std::max(peak.load(), WorkingSet()));
      Sleep(2);
    }
  });
  const Clock::time_point start = Clock::now();
  LOGIEXEC(mWorkArea(), s);
  f.ms = bench::Milliseconds(start);
  done.store(true);
  sampler.join();
  f.peak = std::max(peak.load(), WorkingSet());
  if (mErrorState().IERROR > 0) std::printf("  (failed)\n");
  WRKPK0(mWorkArea());
  return f;
}

void Measure(INT4 kind, INT4 n, int runs) {
  Figures best;
  for (int run = 0; run < runs; ++run) {
    const Figures f = RunOnce(kind, n);
    best.ms = std::min(best.ms, f.ms);
    // The growth counts from before the first run: the large arrays a run gives
    // back stay with the process for the next (the scratch blocks), so the later
    // runs start higher.
    if (run == 0) best.before = f.before;
    best.peak = std::max(best.peak, f.peak);
  }
  const char* name = kind == 1 ? "BLOGISTIC" : kind == 2 ? "OLOGISTIC" : "NLOGISTIC";
  const double data = 4.0 * n * sizeof(double) / (1 << 20);  // the response and three covariates
  std::printf("%s, %d rows: %9.1f ms   working set before %7.1f MB, peak %7.1f MB, growth %6.1f MB"
              " (%.2f x the %5.1f MB of data)\n",
              name, n, best.ms, Megabytes(best.before), Megabytes(best.peak), Megabytes(best.peak - best.before),
              Megabytes(best.peak - best.before) / data, data);
  const double* c = Column(kCoefColumn);
  const INT4 p = mGetRCRowCt(VT_COL, kCoefColumn);
  std::printf("  coefficients");
  for (INT4 i = 0; i < p; ++i) std::printf(" %.10g", c[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool binaryOnly = argc > 1 && std::string(argv[1]) == "--binary";
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;
  const INT4 rows = kSizes[std::size(kSizes) - 1];
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> y(static_cast<size_t>(rows)), x1(y.size()), x2(y.size()), x3(y.size()), z(y.size());
  for (size_t r = 0; r < y.size(); ++r) {
    x1[r] = normal(rng);
    x2[r] = normal(rng);
    x3[r] = normal(rng);
    const double eta = 0.8 * x1[r] - 0.6 * x2[r] + 0.3 * x3[r];
    y[r] = uniform(rng) < 1.0 / (1.0 + std::exp(0.5 - eta)) ? 1.0 : 0.0;
    // Three ordered values: a logistic latent variable cut at -1 and 1.
    const double u = uniform(rng), latent = eta + std::log(u / (1.0 - u));
    z[r] = latent < -1.0 ? 1.0 : latent < 1.0 ? 2.0 : 3.0;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&y, &x1, &x2, &x3, &z}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\nsmaller rows: %d\n", kDataFile, rows, kSizes[0]);
  for (const INT4 n : kSizes) {
    Place(1, y, n);
    Place(2, x1, n);
    Place(3, x2, n);
    Place(4, x3, n);
    Place(5, z, n);
    const int runs = n <= 100000 ? 3 : 2;
    for (const INT4 kind : {1, 2, 3})
      if (kind == 1 || !binaryOnly) Measure(kind, n, runs);
  }
  return 0;
}
