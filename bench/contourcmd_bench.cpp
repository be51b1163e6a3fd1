// CONTOUR and SURFACE through the command entry, as typed lines run: a regular
// 101 x 101 grid (10,201 rows, any row order accepted; here x varying fastest)
// drawn with AREA and 15 levels (goal under 1 s), 2,000 scattered points gridded
// onto the default 15 x 15 mesh with AREA and CONNECT, and the surface of the
// 101 x 101 grid (its own mesh, drawn in 25 blocks; goal under 0.5 s). The graph window library is hosted
// in a hidden frame as the Session host hosts it; only each command is timed, from
// the line's submission to its return with the tree complete. Needs a display.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/graph_session_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr int kMesh = 101;
constexpr int kScattered = 2000;
constexpr INT4 kCells = 2000000;

double Surface(double x, double y) { return std::sin(x) * std::cos(0.7 * y) + 0.1 * x * y; }

// Columns c, c + 1, c + 2 of n rows: x, y and the surface at (x, y).
void FillColumns(INT4 c, int n, double (*xAt)(int), double (*yAt)(int)) {
  WorkArea& work = mWorkArea();
  for (INT4 k = 0; k < 3; ++k) COLALC(n, c + k, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, c) + 1);
  double* y = work.Words(mGetRCAddress(VT_COL, c + 1) + 1);
  double* z = work.Words(mGetRCAddress(VT_COL, c + 2) + 1);
  for (int i = 0; i < n; ++i) {
    x[i] = xAt(i);
    y[i] = yAt(i);
    z[i] = Surface(x[i], y[i]);
  }
}

std::uint64_t g_state = 20261216;
double Uniform() {
  g_state = g_state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<double>(g_state >> 11) * (1.0 / 9007199254740992.0);
}

int Children(const char* path) {
  qd_begin_contents_search(path, "segment");
  const int count = qd_show_contents_count();
  qd_end_contents_search();
  return count;
}

// The lines typed and run through the command entry, in ms; -1 when the command
// reported an error or drew nothing under the segment path.
double ThroughCommand(const std::vector<std::string>& lines, const char* path, int& bands) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  for (const std::string& line : lines) host.QueueLine(line);
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  bands = Children(path);
  if (mErrorState().IERROR == 0 && bands > 0) return ms;
  std::printf("%s failed; its Session text:\n", lines.front().c_str());
  for (const std::string& l : host.Lines()) std::printf("  %s\n", l.c_str());
  return -1;
}

}  // namespace

int main() {
  qd_undefine_error_handler(&qd_report_error);
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  FillColumns(1, kMesh * kMesh, [](int i) { return 0.05 * (i % kMesh); }, [](int i) { return 0.05 * (i / kMesh); });
  FillColumns(11, kScattered, [](int) { return 5.0 * Uniform(); }, [](int) { return 5.0 * Uniform(); });
  std::string levels = "  LEVELS";
  for (int k = 0; k < 15; ++k) {
    char value[16];
    std::snprintf(value, sizeof value, " %.2f", -1.0 + 0.25 * k);
    levels += value;
  }
  levels += ".";
  constexpr const char* kContour = "?Picture/Figure1/Object/Data/Contour/set1";
  struct Command {
    std::vector<std::string> lines;
    const char* path;
    std::string label;
  } commands[] = {
      {{"CONTOUR C3*C2*C1;", "  AREA;", levels}, kContour,
       "CONTOUR of a 101 x 101 grid, AREA, 15 levels, through the command:"},
      {{"CONTOUR C13*C12*C11;", "  AREA;", "  CONNECT."}, kContour,
       "CONTOUR of 2,000 scattered points, 15 x 15 mesh, AREA and CONNECT, through the command:"},
      {{"SURFACE C3*C2*C1"}, "?Picture/Figure1/Object/Data/Surface1",
       "SURFACE of a 101 x 101 grid, its own mesh, through the command:"},
  };
  std::printf("grid: %d x %d\nscattered points: %d\n", kMesh, kMesh, kScattered);
  for (const Command& c : commands) {
    double best = 1e300;
    int children = 0;
    for (int run = 0; run < 3; ++run) {
      const double ms = ThroughCommand(c.lines, c.path, children);
      if (ms < 0) return 1;
      best = std::min(best, ms);
      bench::CloseGraph();
    }
    std::printf("%s %9.1f ms (%d segments of levels, bands or mesh blocks)\n", c.label.c_str(), best, children);
    std::fflush(stdout);
  }
  graphhost::Stop(graphs);
  return 0;
}
