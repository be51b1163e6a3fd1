// The session reset that RESTART uses (what it sets back, what survives it), and the
// tests' guard built on it: every part of the shared state fresh again, and two runs
// that leave different state behind each starting fresh in either order.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/MacroBlockTable.h"
#include "compute/WindowSideState.h"
#include "datacmd/IoBlock.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowPrint.h"
#include "dialogs/TableFiles.h"
#include "dialogs/TableWindow.h"
#include "doe/optimize/MROptScratch.h"
#include "doe/optimize/OptiPlot.h"
#include "graph/elements/BoxplotElement.h"
#include "graph/elements/ChartData.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/RandomNumbers.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionReset.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// One part of the shared state: how a test changes it, whether it holds its fresh
// session's value, and whether the session reset (mResetSessionState) sets it back;
// the parts it does not set back a restart keeps, or INITSESS sets them itself.
// The fresh values are those a session starts with: widths 79 (output) and 160
// (input), BRIEF 2, 57 by 17 character graphs, keyboard unit 5 and Session window
// unit 6, group warning 100 and maximum 1000, a first row block of 200 rows, the
// data editor's standard column width 8, an English locale's separators "." and ",".
struct Part {
  const char* name;
  void (*change)();
  bool (*fresh)();
  bool sessionReset;
};

bool Blank(const char* text, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (text[i] != ' ') return false;
  return true;
}

const Part kParts[] = {
    {"output width", [] { mOutputLine().OutputWidth = mOutputLine().SessionWidth = 60; },
     [] { return mOutputLine().OutputWidth == 79 && mOutputLine().SessionWidth == 79; }, true},
    {"input width", [] { mParsedCommand().InputWidth = 80; }, [] { return mParsedCommand().InputWidth == 160; }, true},
    {"BRIEF", [] { mOutputLine().BriefLevel = 0; }, [] { return mOutputLine().BriefLevel == 2; }, true},
    {"switches",
     [] {
       mReaderState().EchoSwitch = mSessionSwitches().UpperCaseOutput = 1;
       mSessionSwitches().TitlesOn = mSessionSwitches().ProfessionalGraphics = mSessionSwitches().ConstantTerm = 0;
     },
     [] {
       return mReaderState().EchoSwitch == 0 && mSessionSwitches().UpperCaseOutput == 0 && mSessionSwitches().TitlesOn == 1 && mSessionSwitches().ProfessionalGraphics == 1 &&
              mSessionSwitches().ConstantTerm == 1;
     },
     true},
    {"character graphs", [] { mSessionSwitches().CharGraphWidth = mSessionSwitches().CharGraphHeight = 30; },
     [] { return mSessionSwitches().CharGraphWidth == 57 && mSessionSwitches().CharGraphHeight == 17; }, true},
    {"units", [] { mOutputLine().InputUnit = mOutputLine().OutputUnit = 20; },
     [] { return mOutputLine().InputUnit == 5 && mOutputLine().OutputUnit == 6; }, true},
    {"exec levels",
     [] {
       mExecLevels().ExecLevel = 1;
       mExecLevels().ExecRepeatWanted[0] = 3;
     },
     [] { return mExecLevels().ExecLevel == 0 && mExecLevels().ExecRepeatWanted[0] == 0; }, true},
    {"output line",
     [] {
       const char text[] = "C2 =";
       OUTTEXT(4, text);
     },
     [] { return mOutputLine().Column == 1 && Blank(mOutputLine().Text.data(), mOutputLine().Text.size()); }, true},
    {"page counters", [] { mOutputLine().PageLine = mOutputLine().ScreenLine = 7; },
     [] { return mOutputLine().PageLine == 1 && mOutputLine().ScreenLine == 1 && mOutputLine().FileLine == 1; }, true},
    {"carried errors", [] { mErrorState().NOSTCR = 2; }, [] { return mErrorState().NOSTCR == 0; }, true},
    {"file name", [] { mParsedCommand().FileNameGiven = 1; }, [] { return mParsedCommand().FileNameGiven == 0; }, true},
    {"group limits",
     [] {
       SETGRPW(3);
       SETGRPX(4);
     },
     [] { return GETGRPW() == 100 && GETGRPX() == 1000; }, true},
    {"first row block", [] { mSetHighestLength(5000); }, [] { return mGetHighestLength() == 200; }, true},
    // What the session reset leaves.
    {"error count", [] { REPERR(18, 4); }, [] { return mErrorState().IERROR == 0 && mErrorState().MSGPND == 0; },
     false},
    {"arguments", [] { mParsedCommand().ArgCount = 2; }, [] { return mParsedCommand().ArgCount == 0; }, false},
    {"cancel",
     [] {
       mCommandCycle().CancelLatch = 1;
       mSetCancelRequested(MTRUE);
     },
     [] { return mCommandCycle().CancelLatch == 0 && mCancelRequested() == MFALSE; }, false},
    {"random seeds", [] { mRandomState().RandomSeeds[0] = 5; },
     [] { return mRandomState().RandomSeeds[0] == 1; }, false},
    {"running macro", [] { mCommandCycle().macroKind = 1; }, [] { return mCommandCycle().macroKind == 0; },
     false},
    {"macro blocks", [] { mMacroBlockTable().entries.push_back({8, 100}); },
     [] { return mMacroBlockTable().entries.empty(); }, false},
    {"data entry", [] { mIoBlock().ColumnCount = 3; }, [] { return mIoBlock().ColumnCount == 0; }, false},
    {"project settings", [] { mSessionSettings().settings[5] = 100; },
     [] { return mSessionSettings().settings[5] == 79; }, false},
    {"Session text",
     [] {
       const char text[] = "* ERROR * C1";
       const INT4 n = static_cast<INT4>(std::strlen(text));
       mSessionWriteText(FSTRING{const_cast<char*>(text), n}, n, 1);
     },
     [] { return mSessionTranscript().empty(); }, false},
    {"typed lines", [] { mTranscriptHost().QueueLine("1 2 3"); },
     [] { return mTranscriptHost().QueuedLines() == 0; }, false},
    {"command language", [] { mSessionCommandsEnabled(0); }, [] { return mSessionCommandsEnabled(2) == 1; }, false},
    {"Session mode", [] { SETMODE(1); }, [] { return SETMODE(2) == 0; }, false},
    {"default column's width", [] { mSetDefaultFormatWidth(14); },
     [] { return mGetDefaultVariable()->format->width == 8; }, false},
    {"number separators",
     [] {
       mSetInputDecimal(',');
       mSetOutputDecimal(',');
       mSetInputListSeparator(';');
       mSetOutputListSeparator(';');
     },
     [] {
       return mGetInputDecimal() == '.' && mGetOutputDecimal() == '.' && mGetInputListSeparator() == ',' &&
              mGetOutputListSeparator() == ',';
     },
     false},
    // Records of the commands and windows that only the tests' guard sets back.
    {"matrix plot cell", [] { mMatrixPlot().row = 3; }, [] { return mMatrixPlot().row == 1; }, false},
    {"boxplot model", [] { mBoxplotModel().number = 2; }, [] { return mBoxplotModel().number == 1; }, false},
    {"chart bars", [] { mChartBars().clusterBars = 3; }, [] { return mChartBars().clusterBars == 1; }, false},
    {"print title", [] { mDEPrintTitle() = "Sales"; }, [] { return mDEPrintTitle().empty(); }, false},
    {"cell editor's edit procedure", [] { mDECellEditPrevious() = DefWindowProcA; },
     [] { return mDECellEditPrevious() == nullptr; }, false},
    {"dialog table files", [] { mClgTableFiles().numbers.push_back(7); },
     [] { return mClgTableFiles().numbers.empty(); }, false},
    {"dialog table windows", [] { mClgTableWindows().lastFocusBox = 2; },
     [] { return mClgTableWindows().lastFocusBox == -1; }, false},
    {"optimizer's scratch columns", [] { mMROptScratch().MROptScratchColumns.push_back(4); },
     [] { return mMROptScratch().MROptScratchColumns.empty(); }, false},
    {"current optimization plot",
     [] {
       static char plot;  // never reached through the pointer
       mOptiPlotCurrent().record = reinterpret_cast<OptiPlot*>(&plot);
     },
     [] { return mOptiPlotCurrent().record == nullptr; }, false},
};

