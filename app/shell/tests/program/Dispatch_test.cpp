// The dispatcher: every word of the command tables reaches its routines, and the
// rows marked not built agree with what dispatching them does; the order of parse
// and execution routines and the words that read further lines; STEPWISE, PRINT
// and data entry; the interpreter's own switches; the unknown-word path; the
// internal errors of impossible tables and entries; a row installed by a test is
// looked up and run like any other.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "commands/CommandTable.h"
#include "compute/ErrorRecorder.h"
#include "compute/WindowServices.h"
#include "compute/WorkArea.h"
#include "datacmd/IoBlock.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandLookup.h"
#include "interp/CommandTables.h"
#include "interp/CommandsNotBuilt.h"
#include "interp/Dispatch.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterCommands.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/OutputLine.h"
#include "test_support.h"
#include "interp/ParsedCommand.h"
#include "interp/cdl/CDLCommandControl.h"
#include "interp/tests/output_test_support.h"
#include "qvxservice.h"
#include "shell/ProgramServices.h"
#include "interp/DispatchSwitches.h"

namespace {

using outtest::Lines;

// What the seam routines, the internal check and the other services saw.
struct Seen {
  std::vector<std::string> routines;
  std::vector<INT4> readingInput;  // ReadingInput when each routine ran
  std::vector<std::string> checks;
  INT4 markColumns = 0;
  INT4 cancelGraph = 0;
  INT4 runningDuringRoutine = 0;
  // Called with the routine's name, in place of the seam's own action.
  void (*act)(const std::string& routine) = nullptr;
};
Seen g_seen;

// The internal checks are recorded instead of reported.
class SeenChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_seen.checks.push_back(std::string(module) + " " + location);
  }
};

// The column marks and cancelling the graph are counted.
class SeenColumnMarks : public WindowUpdates {
 public:
  void markColumnsInUse() override { ++g_seen.markColumns; }
};
class SeenGraphCancels : public GraphLayoutEngine {
 public:
  void cancelGraph() override { ++g_seen.cancelGraph; }
};

// Both seam entries record the routine instead of acting.
class WatchedSeams : public CommandSeams {
 public:
  void parse(const char* routine) override { Reached(routine); }
  void execute(const char* routine) override { Reached(routine); }

 private:
  static void Reached(const char* routine) {
    g_seen.routines.push_back(routine);
    g_seen.readingInput.push_back(mReaderState().ReadingInput);
    if (mIsCommandRunning()) ++g_seen.runningDuringRoutine;
    if (g_seen.act) g_seen.act(routine);
  }
};

class DispatchTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    mInstallInterpreterServices();  // the graph engine's cancel is counted
    ResetServices();
    // The definition-driven words take their bare word (definitions/bare.cdl).
    mSetCommandDefinitionFile(BesideProgram("QXSBARE.CMD").c_str());
    mResetCommandDefinitions();
  }
  void TearDown() override {
    mSetCommandDefinitionFile(nullptr);
    mResetCommandDefinitions();
    ResetServices();
    mSetCommandSeams(nullptr);
    OutputTest::TearDown();
  }

  static std::string BesideProgram(const char* name) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
  }

  // What the services saw is forgotten; the stand-ins stay installed for the test.
  static void ResetServices() { g_seen = Seen{}; }

  // Routines are recorded instead of recording message 49.
  static void WatchRoutines() {
    static WatchedSeams watched;
    mSetCommandSeams(&watched);
  }

  static void SetWord(const std::string& word) {
    std::string padded = word.substr(0, 4);
    padded.resize(4, ' ');
    std::copy(padded.begin(), padded.end(), mParsedCommand().CommandWord.begin());
    std::copy(padded.begin(), padded.end(), mParsedCommand().MainCommandWord.begin());
  }

  // Looks the word up and dispatches it as the main loop does; the result.
  static INT4 Command(const std::string& word) {
    SetWord(word);
    mParsedCommand().SkipExecution = 1;  // as at every new command
    LOOKUPCMD();
    EXPECT_EQ(mParsedCommand().CommandState, 1) << word;
    return Dispatch();
  }

  static INT4 Dispatch() {
    INT4 result = -1;
    EXECCMD(result, Work());
    return result;
  }

  static INT4 DispatchAt(INT4 table, INT4 entry) {
    mParsedCommand().CommandTable = table;
    mParsedCommand().CommandEntry = entry;
    return Dispatch();
  }

  static WorkArea& Work() {
    static WorkArea work;  // the seams never touch it
    return work;
  }

  static bool Holds(INT4 number) {
    for (INT4 k = 0; k < kErrorSlots; ++k)
      if (mErrorState().ERNUM[k] == number) return true;
    return false;
  }

 private:
  SeenChecks checks_;
  ServiceOverride<InternalCheckReport> checksInstalled_{mInternalCheckReport, mSetInternalCheckReport, checks_};
  SeenColumnMarks marks_;
  ServiceOverride<WindowUpdates> marksInstalled_{mWindowUpdates, mSetWindowUpdates, marks_};
  SeenGraphCancels graphs_;
  ServiceOverride<GraphLayoutEngine> graphsInstalled_{mGraphLayoutEngine, mSetGraphLayoutEngine, graphs_};
};

