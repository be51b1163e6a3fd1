// Macro loop turns against R's loops, side by side (scripts/bench.sh runs the R side):
//   - a WHILE loop whose turn writes one entry of a column, LET C90(K1) = K1 * 2,
//     growing the column from empty over 1e4 to 1e5 turns (the time a turn should
//     not grow with the turns);
//   - the same turn writing beyond the end of, and into the middle of, a column of
//     a million rows (rows 1, 2, ... and rows all 0), beside a turn of
//     LET K3 = K1 * 2 in the same loop;
//   - a turn writing one entry into each of two columns growing in turn, so that
//     neither stays last in the work area, from empty over 1e4 to 1e5 turns;
//   - the same two columns growing in turn in a local macro (the columns its
//     arguments) and through a command file run again and again by EXEC;
//   - a text column growing by LET C90(K1) = "ab" from empty over 1e4 to 1e5 turns;
//   - two text columns growing in turn (LET C90(K1) = "abc", LET C91(K1) = "xyz"),
//     and a text column and a numeric one growing in turn, over 1e4 to 1e5 turns;
//   - a turn writing one text entry into the middle of a text column of 1e5 rows;
//   - a DO loop of a local macro whose turn is a CALL of a subroutine of the same
//     file adding 1 to its argument, with the worksheet empty and with 990 columns
//     of three rows (the call should cost the same with both);
//   - a DO loop of global macro whose turn is LET K1 = K1 + 1, beside the empty loop,
//     and a WHILE loop whose turn is its test K1 < 100000 and the same LET;
//   - the same DO loop's turn with an empty worksheet, with ten columns of a million
//     rows and with a thousand columns of three rows, and the WHILE loop's turn with
//     the same worksheets (999 columns of three rows, so that the figure compares
//     with builds whose conditions took the first empty column for their value); a
//     turn that does not touch the columns should cost the same with all three;
//   - a DO loop's turn LET I = I + 1 of a local macro called with an argument, I its
//     own constant, with the same worksheets (990 columns of three rows: the macro
//     takes empty columns for its own);
//   - the local macro's CALL turn through the windowless Session host
//     (qvxsession.exe beside this program, undo on as a user has it), with the
//     worksheet empty and with 990 columns of three rows made by typed LET lines:
//     each the time of a script that calls the macro less that of the same script
//     without the call, over the calls.
// Each figure is the median of several runs through the interpreter's main loop as
// a session runs it. The worksheet is on a hidden window, so a display is needed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/quiet_process.h"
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

constexpr INT4 kCells = 16000000;
constexpr INT4 kLargeRows = 1000000;
constexpr INT4 kLargeTurns = 2000;
constexpr INT4 kCountTurns = 100000;
constexpr int kRuns = 3;

