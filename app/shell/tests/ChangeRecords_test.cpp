// Change records and worksheet-level services: the change record reaches the
// worksheet's flags, the data editor, the DDE links and the Info window; the
// reservation marks; opening, resetting and restarting.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "interp/tests/session_work_area_test_support.h"
#include "dataedit/DataEditorServices.h"
#include "files/ui/FileMenuServices.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionStart.h"
#include "links/DdeServices.h"
#include "interp/InterpreterShell.h"
#include "qvxservice.h"
#include "session/WorksheetReset.h"
#include "shell/ShellServices.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorksheetData.h"
#include "interp/CommandCycle.h"
#include "macro/MacroServices.h"

namespace {

using worktest::SessionWorkAreaTest;

// What the services told their neighbours, in order.
std::vector<std::string> g_calls;
// Each test compares the whole list, so a call made twice, missing or out of order fails it. Tests
// empty the list just before the step they examine, which keeps calls made by their own
// preparation out of the comparison.
void Call(const std::string& what) { g_calls.push_back(what); }

// The Info window's repaint request and the data editor's settings are recorded
// instead of made.
class NotedInfoRepaint : public WindowUpdates {
 public:
  void requestInfoRepaint() override { Call("info"); }
};
// Only applySettings is recorded here; everything else keeps the behaviour of DataEditorGrid.
// NotedRepaints further down builds on this class, so the refresh tests record "settings" as well.
class NotedSettings : public DataEditorGrid {
 public:
  void applySettings() override { Call("settings"); }
};
// So is the restart of the DDE links.
class NotedLinks : public DdeLinks {
 public:
  void restart() override { Call("dde restart"); }
};

// Runs each test on the session work area with recorders in place of the neighbouring services.
// The overrides sit in optionals because they can be installed only after the base fixture has
// been set up, and must be gone before it is torn down.
class ChangeRecordsTest : public SessionWorkAreaTest {
 protected:
  void SetUp() override {
    SessionWorkAreaTest::SetUp();
    infoInstalled_.emplace(mWindowUpdates, mSetWindowUpdates, info_);
    settingsInstalled_.emplace(mDataEditorGrid, mSetDataEditorGrid, settings_);
    linksInstalled_.emplace(mDdeLinks, mSetDdeLinks, links_);
    // The session's own steps, without a window side that another test of the
    // program may have left installed.
    shellInstalled_.emplace(mInterpreterShell, mSetInterpreterShell, shell_);
    // Drops whatever the previous test recorded and anything noted during set-up, so a test may
    // compare g_calls without clearing it first.
    g_calls.clear();
  }

  void TearDown() override {
    // Overrides come off in the reverse order of their installation, and all before the base
    // tear-down, which therefore runs without the recorders.
    shellInstalled_.reset();
    linksInstalled_.reset();
    settingsInstalled_.reset();
    infoInstalled_.reset();
    SessionWorkAreaTest::TearDown();
  }