// Dispatches every word of every table in both graphics modes. A word whose row is
// marked not built must record message 49 and nothing else; any other word must
// not record it. Every row marked not built must be met.
TEST_F(DispatchTest, NotBuiltRowsAgreeWithEveryWordOfTheTables) {
  std::set<std::tuple<INT4, INT4, std::string>> listed;
  for (const CommandTableRow& row : mInstalledCommandTable())
    if (!row.built) listed.insert({row.ReportedTable(), row.entry, row.word});
  std::set<std::tuple<INT4, INT4, std::string>> met;
  // Built commands run for real: the file commands' questions and notices are
  // answered without a click, and the worksheet file SAVE writes is removed after.
  qvxtest::PromptRecorder boxes;

  for (bool professional : {true, false}) {
    for (INT4 t = 1; t <= kCommandTableCount; ++t) {
      for (const CommandTableRow& row : mCommandTableRows(t)) {
        Reset();
        ResetServices();
        mSessionSwitches().ProfessionalGraphics = professional ? 1 : 0;
        mParsedCommand().ReadMode = 20;  // nothing refused by the lookup
        SetWord(row.word);
        LOOKUPCMD();
        const ParsedCommand& pc = mParsedCommand();
        if (pc.CommandState != 1) continue;
        const std::tuple<INT4, INT4, std::string> key{pc.CommandTable, pc.CommandEntry, row.word};
        Dispatch();
        SCOPED_TRACE(std::string(row.word) + (professional ? " professional" : " standard"));
        EXPECT_TRUE(g_seen.checks.empty()) << (g_seen.checks.empty() ? "" : g_seen.checks.front());
        if (pc.CommandTable == 4 && !professional && pc.CommandEntry != 9 && pc.CommandEntry != 10) {
          EXPECT_TRUE(Holds(141));  // professional graphics are off: nothing runs
          EXPECT_FALSE(Holds(49));
          continue;
        }
        if (listed.count(key)) {
          met.insert(key);
          if (std::string(row.word) == "CONS") {  // entries 17 and 18 alike: either is found
            met.insert({2, 17, "CONS"});
            met.insert({2, 18, "CONS"});
          }
          EXPECT_TRUE(Holds(49));
          EXPECT_EQ(mErrorState().ERSEV[0], 4);
        } else {
          EXPECT_FALSE(Holds(49));
        }
      }
    }
  }
  DeleteFileA("QUORVEX.QXW");
  EXPECT_EQ(met, listed);
}