void WriteFile(const char* file, const char* text) {
  if (FILE* f = std::fopen(file, "wb")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

// K1 runs from K4 to K5; each turn runs the statement of the macro's name.
const char kEntryMacro[] =
    "GMACRO\r\nENTRY\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = K1 * 2\r\n  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kTwoMacro[] =
    "GMACRO\r\nTWO\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = K1 * 2\r\n  LET C91(K1) = K1 * 3\r\n"
    "  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
// The local macro's arguments: the two columns and the last turn.
const char kLocalTwoMacro[] =
    "MACRO\r\nLTWO X Y N\r\nMCOLUMN X Y\r\nMCONSTANT N K\r\nLET K = 1\r\nWHILE K <= N\r\n  LET X(K) = K * 2\r\n"
    "  LET Y(K) = K * 3\r\n  LET K = K + 1\r\nENDWHILE\r\nENDMACRO\r\n";
// One turn of the two columns; EXEC runs it K5 times.
const char kTwoTurnFile[] = "LET C90(K1) = K1 * 2\r\nLET C91(K1) = K1 * 3\r\nLET K1 = K1 + 1\r\n";
const char kTextMacro[] =
    "GMACRO\r\nTEXT\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = \"ab\"\r\n  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kTextTwoMacro[] =
    "GMACRO\r\nTEXTTWO\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = \"abc\"\r\n  LET C91(K1) = \"xyz\"\r\n"
    "  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kTextNumberMacro[] =
    "GMACRO\r\nTEXTNUM\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = \"abc\"\r\n  LET C91(K1) = K1 * 2\r\n"
    "  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kTextMiddleMacro[] =
    "GMACRO\r\nTEXTMID\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET C90(K1) = \"8\"\r\n  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
// The local macro's DO loop calls its subroutine K5 times; the count comes back in X.
const char kCallMacro[] =
    "MACRO\r\nCALLS X\r\nMCONSTANT X J\r\nLET X = 0\r\nDO J = 1:100000\r\n  CALL BUMP X\r\nENDDO\r\nENDMACRO\r\n\r\n"
    "MACRO\r\nBUMP V\r\nMCONSTANT V\r\nLET V = V + 1\r\nENDMACRO\r\n";
const char kConstMacro[] =
    "GMACRO\r\nCONST\r\nLET K1 = K4\r\nWHILE K1 <= K5\r\n  LET K3 = K1 * 2\r\n  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kCountMacro[] = "GMACRO\r\nCOUNT\r\nLET K1 = 0\r\nDO K2 = 1:100000\r\n  LET K1 = K1 + 1\r\nENDDO\r\nENDMACRO\r\n";
const char kWhileMacro[] =
    "GMACRO\r\nWHILES\r\nLET K1 = 0\r\nWHILE K1 < 100000\r\n  LET K1 = K1 + 1\r\nENDWHILE\r\nENDMACRO\r\n";
const char kLocalMacro[] =
    "MACRO\r\nLOCTURN X\r\nMCONSTANT X I J\r\nLET I = 0\r\nDO J = 1:100000\r\n  LET I = I + 1\r\nENDDO\r\n"
    "LET X = I\r\nENDMACRO\r\n";
const char kEmptyMacro[] = "GMACRO\r\nEMPTY\r\nDO K2 = 1:100000\r\nENDDO\r\nENDMACRO\r\n";

// Runs the lines given (the stored constants the macro reads) and the macro call.
double RunMacro(const char* call, const std::vector<std::string>& before = {}) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  host.ClearQueue();
  for (const std::string& line : before) host.QueueLine(line);
  host.QueueLine(call);
  host.SetFinalLine("STOP");
  const Clock::time_point start = Clock::now();
  MAINLOOP(mWorkArea());
  const double ms = Milliseconds(start);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median milliseconds of the macro over rows first..last, run after C90 is made
// `rows` rows 1, 2, ... (or all 0 with `zeros`) in the same session (erased with
// C91 when rows is 0); checks the last entry written.
double Turns(const char* call, INT4 rows, INT4 first, INT4 last, bool entry, bool zeros = false) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<std::string> before{"ERASE C90 C91"};
    const std::string data = zeros ? std::to_string(rows) + "(0)" : "1:" + std::to_string(rows);
    if (rows > 0) before.insert(before.end(), {"SET C90", data, "END"});
    before.push_back("LET K4 = " + std::to_string(first));
    before.push_back("LET K5 = " + std::to_string(last));
    times.push_back(RunMacro(call, before));
    const INT4 want = std::max(rows, last);
    if (entry && (mGetRCRowCt(VT_COL, 90) != want || mGetColCellValue(90, last, nullptr) != 2.0 * last))
      std::printf("  (the macro did not run through: C90 has %d rows)\n", mGetRCRowCt(VT_COL, 90));
  }
  return Median(times);
}

// C90 and C91 growing in turn from empty (erased first), each turn writing one entry
// into each, so that neither stays last in the work area.
void TwoColumns() {
  for (INT4 n : {10000, 20000, 40000, 100000}) {
    const double ms = Turns("%TWO", 0, 1, n, false);
    std::printf("grow C90 and C91 in turn to %d rows: %9.1f ms  %6.2f us a turn\n", n, ms, 1000.0 * ms / n);
    if (mGetRCRowCt(VT_COL, 91) != n || mGetColCellValue(91, n, nullptr) != 3.0 * n)
      std::printf("  (the macro did not run through: C91 has %d rows)\n", mGetRCRowCt(VT_COL, 91));
  }
}

