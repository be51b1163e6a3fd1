// LET over columns of ten million rows: LET C3 = C1 * C2 + SQRT(C1) (and its single
// operations) run through the command entry as the interpreter runs it (scanner,
// translator, evaluator, store), and the same arithmetic as a plain C++ loop, with
// the ratio of the two; prints rows per second. Every command starts by compacting
// the work area, which gives its committed memory above the top back, so a
// statement's temporaries land on fresh pages whose first touch costs more than the
// arithmetic: each case is timed on fresh pages and on pages touched beforehand,
// and the plain loop into a touched array and into fresh pages. The worksheet is
// listed under a made-up window handle, so no display is needed; undo is off.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "bench/bench_support.h"
#include "compute/WorkArea.h"
#include "datacmd/DataCommands.h"
#include "interp/ParsedCommand.h"
#include "shell/ShellServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 80000000;
constexpr int kRuns = 5;

using bench::Milliseconds;

void Report(const char* step, double ms) {
  printf("%-44s %9.1f ms %9.1f M rows/s\n", step, ms, kRows / 1.0e6 / (ms / 1000.0));
  fflush(stdout);
}

void Fill(INT4 c, double (*value)(INT4)) {
  WorkArea& work = mWorkArea();
  COLALC(kRows, c, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, c) + 1);
  for (INT4 i = 0; i < kRows; ++i) x[i] = value(i);
}

void Run(const char* statement) {
  ParsedCommand& pc = mParsedCommand();
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), statement, std::strlen(statement));
  pc.InputEnd = static_cast<INT4>(std::strlen(statement));
  mErrorState() = ErrorState{};
  LETCMD(mWorkArea());
}

// Commits and touches the words above the top of the work area that the next
// statement's temporaries will take, and gives them back without compacting, so the
// next statement finds its pages ready.
void TouchAboveTop(INT4 words) {
  WorkArea& work = mWorkArea();
  const INT4 mark = WRKTOP(work);
  INT4 index = 0;
  WRKGET(words, kWorkWords, index, work);
  if (index > 0) std::memset(work.Words(index), 0, static_cast<size_t>(words) * sizeof(double));
  WRKSTP(mark, work);
}

// The best of kRuns runs of the statement; with `touched` the pages its temporaries
// take are committed and touched first (untimed), else they are fresh, as after the
// compaction that starts every command.
double Time(const char* statement, bool touched) {
  WorkArea& work = mWorkArea();
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    WRKPK0(work);
    if (touched) TouchAboveTop(3 * kRows + 16);
    const Clock::time_point start = Clock::now();
    Run(statement);
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (LET failed)\n");
  }
  WRKPK0(work);
  return best;
}

}  // namespace

