// REGRESS C1 10 C2-C11 over a million rows at BRIEF 2, run through the command
// entry as the interpreter runs it (parse, then execution), and the data pass of
// the fit alone (the rotations, in extended precision) for its share. The columns
// are written to a file of doubles (the response's rows, then each predictor's) so
// that scripts/bench.sh can time R's lm() on the same data; the file name, the row
// count and the predictor count are printed on the lines R's side reads.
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
#include "stats/regress/RegressFit.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kPredictors = 10;
constexpr INT4 kCells = 30000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "regress_bench.dat";

using bench::Milliseconds;

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

void RunRegress() {
  ParsedCommand& pc = mParsedCommand();
  const char line[] = "REGRESS C1 10 C2-C11";
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), line, sizeof line - 1);
  pc.InputEnd = static_cast<INT4>(sizeof line - 1);
  pc.ArgCount = kPredictors + 2;
  pc.ArgKind[0] = VT_COL;
  pc.ArgRef[0] = 1;
  pc.ArgKind[1] = 1;
  pc.ArgRef[1] = kPredictors;
  mSetArgTypedOrVariableNumber(2, kPredictors);
  for (INT4 i = 0; i < kPredictors; ++i) {
    pc.ArgKind[i + 2] = VT_COL;
    pc.ArgRef[i + 2] = i + 2;
  }
  mErrorState() = ErrorState{};
  bench::RunCommandRoutines(REGRPARSE, REGREXEC);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<std::vector<double>> x(kPredictors, std::vector<double>(static_cast<size_t>(kRows)));
  std::vector<double> y(static_cast<size_t>(kRows));
  for (INT4 r = 0; r < kRows; ++r) {
    double sum = 5.0 + normal(rng);
    for (INT4 j = 0; j < kPredictors; ++j) {
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = 10.0 * (j + 1) + normal(rng);
      sum += (j + 1) * 0.5 * x[static_cast<size_t>(j)][static_cast<size_t>(r)];
    }
    y[static_cast<size_t>(r)] = sum;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    for (const auto& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\npredictors: %d\n", kDataFile, kRows, kPredictors);

  COLALC(kRows, 1, 0, 1, mWorkArea());
  std::copy(y.begin(), y.end(), Column(1));
  for (INT4 j = 0; j < kPredictors; ++j) {
    COLALC(kRows, j + 2, 0, 1, mWorkArea());
    std::copy(x[static_cast<size_t>(j)].begin(), x[static_cast<size_t>(j)].end(), Column(j + 2));
  }

  double command = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    RunRegress();
    command = std::min(command, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (REGRESS failed)\n");
  }
  printf("REGRESS through the command: %9.1f ms\n", command);

  RegressRows rows;
  rows.rowCount = kRows;
  rows.response = y.data();
  for (const auto& col : x) rows.predictors.push_back(col.data());
  std::vector<double> centre(kPredictors), scale(kPredictors, 1.0);
  for (INT4 j = 0; j < kPredictors; ++j) centre[static_cast<size_t>(j)] = 10.0 * (j + 1);
  double pass = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    RegressFactor f;
    const Clock::time_point start = Clock::now();
    mRegressDataPass(rows, centre, scale, f);
    pass = std::min(pass, Milliseconds(start));
  }
  printf("the data pass alone:         %9.1f ms\n", pass);
  return 0;
}
