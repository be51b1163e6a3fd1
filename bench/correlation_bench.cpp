// CORRELATION of ten columns of a million rows into a matrix, run through the
// interpreter's command reader as the main loop runs it (best of three), and the columns
// written to correlation_bench.dat for the comparison with R's cor() on the same
// data. The worksheet is listed under a made-up window handle; no display is needed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "shell/ShellServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kColumns = 10;
constexpr INT4 kCells = 40000000;

// Reads and runs the command as the main loop does; the milliseconds it took.
double RunLine(const char* line) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine(line);
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  return bench::Milliseconds(start);
}

}  // namespace

int main() {
  mSetUndoEnabled(MFALSE);
  if (!bench::StartHeadless(kCells)) return 1;
  Worksheet* worksheet = mGetCurrentWorksheet();
  // Each column a share of a common part and a part of its own, so that every pair
  // correlates by a different amount.
  uint64_t state = 12345;
  auto uniform = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  std::vector<double> common(kRows), x(kRows);
  for (double& v : common) v = uniform();
  std::vector<double> all;
  for (INT4 c = 1; c <= kColumns; ++c) {
    for (size_t i = 0; i < x.size(); ++i) x[i] = c * common[i] + 10.0 * uniform();
    bench::FillColumn(c, x);
    all.insert(all.end(), x.begin(), x.end());
  }
  double best = 1e30;
  for (int run = 0; run < 3; ++run) best = std::min(best, RunLine("CORRELATION C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 M1"));
  if (worksheet->mGetVariable(1, VT_MAT)->cmVarData.mGetRowCt() != kColumns) {
    std::printf("  (CORRELATION failed)\n");
    for (const std::string& line : mTranscriptHost().Lines()) std::printf("  %s\n", line.c_str());
  }
  const WorkVariableData& m = worksheet->mGetVariable(1, VT_MAT)->cmVarData;
  std::printf("rows: %d\ncolumns: %d\n", kRows, kColumns);
  std::printf("CORRELATION C1-C10 M1: %9.1f ms\n", best);
  std::printf("r(C1, C2) = %.15f  r(C9, C10) = %.15f\n", m.mGetNumericValue(2, 1), m.mGetNumericValue(10, 9));
  if (FILE* out = std::fopen("correlation_bench.dat", "wb")) {
    std::fwrite(all.data(), sizeof(double), all.size(), out);
    std::fclose(out);
  }
  return 0;
}
