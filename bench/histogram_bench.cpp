// HISTOGRAM of a 100,000-row and a 1,000,000-row column through the command entry,
// as a typed line runs (read, parse, the intervals, each value's interval found,
// the heights, the graph engine and the bars drawn), with the graph window library
// hosted in a hidden frame as the Session host hosts it, and the graph window then
// painted: the histogram drawn. Timed from the line's submission until the window
// has painted; the column is filled before and the window closed after, apart. The
// million values are written to build/histogram_bench.dat, on which
// scripts/bench.sh times R's hist(x) drawn into a PNG file by png() (the first
// 100,000 values for the smaller size). Goal: at most as long as R at both sizes,
// the drawing's cost beyond the statistics not growing with the rows. Needs a
// display.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "bench/graph_session_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "shell/ShellServices.h"
#include "shell/WaitPump.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr int kSizes[] = {100000, 1000000};
constexpr int kRows = 1000000;  // the largest size
constexpr const char* kDataFile = "histogram_bench.dat";
constexpr const char* kBarsPath = "?Picture/Figure1/Object/Data/Bar1";
// Room for the column and what HISTOGRAM takes beside it.
constexpr INT4 kCells = 4000000;

// C1: the first `rows` of the normal-looking values (the sum of four uniforms on 0
// to 25) of a fixed 64-bit linear congruential sequence, written straight into the
// column's storage; with all kRows of them, the data file too.
void FillColumn(int rows) {
  WorkArea& work = mWorkArea();
  COLALC(rows, 1, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  std::uint64_t state = 20261215;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (int i = 0; i < rows; ++i) x[i] = 25.0 * (uniform() + uniform() + uniform() + uniform());
  if (rows != kRows) return;
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x, sizeof(double), kRows, f);
    std::fclose(f);
  }
}

// The number of bars the tree holds.
int BarCount() {
  qd_begin_contents_search(kBarsPath, "segment");
  const int count = qd_show_contents_count();
  qd_end_contents_search();
  return count;
}

// HISTOGRAM C1 typed and run through the command entry and its window painted, in
// ms; -1 when the command reported an error or drew no bars.
double HistogramDrawn(int& bars) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine("HISTOGRAM C1");
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  auto current = bench::GraphExport<MHWND (*)()>("mGetCurrentGraphHandle");
  if (HWND window = current ? static_cast<HWND>(current()) : nullptr) UpdateWindow(window);
  const double ms = bench::Milliseconds(start);
  bars = BarCount();
  if (mErrorState().IERROR == 0 && bars > 0) return ms;
  std::printf("HISTOGRAM C1 failed: %d bars; its Session text:\n", bars);
  for (const std::string& line : host.Lines()) std::printf("  %s\n", line.c_str());
  return -1;
}

}  // namespace

int main() {
  qd_undefine_error_handler(&qd_report_error);
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  std::printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  for (const int rows : kSizes) {
    FillColumn(rows);
    double best = 1e300;
    int bars = 0;
    for (int run = 0; run < 3; ++run) {
      const double ms = HistogramDrawn(bars);
      if (ms < 0) return 1;
      best = std::min(best, ms);
      bench::CloseGraph();
    }
    std::printf("HISTOGRAM C1 drawn, %d rows: %9.1f ms   %d bars\n", rows, best, bars);
  }
  graphhost::Stop(graphs);
  return 0;
}
