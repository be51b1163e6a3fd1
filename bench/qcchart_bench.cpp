// XBAR C1 5 and RCHART C1 5 (the X-bar and R charts of subgroups of five) of
// 10,000, 100,000 and 1,000,000 rows through the command entry, as typed lines run
// (read, parse, the subgroups, their means or ranges, sigma pooled from the
// subgroups, the limits, the test for points beyond them, the graph engine and the
// chart's elements drawn), with the Session host's graphs as it runs them without a
// display: the picture is built in the drawing library and no window shows it.
// Each command is timed from the line's submission to its return; as R's charts
// are timed, after one untimed chart of each kind, the best of three runs of
// 1e6 / n charts in a row, by their mean. The column is
// written to build/qcchart_bench.dat, on which scripts/bench.sh times R computing
// the same subgroup means and ranges, the pooled sigma and the limits, alone and
// with the two charts drawn on a null device. Goal: at least as fast as R. After
// each command the drawing library's memory is printed: one picture's, since each
// graph replaces the one before.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/GraphPause.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxdraw.h"
#include "qvxservice.h"
#include "session/testhost/GraphHost.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kSizes[] = {10000, 100000, 1000000};
constexpr INT4 kLargest = 1000000;
constexpr const char* kDataFile = "qcchart_bench.dat";
constexpr INT4 kCells = 12000000;
constexpr int kRuns = 3;

// No one presses a key after the graph here.
class NoGraphPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};

// Normal-looking measurements (the sum of four uniforms on 0 to 5) from a fixed
// 64-bit linear congruential sequence, written to the data file.
std::vector<double> Measurements() {
  std::vector<double> x(static_cast<size_t>(kLargest));
  std::uint64_t state = 20261217;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (double& v : x) v = 5.0 * (uniform() + uniform() + uniform() + uniform());
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fclose(f);
  }
  return x;
}

// The line typed and run through the command entry, in ms; -1 when the command
// reported an error.
double ThroughCommand(const std::string& line) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine(line);
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  if (mErrorState().IERROR == 0) return ms;
  std::printf("%s failed; its Session text:\n", line.c_str());
  for (const std::string& l : host.Lines()) std::printf("  %s\n", l.c_str());
  return -1;
}

}  // namespace

int main() {
  static NoGraphPause noPause;
  graphhost::NoDisplayGraphs noDisplay;
  ServiceOverride<GraphWindowLibrary> withoutDisplay(mGraphWindowLibrary, mSetGraphWindowLibrary, noDisplay);
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
  if (!bench::StartHeadless(kCells)) return 1;
  mKeepGraphHostExports();
  mSetGraphPauseWait(&noPause);
  INITSESS(mWorkArea());
  const std::vector<double> x = Measurements();
  std::printf("data file: %s\nrows: %d\nsubgroup size: 5\n", kDataFile, kLargest);
  // As R is timed: each chart drawn once untimed first, then the best of three
  // runs, each the mean of 1e6 / n charts in a row.
  bench::FillColumn(1, std::vector<double>(x.begin(), x.begin() + kSizes[0]));
  for (const char* command : {"XBAR", "RCHART"})
    if (ThroughCommand(std::string(command) + " C1 5") < 0) return 1;
  for (const INT4 n : kSizes) {
    bench::FillColumn(1, std::vector<double>(x.begin(), x.begin() + n));
    const int reps = kLargest / n;
    for (const char* command : {"XBAR", "RCHART"}) {
      const std::string line = std::string(command) + " C1 5";
      double best = 1e300;
      for (int run = 0; run < kRuns; ++run) {
        double sum = 0.0;
        for (int r = 0; r < reps; ++r) {
          const double ms = ThroughCommand(line);
          if (ms < 0) return 1;
          sum += ms;
        }
        best = std::min(best, sum / reps);
      }
      std::printf("%s C1 5 of %d rows: %9.3f ms\n", command, n, best);
      int64_t allocated = 0, inUse = 0;
      qd_show_memory_usage(&allocated, &inUse);
      std::printf("  the drawing library's memory after it: %.1f MB in use, %.1f MB taken\n", inUse / 1e6, allocated / 1e6);
    }
  }
  return 0;
}