// The same two columns growing in turn in a local macro writing its argument columns,
// and through a file of one turn run n times by EXEC.
void TwoColumnsElsewhere() {
  const auto check = [](INT4 n) {
    if (mGetRCRowCt(VT_COL, 90) != n || mGetColCellValue(90, n, nullptr) != 2.0 * n ||
        mGetRCRowCt(VT_COL, 91) != n || mGetColCellValue(91, n, nullptr) != 3.0 * n)
      std::printf("  (the loop did not run through: C90 has %d rows, C91 %d)\n", mGetRCRowCt(VT_COL, 90),
                  mGetRCRowCt(VT_COL, 91));
  };
  for (INT4 n : {10000, 20000, 40000, 100000}) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      times.push_back(RunMacro(("%LTWO C90 C91 " + std::to_string(n)).c_str(), {"ERASE C90 C91"}));
      check(n);
    }
    const double ms = Median(times);
    std::printf("grow two argument columns in turn in a local macro to %d rows: %9.1f ms  %6.2f us a turn\n", n, ms,
                1000.0 * ms / n);
  }
  for (INT4 n : {10000, 20000, 40000, 100000}) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      times.push_back(RunMacro(("EXEC 'TWOTURN.QVX' " + std::to_string(n)).c_str(), {"ERASE C90 C91", "LET K1 = 1"}));
      check(n);
    }
    const double ms = Median(times);
    std::printf("grow C90 and C91 in turn through EXEC to %d rows: %9.1f ms  %6.2f us a turn\n", n, ms, 1000.0 * ms / n);
  }
}

// A text column growing by one entry a turn from empty.
void TextColumn() {
  for (INT4 n : {10000, 40000, 100000}) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      times.push_back(RunMacro("%TEXT", {"ERASE C90", "LET K4 = 1", "LET K5 = " + std::to_string(n)}));
      char text[8] = {};
      mGetColCellText(90, n, nullptr, text, sizeof text);
      if (mGetRCRowCt(VT_COL, 90) != n || std::string(text) != "ab")
        std::printf("  (the macro did not run through: C90 has %d rows)\n", mGetRCRowCt(VT_COL, 90));
    }
    const double ms = Median(times);
    std::printf("grow text column C90 to %d rows: %9.1f ms  %6.2f us a turn\n", n, ms, 1000.0 * ms / n);
  }
}

