// PLOT of a million points: the tree of the plot's symbols built directly through
// qvxdraw with the calls the symbol drawer makes for each point (an unnamed
// segment, the marker's colour, size and symbol, the row as user value, the
// marker), timed for a first build in fresh memory and for a build after the
// first was deleted (as when a graph is drawn again). Goal: the plot's tree in
// under a second, and PLOT through the command at most 1.5 times the direct build.
//
// Then PLOT C2*C1 of a million rows runs through the command entry as a typed line
// runs (read, parse, the graph engine, the drawing bridge), with the graph window
// library hosted in a hidden frame as the Session host hosts it, so that the real
// graph window, frame and symbols are drawn into the tree, and with the program's
// message pumps, whose turn the command's cancel check takes at each point. It is
// timed the same way, first and again after its window was closed, then once more
// without the message loop's turns (as the windowless Session host runs it). It
// runs in a second process of this program, so that its first build too takes
// fresh memory and not the memory the direct builds gave back. Only the command is
// timed, from the line's submission to its return with the tree complete; the
// columns are filled before it and the window closed after it, apart. Each PLOT
// must leave one point segment per row. Last, a plot of 100,000 points is saved
// with GSAVE and shown again with GVIEW (goal: each under a second). The PLOT half
// needs a display.
//
// TSPLOT C2 of the same million rows (the default connected symbols over an INDEX
// scale) runs through the command entry too. Goal: under 1.5 s under Wine. And
// MATRIXPLOT of five columns of 100,000 rows: 20 drawn cells, 2,000,000 point
// segments. Goal: under 3 s under Wine.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "point_segment.h"
#include "qvxbase.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "shell/ShellServices.h"
#include "shell/WaitPump.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr int kPoints = 1000000;
constexpr const char* kPointsPath = "?Picture/Figure1/Object/Data/Symbol1/Points";

// One segment per point below the symbol element's points segment, in ms.
double BuildDirectly() {
  const auto start = std::chrono::steady_clock::now();
  qd_open_segment(kPointsPath);
  for (int row = 1; row <= kPoints; ++row)
    bench::AddPointSegment(row, 0.1 + 0.8 * row / kPoints, 0.1 + 0.8 * ((row * 7919LL) % kPoints) / kPoints);
  qd_close_segment();
  return bench::Milliseconds(start);
}

// The number of point segments the tree holds.
int PointCount() {
  qd_begin_contents_search(kPointsPath, "segment");
  const int count = qd_show_contents_count();
  qd_end_contents_search();
  return count;
}

// Room for the two columns and what PLOT takes beside them (the list of complete rows).
constexpr INT4 kCells = 8000000;