 private:
  // Each recorder is declared before the override that refers to it. Members are destroyed in
  // reverse order, so an override still in place would go before its object does.
  NotedInfoRepaint info_;
  std::optional<ServiceOverride<WindowUpdates>> infoInstalled_;
  NotedSettings settings_;
  std::optional<ServiceOverride<DataEditorGrid>> settingsInstalled_;
  NotedLinks links_;
  std::optional<ServiceOverride<DdeLinks>> linksInstalled_;
  InterpreterShell shell_;
  std::optional<ServiceOverride<InterpreterShell>> shellInstalled_;
};

// ------------------------------------------------------------------ change record

TEST_F(ChangeRecordsTest, ChangeRecordReachesFlagsDataEditorAndInfoWindow) {
  // One change record and what it must leave behind: calls lists the expected notes in order, and
  // the three booleans are the states of the worksheet's flags afterwards.
  struct Case {
    INT4 kind;
    INT4 number;
    bool macroLocal;
    std::vector<std::string> calls;
    bool flagged;  // the per-variable flag
    bool changeMark;
    bool workAreaChanged;
  };
  // The first row, for example, reports column 4: the editor is told "editor 4", then the Info
  // window is asked to repaint, and columnChanged[3] is set. Matrices and constants skip the
  // editor but still reach the Info window.
  const Case cases[] = {
      {VT_COL, 4, false, {"editor 4", "info"}, true, true, true},
      {VT_MAT, 2, false, {"info"}, true, true, true},
      {VT_CONST, 9, false, {"info"}, true, true, true},
      {1, 4, false, {"info"}, false, false, true},    // another kind: only the overall flag
      {VT_COL, 4, true, {}, false, false, false},     // the running local macro's own column
  };
  struct NotedEditor : DataEditorWindow {
    void noteColumnChanged(INT4 column) override { Call("editor " + std::to_string(column)); }
  } editor;
  ServiceOverride editorInstalled(mDataEditorWindow, mSetDataEditorWindow, editor);
  // Claims every variable for the macro, in all rows. The rows with macroKind 0 still expect their
  // notes, so the claim counts only while a local macro runs.
  struct OwnsEverything : MacroVariables {
    INT4 varFlag(INT4, INT4) override { return 1; }
  } macro;
  ServiceOverride macroInstalled(mMacroVariables, mSetMacroVariables, macro);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.macroLocal ? " local" : ""));
    // The last row uses column 4 again, like the first. Without clearing, the flags set by the
    // first row would still be up and the row that expects nothing would fail.
    mCClearWorkAreaChangeFlags();
    worksheet_->changeMark = MFALSE;
    // Starts out true so that a change record has something to drop; it must end up as the
    // opposite of the change mark.
    worksheet_->pristine = MTRUE;
    mCommandCycle().macroKind = c.macroLocal ? 1 : 0;
    g_calls.clear();

    mVarChanged(c.kind, c.number, 0);

    EXPECT_EQ(g_calls, c.calls);
    // Any kind that is neither column nor matrix reads the constants' flags. The row with kind 1
    // therefore checks that constant 4 was not flagged by mistake.
    const MBOOL* flags = c.kind == VT_COL ? worksheet_->columnChanged
                         : c.kind == VT_MAT ? worksheet_->matrixChanged
                                            : worksheet_->constantChanged;
    // Variable numbers start at 1 and the flag arrays at 0, so column 4 is at index 3.
    EXPECT_EQ(flags[c.number - 1] != MFALSE, c.flagged);
    EXPECT_EQ(worksheet_->changeMark != MFALSE, c.changeMark);
    EXPECT_EQ(worksheet_->pristine == MFALSE, c.changeMark);
    EXPECT_EQ(worksheet_->workAreaChanged != MFALSE, c.workAreaChanged);
  }
}

// Without a data window the data editor flags the column modified and advises the
// DDE links of the column.
TEST_F(ChangeRecordsTest, ColumnChangeReachesTheDdeLinksThroughTheDataEditor) {
  MakeColumn(4, {1.0, 2.0});
  // The mark is taken down after the column is made, so the check at the end can only see the mark
  // set by VARCHG.
  mSetRCModified(VT_COL, 4, MFALSE);
  struct AdvisedLinks : NotedLinks {
    void noteColumnChange(INT4 column) override { Call("dde " + std::to_string(column)); }
  } links;
  // Takes the place of the fixture's links recorder for this test only. It is declared after the
  // object it refers to, so it is removed first.
  ServiceOverride installed(mDdeLinks, mSetDdeLinks, links);
  g_calls.clear();
  const INT4 kind = VT_COL, number = 4, worksheet = 0;
  VARCHG(kind, number, worksheet);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"dde 4", "info"}));
  EXPECT_EQ(mGetRCModified(VT_COL, 4), MTRUE);
}

