// What the benchmarks of the main program share: a work area set up as at the start
// of a session, and a worksheet on a hidden window (which needs a display).
#pragma once
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "interp/CommandTables.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "interp/TranscriptHost.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/VariableRef.h"
#include "worksheet/Worksheet.h"

namespace bench {

// Milliseconds since start on the steady clock.
inline double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reserves a work area of the given cell count, commits and writes its guard word
// and runs the session reset of the work area; null when nothing could be reserved.
inline WorkArea* StartWorkArea(INT4 cells) {
  mInstallProgramServices();  // as the program starts: the layers' answers to each other
  mSetWorksheetSizePreference(cells);
  if (!mSetupWorkArea()) {
    std::fprintf(stderr, "cannot set up the work area\n");
    return nullptr;
  }
  WorkArea& work = mWorkArea();
  if (!mVirtualAllocWithRetry(work.size, 1)) return nullptr;
  work.SetWord(work.size + 1, mWorkGuardValue());
  WRKINI(work);
  return &work;
}

// A work area as StartWorkArea makes it and a current worksheet listed under a
// made-up window handle, so that no display is needed; undo is off. Null when no
// work area could be reserved.
inline WorkArea* StartHeadless(INT4 cells) {
  mSetUndoEnabled(MFALSE);
  WorkArea* area = StartWorkArea(cells);
  if (area) mCAddWorksheet(reinterpret_cast<MHWND>(static_cast<uintptr_t>(0x1001)));
  return area;
}

// The command word and the arguments (kind and number) of a line such as "RANK C1 C2"
// as the parser leaves them (no subcommands follow), with the command's function
// number from the table; the error state is cleared.
inline void SetCommand(const char* word, const std::vector<std::pair<INT4, INT4>>& args) {
  ParsedCommand& pc = mParsedCommand();
  pc.CommandWord.fill(' ');
  std::memcpy(pc.CommandWord.data(), word, std::strlen(word));
  pc.InputEnd = 0;
  pc.ArgCount = static_cast<INT4>(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    pc.ArgKind[i] = args[i].first;
    pc.ArgRef[i] = args[i].second;
    mSetArgTypedOrVariableNumber(static_cast<INT4>(i) + 1, args[i].second);
  }
  for (const CommandTableRow& row : mCommandTableRows(1))
    if (mCompareCommandWord(pc.CommandWord.data(), row.word) == 0) pc.Table1Function = row.function % 100;
  mErrorState() = ErrorState{};
}

// The least time in milliseconds of `runs` runs of step().
template <typename Step>
double BestTime(int runs, Step step) {
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, Milliseconds(start));
  }
  return best;
}

// The least time of `runs` runs of a command given as the lines a user types,
// read and run by the interpreter's reader as at the prompt.
inline double BestLinesTime(int runs, const std::vector<std::string>& lines) {
  return BestTime(runs, [&lines] {
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    mReadAndRunCommand(mWorkArea());
  });
}

// A command's parse and execution routines as the dispatcher runs them: the
// execution only when the parse returned options, which end with the run.
inline void RunCommandRoutines(ParseRoutine parse, ExecRoutine exec) {
  if (const std::unique_ptr<CommandOptions> options = parse(mWorkArea())) exec(mWorkArea(), *options);
}

// The least time of `runs` runs of command(), each run after prepare() (untimed); a
// failed run is noted, and the work area is packed after each run as after a
// command.
template <typename Command, typename Prepare>
double BestRunTime(int runs, Command command, Prepare prepare) {
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    prepare();
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    command();
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) std::printf("  (failed)\n");
    WRKPK0(mWorkArea());
  }
  return best;
}

// The same for a command's parse and execution routines, or for a command with one
// routine (parse) and a second step (exec).
template <typename Prepare>
double BestCommandTime(int runs, ParseRoutine parse, ExecRoutine exec, Prepare prepare) {
  return BestRunTime(runs, [&] { RunCommandRoutines(parse, exec); }, prepare);
}
template <typename Prepare>
double BestCommandTime(int runs, void (*parse)(WorkArea&), void (*exec)(WorkArea&), Prepare prepare) {
  return BestRunTime(runs, [&] { parse(mWorkArea()); exec(mWorkArea()); }, prepare);
}

// Opens a worksheet for a new hidden window; it becomes current. Null without a display.
inline Worksheet* OpenWorksheetWindow() {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (!window || !mCAddWorksheet(window)) {
    std::fprintf(stderr, "cannot open a worksheet (is there a display?)\n");
    return nullptr;
  }
  return mCFindWorksheet(window);
}

// Column c of the current worksheet holds the values.
inline void FillColumn(INT4 c, const std::vector<double>& values) {
  const INT4 n = static_cast<INT4>(values.size());
  COLALC(n, c, 0, 1, mWorkArea());
  std::copy(values.begin(), values.end(), mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1));
}

// Matrix M1 of order n holds a's values (column by column, as it is stored), which
// are written to the data file too; the error state is cleared first.
inline void StoreSquareMatrix(INT4 n, const std::vector<double>& a, std::FILE* data) {
  std::fwrite(a.data(), sizeof(double), a.size(), data);
  mErrorState() = ErrorState{};
  MATALC(n, n, 1, 0, 1, mWorkArea());
  for (INT4 j = 0; j < n; ++j)
    for (INT4 i = 0; i < n; ++i) mSetMatElement(1, i + 1, j + 1, a[static_cast<size_t>(j) * n + i]);
}

// The command line as the interpreter leaves it for a command's routines: the text,
// and C1 to C(columns) as its arguments; the error state cleared.
inline void SetCommandLine(const char* line, INT4 columns) {
  ParsedCommand& pc = mParsedCommand();
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), line, std::strlen(line));
  pc.InputEnd = static_cast<INT4>(std::strlen(line));
  pc.ArgCount = columns;
  for (INT4 i = 0; i < columns; ++i) {
    pc.ArgKind[i] = VT_COL;
    pc.ArgRef[i] = i + 1;
  }
  mErrorState() = ErrorState{};
}

}  // namespace bench
