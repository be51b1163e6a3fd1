// The rank tests of many groups run through their command entries as the
// interpreter runs them (output switched off): KRUS of a million rows in 10 groups
// and FRIE of 100,000 blocks of 10 treatments; MOOD of ten million rows in 10
// levels. The data are written to files of doubles so that scripts/bench.sh can
// time R's kruskal.test(), friedman.test() and the median test by median() and
// chisq.test(table()) on the same data in the same run; the file names and row
// counts are printed for it.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"
#include "stats/tables/TablesCommands.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kTreatments = 10;  // FRIE: kRows / kTreatments blocks
constexpr INT4 kMoodRows = 10000000;
constexpr INT4 kCells = 60000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "ranktests_bench.dat";
constexpr const char* kMoodFile = "ranktests_bench_mood.dat";

void NoParse(WorkArea&) {}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 0;

  // Responses rounded to 3 decimals (so that ties occur) with a shift by group.
  std::mt19937_64 rng(20261214);
  std::uniform_int_distribution<int> level(1, 10);
  std::normal_distribution<double> noise(0.0, 10.0);
  // FRIE: treatment i % 10 + 1 in block i / 10 + 1, rows in random block order.
  std::vector<double> y(kRows), g(kRows), t(kRows), b(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    g[i] = level(rng);
    y[i] = std::round((50.0 + 0.2 * g[i] + noise(rng)) * 1000.0) / 1000.0;
    t[i] = i % kTreatments + 1;
    b[i] = i / kTreatments + 1;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&y, &g, &t, &b}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  bench::FillColumn(1, y);
  bench::FillColumn(2, g);
  const double krus = bench::BestCommandTime(kRuns, NoParse, KRUSCMD, [] { bench::SetCommandLine("KRUS C1 C2", 2); });
  printf("KRUS C1 C2 (10 groups):        %9.1f ms\n", krus);
  bench::FillColumn(2, t);
  bench::FillColumn(3, b);
  const double frie =
      bench::BestCommandTime(kRuns, FRIEDPARSE, FRIEDEXEC, [] { bench::SetCommandLine("FRIE C1 C2 C3", 3); });
  printf("FRIE C1 C2 C3 (100000 blocks): %9.1f ms\n", frie);

  std::vector<double> my(kMoodRows), mg(kMoodRows);
  for (INT4 i = 0; i < kMoodRows; ++i) {
    mg[i] = level(rng);
    my[i] = std::round((50.0 + 0.2 * mg[i] + noise(rng)) * 1000.0) / 1000.0;
  }
  if (FILE* f = std::fopen(kMoodFile, "wb")) {
    for (const std::vector<double>* v : {&my, &mg}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("mood rows: %d\n", kMoodRows);
  bench::FillColumn(5, my);
  bench::FillColumn(6, mg);
  const double mood = bench::BestCommandTime(kRuns, MOODPARSE, MOODEXEC,
                                             [] { bench::SetCommand("MOOD", {{VT_COL, 5}, {VT_COL, 6}}); });
  printf("MOOD C5 C6 (10 levels):        %9.1f ms\n", mood);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
