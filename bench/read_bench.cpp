// READ of a text file of numbers through the command entry as the interpreter runs
// it (the command line read and parsed, READ's set-up, the row loop, the report):
// a million and ten million lines of one value, and a million lines of three; and
// SET C1 of the patterns 1:10000000 and 1:1000000 typed. The one-value READs at
// 1e5, 1e6 and 1e7 lines are timed twice: as the windowless host runs them (its
// yield does nothing) and with the program's yield pump (the program's yield step
// behind each poll for a cancel, the yield switch on), as qvxapp runs them. Each READ is timed as the
// first of a session: the row-capacity hint is back at its start, so the columns
// grow from their first 200 rows as the file is read. The one-value files are
// build/read_bench.dat and build/read_bench7.dat, which scripts/bench.sh reads with
// R's scan() in the same run, where R also makes the same ten million values. The
// worksheet is listed under a made-up window handle, so no display is needed; undo
// is off. Goals: READ at most as long as scan() at 1e6 and 1e7 lines; with the
// program's pump at most 1.1 times the windowless READ and 0.8 times scan() at 1e5
// to 1e7 lines.
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/DataCommands.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "interp/Cancel.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TranscriptHost.h"
#include "qvxservice.h"
#include "shell/ShellServices.h"
#include "shell/YieldPump.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kSmallRows = 100000;
constexpr INT4 kRows = 1000000;
constexpr INT4 kLargeRows = 10000000;
// Room for the ten-million-row column, the storage it grows into and the SET.
constexpr INT4 kCells = 40000000;
constexpr int kRuns = 3;

using bench::Milliseconds;

// Writes `rows` lines of `perLine` values of the kind a user's data file holds
// (six decimals, signs, some integers).
void WriteData(const char* path, INT4 rows, int perLine) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::mt19937_64 random(20261214);
  std::normal_distribution<double> normal(0.0, 100.0);
  for (INT4 i = 0; i < rows; ++i) {
    for (int k = 0; k < perLine; ++k) {
      const double x = normal(random);
      if (i % 10 == 0) std::fprintf(f, k ? " %d" : "%d", static_cast<int>(x));
      else std::fprintf(f, k ? " %.6f" : "%.6f", x);
    }
    std::fputs("\r\n", f);
  }
  // On the disk before anything is timed, so that no READ shares the disk with the
  // writing of the files.
  std::fflush(f);
  _commit(_fileno(f));
  std::fclose(f);
}

// Runs the command line (and the typed lines after it) as the dispatcher runs READ
// and SET; true when it succeeded.
bool Read(const std::string& command, std::initializer_list<const char*> typed = {}) {
  mTranscriptHost().ClearQueue();
  mTranscriptHost().QueueLine(command);
  for (const char* line : typed) mTranscriptHost().QueueLine(line);
  mTranscriptHost().Clear();
  mErrorState() = ErrorState{};
  WorkArea& work = mWorkArea();
  WRKPK0(work);
  ParsedCommand& pc = mParsedCommand();
  pc.ReadMode = 0;
  RDCMDLN(work);
  READCMD(work);
  if (mIoBlock().EntryStyle == kEntryRowWise) READROWS(work);
  else if (mIoBlock().EntryStyle == kEntrySingleColumn) SETVALUES(work);
  mIoBlock().EntryStyle = kEntryNone;
  return mErrorState().IERROR == 0;
}

// The best of `runs` READs of `rows` lines, each with the row-capacity hint of a new
// session.
double Time(const std::string& command, INT4 column, INT4 rows, int runs = kRuns) {
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    mSetHighestLength(ColumnLengthState::kRowBlockAtStart);
    const Clock::time_point start = Clock::now();
    const bool ok = Read(command);
    best = std::min(best, Milliseconds(start));
    if (!ok || mGetRCRowCt(VT_COL, column) != rows) std::printf("  (READ failed)\n");
  }
  return best;
}

// The program's yield of long commands, as qvxapp installs it: the interpreter's
// yield reaches the shell's message pump (in the windowless host one that does
// nothing), whose step is the program's yield step.
class ProgramYieldStep final : public MessagePump {
 public:
  void doYield() override { mYieldStep(); }
};