// Two text columns, and a text and a numeric column, growing in turn from empty; a
// text entry written into the middle of a text column of kTextRows rows, timed as
// the difference of runs of kTextTurns and three times as many turns.
constexpr INT4 kTextRows = 100000;
constexpr INT4 kTextTurns = 5000;
void TextColumnsInTurn() {
  const auto cell = [](INT4 c, INT4 r) {
    char text[8] = {};
    mGetColCellText(c, r, nullptr, text, sizeof text);
    return std::string(text);
  };
  // C91 holds "xyz" (two text columns) or 2 K1 (a text and a numeric column).
  const struct {
    const char* call;
    const char* what;
    bool text;
  } cases[] = {{"%TEXTTWO", "text columns C90 and C91", true}, {"%TEXTNUM", "text column C90 and numeric C91", false}};
  for (const auto& c : cases)
    for (INT4 n : {10000, 40000, 100000}) {
      std::vector<double> times;
      for (int run = 0; run < kRuns; ++run) {
        times.push_back(RunMacro(c.call, {"ERASE C90 C91", "LET K4 = 1", "LET K5 = " + std::to_string(n)}));
        const bool second = c.text ? cell(91, n) == "xyz" : mGetColCellValue(91, n, nullptr) == 2.0 * n;
        if (mGetRCRowCt(VT_COL, 90) != n || mGetRCRowCt(VT_COL, 91) != n || cell(90, n) != "abc" || !second)
          std::printf("  (the macro did not run through: C90 has %d rows, C91 %d)\n", mGetRCRowCt(VT_COL, 90),
                      mGetRCRowCt(VT_COL, 91));
      }
      const double ms = Median(times);
      std::printf("grow %s in turn to %d rows: %9.1f ms  %6.2f us a turn\n", c.what, n, ms, 1000.0 * ms / n);
    }
  // Each run makes C90 anew, kTextRows rows of "7" (the texts of C89's numbers), and
  // writes "8" into rows K4 to K5.
  const auto middle = [](INT4 turns) {
    std::vector<double> times;
    const INT4 first = kTextRows / 2 + 1;
    for (int run = 0; run < kRuns; ++run)
      times.push_back(RunMacro("%TEXTMID", {"ERASE C89 C90 C91", "SET C89", std::to_string(kTextRows) + "(7)", "END",
                                            "LET C90 = NTOA(C89)", "LET K4 = " + std::to_string(first),
                                            "LET K5 = " + std::to_string(first + turns - 1)}));
    return Median(times);
  };
  const double few = middle(kTextTurns), many = middle(3 * kTextTurns);
  if (mGetRCRowCt(VT_COL, 90) != kTextRows || cell(90, kTextRows / 2 + 1) != "8" || cell(90, kTextRows) != "7" ||
      cell(90, kTextRows / 2) != "7")
    std::printf("  (the macro did not run through: C90 has %d rows)\n", mGetRCRowCt(VT_COL, 90));
  std::printf("text entry in the middle of a %d-row text column: %6.2f us a turn\n", kTextRows,
              1000.0 * (many - few) / (2 * kTextTurns));
}

// The median microseconds of a turn of the loop that `call` runs (after the lines
// `before`), a loop of kCountTurns turns whose count comes back in K1.
double LoopTurn(const char* call, const std::vector<std::string>& before = {}) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    times.push_back(RunMacro(call, before));
    double k1 = 0.0;
    mGetConstValue(1, k1);
    if (k1 != kCountTurns) std::printf("  (the macro did not run through: K1 = %g)\n", k1);
  }
  return 1000.0 * Median(times) / kCountTurns;
}

// A turn of the DO loop of LET K1 = K1 + 1.
double CountTurn() { return LoopTurn("%COUNT"); }

// A turn of the WHILE loop: the test K1 < 100000 and LET K1 = K1 + 1.
double WhileTurn() { return LoopTurn("%WHILES"); }

// A turn of the local macro's DO loop (its count comes back in K1).
double LocalTurn() { return LoopTurn("%LOCTURN K1", {"LET K1 = 0"}); }

// A turn of the local macro's DO loop calling its subroutine (the count in K1).
double CallTurn() { return LoopTurn("%CALLS K1", {"LET K1 = 0"}); }


// Columns 1 to `columns` hold rows 1, 2, ..., `rows` each (every column erased first).
void FillColumns(INT4 columns, INT4 rows) {
  RunMacro("ERASE C1-C1000");
  std::vector<double> values(static_cast<size_t>(rows));
  for (INT4 i = 0; i < rows; ++i) values[static_cast<size_t>(i)] = i + 1;
  for (INT4 c = 1; c <= columns; ++c) bench::FillColumn(c, values);
}

