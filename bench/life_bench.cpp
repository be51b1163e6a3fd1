// LTES of a million Weibull failure times with random right censoring, at BRIEF 1
// with the parameters and their standard errors stored, run through the execution
// routine as the interpreter runs it; the Kaplan-Meier estimates of the same data
// with SURV and STIM stored; the log-rank and Wilcoxon comparison of their two
// halves as two problems; and LTAB's Turnbull estimates of 10,000 interval-censored
// units. The times and censoring codes, then the starts and ends of the intervals,
// are written to a file of doubles so that scripts/bench.sh can time R's survreg(),
// survfit(), survdiff() and survfit(type = "interval2") on the same data; the file
// name and counts are printed on the lines R's side reads, with the estimates for
// comparison; LTES of the first 10,000 and 100,000 rows alone. Then LREG of 100,000
// right-censored Weibull times on a covariate and a five-level factor, its data in
// a second file for R's survreg(); and PROB of 1,000 dose rows of 20 trials on a
// ten-level factor, its data in a third file for R's glm(binomial(probit)).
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
#include "stats/reliab/LifeRegOptions.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/ProbitOptions.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kIntervals = 10000;
constexpr INT4 kCells = 12000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "life_bench.dat";
constexpr INT4 kRegRows = 100000;
constexpr const char* kRegFile = "life_reg_bench.dat";
constexpr INT4 kDoseRows = 1000;
constexpr const char* kProbitFile = "life_probit_bench.dat";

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

// LREG C20 = C22 C23 with C23 a factor, C21 the censoring: Weibull times whose
// log scale falls with the covariate and moves with the level.
int Regression(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0), censor(20.0, 400.0);
  std::uniform_int_distribution<int> level(1, 5);
  std::extreme_value_distribution<double> gumbel(0.0, 1.0);
  std::vector<double> y(static_cast<size_t>(kRegRows)), d(y.size()), x(y.size()), g(y.size());
  for (size_t i = 0; i < y.size(); ++i) {
    x[i] = unit(rng);
    g[i] = level(rng);
    // ln T = 5 - x + 0.1 g + 0.5 e, e smallest extreme value (minus a Gumbel).
    const double t = std::exp(5.0 - x[i] + 0.1 * g[i] - 0.5 * gumbel(rng)), c = censor(rng);
    y[i] = std::min(t, c);
    d[i] = t <= c ? 1.0 : 0.0;
  }
  if (FILE* f = std::fopen(kRegFile, "wb")) {
    for (const std::vector<double>* v : {&y, &d, &x, &g}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("regression file: %s\nregression rows: %d\n", kRegFile, kRegRows);
  Place(20, y.data(), kRegRows);
  Place(21, d.data(), kRegRows);
  Place(22, x.data(), kRegRows);
  Place(23, g.data(), kRegRows);
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    LifeRegOptions s;
    s.life.responses = {20};
    s.life.censColumns = {21};
    s.life.brief = 1;
    s.rows = kRegRows;
    s.predictors = {22, 23};
    s.factors = {23};
    s.modelLines = {"LREG C20 = C22 C23;"};
    s.storeCoef = {24};
    mErrorState() = ErrorState{};
    const Clock::time_point start = Clock::now();
    LREGEXEC(mWorkArea(), s);
    best = std::min(best, bench::Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (LREG failed)\n");
  }
  printf("LREG through the execution: %9.1f ms\n", best);
  const double* coef = Column(24);
  printf("coefficients %.10g %.10g %.10g scale %.10g\n", coef[0], coef[1], coef[2], coef[6]);
  return 0;
}

// PROB C30 C31 = C32 C33 (ST) with C33 a ten-level factor: 20 trials per row,
// responding with probability Phi(-2 + 0.1 g + 0.4 x).
int Probit(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> dose(1.0, 10.0);
  std::uniform_int_distribution<int> level(1, 10);
  std::vector<double> y(static_cast<size_t>(kDoseRows)), n(y.size(), 20.0), x(y.size()), g(y.size());
  for (size_t i = 0; i < y.size(); ++i) {
    x[i] = dose(rng);
    g[i] = level(rng);
    const double p = 0.5 * std::erfc(-(-2.0 + 0.1 * g[i] + 0.4 * x[i]) / std::sqrt(2.0));
    y[i] = static_cast<double>(std::binomial_distribution<int>(20, p)(rng));
  }
  if (FILE* f = std::fopen(kProbitFile, "wb")) {
    for (const std::vector<double>* v : {&y, &n, &x, &g}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("probit file: %s\nprobit rows: %d\n", kProbitFile, kDoseRows);
  Place(30, y.data(), kDoseRows);
  Place(31, n.data(), kDoseRows);
  Place(32, x.data(), kDoseRows);
  Place(33, g.data(), kDoseRows);
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    ProbitOptions s;
    s.responses = {30, 31};
    s.responseTextWidths = {0, 0};
    s.responseForm = 1;
    s.rowCount = kDoseRows;
    s.modelColumns = {32, 33};
    s.modelLines = {"PROB C30 C31 = C32 C33;"};
    s.factors = {33};
    s.link = 2;
    s.briefLevel = 1;
    s.coefColumn = 34;
    mErrorState() = ErrorState{};
    const Clock::time_point start = Clock::now();
    LOGIEXEC(mWorkArea(), s);
    best = std::min(best, bench::Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (PROB failed)\n");
  }
  printf("PROB through the execution: %9.1f ms\n", best);
  const double* coef = Column(34);
  printf("coefficients %.10g %.10g\n", coef[0], coef[10]);
  return 0;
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
  // The same fit of the first 10,000 and 100,000 rows, for its growth with n.
  for (const INT4 n : {10000, 100000}) {
    Place(40, t.data(), n);
    Place(41, d.data(), n);
    const double part = Best("LTES", [] {
      LifeTestOptions s;
      s.responses = {40};
      s.censColumns = {41};
      s.brief = 1;
      s.storeParams = {42};
      s.storeParamSE = {43};
      return s;
    });
    printf("LTES of %d rows: %9.1f ms   shape %.10g scale %.10g\n", n, part, Column(42)[0], Column(42)[1]);
  }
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
  Regression(rng);
  return Probit(rng);
}