namespace {

// Stand-ins for the routines of built rows that read lines (TTES, TINT, STEP, ARIM, BLOG, PROB, RSRE) and
// for the handlers of the worksheet file commands (WOPE, WSAV): they report to the
// watched seams under the real routines' names, so that the dispatcher's order and
// reading flag can be seen without running the statistics or touching files.
std::unique_ptr<CommandOptions> StandInTestParse(WorkArea&) {
  mCommandSeams().parse("SIMPTESTPARSE");
  return std::make_unique<CommandOptions>();
}
void StandInTestExec(WorkArea&, CommandOptions&) { mCommandSeams().execute("SIMPTESTEXEC"); }
void StandInInterval(WorkArea&) { mCommandSeams().parse("TZINTCMD"); }
std::unique_ptr<CommandOptions> StandInStepParse(WorkArea&) {
  mCommandSeams().parse("STEPPARSE");
  return std::make_unique<CommandOptions>();
}
void StandInStepExec(WorkArea&, CommandOptions&) { mCommandSeams().execute("STEPEXEC"); }
INT4 StandInWorksheetOpen(CDLQVXCommand&) {
  mCommandSeams().parse("mCDLWorksheetOpen");
  return 0;
}
INT4 StandInWorksheetSave(CDLQVXCommand&) {
  mCommandSeams().parse("mCDLWorksheetSave");
  return 0;
}
INT4 StandInMROpt(CDLQVXCommand&) {
  mCommandSeams().parse("mMROptCommand");
  return 0;
}
INT4 StandInQMerge(CDLQVXCommand&) {
  mCommandSeams().parse("mQMergeCommand");
  return 0;
}
INT4 StandInWorksheet(CDLQVXCommand&) {
  mCommandSeams().parse("mWorksheetCommand");
  return 0;
}
INT4 StandInValueOrder(CDLQVXCommand&) {
  mCommandSeams().parse("mValueOrderCommand");
  return 0;
}

std::unique_ptr<CommandOptions> StandInArimaParse(WorkArea&) {
  mCommandSeams().parse("ARIMAPARSE");
  return std::make_unique<CommandOptions>();
}
void StandInArimaExec(WorkArea&, CommandOptions&) { mCommandSeams().execute("ARIMAEXEC"); }
std::unique_ptr<CommandOptions> StandInLogisticParse(WorkArea&) {
  mCommandSeams().parse("BLOGPARSE");
  return std::make_unique<CommandOptions>();
}
void StandInLogisticExec(WorkArea&, CommandOptions&) { mCommandSeams().execute("LOGIEXEC"); }
std::unique_ptr<CommandOptions> StandInProbitParse(WorkArea&) {
  mCommandSeams().parse("PROBITPARSE");
  return std::make_unique<CommandOptions>();
}
std::unique_ptr<CommandOptions> StandInSurfaceParse(WorkArea&) {
  mCommandSeams().parse("RSREPARSE");
  return std::make_unique<CommandOptions>();
}
void StandInSurfaceExec(WorkArea&, CommandOptions&) { mCommandSeams().execute("RSREEXEC"); }

// The installed table with the stand-ins in place of the routines of TTES, TINT, STEP,
// ARIM, BLOG, PROB and RSRE and the handlers of WOPE, WSAV, MROP, QMER, WORK and VORD, installed for
// the scope.
class StandInTable {
 public:
  StandInTable() : installed_(mInstalledCommandTable()), rows_(installed_.begin(), installed_.end()) {
    for (CommandTableRow& row : rows_) {
      const std::string word = row.word;
      if (row.table == 2 && word == "STEP") row.routines.parse = StandInStepParse, row.routines.exec = StandInStepExec;
      if (row.table == 7 && word == "BLOG") row.routines.parse = StandInLogisticParse, row.routines.exec = StandInLogisticExec;
      if (row.table == 7 && word == "PROB") row.routines.parse = StandInProbitParse, row.routines.exec = StandInLogisticExec;
      if (row.table == 8 && word == "RSRE") row.routines.parse = StandInSurfaceParse, row.routines.exec = StandInSurfaceExec;
      if (row.table == 7 && (word == "WOPE" || word == "WSAV"))
        row.routines.definition = word == "WOPE" ? StandInWorksheetOpen : StandInWorksheetSave;
      if (row.table == 7 && (word == "MROP" || word == "QMER"))
        row.routines.definition = word == "MROP" ? StandInMROpt : StandInQMerge;
      if (row.table == 7 && word == "WORK") row.routines.definition = StandInWorksheet;
      if (row.table == 7 && word == "VORD") row.routines.definition = StandInValueOrder;
      if (row.table == 2 && (word == "TTES" || word == "TINT" || word == "ARIM")) {
        const Reads reads = row.routines.reads;
        if (word == "TTES")
          row.routines = {.parse = StandInTestParse, .exec = StandInTestExec, .reads = reads};
        else if (word == "ARIM")
          row.routines = {.parse = StandInArimaParse, .exec = StandInArimaExec, .reads = reads};
        else
          row.routines = {.reads = reads, .routine = StandInInterval};
      }
    }
    mInstallCommandTable(rows_);
  }
  ~StandInTable() { mInstallCommandTable(installed_); }

