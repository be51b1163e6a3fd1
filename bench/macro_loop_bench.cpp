// A global macro whose DO loop runs 100,000 turns of an IF test and a LET, run
// through the interpreter's main loop as a session runs it, once on an empty
// worksheet and once with a ten-million-row column in it. Every statement starts
// with the work area's housekeeping; with a large column present no statement may
// move or scan the data, so the time per turn should hardly change (the ratio is
// printed). Then the fixed cost of one command, from loops with and without ten
// almost empty commands in each turn. The worksheet is on a hidden window, so a
// display is needed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "shell/ShellServices.h"
#include "worksheet/VariableRef.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Milliseconds;

constexpr INT4 kTurns = 100000;
constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 16000000;

const char kMacro[] =
    "GMACRO\r\n"
    "TURNS\r\n"
    "LET K2 = 0\r\n"
    "DO K1 = 1:100000\r\n"
    "  IF K1 > 50000\r\n"
    "    LET K2 = K2 + 1\r\n"
    "  ENDIF\r\n"
    "ENDDO\r\n"
    "ENDMACRO\r\n";

// The fixed cost of one command: the same number of turns of a loop whose body is
// ten BRIEF commands (a command that only sets the output level, so nearly all of
// its time is the start and dispatch every command pays) and of a loop with an
// empty body; the difference over the commands run is one command's fixed cost.
constexpr INT4 kCommandTurns = 20000;
constexpr INT4 kCommandsPerTurn = 10;

void WriteMacro(const char* file, const char* name, INT4 commands) {
  FILE* f = std::fopen(file, "wb");
  if (!f) return;
  std::fprintf(f, "GMACRO\r\n%s\r\nDO K1 = 1:%d\r\n", name, kCommandTurns);
  for (INT4 i = 0; i < commands; ++i) std::fputs("  BRIEF 2\r\n", f);
  std::fputs("ENDDO\r\nENDMACRO\r\n", f);
  std::fclose(f);
}

// Runs the macro to its end and the STOP after it; the milliseconds it took.
double RunMacroNamed(const char* call) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine(call);
  host.SetFinalLine("STOP");
  const Clock::time_point start = Clock::now();
  MAINLOOP(mWorkArea());
  return Milliseconds(start);
}

// Runs the macro to its end and the STOP after it; the milliseconds it took.
double RunMacro() {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  host.QueueLine("%TURNS");
  host.SetFinalLine("STOP");
  const Clock::time_point start = Clock::now();
  MAINLOOP(mWorkArea());
  const double ms = Milliseconds(start);
  double k2 = 0.0;
  mGetConstValue(2, k2);
  if (k2 != kTurns / 2) std::printf("  (the macro did not run through: K2 = %g)\n", k2);
  return ms;
}

}  // namespace

int main() {
  mSetUndoEnabled(MFALSE);
  if (!bench::StartWorkArea(kCells) || !bench::OpenWorksheetWindow()) return 1;
  if (FILE* f = std::fopen("TURNS.MAC", "wb")) {
    std::fputs(kMacro, f);
    std::fclose(f);
  }
  const double empty = RunMacro();
  std::printf("macro of %d turns, empty worksheet: %9.1f ms  %6.2f us a turn\n", kTurns, empty, 1000.0 * empty / kTurns);
  WorkArea& work = mWorkArea();
  COLALC(kRows, 1, 0, 1, work);
  double* x = work.Words(mGetRCAddress(VT_COL, 1) + 1);
  for (INT4 i = 0; i < kRows; ++i) x[i] = i;
  const double large = RunMacro();
  std::printf("macro of %d turns, a %d-row column:  %9.1f ms  %6.2f us a turn\n", kTurns, kRows, large,
              1000.0 * large / kTurns);
  std::printf("ratio with the column / without: %.2f\n", large / empty);
  WriteMacro("BRIEFS.MAC", "BRIEFS", kCommandsPerTurn);
  WriteMacro("NOBRIEFS.MAC", "NOBRIEFS", 0);
  double withCommands = 0.0, without = 0.0;
  for (int run = 0; run < 3; ++run) {  // best of three each
    const double a = RunMacroNamed("%BRIEFS"), b = RunMacroNamed("%NOBRIEFS");
    withCommands = run == 0 ? a : std::min(withCommands, a);
    without = run == 0 ? b : std::min(without, b);
  }
  std::printf("fixed cost of one command (BRIEF 2, %d in a loop, less the empty loop): %6.2f us\n",
              kCommandTurns * kCommandsPerTurn, 1000.0 * (withCommands - without) / (kCommandTurns * kCommandsPerTurn));
  std::remove("BRIEFS.MAC");
  std::remove("NOBRIEFS.MAC");
  std::remove("TURNS.MAC");
  return 0;
}