// The DO and WHILE loops' turns with an empty worksheet and with two filled ones.
void FilledTurns() {
  FillColumns(0, 0);
  const double empty = CountTurn();
  const double whileEmpty = WhileTurn();
  const double localEmpty = LocalTurn();
  FillColumns(10, kLargeRows);
  const double large = CountTurn();
  const double whileLarge = WhileTurn();
  const double localLarge = LocalTurn();
  FillColumns(1000, 3);
  const double many = CountTurn();
  FillColumns(999, 3);
  const double whileMany = WhileTurn();
  FillColumns(990, 3);
  const double localMany = LocalTurn();
  FillColumns(0, 0);
  std::printf("LET K1 = K1 + 1 turn of a DO loop, empty worksheet: %6.2f us\n", empty);
  std::printf("LET K1 = K1 + 1 turn of a DO loop, 10 columns of %d rows: %6.2f us\n", kLargeRows, large);
  std::printf("LET K1 = K1 + 1 turn of a DO loop, 1000 columns of 3 rows: %6.2f us\n", many);
  std::printf("K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, empty worksheet: %6.2f us\n", whileEmpty);
  std::printf("K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, 10 columns of %d rows: %6.2f us\n", kLargeRows,
              whileLarge);
  std::printf("K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, 999 columns of 3 rows: %6.2f us\n", whileMany);
  std::printf("LET I = I + 1 turn of a local macro's DO loop, empty worksheet: %6.2f us\n", localEmpty);
  std::printf("LET I = I + 1 turn of a local macro's DO loop, 10 columns of %d rows: %6.2f us\n", kLargeRows,
              localLarge);
  std::printf("LET I = I + 1 turn of a local macro's DO loop, 990 columns of 3 rows: %6.2f us\n", localMany);
}

// The local macro's turn calling a subroutine with the worksheet empty and with 990
// columns of three rows.
void CallTurns() {
  FillColumns(0, 0);
  const double empty = CallTurn();
  FillColumns(990, 3);
  const double many = CallTurn();
  FillColumns(0, 0);
  std::printf("CALL of a local subroutine turn of a DO loop, empty worksheet: %6.2f us\n", empty);
  std::printf("CALL of a local subroutine turn of a DO loop, 990 columns of 3 rows: %6.2f us\n", many);
}

// The Session host's scripts and their macro: SCALLS calls SBUMP K5 times.
const char kSessionCallMacro[] =
    "MACRO\r\nSCALLS X N\r\nMCONSTANT X J N\r\nLET X = 0\r\nDO J = 1:N\r\n  CALL SBUMP X\r\nENDDO\r\nENDMACRO\r\n\r\n"
    "MACRO\r\nSBUMP V\r\nMCONSTANT V\r\nLET V = V + 1\r\nENDMACRO\r\n";
constexpr INT4 kSessionCalls = 100000;
constexpr DWORD kSessionDeadline = 600000;  // ms a script may take before it is ended

// The milliseconds qvxsession.exe (beside this program) takes to run the script,
// its output discarded; negative when it could not be started, failed or passed
// the deadline (then ended).
double SessionScriptTime(const char* script) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of('\\') + 1);
  PROCESS_INFORMATION pi{};
  const Clock::time_point start = Clock::now();
  if (!bench::StartQuietly("\"" + folder + "qvxsession.exe\" " + script, pi)) return -1.0;
  const bool ended = WaitForSingleObject(pi.hProcess, kSessionDeadline) == WAIT_OBJECT_0;
  const double ms = Milliseconds(start);
  if (!ended) TerminateProcess(pi.hProcess, 1);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ended && code == 0 ? ms : -1.0;
}

// The microseconds of a CALL turn through the Session host: the median of kRuns
// runs of the script with the call less the median of the script without it.
double SessionCallTurn(const std::string& fill, const char* name) {
  const std::string base = std::string(name) + "_base.qvx", call = std::string(name) + ".qvx";
  WriteFile(base.c_str(), (fill + "LET K9 = 1\r\n").c_str());
  WriteFile(call.c_str(), (fill + "LET K9 = 1\r\nLET K5 = " + std::to_string(kSessionCalls) + "\r\n%SCALLS K1 K5\r\n").c_str());
  std::vector<double> without, with;
  for (int run = 0; run < kRuns; ++run) {
    without.push_back(SessionScriptTime(base.c_str()));
    with.push_back(SessionScriptTime(call.c_str()));
  }
  std::remove(base.c_str());
  std::remove(call.c_str());
  if (*std::min_element(without.begin(), without.end()) < 0 || *std::min_element(with.begin(), with.end()) < 0) {
    std::printf("  (the Session host did not run %s through)\n", call.c_str());
    return 0.0;
  }
  return 1000.0 * (Median(with) - Median(without)) / kSessionCalls;
}