 private:
  std::span<const CommandTableRow> installed_;
  std::vector<CommandTableRow> rows_;
};

}  // namespace

TEST_F(DispatchTest, ParseThenExecutionWithReadingInputWhereLinesAreRead) {
  WatchRoutines();
  const StandInTable standIns;
  struct Case {
    const char* word;
    std::vector<std::string> routines;
    std::vector<INT4> reading;
  } cases[] = {
      {"TTEST", {"SIMPTESTPARSE", "SIMPTESTEXEC"}, {1, 1}},
      {"ARIMA", {"ARIMAPARSE", "ARIMAEXEC"}, {1, 0}},  // off again between parse and execution
      {"TINTERVAL", {"TZINTCMD"}, {1}},
      // The definition-driven words, each to its own handler.
      {"MROPT", {"mMROptCommand"}, {0}},
      {"QMERGE", {"mQMergeCommand"}, {0}},
      {"VORDER", {"mValueOrderCommand"}, {0}},
      {"WOPEN", {"mCDLWorksheetOpen"}, {0}},
      {"WORKSHEET", {"mWorksheetCommand"}, {0}},
      {"WSAVE", {"mCDLWorksheetSave"}, {0}},
      {"BLOGISTIC", {"BLOGPARSE", "LOGIEXEC"}, {0, 0}},
      {"PROBIT", {"PROBITPARSE", "LOGIEXEC"}, {0, 0}},
      {"RSREG", {"RSREPARSE", "RSREEXEC"}, {0, 0}},
  };
  for (const Case& c : cases) {
    Reset();
    g_seen.routines.clear();
    g_seen.readingInput.clear();
    g_seen.runningDuringRoutine = 0;
    EXPECT_EQ(Command(c.word), 0) << c.word;
    EXPECT_EQ(g_seen.routines, c.routines) << c.word;
    EXPECT_EQ(g_seen.readingInput, c.reading) << c.word;
    EXPECT_EQ(g_seen.runningDuringRoutine, static_cast<INT4>(c.routines.size())) << c.word;
    EXPECT_EQ(mIsCommandRunning(), MFALSE);
  }
}

// Table 6 passes its entry number to the subset routines: entry 1 (AAAA) without
// arguments clears the current subset and reports nothing; the reserved entries
// answer as an unknown command with severity 3.
TEST_F(DispatchTest, TableSixRunsTheSubsetRoutineOfItsEntry) {
  WatchRoutines();
  mParsedCommand().ArgCount = 0;
  EXPECT_EQ(Command("AAAA"), 0);
  EXPECT_EQ(mErrorState().IERROR, 0);
  for (const char* word : {"BBBB", "CCCC", "DDDD", "EEEE"}) {
    Reset();
    Command(word);
    EXPECT_TRUE(Holds(1)) << word;
    EXPECT_EQ(mErrorState().ERSEV[0], 3) << word;
  }
  EXPECT_TRUE(g_seen.routines.empty());
}

// The character TSPLOT and CONTOUR are built: without arguments their parse records
// message 4. The professional TSPLOT and CONTOUR are built too: no seam is reached.
TEST_F(DispatchTest, GraphsFollowTheGraphicsMode) {
  WatchRoutines();
  mParsedCommand().ArgCount = 0;
  Command("TSPLOT");
  EXPECT_FALSE(Holds(4));
  RESERR();
  mSessionSwitches().ProfessionalGraphics = 0;
  Command("TSPLOT");
  EXPECT_TRUE(Holds(4));
  RESERR();
  Command("CONTOUR");
  EXPECT_TRUE(Holds(4));
  RESERR();
  mSessionSwitches().ProfessionalGraphics = 1;
  Command("CONTOUR");
  EXPECT_FALSE(Holds(4));
  EXPECT_TRUE(g_seen.routines.empty());
}

TEST_F(DispatchTest, ProfessionalGraphicsOffRefusesTheirCommands) {
  WatchRoutines();
  mSessionSwitches().ProfessionalGraphics = 0;
  Command("CHART");
  EXPECT_TRUE(g_seen.routines.empty());
  EXPECT_EQ(mErrorState().ERNUM[0], 141);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
  Command("GPRO");
  EXPECT_EQ(mSessionSwitches().ProfessionalGraphics, 1);
}