// C1 and C2 of kPoints rows without missing values: C1 spread over 0 to 100, C2
// half of C1 plus noise, from a fixed 64-bit linear congruential sequence. Written
// straight into the columns' storage in the work area.
void FillColumns() {
  WorkArea& work = mWorkArea();
  COLALC(kPoints, 1, 0, 1, work);
  COLALC(kPoints, 2, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  double* y = work.Words(mGetRCAddress(VT_COL, 2) + 1);
  std::uint64_t state = 20261214;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (int i = 0; i < kPoints; ++i) {
    x[i] = 100.0 * uniform();
    y[i] = 0.5 * x[i] + 20.0 * uniform();
  }
}

// The export of the graph window library, null when it is missing.
template <typename F>
F GraphExport(const char* name) {
  HMODULE library = GetModuleHandleA("qvxgraf.dll");
  return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// PLOT C2*C1 typed and run through the command entry, in ms; -1 when the command
// reported an error or its graph does not hold one point segment per row.
double PlotThroughCommand() {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine("PLOT C2*C1");
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  const int count = PointCount();
  if (mErrorState().IERROR == 0 && count == kPoints) return ms;
  std::printf("PLOT C2*C1 failed: %d point segments; its Session text:\n", count);
  for (const std::string& line : host.Lines()) std::printf("  %s\n", line.c_str());
  return -1;
}

// Closes the graph window PLOT made as its close box does, in ms.
double CloseGraph() {
  auto current = GraphExport<MHWND (*)()>("mGetCurrentGraphHandle");
  const auto start = std::chrono::steady_clock::now();
  if (HWND window = current ? static_cast<HWND>(current()) : nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
  return bench::Milliseconds(start);
}

void Report(const char* what, double ms, const char* base, double baseMs) {
  std::printf("%-36s%9.1f ms (%.3f us a point)   ratio to the %s: %.2f\n", what, ms, ms * 1000 / kPoints, base,
              ms / baseMs);
}

// The lines run through the command entry, in ms; -1 after an error (the Session
// text is printed then).
double RunLines(std::initializer_list<const char*> lines) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  for (const char* line : lines) host.QueueLine(line);
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  if (mErrorState().IERROR == 0) return ms;
  std::printf("%s failed; its Session text:\n", *lines.begin());
  for (const std::string& line : host.Lines()) std::printf("  %s\n", line.c_str());
  return -1;
}

// GSAVE and GVIEW of a plot of kFilePoints points (the first rows of C1 and C2
// copied into C3 and C4): the plot alone, the plot with GSAVE (the save is the
// difference) and GVIEW of the file written. Goal: the save and the view each
// under a second. Exit status 0 when all ran.
int GraphFileHalf() {
  constexpr int kFilePoints = 100000;
  WorkArea& work = mWorkArea();
  COLALC(kFilePoints, 3, 0, 1, work);
  COLALC(kFilePoints, 4, 0, 1, work);
  for (int c = 0; c < 2; ++c) {
    const double* from = work.Words(mGetRCAddress(VT_COL, 1 + c) + 1);
    double* to = work.Words(mGetRCAddress(VT_COL, 3 + c) + 1);
    std::copy(from, from + kFilePoints, to);
  }
  const double plot = RunLines({"PLOT C4*C3"});
  CloseGraph();
  const double saved = RunLines({"PLOT C4*C3;", "GSAVE \"plot_bench\";", "REPLACE."});
  CloseGraph();
  const double viewed = RunLines({"GVIEW \"plot_bench\""});
  CloseGraph();
  DeleteFileA("plot_bench.QXG");
  if (plot < 0 || saved < 0 || viewed < 0) return 1;
  std::printf("graph files of a plot of %d points:\n", kFilePoints);
  std::printf("  PLOT C4*C3:                       %9.1f ms\n", plot);
  std::printf("  PLOT C4*C3 with GSAVE:            %9.1f ms (the save %.1f ms)\n", saved, saved - plot);
  std::printf("  GVIEW of its graph file:          %9.1f ms\n", viewed);
  return 0;
}

// TSPLOT C2 of kPoints observations through the command: one point segment per
// observation. Exit status 0 when it built them.
int TimeSeriesHalf() {
  const double ms = RunLines({"TSPLOT C2"});
  const int count = PointCount();
  CloseGraph();
  if (ms < 0 || count != kPoints) {
    std::printf("TSPLOT C2 failed: %d point segments\n", count);
    return 1;
  }
  std::printf("TSPLOT C2 through the command:      %9.1f ms (%.3f us a point)   goal: under 1500 ms\n", ms,
              ms * 1000 / kPoints);
  return 0;
}

// MATRIXPLOT C10-C14 of kMatrixRows rows (columns made from the first rows of C1
// and C2). Exit status 0 when it ran.
int MatrixHalf() {
  constexpr int kMatrixRows = 100000;
  WorkArea& work = mWorkArea();
  const double* x = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  const double* y = work.Words(mGetRCAddress(VT_COL, 2) + 1);
  for (int c = 0; c < 5; ++c) {
    COLALC(kMatrixRows, 10 + c, 0, 1, work);
    double* to = work.Words(mGetRCAddress(VT_COL, 10 + c) + 1);
    for (int i = 0; i < kMatrixRows; ++i) to[i] = c % 2 == 0 ? x[i] + c : y[i] - c;
  }
  const double ms = RunLines({"MATRIXPLOT C10-C14"});
  CloseGraph();
  for (int c = 0; c < 5; ++c) mEraseVariable(VT_COL, 10 + c);
  if (ms < 0) return 1;
  std::printf("MATRIXPLOT C10-C14 of %d rows:     %9.1f ms   goal: under 3000 ms\n", kMatrixRows, ms);
  return 0;
}

// The PLOT half in this process, which must be fresh: the times of the direct
// builds (first, again) are given for the ratios. Exit status 0 when every PLOT
// built its graph.
int PlotHalf(double first, double again) {
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  FillColumns();
  const double plot = PlotThroughCommand();
  if (plot < 0) return 1;
  Report("PLOT C2*C1 through the command:", plot, "direct build", first);
  std::printf("closing the plot's graph window:    %9.1f ms\n", CloseGraph());
  const double plotAgain = PlotThroughCommand();
  if (plotAgain < 0) return 1;
  Report("PLOT C2*C1 again after closing:", plotAgain, "build again", again);
  std::printf("closing the plot's graph window:    %9.1f ms\n", CloseGraph());
  // The command checks for a cancel at each point, and the program's check takes
  // the message loop's turn: the same without it, as the windowless Session host
  // runs commands, shows what that turn costs.
  mSetMessagePump(nullptr);
  const double plotQuiet = PlotThroughCommand();
  if (plotQuiet < 0) return 1;
  Report("again without the message loop:", plotQuiet, "build again", again);
  CloseGraph();
  const int series = TimeSeriesHalf();
  const int matrix = MatrixHalf();
  const int files = GraphFileHalf();
  graphhost::Stop(graphs);
  return files != 0 ? files : series != 0 ? series : matrix;
}

// Runs this program again with "--plot FIRST AGAIN" on the same standard handles,
// so that PLOT's first build also takes fresh memory; its exit status, 1 when it
// could not be started.
int PlotHalfInFreshProcess(double first, double again) {
  char program[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 1;
  char line[MAX_PATH + 64];
  std::snprintf(line, sizeof line, "\"%s\" --plot %.3f %.3f", program, first, again);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  std::fflush(stdout);
  if (!CreateProcessA(program, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
    std::fprintf(stderr, "cannot start the PLOT half\n");
    return 1;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return static_cast<int>(status);
}

}  // namespace

// "--files" runs only the graph-file half (GSAVE and GVIEW of 100,000 points).
int FilesOnly() {
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  FillColumns();
  const int files = GraphFileHalf();
  graphhost::Stop(graphs);
  return files;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--files") == 0) return FilesOnly();
  if (argc == 4 && std::strcmp(argv[1], "--plot") == 0) return PlotHalf(std::atof(argv[2]), std::atof(argv[3]));
  qd_undefine_error_handler(&qd_report_error);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  std::printf("points: %d\n", kPoints);

  const double first = BuildDirectly();
  const int built = PointCount();
  std::printf("direct build of the point segments: %9.1f ms (%.3f us a point)\n", first, first * 1000 / kPoints);
  auto start = std::chrono::steady_clock::now();
  qd_delete_segment("?Picture/Figure1");
  std::printf("deleting the plot's tree:           %9.1f ms\n", bench::Milliseconds(start));
  const double again = BuildDirectly();
  std::printf("direct build again after deleting:  %9.1f ms (%.3f us a point)\n", again, again * 1000 / kPoints);
  qd_delete_segment("?Picture/Figure1");

  const int plot = PlotHalfInFreshProcess(first, again);
  return built == kPoints && plot == 0 ? 0 : 1;
}
