// LTES of a million Weibull failure times with random right censoring, at BRIEF 1
// with the parameters and their standard errors stored, run through the execution
// routine as the interpreter runs it. The times and censoring codes are written to
// a file of doubles (times, then codes) so that scripts/bench.sh can time R's
// survreg() on the same data; the file name and row count are printed on the lines
// R's side reads, with the estimates for comparison.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 12000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "life_bench.dat";

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

void RunLtes() {
  LifeTestOptions s;
  s.responses = {1};
  s.censColumns = {2};
  s.brief = 1;
  s.storeParams = {3};
  s.storeParamSE = {4};
  mErrorState() = ErrorState{};
  LTESTEXEC(mWorkArea(), s);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 1;
  std::mt19937_64 rng(20261215);
  std::weibull_distribution<double> life(1.5, 100.0);
  std::uniform_real_distribution<double> censor(20.0, 250.0);
  std::vector<double> t(static_cast<size_t>(kRows)), d(static_cast<size_t>(kRows));
  for (size_t i = 0; i < t.size(); ++i) {
    const double x = life(rng), c = censor(rng);
    t[i] = std::min(x, c);
    d[i] = x <= c ? 1.0 : 0.0;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(t.data(), sizeof(double), t.size(), f);
    std::fwrite(d.data(), sizeof(double), d.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  COLALC(kRows, 1, 0, 1, mWorkArea());
  std::copy(t.begin(), t.end(), Column(1));
  COLALC(kRows, 2, 0, 1, mWorkArea());
  std::copy(d.begin(), d.end(), Column(2));
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    RunLtes();
    best = std::min(best, bench::Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (LTES failed)\n");
  }
  printf("LTES through the execution: %9.1f ms\n", best);
  const double* para = Column(3);
  printf("shape %.10g scale %.10g\n", para[0], para[1]);
  return 0;
}
