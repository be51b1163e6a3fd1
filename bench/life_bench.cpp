// LTES of a million Weibull failure times with random right censoring, at BRIEF 1
// with the parameters and their standard errors stored, run through the execution
// routine as the interpreter runs it; the Kaplan-Meier estimates of the same data
// with SURV and STIM stored; the log-rank and Wilcoxon comparison of their two
// halves as two problems; and LTAB's Turnbull estimates of 10,000 interval-censored
// units. The times and censoring codes, then the starts and ends of the intervals,
// are written to a file of doubles so that scripts/bench.sh can time R's survreg(),
// survfit(), survdiff() and survfit(type = "interval2") on the same data; the file
// name and counts are printed on the lines R's side reads, with the estimates for
// comparison.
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
constexpr INT4 kIntervals = 10000;
constexpr INT4 kCells = 12000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "life_bench.dat";

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

// The best of kRuns runs of LTES or LTAB with the options `make` gives.
template <class Make>
double Best(const char* what, Make make) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    LifeTestOptions s = make();
    mErrorState() = ErrorState{};
    const Clock::time_point start = Clock::now();
    LTESTEXEC(mWorkArea(), s);
    best = std::min(best, bench::Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (%s failed)\n", what);
  }
  return best;
}

LifeTestOptions Nonparametric(std::vector<INT4> responses, std::vector<INT4> cens) {
  LifeTestOptions s;
  s.responses = std::move(responses);
  s.censColumns = std::move(cens);
  s.nonparametricOnly = 1;
  s.kaplanMeier = 1;
  s.brief = 1;
  return s;
}

void Place(INT4 c, const double* values, INT4 n) {
  COLALC(n, c, 0, 1, mWorkArea());
  std::copy(values, values + n, Column(c));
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
  // Interval-censored units: a Weibull time seen between two inspections drawn
  // around it.
  std::uniform_real_distribution<double> gap(0.0, 15.0);
  std::vector<double> L(static_cast<size_t>(kIntervals)), R(static_cast<size_t>(kIntervals));
  for (size_t i = 0; i < L.size(); ++i) {
    const double x = life(rng);
    L[i] = std::max(0.0, std::round(x - gap(rng)));
    R[i] = std::round(x + gap(rng)) + 1.0;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&t, &d, &L, &R}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\nintervals: %d\n", kDataFile, kRows, kIntervals);
  Place(1, t.data(), kRows);
  Place(2, d.data(), kRows);
  const double fit = Best("LTES", [] {
    LifeTestOptions s;
    s.responses = {1};
    s.censColumns = {2};
    s.brief = 1;
    s.storeParams = {3};
    s.storeParamSE = {4};
    return s;
  });
  printf("LTES through the execution: %9.1f ms\n", fit);
  const double* para = Column(3);
  printf("shape %.10g scale %.10g\n", para[0], para[1]);
  const double km = Best("KM", [] {
    LifeTestOptions s = Nonparametric({1}, {2});
    s.npSurv = {5};
    s.npTimes = {6};
    return s;
  });
  printf("LTES KM with SURV and STIM: %9.1f ms\n", km);
  const INT4 half = kRows / 2;
  Place(7, t.data(), half);
  Place(8, t.data() + half, half);
  Place(9, d.data(), half);
  Place(10, d.data() + half, half);
  const double compare = Best("KM of two problems", [] { return Nonparametric({7, 8}, {9, 10}); });
  printf("LTES KM of two halves with their comparison: %9.1f ms\n", compare);
  Place(11, L.data(), kIntervals);
  Place(12, R.data(), kIntervals);
  const double turnbull = Best("TURN", [] {
    LifeTestOptions s;
    s.responses = {11, 12};
    s.startEndForm = 1;
    s.nonparametricOnly = 1;
    s.turnbull = 1;
    s.brief = 1;
    s.npSurv = {13};
    return s;
  });
  printf("LTAB TURN: %9.1f ms\n", turnbull);
  return 0;
}