// The CALL turn through the Session host with the worksheet empty and with 990
// columns of three rows made by LET lines, as a user fills them.
void SessionCallTurns() {
  WriteFile("SCALLS.MAC", kSessionCallMacro);
  std::string fill = "SET C1\r\n1 2 3\r\nEND\r\n";
  for (INT4 c = 2; c <= 990; ++c) fill += "LET C" + std::to_string(c) + " = C1\r\n";
  const double empty = SessionCallTurn("", "scall_empty");
  const double many = SessionCallTurn(fill, "scall_990");
  std::remove("SCALLS.MAC");
  std::printf("CALL of a local subroutine turn through the Session host, empty worksheet: %6.2f us\n", empty);
  std::printf("CALL of a local subroutine turn through the Session host, 990 columns of 3 rows: %6.2f us   "
              "ratio to the empty worksheet: %.2f\n",
              many, empty > 0.0 ? many / empty : 0.0);
}

void RemoveMacros() {
  for (const char* f : {"ENTRY.MAC", "TWO.MAC", "CONST.MAC", "COUNT.MAC", "EMPTY.MAC", "WHILES.MAC", "LOCTURN.MAC",
                        "LTWO.MAC", "TWOTURN.QVX", "TEXT.MAC", "TEXTTWO.MAC", "TEXTNUM.MAC", "TEXTMID.MAC",
                        "CALLS.MAC"})
    std::remove(f);
}

// Each a difference of runs of kLargeTurns and of three times as many turns from row
// `first` of a kLargeRows-row column, so that making the column does not count.
double PerTurn(const char* call, INT4 first, bool entry, bool zeros = false) {
  const double few = Turns(call, kLargeRows, first, first + kLargeTurns - 1, entry, zeros);
  const double many = Turns(call, kLargeRows, first, first + 3 * kLargeTurns - 1, entry, zeros);
  return (many - few) / (2 * kLargeTurns);
}

}  // namespace

