// The design commands on their largest work: FFDesign 15 128 with ALIAS 15 and
// BRIEF 4 (all 32767 terms grouped over 128 runs, the alias structure printed),
// and FDesign of 15 two-level factors in 8 replicates (262144 runs) randomized and
// stored in 15 columns. Best of three runs each, through the command entry as the
// interpreter runs it. scripts/bench.sh times R's expand.grid + sample +
// data.frame of the same size in the same run.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;

double Command(const std::vector<std::string>& lines) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    const Clock::time_point start = Clock::now();
    mReadAndRunCommand(mWorkArea());
    best = std::min(best, bench::Milliseconds(start));
  }
  return best;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  const double alias = Command({"FFDESIGN 15 128;", "ALIAS 15;", "BRIEF 4."});
  std::printf("FFDesign 15 128, ALIAS 15, BRIEF 4: %8.1f ms\n", alias);
  std::string fdes = "FDESIGN";
  for (int f = 0; f < 15; ++f) fdes += " 2";
  const double full = Command({fdes + ";", "REPL 8;", "RAND;", "XMAT C1-C15."});
  std::printf("FDesign of 15 two-level factors, REPL 8, RAND, XMAT: %8.1f ms (%d rows)\n", full,
              mFGetRCRowCt(VT_COL, 1, 0));
  return 0;
}