TEST_F(DispatchTest, StepwiseRunsParseAndExecutionInTurn) {
  WatchRoutines();
  const StandInTable standIns;
  // The dialogue goes on twice, then the parse routine ends it.
  g_seen.act = [](const std::string& routine) {
    ParsedCommand& pc = mParsedCommand();
    EXPECT_EQ(pc.Table1Function, 1);
    EXPECT_EQ(mErrorState().ERMODE, 3);
    if (routine == "STEPPARSE") {
      static int rounds = 0;
      pc.SkipExecution = ++rounds <= 2 ? 0 : 1;
      if (pc.SkipExecution == 1) rounds = 0;
    }
  };
  Command("STEPWISE");
  EXPECT_EQ(g_seen.routines, (std::vector<std::string>{"STEPPARSE", "STEPEXEC", "STEPPARSE", "STEPEXEC", "STEPPARSE"}));
  EXPECT_EQ(g_seen.readingInput, (std::vector<INT4>{1, 1, 1, 1, 1}));

  // An error counted by the execution routine ends the dialogue too.
  Reset();
  g_seen.routines.clear();
  g_seen.act = [](const std::string& routine) {
    if (routine == "STEPPARSE") mParsedCommand().SkipExecution = 0;
    if (routine == "STEPEXEC") REPERR(24, 4);
  };
  Command("STEPWISE");
  EXPECT_EQ(g_seen.routines, (std::vector<std::string>{"STEPPARSE", "STEPEXEC"}));

  // So does the user's N at the More prompt.
  Reset();
  g_seen.routines.clear();
  g_seen.act = [](const std::string& routine) {
    mParsedCommand().SkipExecution = 0;
    if (routine == "STEPEXEC") mOutputLine().StopPrinting = MTRUE;
  };
  Command("STEPWISE");
  EXPECT_EQ(g_seen.routines, (std::vector<std::string>{"STEPPARSE", "STEPEXEC"}));
}

TEST_F(DispatchTest, PrintIsSetUpAndEndsSkipped) {
  // PRINT is built: no seam is reached; without arguments its routine records
  // message 8, and the command ends skipped.
  WatchRoutines();
  Reset();
  g_seen.routines.clear();
  Command("PRINT");
  EXPECT_TRUE(g_seen.routines.empty());
  EXPECT_EQ(mErrorState().ERNUM[0], 8);
  EXPECT_EQ(mParsedCommand().Table1Function, 1);
  EXPECT_EQ(mParsedCommand().SkipExecution, 1);
}

TEST_F(DispatchTest, DataEntryRunsItsOwnRoutinesAndMarksTheColumns) {
  // READ, SET and INSERT are built: no seam is reached; a READ without arguments
  // is refused by its parse routine, the style is cleared and the columns marked.
  WatchRoutines();
  Reset();
  g_seen.routines.clear();
  g_seen.markColumns = 0;
  Command("READ");
  EXPECT_TRUE(g_seen.routines.empty());
  EXPECT_EQ(mIoBlock().EntryStyle, kEntryNone);
  EXPECT_EQ(mParsedCommand().Table1Function, 0);
  EXPECT_EQ(g_seen.markColumns, 1);
}

TEST_F(DispatchTest, ResultsOfTheSessionCommands) {
  WatchRoutines();
  struct Case {
    const char* word;
    INT4 result;
  } cases[] = {{"STOP", 1}, {"QUIT", 1}, {"EXIT", 1}, {"RESTART", 2}, {"MC", 3}, {"MCEXEC", 3},
               {"END", 0},  {"ENDOFDATA", 0}, {"NRC", 0}, {"HIERARCHY", 0}};
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(Command(c.word), c.result) << c.word;
    EXPECT_EQ(mErrorState().MSGPND, 0) << c.word;
  }
  EXPECT_TRUE(g_seen.routines.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DispatchTest, InterpreterSwitchesOfTableSeven) {
  Command("NOTITLE");
  EXPECT_EQ(mSessionSwitches().TitlesOn, 0);
  Command("TITLE");
  EXPECT_EQ(mSessionSwitches().TitlesOn, 1);
  Command("NOYIELD");
  EXPECT_EQ(mIsYieldOn(), MFALSE);
  Command("YIELD");
  EXPECT_EQ(mIsYieldOn(), MTRUE);
  Command("NOPROMPT");
  EXPECT_EQ(mSessionSwitches().ProjectPrompt, 0);
  EXPECT_EQ(mErrorState().MSGPND, 0);
}