// With --turns only the DO and WHILE loops of LET K1 = K1 + 1 are timed; with
// --middle only the entries written into the middle of a large column; with --two
// only the two columns growing in turn (in a global macro, a local macro and through
// EXEC); with --text only the text columns growing and the text entry in the middle;
// with --filled only the DO and WHILE loops' turns and the local macro's turn with the
// worksheet empty and filled; with --call only the local macro's turn calling a
// subroutine, in this program and through the Session host.
int main(int argc, char** argv) {
  const bool turnsOnly = argc > 1 && std::string(argv[1]) == "--turns";
  const bool middleOnly = argc > 1 && std::string(argv[1]) == "--middle";
  const bool twoOnly = argc > 1 && std::string(argv[1]) == "--two";
  const bool filledOnly = argc > 1 && std::string(argv[1]) == "--filled";
  const bool textOnly = argc > 1 && std::string(argv[1]) == "--text";
  const bool callOnly = argc > 1 && std::string(argv[1]) == "--call";
  mSetUndoEnabled(MFALSE);
  if (!bench::StartWorkArea(kCells) || !bench::OpenWorksheetWindow()) return 1;
  WriteFile("ENTRY.MAC", kEntryMacro);
  WriteFile("CONST.MAC", kConstMacro);
  WriteFile("TWO.MAC", kTwoMacro);
  WriteFile("COUNT.MAC", kCountMacro);
  WriteFile("EMPTY.MAC", kEmptyMacro);
  WriteFile("WHILES.MAC", kWhileMacro);
  WriteFile("LOCTURN.MAC", kLocalMacro);
  WriteFile("LTWO.MAC", kLocalTwoMacro);
  WriteFile("TWOTURN.QVX", kTwoTurnFile);
  WriteFile("TEXT.MAC", kTextMacro);
  WriteFile("TEXTTWO.MAC", kTextTwoMacro);
  WriteFile("TEXTNUM.MAC", kTextNumberMacro);
  WriteFile("TEXTMID.MAC", kTextMiddleMacro);
  WriteFile("CALLS.MAC", kCallMacro);

  std::printf("median of %d runs each\n", kRuns);
  if (middleOnly) {
    std::printf("entry in the middle of a %d-row column: %6.2f us a turn\n", kLargeRows,
                1000.0 * PerTurn("%ENTRY", kLargeRows / 2 + 1, true));
    std::printf("entry in the middle of a %d-row column of zeros: %6.2f us a turn\n", kLargeRows,
                1000.0 * PerTurn("%ENTRY", kLargeRows / 2 + 1, true, true));
    RemoveMacros();
    return 0;
  }
  if (twoOnly) {
    TwoColumns();
    TwoColumnsElsewhere();
    RemoveMacros();
    return 0;
  }
  if (textOnly) {
    TextColumn();
    TextColumnsInTurn();
    RemoveMacros();
    return 0;
  }
  if (callOnly) {
    CallTurns();
    SessionCallTurns();
    RemoveMacros();
    return 0;
  }
  if (filledOnly) {
    FilledTurns();
    RemoveMacros();
    return 0;
  }
  if (!turnsOnly) {
    for (INT4 n : {10000, 20000, 40000, 80000, 100000}) {
      const double ms = Turns("%ENTRY", 0, 1, n, true);  // C90 erased first
      std::printf("grow C90 to %d rows: %9.1f ms  %6.2f us a turn\n", n, ms, 1000.0 * ms / n);
    }
    TwoColumns();
    TwoColumnsElsewhere();
    TextColumn();
    TextColumnsInTurn();
    const double beyond = PerTurn("%ENTRY", kLargeRows + 1, true);
    const double middle = PerTurn("%ENTRY", kLargeRows / 2 + 1, true);
    const double zeros = PerTurn("%ENTRY", kLargeRows / 2 + 1, true, true);
    const double constant = PerTurn("%CONST", 1, false);
    std::printf("entry beyond the end of a %d-row column: %6.2f us a turn\n", kLargeRows, 1000.0 * beyond);
    std::printf("entry in the middle of a %d-row column: %6.2f us a turn\n", kLargeRows, 1000.0 * middle);
    std::printf("entry in the middle of a %d-row column of zeros: %6.2f us a turn\n", kLargeRows, 1000.0 * zeros);
    std::printf("LET K3 = K1 * 2 instead, same loop: %6.2f us a turn\n", 1000.0 * constant);
    std::printf("one entry's own cost beyond the end: %6.2f us\n", 1000.0 * (beyond - constant));
  }

  std::vector<double> counts, empties, whiles;
  const auto ranThrough = [] {
    double k1 = 0.0;
    mGetConstValue(1, k1);
    if (k1 != kCountTurns) std::printf("  (the macro did not run through: K1 = %g)\n", k1);
  };
  for (int run = 0; run < kRuns; ++run) {
    counts.push_back(RunMacro("%COUNT"));
    ranThrough();
    empties.push_back(RunMacro("%EMPTY"));
    whiles.push_back(RunMacro("%WHILES"));
    ranThrough();
  }
  const double count = Median(counts), empty = Median(empties), loop = Median(whiles);
  std::printf("turns: %d\n", kCountTurns);
  std::printf("LET K1 = K1 + 1 turn of a DO loop: %6.2f us\n", 1000.0 * count / kCountTurns);
  std::printf("empty DO loop turn: %6.2f us\n", 1000.0 * empty / kCountTurns);
  std::printf("LET K1 = K1 + 1 turn of a WHILE loop: %6.2f us\n", 1000.0 * loop / kCountTurns);
  if (!turnsOnly) {
    FilledTurns();
    CallTurns();
    SessionCallTurns();
  }
  RemoveMacros();
  return 0;
}