TEST_F(ChangeRecordsTest, ChangeMarkEntries) {
  WSFLG1();
  EXPECT_EQ(mGetWorksheetChangedMark(), MTRUE);
  EXPECT_EQ(worksheet_->pristine, MFALSE);
  // Put back by hand because WSFLG1 dropped it; if WSFLG0 dropped it too, the last check would
  // show it.
  worksheet_->pristine = MTRUE;
  WSFLG0();
  EXPECT_EQ(mGetWorksheetChangedMark(), MFALSE);
  EXPECT_EQ(worksheet_->pristine, MTRUE);  // clearing leaves the pristine flag alone
}

// ------------------------------------------------------------------ reservations

TEST_F(ChangeRecordsTest, ReservationMarksComeAndGo) {
  // The same number is used for all three kinds in turn, and each reservation must be gone again
  // before the next kind is tried.
  for (INT4 kind : {VT_CONST, VT_COL, VT_MAT}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(ISRSV(kind, 7), 0);
    VARRSV(kind, 7);
    EXPECT_EQ(ISRSV(kind, 7), 1);
    VARUNR(kind, 7);
    EXPECT_EQ(ISRSV(kind, 7), 0);
  }
  double value = 0.0;
  // A constant that is not set answers MFALSE but still fills in the value, with the unset marker.
  EXPECT_EQ(mGetConstValue(7, value), MFALSE);  // back to the unset marker
  EXPECT_EQ(value, worktest::kUnset);
  EXPECT_EQ(mGetRCLength(VT_COL, 7), 0);
  EXPECT_TRUE(mErrorState().ERNUM[0] == 0);
}

TEST_F(ChangeRecordsTest, ConstantHoldingTextIsNeverReserved) {
  mSetConstText(5, "abc");
  EXPECT_EQ(ISRSV(VT_CONST, 5), 0);
}

