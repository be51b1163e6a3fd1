// ONEWAY of a million rows in 10 groups and TWOWAY of a million rows in a balanced
// 5 x 4 layout with interaction, run through the command entries as the interpreter
// runs them (parse, then execution; output switched off). The data are written to
// a file of doubles (y and the group codes of the one-way run, then y and the two
// factors of the two-way run) so that scripts/bench.sh can time R's aov() on the
// same data in the same run; the file name and row count are printed for it.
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
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "stats/anova/AnovaCommands.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "anova_bench.dat";

using bench::Milliseconds;

void Fill(INT4 c, const std::vector<double>& values) {
  COLALC(kRows, c, 0, 1, mWorkArea());
  std::copy(values.begin(), values.end(), mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1));
}

void Command(const char* line, INT4 columns) {
  ParsedCommand& pc = mParsedCommand();
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), line, std::strlen(line));
  pc.InputEnd = static_cast<INT4>(std::strlen(line));
  pc.ArgCount = columns;
  for (INT4 i = 0; i < columns; ++i) {
    pc.ArgKind[i] = VT_COL;
    pc.ArgRef[i] = i + 1;
  }
  mErrorState() = ErrorState{};
}

template <typename Run>
double Best(Run run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (the command failed)\n");
  }
  return best;
}

}  // namespace

int main() {
  mSetUndoEnabled(MFALSE);
  WorkArea* area = bench::StartWorkArea(kCells);
  if (!area) return 1;
  mCAddWorksheet(reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x1001)));
  mOutputLine().BriefLevel = 0;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> y1(kRows), g(kRows), y2(kRows), a(kRows), b(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    g[i] = 1 + i % 10;
    y1[i] = 50.0 + 0.1 * g[i] + noise(rng);
    a[i] = 1 + (i / 4) % 5;
    b[i] = 1 + i % 4;
    y2[i] = 20.0 + a[i] + 0.5 * b[i] + 0.05 * a[i] * b[i] + noise(rng);
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&y1, &g, &y2, &a, &b}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  Fill(1, y1);
  Fill(2, g);
  const double oneWay = Best([] {
    Command("ONEW C1 C2", 2);
    ONEWPARSE(mWorkArea());
    ONEWEXEC(mWorkArea());
  });
  printf("ONEWAY, 10 groups:             %9.1f ms\n", oneWay);

  Fill(1, y2);
  Fill(2, a);
  Fill(3, b);
  const double twoWay = Best([] {
    Command("TWOW C1 C2 C3", 3);
    TWOWPARSE(mWorkArea());
    TWOWEXEC(mWorkArea());
  });
  printf("TWOWAY, 5 x 4 with interaction: %9.1f ms\n", twoWay);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