TEST_F(DispatchTest, ZerrForgetsTheErrorsCounted) {
  mErrorState().IERROR = 2;
  mErrorState().NOSTOR = 1;
  mErrorState().NOSTCR = 1;
  Command("ZERR");
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mErrorState().NOSTOR, 0);
  EXPECT_EQ(mErrorState().NOSTCR, 0);
  EXPECT_EQ(g_seen.cancelGraph, 1);  // a failed command may have left a graph open

  Command("ZERR");
  EXPECT_EQ(g_seen.cancelGraph, 1);  // nothing to cancel without errors
}

TEST_F(DispatchTest, WordWithoutCommandIsReportedAsUnknown) {
  const std::string unknown = "* ERROR * Unknown QUORVEX command:  ALPH";
  const std::string misspelled = "        * Misspelled name, or error in read or set, or data out of place.";
  // Typed at the keyboard of an interactive session: the error line only.
  Command("ALPHA");
  EXPECT_EQ(Shown(), (Lines{"", unknown, ""}));
  EXPECT_EQ(mReaderState().EndOfInput, 0);  // no line was read after it
  EXPECT_EQ(mErrorState().ERMODE, 3);
  EXPECT_EQ(mErrorState().IERROR, 1);
  EXPECT_EQ(mErrorState().MSGPND, 0);  // already printed

  // DTYP is looked up as a column statistic of table 1, but no command is described
  // for it (it is LET's function): it answers as an unknown word.
  Reset();
  Command("DTYPE");
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Unknown QUORVEX command:  DTYP", ""}));

  // From an exec file: the second line, and the data lines that follow are skipped
  // (here the unit has no file, so the skipping meets the end of the input at once).
  Reset();
  mOutputLine().InputUnit = 21;
  Command("ZZZZ");
  const Lines shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(Lines(shown.begin(), shown.begin() + 3), (Lines{"", "* ERROR * Unknown QUORVEX command:  ZZZZ", misspelled}));
  EXPECT_EQ(mReaderState().EndOfInput, 1);
  EXPECT_EQ(mParsedCommand().ReadMode, 0);

  // Not after the input has ended: nothing is read.
  Reset();
  mOutputLine().Interactive = MFALSE;
  mReaderState().EndOfInput = 1;
  const INT4 unit = mOutputLine().InputUnit;
  Command("DUMP");
  EXPECT_EQ(mReaderState().EndOfInput, 1);
  EXPECT_EQ(mOutputLine().InputUnit, unit);
  EXPECT_EQ(mParsedCommand().ReadMode, 0);
}

TEST_F(DispatchTest, ImpossibleTablesAndEntriesAreInternalErrors) {
  WatchRoutines();
  struct Case {
    INT4 table, entry, kind;
    void (*call)();
    const char* check;
  } cases[] = {
      {9, 1, 1, nullptr, "MCONTROL 146000"},  {0, 1, 1, nullptr, "MCONTROL 146000"},
      {1, 1, 5, nullptr, "MCONTROL 154800"},  {2, 0, 1, nullptr, "MCONTROL 159600"},
      {2, 138, 1, nullptr, "MCONTROL 159600"}, {2, 117, 1, nullptr, "MCONTROL 295400"},
      {3, 6, 1, nullptr, "MCONTROL 161200"},  {4, 26, 1, nullptr, "MCONTROL 388200"},
      {5, 20, 1, nullptr, "MCONTROL 440800"}, {6, 6, 1, nullptr, "MCONTROL 319000"},
      {8, 7, 1, nullptr, "MCONTROL 654800"},
      {5, 1, 1, [] { EXECTAB6(DispatchTest::Work()); }, "MCONTROL 315600"},
      {2, 1, 1, [] { INT4 r = 0; EXECTAB7(r, DispatchTest::Work()); }, "MCONTROL 331200"},
      {7, 1, 1, [] { EXECTAB8(DispatchTest::Work()); }, "MCONTROL 647600"},
  };
  for (const Case& c : cases) {
    Reset();
    g_seen.checks.clear();
    mParsedCommand().SkipExecution = c.kind;
    if (c.call) {
      mParsedCommand().CommandTable = c.table;
      mParsedCommand().CommandEntry = c.entry;
      c.call();
    } else {
      DispatchAt(c.table, c.entry);
    }
    EXPECT_EQ(g_seen.checks, std::vector<std::string>{c.check}) << c.table << " " << c.entry;
  }
  EXPECT_TRUE(g_seen.routines.empty());

  // A table-7 entry that the definition-driven path does not know either.
  Reset();
  g_seen.checks.clear();
  SetWord("ABCD");
  DispatchAt(7, 0);
  EXPECT_EQ(g_seen.checks, std::vector<std::string>{"MCONTROL 378400"});
}

