// The 2^(7-3) fractional factorial (7 factors in 16 runs) and its analysis, through
// the command entry as the interpreter runs it: FFDesign 7 16 with its design stored
// in C1-C7, made 1000 times over; the same design in 62 replicates (992 runs: the
// command makes at most 1000); and FFactorial of the main effects and two-factor
// interactions of a response on the 16 runs repeated to 10,000, 100,000 and
// 1,000,000 rows. Best of three runs each (the 1000 designs once). The data of each
// analysis (y, then C1-C7) are written one after the other to a file of doubles for
// scripts/bench.sh, which times R's expand.grid + generators, the replication, and
// lm(y ~ (A + ... + G)^2) with summary and anova on the same data in the same run.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCells = 40000000;
constexpr int kRuns = 3;
constexpr int kDesigns = 1000;
constexpr const char* kDataFile = "fraction_bench.dat";

void RunLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
  mReadAndRunCommand(mWorkArea());
  if (mErrorState().IERROR > 0) {
    std::printf("  (%s failed)\n", lines.front().c_str());
    for (const std::string& text : mTranscriptHost().Lines()) std::printf("    %s\n", text.c_str());
  }
  mTranscriptHost().Clear();
}

double Command(const std::vector<std::string>& lines) {
  return bench::BestTime(kRuns, [&lines] { RunLines(lines); });
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  for (int i = 0; i < kDesigns; ++i) RunLines({"FFDESIGN 7 16;", "XMAT C1-C7."});
  std::printf("data file: %s\n", kDataFile);
  std::printf("FFDesign 7 16, XMAT, %d designs: %9.1f ms\n", kDesigns, bench::Milliseconds(start));
  // FFDesign allows at most 1000 runs: the replicated design as large as it makes it.
  const double largest = Command({"FFDESIGN 7 16;", "REPL 62;", "XMAT C1-C7."});
  if (mFGetRCRowCt(VT_COL, 1, 0) != 992) std::printf("  (the design has %d rows, not 992)\n", mFGetRCRowCt(VT_COL, 1, 0));
  std::printf("FFDesign 7 16, REPL 62, XMAT (992 runs): %9.1f ms\n", largest);
  // The larger analyses run on the 16 runs repeated in columns, as a user stacks them.
  RunLines({"FFDESIGN 7 16;", "XMAT C1-C7."});
  std::vector<std::vector<double>> base(7);
  for (INT4 j = 0; j < 7; ++j) {
    const double* v = mGetRCValuePtr(VT_COL, j + 1);
    base[static_cast<size_t>(j)].assign(v, v + 16);
  }
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(0.0, 1.0);
  for (const INT4 n : {10000, 100000, 1000000}) {
    std::vector<std::vector<double>> x(7, std::vector<double>(static_cast<size_t>(n)));
    for (size_t j = 0; j < 7; ++j)
      for (size_t i = 0; i < x[j].size(); ++i) x[j][i] = base[j][i % 16];
    std::vector<double> y(static_cast<size_t>(n));
    for (size_t i = 0; i < y.size(); ++i)
      y[i] = 50 + 3 * x[0][i] - 2 * x[1][i] + 1.5 * x[0][i] * x[2][i] + 0.5 * x[4][i] + normal(rng);
    for (INT4 j = 0; j < 7; ++j) bench::FillColumn(j + 1, x[static_cast<size_t>(j)]);
    bench::FillColumn(8, y);
    const double fitted = Command({"FFACTORIAL C8 = (C1-C7)2."});
    std::printf("FFactorial of 7 main effects and 21 interactions, %d rows: %9.1f ms\n", n, fitted);
    if (FILE* f = std::fopen(kDataFile, n == 10000 ? "wb" : "ab")) {
      std::fwrite(y.data(), sizeof(double), y.size(), f);
      for (const std::vector<double>& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
      std::fclose(f);
    }
  }
  return 0;
}
