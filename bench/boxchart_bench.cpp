// BOXPLOT C1*C2 and CHART SUM(C1)*C2 of 10,000,000 rows in 10 categories through
// the command entry, as typed lines run (read, parse, the categories numbered, the
// rows grouped into their cells in one pass, the box statistics or the sums, the
// graph engine and the elements drawn), with the graph window library hosted in a
// hidden frame as the Session host hosts it. Only each command is timed, from the
// line's submission to its return with the tree complete; the columns are filled
// before and the window closed after, apart. The columns are written to
// build/boxchart_bench.dat, on which scripts/bench.sh times R's
// boxplot(y ~ g, plot = FALSE) and tapply(y, g, sum). Goal: both at least as fast
// as R. Needs a display.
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

constexpr int kRows = 10000000;
constexpr const char* kDataFile = "boxchart_bench.dat";
constexpr int kCategories = 10;
// Room for the two columns and what BOXPLOT and CHART take beside them.
constexpr INT4 kCells = 60000000;

// C1: normal-looking values (the sum of four uniforms on 0 to 25) and C2: the
// categories 1 to 10, from a fixed 64-bit linear congruential sequence, written
// straight into the columns' storage and into the data file (C1, then C2).
void FillColumns() {
  WorkArea& work = mWorkArea();
  COLALC(kRows, 1, 0, 1, work);
  COLALC(kRows, 2, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  double* g = work.Words(mGetRCAddress(VT_COL, 2) + 1);
  std::uint64_t state = 20261216;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (int i = 0; i < kRows; ++i) {
    x[i] = 25.0 * (uniform() + uniform() + uniform() + uniform());
    g[i] = 1.0 + static_cast<double>(static_cast<int>(uniform() * kCategories));
  }
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x, sizeof(double), kRows, f);
    std::fwrite(g, sizeof(double), kRows, f);
    std::fclose(f);
  }
}

// The number of numbered children of the data segment's first element segment.
int ElementCount(const char* path) {
  qd_begin_contents_search(path, "segment");
  const int count = qd_show_contents_count();
  qd_end_contents_search();
  return count;
}

// The line typed and run through the command entry, in ms; -1 when the command
// reported an error or drew nothing under the path.
double ThroughCommand(const char* line, const char* path, int& parts) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine(line);
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  parts = ElementCount(path);
  if (mErrorState().IERROR == 0 && parts > 0) return ms;
  std::printf("%s failed: %d parts; its Session text:\n", line, parts);
  for (const std::string& l : host.Lines()) std::printf("  %s\n", l.c_str());
  return -1;
}

}  // namespace

int main() {
  qd_undefine_error_handler(&qd_report_error);
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  FillColumns();
  std::printf("data file: %s\nrows: %d\ncategories: %d\n", kDataFile, kRows, kCategories);
  struct Command {
    const char* line;
    const char* path;
    const char* label;
  } commands[] = {
      {"BOXPLOT C1*C2", "?Picture/Figure1/Object/Data/Box1", "BOXPLOT C1*C2 through the command:"},
      {"CHART SUM(C1)*C2", "?Picture/Figure1/Object/Data/Bar1", "CHART SUM(C1)*C2 through the command:"},
  };
  for (const Command& c : commands) {
    double best = 1e300;
    int parts = 0;
    for (int run = 0; run < 3; ++run) {
      const double ms = ThroughCommand(c.line, c.path, parts);
      if (ms < 0) return 1;
      best = std::min(best, ms);
      bench::CloseGraph();
    }
    std::printf("%s %9.1f ms (%d element parts)\n", c.label, best, parts);
  }
  graphhost::Stop(graphs);
  return 0;
}
