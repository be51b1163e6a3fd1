// PLOT of a million points: the tree of the plot's symbols built directly through
// qvxdraw with the calls the symbol drawer makes for each point (an unnamed
// segment, the marker's colour, size and symbol, the row as user value, the
// marker), timed for a first build in fresh memory and for a build after the
// first was deleted (as when a graph is drawn again). Goal: the plot's tree in
// under a second, and PLOT through the command at most 1.5 times the direct build.
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "point_segment.h"
#include "qvxdraw.h"

namespace {

constexpr int kPoints = 1000000;
constexpr const char* kPointsPath = "?Picture/Figure1/Object/Data/Symbol1/Points";

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// One segment per point below the symbol element's points segment, in ms.
double BuildDirectly() {
  const auto start = std::chrono::steady_clock::now();
  qd_open_segment(kPointsPath);
  for (int row = 1; row <= kPoints; ++row)
    bench::AddPointSegment(row, 0.1 + 0.8 * row / kPoints, 0.1 + 0.8 * ((row * 7919LL) % kPoints) / kPoints);
  qd_close_segment();
  return Milliseconds(start);
}

// The number of point segments the tree holds.
int PointCount() {
  qd_begin_contents_search(kPointsPath, "segment");
  const int count = qd_show_contents_count();
  qd_end_contents_search();
  return count;
}

// PLOT C2*C1 of the same million rows through the command entry, in ms: its place
// is here, timed the same way, once the command exists; -1 until then.
double PlotThroughCommand() { return -1; }

}  // namespace

int main() {
  qd_undefine_error_handler(&qd_report_error);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  std::printf("points: %d\n", kPoints);

  const double first = BuildDirectly();
  const int built = PointCount();
  std::printf("direct build of the point segments: %9.1f ms (%.3f us a point)\n", first, first * 1000 / kPoints);
  auto start = std::chrono::steady_clock::now();
  qd_delete_segment("?Picture/Figure1");
  std::printf("deleting the plot's tree:           %9.1f ms\n", Milliseconds(start));
  const double again = BuildDirectly();
  std::printf("direct build again after deleting:  %9.1f ms (%.3f us a point)\n", again, again * 1000 / kPoints);
  qd_delete_segment("?Picture/Figure1");

  const double plot = PlotThroughCommand();
  if (plot >= 0)
    std::printf("PLOT C2*C1 through the command:     %9.1f ms   ratio to the direct build: %.2f\n", plot, plot / first);
  else
    std::printf("PLOT C2*C1 through the command:     not timed yet\n");
  return built == kPoints ? 0 : 1;
}