TEST_F(ChangeRecordsTest, ReservationOfAnotherKindIsAnInternalCheck) {
  struct Case {
    const char* location;
    void (*run)();
  };
  // Each routine reports its own location when given a kind it does not handle. ISRSV must still
  // return an answer after the check, and that answer is 0.
  const Case cases[] = {
      {"336400", [] { VARRSV(1, 3); }},
      {"340300", [] { VARUNR(5, 3); }},
      {"344900", [] { EXPECT_EQ(ISRSV(0, 3), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    // Errors are cleared for each row, so a check left by the routine before cannot pass for this
    // one's.
    ClearErrors();
    c.run();
    ExpectBookCheck(c.location);
  }
}

// ------------------------------------------------------------- opening worksheets

HWND g_newWindow = nullptr;

TEST_F(ChangeRecordsTest, OpeningANewWorksheet) {
  struct NewDataWindows : ShellWindowNotices {
    bool refused = false;
    // Does the work expected of a real data window: it creates the window and adds a worksheet
    // under its handle. With refused set it does neither, which stands for a window that could not
    // be created.
    MHWND createDataWindow() override {
      if (refused) return nullptr;
      g_newWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
      mCAddWorksheet(g_newWindow);
      // A leftover name, so that the empty name checked below proves that opening a new worksheet
      // clears it.
      mSetCurrentWorksheetFileName("old.qwk");
      return g_newWindow;
    }
  } windows;
  ServiceOverride installed(mShellWindowNotices, mSetShellWindowNotices, windows);
  const INT4 unused = 0;
  EXPECT_EQ(mFOpenNewWorksheet(unused), 1);
  EXPECT_EQ(mCGetCurrentWorksheetHandle(), static_cast<MHWND>(g_newWindow));
  EXPECT_STREQ(mGetCurrentWorksheetFileName(), "");

  // The window could not be created.
  windows.refused = true;
  EXPECT_EQ(mOpenNewWorksheet(), MFALSE);
  // The workbook is marked as closing and destroyed while the window whose handle it was given
  // still exists; the window goes last.
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  DestroyWindow(g_newWindow);
}

TEST_F(ChangeRecordsTest, NoSixthWorksheet) {
  // With the fixture's own worksheet these make five, the maximum.
  for (int i = 0; i < 4; ++i) Open();
  struct NoWindow : ShellWindowNotices {
    // Records being asked at all. The list must stay empty, which shows that the limit is checked
    // before any window is created.
    MHWND createDataWindow() override {
      Call("window");
      return nullptr;
    }
  } windows;
  ServiceOverride installed(mShellWindowNotices, mSetShellWindowNotices, windows);
  mSessionClearTranscript();
  const INT4 unused = 0;
  EXPECT_EQ(mFOpenNewWorksheet(unused), 0);
  // The two lines of the error; how the message printer lays out a second line is
  // its own business.
  const std::vector<std::string>& lines = mSessionTranscript();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "* ERROR * Maximum number of worksheets is 5; command cannot be completed.");
  EXPECT_NE(lines[1].find("* Close one or more worksheets and try again."), std::string::npos);
  EXPECT_TRUE(g_calls.empty());
}

// ------------------------------------------------------------- resetting variables

TEST_F(ChangeRecordsTest, ResetErasesColumnsAndConstantsButNotMatrices) {
  for (INT4 c = 1; c <= 3; ++c) MakeColumn(c, {1.0 * c});
  mSetConstValue(1, 3.0);
  // Two of the three predefined constants are overwritten, so the reset has to write their values
  // again and not merely leave them alone.
  mSetConstValue(1000, 5.0);
  mSetConstValue(998, 6.0);
  ASSERT_EQ(mAllocMatrix(1, 2, 1, 0), MTRUE);
  mGetRCValuePtr(VT_MAT, 1)[0] = 7.0;
  mGetRCValuePtr(VT_MAT, 1)[1] = 8.0;
  mSetCurIndicatorVarOn(MTRUE);

  mResetWorksheetVariables();

  for (INT4 c = 1; c <= 3; ++c) EXPECT_FALSE(mIsRCInUse(VT_COL, c)) << c;
  double value = 0.0;
  EXPECT_EQ(mGetConstValue(1, value), MFALSE);
  struct Predefined {
    INT4 k;
    double value;
  };
  // After the reset 998 holds the missing value, 999 holds e, computed as exp(1), and 1000 holds
  // pi, computed as acos(-1).
  for (const Predefined& p : {Predefined{998, worktest::kMissing}, Predefined{999, std::exp(1.0)},
                              Predefined{1000, std::acos(-1.0)}}) {
    EXPECT_EQ(mGetConstValue(p.k, value), MTRUE) << p.k;
    EXPECT_DOUBLE_EQ(value, p.value) << p.k;
  }
  ASSERT_EQ(mGetRCRowCt(VT_MAT, 1), 2);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 1)[0], 7.0);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 1)[1], 8.0);
  EXPECT_EQ(mReadCurrentDE().bIndicatorVarOn, MFALSE);
  EXPECT_EQ(mSessionPendingReset(), MTRUE);
  // The DDE restart may come anywhere in the sequence, but applying the settings must be the last
  // step.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "dde restart"), g_calls.end());
  EXPECT_EQ(g_calls.back(), "settings");
  EXPECT_TRUE(mWorkGuardIntact(Work()));
}

TEST_F(ChangeRecordsTest, ResetRefusedWhileAnotherWorksheetIsOnlyTemporarilyCurrent) {
  MakeColumn(1, {1.0});
  Worksheet* other = Open();
  Worksheet* first = worksheet_;
  // Makes the fixture's worksheet the current one, so that the other becomes current only through
  // the temporary switch that follows.
  mCMakeWorksheetCurrent(first->handle);
  qvxtest::PromptRecorder prompts;
  mCSetTempCurrentWorksheet(other->handle, MTRUE);
  mResetWorksheetVariables();
  // The switch is undone before the checks, so they look at the first worksheet, where column 1
  // was made.
  mCSetTempCurrentWorksheet(other->handle, MFALSE);
  ASSERT_EQ(prompts.count(), 1u);
  // The refusal shows the failed condition itself, so rewording that condition in the reset breaks
  // this check.
  EXPECT_NE(prompts.last().text.find("mCIsTempCurrentWorksheet( ) == MFALSE && mInYieldLoop() == MFALSE"),
            std::string::npos);
  EXPECT_TRUE(mIsRCInUse(VT_COL, 1));
  EXPECT_EQ(mSessionPendingReset(), MFALSE);
}