// The parts that are not fresh, in table order.
std::vector<std::string> Stale() {
  std::vector<std::string> names;
  for (const Part& part : kParts)
    if (!part.fresh()) names.push_back(part.name);
  return names;
}

void ChangeEveryPart() {
  for (const Part& part : kParts) {
    ASSERT_TRUE(part.fresh()) << part.name;
    part.change();
    ASSERT_FALSE(part.fresh()) << part.name;
  }
}

TEST(SessionResetTest, SetsBackTheSessionAndLeavesWhatARestartKeeps) {
  qvxtest::SessionStateGuard guard;
  ChangeEveryPart();
  mResetSessionState();
  for (const Part& part : kParts) EXPECT_EQ(part.fresh(), part.sessionReset) << part.name;
}

TEST(SessionStateGuardTest, SetsBackEveryPart) {
  {
    qvxtest::SessionStateGuard before;
    ChangeEveryPart();
  }
  EXPECT_EQ(Stale(), std::vector<std::string>{});
  ChangeEveryPart();
  qvxtest::SessionStateGuard after;
  EXPECT_EQ(Stale(), std::vector<std::string>{});
}

// Two runs of commands that leave different state behind: a command read from an
// exec file that fails after a line and half of another are written, and a macro
// waiting, with the command language off, for data lines typed at the keyboard.
void FailedCommandInAnExecFile() {
  mExecLevels().ExecLevel = 1;
  const char shown[] = "C1 =";
  OUTTEXT(4, shown);
  OUTLINE();  // a Session text line, counted on the page
  const char pending[] = "C2 =";
  OUTTEXT(4, pending);
  REPERR(18, 4);
  mOutputLine().InputUnit = 20;
  mSetHighestLength(5000);
}
const std::vector<std::string> kExecLeftovers = {"units",       "exec levels",     "output line", "page counters",
                                                 "first row block", "error count", "Session text"};

void MacroWaitingForData() {
  mCommandCycle().macroKind = 1;
  mMacroBlockTable().entries.push_back({8, 100});
  mIoBlock().ColumnCount = 3;
  mTranscriptHost().QueueLine("1 2 3");
  mSessionCommandsEnabled(0);
  SETGRPW(3);
}
const std::vector<std::string> kMacroLeftovers = {"group limits", "running macro", "macro blocks", "data entry",
                                                  "typed lines",  "command language"};

TEST(SessionStateGuardTest, EachRunStartsFreshWhicheverRanBefore) {
  struct Run {
    void (*commands)();
    const std::vector<std::string>* leftovers;
  };
  const Run exec{FailedCommandInAnExecFile, &kExecLeftovers};
  const Run macro{MacroWaitingForData, &kMacroLeftovers};
  for (const std::array<Run, 2>& order : {std::array<Run, 2>{exec, macro}, std::array<Run, 2>{macro, exec}}) {
    for (const Run& run : order) {
      qvxtest::SessionStateGuard guard;
      EXPECT_EQ(Stale(), std::vector<std::string>{});
      run.commands();
      EXPECT_EQ(Stale(), *run.leftovers);
    }
  }
}

}  // namespace
