// The lowess smoother on 20,000 points with F 0.5, two robustness steps and
// delta 0: LOWSMOOTH alone, as the LOWESS element calls it, and PLOT C2*C1 with
// LOWESS storing its FITS in C3 through the command entry (read, parse, the
// points sorted, the smooth, its line drawn and the fits stored row by row), with
// the graph window library hosted in a hidden frame as the Session host hosts it.
// The rows are in no order of x, so the element's sort is timed as well. delta 0
// fits every point over its window of n F neighbours, so the work is O(n x span)
// per pass, as in R's lowess(x, y, f = 0.5, iter = 2, delta = 0), which
// scripts/bench.sh times on the same data (build/lowess_bench.dat). Goal: the
// command at least as fast as R. The command part needs a display.
#include <windows.h>

#include <algorithm>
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
#include "graph/elements/Lowess.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxdraw.h"
#include "session/testhost/GraphHost.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kPoints = 20000;
constexpr const char* kDataFile = "lowess_bench.dat";
constexpr INT4 kCells = 2000000;

// x spread over 0..100 in a shuffled row order, y a sine with noise and 1 %
// outliers, from a fixed 64-bit linear congruential sequence.
void MakeData(std::vector<double>& x, std::vector<double>& y) {
  std::uint64_t state = 20261215;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  auto uniform = [&next] { return static_cast<double>(next()) * (1.0 / 9007199254740992.0); };
  for (INT4 i = 0; i < kPoints; ++i) x[i] = 100.0 * i / kPoints;
  for (INT4 i = kPoints - 1; i > 0; --i) std::swap(x[i], x[static_cast<INT4>(next() % (i + 1))]);
  for (INT4 i = 0; i < kPoints; ++i)
    y[i] = std::sin(x[i] / 10.0) * 5.0 + uniform() - 0.5 + (uniform() < 0.01 ? 20.0 : 0.0);
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fclose(f);
  }
}

// LOWSMOOTH on the points sorted by x (as the element hands them over), in ms.
double SmootherAlone(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& fits) {
  std::vector<INT4> order(x.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<INT4>(i);
  std::stable_sort(order.begin(), order.end(), [&x](INT4 a, INT4 b) { return x[a] < x[b]; });
  std::vector<double> sx(x.size()), sy(x.size()), sorted(x.size()), residuals(x.size());
  for (size_t i = 0; i < order.size(); ++i) sx[i] = x[order[i]], sy[i] = y[order[i]];
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    LOWSMOOTH(sx, sy, kPoints, 0.5, 2, 0.0, sorted, residuals);
    best = std::min(best, bench::Milliseconds(start));
  }
  for (size_t i = 0; i < order.size(); ++i) fits[order[i]] = sorted[i];
  return best;
}

// PLOT C2*C1 with LOWESS and FITS C3 through the command entry, in ms; -1 after an
// error (the Session text is printed then).
double PlotThroughCommand() {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  for (const char* line : {"PLOT C2*C1;", "LOWESS;", "FITS C3."}) host.QueueLine(line);
  const auto start = std::chrono::steady_clock::now();
  mReadAndRunCommand(mWorkArea());
  const double ms = bench::Milliseconds(start);
  if (mErrorState().IERROR == 0) return ms;
  std::printf("PLOT C2*C1 with LOWESS failed; its Session text:\n");
  for (const std::string& line : host.Lines()) std::printf("  %s\n", line.c_str());
  return -1;
}

// The largest difference between the stored fits in C3 and those of LOWSMOOTH.
double StoredDifference(const std::vector<double>& fits) {
  const double* c3 = mWorkArea().Words(mGetRCAddress(VT_COL, 3) + 1);
  double most = 0.0;
  for (INT4 i = 0; i < kPoints; ++i) most = std::max(most, std::fabs(c3[i] - fits[i]));
  return most;
}

}  // namespace

int main() {
  std::vector<double> x(kPoints), y(kPoints), fits(kPoints);
  MakeData(x, y);
  std::printf("data file: %s\nrows: %d\n", kDataFile, kPoints);
  std::printf("LOWSMOOTH of %d points: %9.1f ms\n", kPoints, SmootherAlone(x, y, fits));
  const INT4 low = static_cast<INT4>(std::min_element(x.begin(), x.end()) - x.begin());
  const INT4 high = static_cast<INT4>(std::max_element(x.begin(), x.end()) - x.begin());
  std::printf("fits at the smallest and largest x: %.12g %.12g\n", fits[low], fits[high]);

  qd_undefine_error_handler(&qd_report_error);
  graphhost::GraphHost graphs;
  if (!bench::StartGraphSession(kCells, graphs)) return 1;
  WorkArea& work = mWorkArea();
  for (INT4 c = 1; c <= 2; ++c) {
    COLALC(kPoints, c, 0, 1, work);
    const std::vector<double>& from = c == 1 ? x : y;
    std::copy(from.begin(), from.end(), work.Words(mGetRCAddress(VT_COL, c) + 1));
  }
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const double ms = PlotThroughCommand();
    if (ms < 0) return 1;
    best = std::min(best, ms);
    bench::CloseGraph();
  }
  std::printf("PLOT with LOWESS and FITS through the command: %9.1f ms\n", best);
  std::printf("largest difference of the stored fits from LOWSMOOTH's: %.3g\n", StoredDifference(fits));
  graphhost::Stop(graphs);
  return 0;
}