// ---------------------------------------------------------- restarting the session

TEST_F(ChangeRecordsTest, RestartAsksFirstThenStartsTheSessionAgain) {
  mOutputLine().OutputWidth = 100;  // the session reset sets it back to 79
  struct NotedRestore : InputRestore {
    void restoreInput() override { Call("input"); }
  } restore;
  ServiceOverride restoreInstalled(mInputRestore, mSetInputRestore, restore);
  struct Asked : ProjectSaveQuestion {
    INT4 answer = 0;
    INT4 querySaveProject(const char* text) override {
      Call(std::string("ask '") + text + "'");
      return answer;
    }
  } question;
  ServiceOverride questionInstalled(mProjectSaveQuestion, mSetProjectSaveQuestion, question);
  // The refusal has to come first: it must leave the width at 100. After an accepted restart the
  // width is already 79, and the check for 100 would fail.
  for (INT4 answer : {0, 1}) {
    question.answer = answer;
    g_calls.clear();
    const INT4 unused = 0;
    EXPECT_EQ(mFRestartSession(unused), answer);
    const std::vector<std::string> expected =
        answer ? std::vector<std::string>{"ask ''", "settings", "input"} : std::vector<std::string>{"ask ''"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(mOutputLine().OutputWidth, answer ? 79 : 100);
  }
}

TEST_F(ChangeRecordsTest, SessionStartClearsTheChangeMarkAndWritesTheGuardWord) {
  WSFLG1();
  // Spoils the guard word, which lies just past the end of the work area, so that an intact guard
  // afterwards proves INITSESS wrote it.
  Work().SetWord(Work().size + 1, 0.0);
  INITSESS(Work());
  EXPECT_EQ(mGetWorksheetChangedMark(), MFALSE);
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_TRUE(mWorkGuardIntact(Work()));
  EXPECT_EQ(mGetHighestLength(), 200);
  // Starting the session applies the settings once and, unlike resetting the variables, does not
  // restart the DDE links.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"settings"}));
}

TEST_F(ChangeRecordsTest, StopAsksToSaveTheProject) {
  struct Case {
    INT4 answer;
    // The number of characters of the text handed over: 4 passes just STOP, 14 passes it with its
    // ten trailing blanks. The longer text raises the check, yet the question is still asked and
    // the command still goes on.
    INT4 length;
    INT4 proceed;
    std::vector<std::string> lines;
  };
  const std::string check = "* ASSERTION FAILED IN MODULE BOOK     AT LINE 292400";
  const Case cases[] = {
      {1, 4, 1, {}},
      {0, 4, 0, {"* NOTE * Command cancelled."}},
      {1, 14, 1, {check}},  // a command text longer than 13 characters
  };
  struct Asked : ProjectSaveQuestion {
    INT4 answer = 0;
    INT4 querySaveProject(const char* text) override {
      Call(text);
      return answer;
    }
  } question;
  ServiceOverride installed(mProjectSaveQuestion, mSetProjectSaveQuestion, question);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    question.answer = c.answer;
    ClearErrors();
    g_calls.clear();
    char text[] = "STOP          ";
    // Neither of the two possible answers, so a call that never sets it is noticed.
    INT4 proceed = -1;
    CANNOT(FSTRING{text, c.length}, c.length, proceed);
    EXPECT_EQ(proceed, c.proceed);
    // The question reads the same in every row, so the trailing blanks of the 14-character text do
    // not reach it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Stop.\r\n"}));
    EXPECT_EQ(mSessionTranscript(), c.lines);
  }
}