int main() {
  mSetUndoEnabled(MFALSE);
  WorkArea* area = bench::StartWorkArea(kCells);
  if (!area) return 1;
  WorkArea& work = *area;
  mCAddWorksheet(reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x1001)));
  printf("work area of %d words, %d rows\n", work.size, kRows);

  Fill(1, [](INT4 i) { return (i % 1000) + 1.0; });
  Fill(2, [](INT4 i) { return (i % 7) * 0.5; });
  WRKPK0(work);

  // One operation at a time, and the whole statement; its temporaries on fresh
  // pages (as in a session) and on pages committed and touched beforehand.
  double best = 0.0, bestTouched = 0.0;
  for (const char* statement : {"LET C4 = C1 * C2", "LET C4 = SQRT(C1)", "LET C3 = C1 * C2 + SQRT(C1)"}) {
    char step[100];
    const double fresh = Time(statement, false);
    snprintf(step, sizeof step, "%s, fresh pages", statement);
    Report(step, fresh);
    const double touched = Time(statement, true);
    snprintf(step, sizeof step, "%s, touched pages", statement);
    Report(step, touched);
    best = fresh;
    bestTouched = touched;
  }

  // The check: every row of C3 against the formula.
  const double* c1 = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  const double* c2 = work.Words(mGetRCAddress(VT_COL, 2) + 1);
  const double* c3 = work.Words(mGetRCAddress(VT_COL, 3) + 1);
  INT4 wrong = 0;
  for (INT4 i = 0; i < kRows; ++i) wrong += c3[i] != c1[i] * c2[i] + std::sqrt(c1[i]) ? 1 : 0;
  printf("   rows differing from the formula: %d\n", wrong);

  // The same arithmetic as a plain loop, into an array already touched and into
  // fresh pages.
  std::vector<double> a(c1, c1 + kRows), b(c2, c2 + kRows), r(static_cast<size_t>(kRows), 0.0);
  auto loop = [&](double* out) {
    for (INT4 i = 0; i < kRows; ++i) {
      const size_t k = static_cast<size_t>(i);
      out[k] = a[k] * b[k] + std::sqrt(a[k]);
    }
  };
  double plain = 1e30, plainFresh = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    Clock::time_point start = Clock::now();
    loop(r.data());
    plain = std::min(plain, Milliseconds(start));
    const size_t bytes = static_cast<size_t>(kRows) * sizeof(double);
    double* fresh = static_cast<double*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    start = Clock::now();
    loop(fresh);
    plainFresh = std::min(plainFresh, Milliseconds(start));
    VirtualFree(fresh, 0, MEM_RELEASE);
  }
  Report("plain C++ loop, touched pages", plain);
  Report("plain C++ loop, fresh pages", plainFresh);
  printf("   ratio LET / plain loop, touched pages: %.2f\n", bestTouched / plain);
  printf("   ratio LET / plain loop, fresh pages:   %.2f\n", best / plainFresh);

  // Order statistics and a column function on shuffled values, as a session sees
  // them (temporaries on the pages the work area keeps warm), and the data for R.
  Fill(5, [](INT4 i) { return static_cast<double>((static_cast<uint64_t>(i) * 2654435761u) % 1000003u) + i * 1e-7; });
  WRKPK0(work);
  const double median = Time("LET K1 = MEDI(C5)", false);
  const double sorted = Time("LET C4 = SORT(C5)", false);
  const double largest = Time("LET K1 = MAX(C5)", false);
  Report("LET K1 = MEDI(C5)", median);
  Report("LET C4 = SORT(C5)", sorted);
  Report("LET K1 = MAX(C5)", largest);
  // The bound of one pass over the column: the largest value by a plain loop over
  // the array in eight running maxima, with no missing test, no command around it.
  {
    const double* c5 = work.Words(mGetRCAddress(VT_COL, 5) + 1);
    double plainMax = 1e30, found = 0.0;
    for (int run = 0; run < kRuns; ++run) {
      const Clock::time_point start = Clock::now();
      double lane[8] = {c5[0], c5[0], c5[0], c5[0], c5[0], c5[0], c5[0], c5[0]};
      for (INT4 i = 0; i + 8 <= kRows; i += 8)
        for (int k = 0; k < 8; ++k) lane[k] = c5[i + k] > lane[k] ? c5[i + k] : lane[k];
      found = *std::max_element(lane, lane + 8);
      plainMax = std::min(plainMax, Milliseconds(start));
    }
    Report("plain one-pass maximum of the array", plainMax);
    printf("   ratio LET MAX / plain pass: %.2f (largest %.17g)\n", largest / plainMax, found);
  }
  // Elementary functions, their results into a column as R's are into a vector.
  const double logs = Time("LET C4 = LOGE(C1)", false);
  const double exps = Time("LET C4 = EXPO(C2)", false);
  const double sines = Time("LET C4 = SIN(C1)", false);
  Report("LET C4 = LOGE(C1)", logs);
  Report("LET C4 = EXPO(C2)", exps);
  Report("LET C4 = SIN(C1)", sines);
  // Lines the benchmark script reads for the comparison with R.
  printf("rows: %d\n", kRows);
  printf("ours ARITH: %.1f ms\nours MEDI: %.1f ms\nours SORT: %.1f ms\nours MAX: %.1f ms\n", best, median, sorted,
         largest);
  printf("ours LOGE: %.1f ms\nours EXPO: %.1f ms\nours SIN: %.1f ms\n", logs, exps, sines);
  if (FILE* out = fopen("let_bench.dat", "wb")) {
    for (const INT4 c : {1, 2, 5}) fwrite(work.Words(mGetRCAddress(VT_COL, c) + 1), sizeof(double), kRows, out);
    fclose(out);
  }

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
