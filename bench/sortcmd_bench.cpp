// SORT C1 C2 C3 C4 over ten million rows (C1 the one numeric key, C2 carried along)
// run through the command entry as the interpreter runs it (parse, then execution),
// and std::stable_sort of an index vector by the same key in the same program,
// followed by the same two gathers, with the ratio of the two. The key and the
// carried column are written to a file of doubles (the key's rows, then the other
// column's) so that scripts/bench.sh can time R's order() on the same data; the
// file name and the row count are printed on the lines R's side reads.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/DataCommands.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 80000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "sortcmd_bench.dat";

using bench::Milliseconds;

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

void RunSort() {
  ParsedCommand& pc = mParsedCommand();
  const char line[] = "SORT C1 C2 C3 C4";
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), line, sizeof line - 1);
  pc.InputEnd = static_cast<INT4>(sizeof line - 1);
  pc.ArgCount = 4;
  for (INT4 i = 0; i < 4; ++i) {
    pc.ArgKind[i] = VT_COL;
    pc.ArgRef[i] = i + 1;
  }
  mErrorState() = ErrorState{};
  if (const std::unique_ptr<CommandOptions> options = SORTPARSE(mWorkArea())) SORTEXEC(mWorkArea(), *options);
}

void WriteData(const std::vector<double>& x, const std::vector<double>& y) {
  FILE* f = std::fopen(kDataFile, "wb");
  if (!f) return;
  std::fwrite(x.data(), sizeof(double), x.size(), f);
  std::fwrite(y.data(), sizeof(double), y.size(), f);
  std::fclose(f);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20240607);
  std::uniform_real_distribution<double> uniform(-1.0e6, 1.0e6);
  std::vector<double> x(static_cast<size_t>(kRows)), y(static_cast<size_t>(kRows));
  for (double& v : x) v = uniform(rng);
  std::iota(y.begin(), y.end(), 1.0);
  WriteData(x, y);
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  double command = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    WRKPK0(mWorkArea());
    bench::FillColumn(1, x);
    bench::FillColumn(2, y);
    WRKPK0(mWorkArea());
    const Clock::time_point start = Clock::now();
    RunSort();
    command = std::min(command, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (SORT failed)\n");
  }
  const double* c3 = Column(3);
  const double* c4 = Column(4);
  INT4 wrong = 0;
  for (INT4 i = 0; i < kRows; ++i) {
    if (i > 0 && c3[i] < c3[i - 1] - 1.0E-6) ++wrong;  // closer keys count as equal
    if (x[static_cast<size_t>(c4[i]) - 1] != c3[i]) ++wrong;
  }
  printf("SORT through the command: %9.1f ms   (rows out of order or torn apart: %d)\n", command, wrong);

  double plain = 1e30;
  std::vector<double> sx(x.size()), sy(y.size());
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    std::vector<INT4> p(x.size());
    std::iota(p.begin(), p.end(), 0);
    std::stable_sort(p.begin(), p.end(), [&](INT4 a, INT4 b) { return x[static_cast<size_t>(a)] < x[static_cast<size_t>(b)]; });
    for (size_t i = 0; i < p.size(); ++i) {
      sx[i] = x[static_cast<size_t>(p[i])];
      sy[i] = y[static_cast<size_t>(p[i])];
    }
    plain = std::min(plain, Milliseconds(start));
  }
  printf("std::stable_sort of an index vector and two gathers: %9.1f ms\n", plain);
  printf("ratio SORT / std::stable_sort: %.2f\n", command / plain);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}