// ------------------------------------------------------------ data window refresh

// The repaints are recorded too, and the compressed display can be turned on.
class NotedRepaints : public NotedSettings {
 public:
  // Turned off, it passes on the base class's answer and does not force MFALSE.
  MBOOL isCompressed() override { return compressed ? MTRUE : NotedSettings::isCompressed(); }
  void repaintColumn(INT4 c) override { Call("column " + std::to_string(c)); }
  void repaintGrid() override { Call("grid"); }

  bool compressed = false;
};

// Puts a second grid recorder over the one from ChangeRecordsTest and starts with two columns, of
// two rows and one row, that carry no modified mark. Each test then marks just what it wants
// refreshed.
class RefreshTest : public ChangeRecordsTest {
 protected:
  void SetUp() override {
    ChangeRecordsTest::SetUp();
    repaintsInstalled_.emplace(mDataEditorGrid, mSetDataEditorGrid, repaints_);
    MakeColumn(1, {1.0, 2.0});
    MakeColumn(2, {3.0});
    for (INT4 c : {1, 2}) mSetRCModified(VT_COL, c, MFALSE);
    // Cleared again because making and marking the columns comes after the base set-up emptied the
    // list.
    g_calls.clear();
  }
  void TearDown() override {
    // This grid override went on last and so comes off first, before the base fixture removes its
    // own.
    repaintsInstalled_.reset();
    ChangeRecordsTest::TearDown();
  }

  NotedRepaints repaints_;

 private:
  std::optional<ServiceOverride<DataEditorGrid>> repaintsInstalled_;
};

TEST_F(RefreshTest, OnlyModifiedColumnsAreRepaintedInTheirArea) {
  mSetRCModified(VT_COL, 2, MTRUE);
  mRefreshDataWindowColumns(0);
  // Column 1 carries no mark and is left out, while the Info window is asked once, after the
  // repaint.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"column 2", "info"}));
  EXPECT_EQ(mGetRCModified(VT_COL, 2), MFALSE);
  // The refresh also stores the extent of the data: columns 1 to 2, with the row count 2 taken
  // from the longer column.
  const DEDataExtent extent = mDEGetStoredExtent();
  EXPECT_EQ(extent.firstColumn, 1);
  EXPECT_EQ(extent.lastColumn, 2);
  EXPECT_EQ(extent.rowCount, 2);
  EXPECT_EQ(extent.columnsInUse, 2);
}

TEST_F(RefreshTest, AllColumnsRepaintTheWholeGridOnce) {
  // With argument 1 the marks do not matter: no column is marked here, yet the grid is repainted,
  // and no column is repainted singly.
  mRefreshDataWindowColumns(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"grid", "info"}));
}

TEST_F(RefreshTest, AFormatKeptOnceRepaintsTheWholeGrid) {
  mSetRCAutomatic(VT_COL, 2, MFALSE);
  mSetRCModified(VT_COL, 2, MTRUE);
  mRefreshDataWindowColumns(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"grid", "info"}));
  // The pending mark is down after the refresh, so the full repaint is not owed a second time.
  EXPECT_EQ(mGetRCRefreshPending(VT_COL, 2), MFALSE);
}

// A column marked as holding data that has no rows loses its content at the
// refresh: with the compressed display the whole grid is laid out again.
TEST_F(RefreshTest, ContentChangeInTheCompressedDisplayRepaintsTheWholeGrid) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    repaints_.compressed = compressed;
    // Has to be set in both passes, because the refresh clears it once it finds that column 4 has
    // no rows.
    mSetRCHasData(VT_COL, 4, MTRUE);
    mSetRCModified(VT_COL, 4, MTRUE);
    g_calls.clear();
    mRefreshDataWindowColumns(0);
    const std::vector<std::string> expected = {compressed ? "grid" : "column 4", "info"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(mGetRCHasData(VT_COL, 4), MFALSE);
  }
}

}  // namespace