// A command is a row and its routines: a row installed in place of the command
// table is found by its word and run by the routines it names, with the reading
// switch it asks for.
TEST_F(DispatchTest, InstalledRowIsLookedUpAndRun) {
  static std::vector<std::string> ran;
  ran.clear();
  static const CommandTableRow rows[] = {
      {8, "QQXW", 7, 4, 0, "test", true,
       {Run::kRoutines,
        [](WorkArea&) -> std::unique_ptr<CommandOptions> {
          ran.push_back("parse " + std::to_string(mReaderState().ReadingInput));
          return std::make_unique<CommandOptions>();
        },
        [](WorkArea&, CommandOptions&) { ran.push_back("exec " + std::to_string(mReaderState().ReadingInput)); },
        Reads::kLinesWhileParsing}},
      {7, "QQXZ", 8, 4, 0, "test", true, {Run::kStop}},
  };
  mInstallCommandTable(rows);
  EXPECT_EQ(Command("QQXWORD"), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"parse 1", "exec 0"}));
  EXPECT_EQ(Command("QQXZ"), 1);
  SetWord("DESC");  // not in the installed rows
  LOOKUPCMD();
  EXPECT_EQ(mParsedCommand().CommandState, 0);
  EXPECT_TRUE(g_seen.checks.empty());

  mInstallCommandTable(mCommandTable());
  SetWord("QQXW");
  LOOKUPCMD();
  EXPECT_EQ(mParsedCommand().CommandState, 0);  // gone with the rows that held it
}

// The parse routine's options reach the execution routine and end with the
// command; a parse routine that returns none ends the command before execution.
TEST_F(DispatchTest, OptionsLiveAsLongAsTheCommand) {
  static std::vector<std::string> ran;
  static bool refuse = false;
  struct Options : CommandOptions {
    ~Options() override { ran.push_back("options end"); }
    INT4 value = 0;
  };
  static const CommandTableRow rows[] = {
      {8, "QQXW", 7, 4, 0, "test", true,
       {Run::kRoutines,
        [](WorkArea&) -> std::unique_ptr<CommandOptions> {
          ran.push_back("parse");
          if (refuse) return nullptr;
          auto options = std::make_unique<Options>();
          options->value = 7;
          return options;
        },
        [](WorkArea&, CommandOptions& options) {
          ran.push_back("exec " + std::to_string(mOptionsOf<Options>(options).value));
        }}},
  };
  mInstallCommandTable(rows);
  ran.clear();
  Command("QQXW");
  EXPECT_EQ(ran, (std::vector<std::string>{"parse", "exec 7", "options end"}));
  ran.clear();
  refuse = true;
  Command("QQXW");
  EXPECT_EQ(ran, std::vector<std::string>{"parse"});
  refuse = false;
  mInstallCommandTable(mCommandTable());
}

TEST_F(DispatchTest, InternalErrorEndsTheCommandWithSeverityFour) {
  InternalCheckReport reported;  // the check's own report
  ServiceOverride installed(mInternalCheckReport, mSetInternalCheckReport, reported);
  DispatchAt(2, 117);
  EXPECT_EQ(Shown(), Lines{"* ASSERTION FAILED IN MODULE MCONTROL AT LINE 295400"});
  EXPECT_EQ(mErrorState().ERNUM[0], 63);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
}

}  // namespace