// The one-value READ of `path` (`rows` lines) through the windowless host's yield and
// through the program's, the two taken in turn so that the machine's load falls on
// both alike; prints the best of each and their ratio.
void TimeBothPumps(const char* path, INT4 rows) {
  const std::string command = std::string("READ '") + path + "' C1";
  const int runs = rows <= kSmallRows ? 15 : kRuns;
  double windowless = 1e30, program = 1e30;
  ProgramYieldStep pump;
  for (int run = 0; run < runs; ++run) {
    windowless = std::min(windowless, Time(command, 1, rows, 1));
    ServiceOverride<MessagePump> installed(mMessagePump, mSetMessagePump, pump);
    program = std::min(program, Time(command, 1, rows, 1));
  }
  std::printf("READ of %d lines, windowless: %9.2f ms   with the program's yield pump: %9.2f ms   ratio %.2f\n", rows,
              windowless, program, program / windowless);
}

// The poll for a cancel that READ makes before each line, in ns a poll: the best of
// five runs of ten million polls.
double PollTime() {
  constexpr int kPolls = 10000000;
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    int cancelled = 0;
    for (int i = 0; i < kPolls; ++i) cancelled += mCancelPolled() ? 1 : 0;
    best = std::min(best, Milliseconds(start) * 1e6 / kPolls);
    if (cancelled) std::printf("  (a poll found a cancel)\n");
  }
  return best;
}

void TimePolls() {
  const double windowless = PollTime();
  ProgramYieldStep pump;
  ServiceOverride<MessagePump> installed(mMessagePump, mSetMessagePump, pump);
  const double program = PollTime();
  std::printf("the poll for a cancel before each line, windowless: %6.2f ns   with the program's yield pump: %6.2f ns\n",
              windowless, program);
}

}  // namespace

// With --set only the SET entries are timed.
int main(int argc, char** argv) {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().Interactive = MFALSE;
  const bool setOnly = argc > 1 && std::string(argv[1]) == "--set";
  if (!setOnly) {
    WriteData("read_bench5.dat", kSmallRows, 1);
    WriteData("read_bench.dat", kRows, 1);
    WriteData("read_bench7.dat", kLargeRows, 1);
    WriteData("read_bench3.dat", kRows, 3);
    std::printf("small rows: %d\nrows: %d\nlarge rows: %d\n", kSmallRows, kRows, kLargeRows);
    const double one = Time("READ 'read_bench.dat' C1", 1, kRows);
    std::printf("READ of one value a line: %9.1f ms %9.1f M values/s\n", one, kRows / 1.0e6 / (one / 1000.0));
    const double large = Time("READ 'read_bench7.dat' C1", 1, kLargeRows);
    std::printf("READ of one value a line, %d lines: %9.1f ms %9.1f M values/s\n", kLargeRows, large,
                kLargeRows / 1.0e6 / (large / 1000.0));
    const double three = Time("READ 'read_bench3.dat' C1-C3", 3, kRows);
    std::printf("READ of three values a line: %9.1f ms %9.1f M values/s\n", three,
                3 * kRows / 1.0e6 / (three / 1000.0));
    std::remove("read_bench3.dat");
    TimePolls();
    TimeBothPumps("read_bench5.dat", kSmallRows);
    TimeBothPumps("read_bench.dat", kRows);
    TimeBothPumps("read_bench7.dat", kLargeRows);
  }

  double set = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    const bool ok = Read("SET C1", {"1:10000000", "END"});
    set = std::min(set, Milliseconds(start));
    if (!ok || mGetRCRowCt(VT_COL, 1) != 10000000) std::printf("  (SET failed)\n");
  }
  std::printf("SET C1 of 1:10000000: %9.1f ms\n", set);

  // The same pattern at a million rows, the best of kSmallRuns entries (each a few
  // milliseconds), and that of the first entry of the process at that size.
  constexpr int kSmallRuns = 20;
  double small = 1e30;
  for (int run = 0; run < kSmallRuns; ++run) {
    const Clock::time_point start = Clock::now();
    const bool ok = Read("SET C1", {"1:1000000", "END"});
    small = std::min(small, Milliseconds(start));
    if (!ok || mGetRCRowCt(VT_COL, 1) != 1000000 || mGetColCellValue(1, 1000000, nullptr) != 1000000.0)
      std::printf("  (SET failed)\n");
  }
  std::printf("SET C1 of 1:1000000: %9.3f ms\n", small);
  return 0;
}
