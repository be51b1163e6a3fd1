// The passes at the start of every command over the columns (update marks, missing
// counts, number ranges, the Data window's modified columns and data extent) are
// passed over while nothing has reached a column since they last ran. A macro whose
// turns change only stored constants must leave the columns as they were, and one
// that changes a column (in its loop, or after turns that changed only constants)
// must leave the Data window's extent and the column's marks as a refresh after the
// change gives them. Every expected value is worked out by hand from the lines run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/ColumnSideMemo.h"
#include "qvxservice.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/MacroVariableQuery.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

using Values = std::vector<double>;

class MacroColumnPassesTest : public sessiontest::MacroFileSessionTest {
 protected:
  MacroColumnPassesTest() : MacroFileSessionTest("PASSES.MAC") {}
  // The macro PASSES whose lines are `body`.
  void WriteMacroBody(const std::string& body) const {
    WriteMacro("GMACRO\nPASSES\n" + body + "ENDMACRO\n");
  }
  static Values Column(INT4 c) {
    Values values;
    for (INT4 row = 1; row <= mGetRCRowCt(VT_COL, c); ++row) values.push_back(mGetColCellValue(c, row, nullptr));
    return values;
  }
  // One more command of the session the last Run left, without a new session's
  // restart.
  static void RunLine(const std::string& line) {
    mTranscriptHost().QueueLine(line);
    mReadAndRunCommand(Work());
  }
  // The data extent the Data window last stored: first and last column, rows,
  // columns in use.
  struct Extent {
    INT4 firstColumn, lastColumn, rowCount, columnsInUse;
  };
  static Extent StoredExtent() {
    const DE& de = mGetCurrentWorksheet()->editorState;
    return {de.i4FirstCol, de.i4LastCol, de.i4LastRow, de.i4ColsInUse};
  }
  // The Data window's stored extent and the highest column in use are as expected,
  // and the refresh after the last change has seen every column up to `lastChecked`:
  // none is left modified, and every column in use carries its update mark.
  static void ExpectRefreshed(const Extent& expected, INT4 lastColumn, INT4 lastChecked) {
    const Extent extent = StoredExtent();
    EXPECT_EQ(extent.firstColumn, expected.firstColumn);
    EXPECT_EQ(extent.lastColumn, expected.lastColumn);
    EXPECT_EQ(extent.rowCount, expected.rowCount);
    EXPECT_EQ(extent.columnsInUse, expected.columnsInUse);
    EXPECT_EQ(mGetLastColID(), lastColumn);
    for (INT4 col = 1; col <= lastChecked; ++col) {
      if (!mRCExists(VT_COL, col)) continue;
      EXPECT_EQ(mGetRCModified(VT_COL, col), MFALSE) << "C" << col;
      EXPECT_EQ(mGetRCMark(VT_COL, col), MTRUE) << "C" << col;
    }
  }
};

TEST_F(MacroColumnPassesTest, TheDataWindowFollowsWhatTheMacroChanged) {
  struct Case {
    const char* what;
    std::string body;  // the macro's lines between its name and ENDMACRO
    INT4 column;       // the column to read after the session
    Values values;     // its values then (none: absent)
    Extent extent;  // first and last column, rows, columns in use
    INT4 lastColumn;      // the highest column number in use
  };
  // Before each macro: C1 = 1 2 3, C2 = 5 6 7 8 and K2 = 0; each loop adds 1 to K2
  // three times.
  const Case cases[] = {
      // Rows 4 to 6 of C1 written turn by turn: 10 x 4, 10 x 5, 10 x 6; C1 now has
      // the most rows, 6.
      {"a column written in the loop",
       "DO K1 = 4:6\n  LET C1(K1) = K1 * 10\n  LET K2 = K2 + 1\nENDDO\n", 1, {1, 2, 3, 40, 50, 60}, {1, 2, 6, 2}, 2},
      // Nothing but K2 changes: C1 and the extent stay as the SET lines left them.
      {"only constants change", "DO K1 = 1:3\n  LET K2 = K2 + 1\nENDDO\n", 1, {1, 2, 3}, {1, 2, 4, 2}, 2},
      // C4 = 2 x C1 = 2 4 6 made after turns that changed only K2: columns 1 to 4,
      // three of them.
      {"a column made after constant turns", "DO K1 = 1:3\n  LET K2 = K2 + 1\nENDDO\nLET C4 = C1 * 2\n", 4,
       {2, 4, 6}, {1, 4, 4, 3}, 4},
      // C2 (the longest) erased after the constant turns: C1 alone is left, 3 rows.
      {"a column erased after constant turns", "DO K1 = 1:3\n  LET K2 = K2 + 1\nENDDO\nERASE C2\n", 2, {},
       {1, 1, 3, 1}, 1},
      // C1's row 2 made 0 after the constant turns, then more constant turns.
      {"an entry changed between constant turns",
       "DO K1 = 1:3\n  LET K2 = K2 + 1\nENDDO\nLET C1(2) = 0\nDO K1 = 1:2\n  LET K3 = K1\nENDDO\n", 1, {1, 0, 3},
       {1, 2, 4, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMacroBody(c.body);
    Run({"ERASE C1-C10", "SET C1", "1 2 3", "END", "SET C2", "5 6 7 8", "END", "LET K2 = 0", "%PASSES"});
    EXPECT_EQ(Column(c.column), c.values);
    EXPECT_DOUBLE_EQ(Constant(2), 3.0);
    ExpectRefreshed(c.extent, c.lastColumn, 4);
  }
}

// Commands typed one after another in one session: the command after a change (here
// one that reads and writes constants only) brings the Data window up to it.
TEST_F(MacroColumnPassesTest, TheCommandAfterAChangeShowsIt) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Extent extent;  // first and last column, rows, columns in use
    INT4 lastColumn;      // the highest column number in use
  };
  // Before each: C1 = 1 2 3 and C2 = 5 6 7 8, then LET K2 = 0.
  const Case cases[] = {
      {"an entry past the end", {"LET C2(5) = 9", "LET K2 = 1"}, {1, 2, 5, 2}, 2},
      {"a column made", {"LET K2 = 1", "LET C4 = C1 * 2", "LET K2 = 2"}, {1, 4, 4, 3}, 4},
      {"a column erased", {"LET K2 = 1", "ERASE C2", "LET K2 = 2"}, {1, 1, 3, 1}, 1},
      {"an empty column named", {"LET K2 = 1", "NAME C6 'EMPTY'", "LET K2 = 2"}, {1, 6, 4, 3}, 6},
      {"constants only", {"LET K2 = 1", "LET K3 = 2"}, {1, 2, 4, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run({"ERASE C1-C10", "SET C1", "1 2 3", "END", "SET C2", "5 6 7 8", "END"});
    RunLine("LET K2 = 0");
    for (const std::string& line : c.lines) RunLine(line);
    ExpectRefreshed(c.extent, c.lastColumn, 6);
  }
  EXPECT_EQ(Column(2), (Values{5, 6, 7, 8}));
}

// The mark pass as a command starts: a column whose mark a command cleared gets it
// again at the next command, even when that command and the one before it reached no
// column.
TEST_F(MacroColumnPassesTest, AClearedMarkIsSetAgainAtTheNextCommand) {
  Run({"SET C1", "1 2", "END"});
  RunLine("LET K1 = 1");
  ASSERT_EQ(mGetRCMark(VT_COL, 1), MTRUE);
  mFClearColumnMark(1);
  ASSERT_EQ(mGetRCMark(VT_COL, 1), MFALSE);
  RunLine("LET K1 = 2");
  EXPECT_EQ(mGetRCMark(VT_COL, 1), MTRUE);
  EXPECT_DOUBLE_EQ(Constant(1), 2.0);
}

// The decision itself: after one command start's passes, the next may pass over the
// columns until a column or matrix is looked up, the current worksheet changes or
// the Data window's stored extent is no longer the one they left; a constant's lookup
// does not count.
TEST_F(MacroColumnPassesTest, ThePassesMayBePassedOverUntilAColumnIsReached) {
  Run({"SET C1", "1 2", "END"});
  struct Case {
    const char* what;
    void (*between)();
    bool skip;
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"a constant looked up", [] { mFindRCVariable(VT_CONST, 1); }, true},
      {"a constant made", [] { mFetchRCVariable(VT_CONST, 7); }, true},
      {"a column looked up", [] { mFindRCVariable(VT_COL, 1); }, false},
      {"an absent column looked up", [] { mFindRCVariable(VT_COL, 9); }, false},
      {"a matrix looked up", [] { mFindRCVariable(VT_MAT, 1); }, false},
      {"the stored extent changed", [] { mGetCurrentWorksheet()->editorState.i4LastRow = 9; }, false},
      // Asking whether the worksheet is changed looks at every variable's change flags
      // only; a constant set with undo on (each set saved for undo, as a macro's LET
      // sets it turn after turn) asks it.
      {"the worksheet asked whether it is changed", [] { mGetCurrentWorksheet()->mIsWorksheetChanged(); }, true},
      {"a constant set twice with undo on",
       [] {
         const MBOOL undo = mIsUndoEnabled();
         mSetUndoEnabled(MTRUE);
         mSetConstValue(3, 5.0);
         mSetConstValue(3, 6.0);
         mSetUndoEnabled(undo);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { ColumnPassesScope first; }  // passes that went over every column
    c.between();
    ColumnPassesScope next;
    EXPECT_EQ(mColumnPassesMaySkip(), c.skip);
    // Once the columns are reached during the passes, the rest go over them.
    mFindRCVariable(VT_COL, 1);
    EXPECT_FALSE(mColumnPassesMaySkip());
  }
}

// The counts of missing values and the pack a CALL runs before the called routine
// starts are passed over as a command's passes are; they note what they saw only
// when they passed over the columns, since the other passes of a command have not
// seen a column reached before them: the next command's passes then go over it.
TEST_F(MacroColumnPassesTest, TheCountsBeforeACallNoteOnlyWhatThePassesSaw) {
  Run({"SET C1", "1 2", "END"});
  const struct {
    const char* what;
    void (*between)();
    bool countsSkip, nextSkip;
  } cases[] = {
      {"nothing", [] {}, true, true},
      {"a constant looked up", [] { mFindRCVariable(VT_CONST, 1); }, true, true},
      {"a column looked up", [] { mFindRCVariable(VT_COL, 1); }, false, false},
      {"the stored extent changed", [] { mGetCurrentWorksheet()->editorState.i4LastRow = 9; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    { ColumnPassesScope first; }  // passes that went over every column
    c.between();
    {
      ColumnPassesScope counts(true);
      EXPECT_EQ(mColumnPassesMaySkip(), c.countsSkip);
      if (!c.countsSkip) mFindRCVariable(VT_COL, 1);  // the counts go over the columns
    }
    ColumnPassesScope next;
    EXPECT_EQ(mColumnPassesMaySkip(), c.nextSkip);
  }
}

// A local macro's own columns are hidden from the passes. Between turns that change
// only its constants the passes are passed over; writing its own column or the
// column given to it, calling another local macro (whose own columns are others) and
// returning all bring the Data window up to the worksheet. Before the macro: C1 = 1
// 2 3 and C2 = 5 6 7 8; the macro is called with C1.
TEST_F(MacroColumnPassesTest, ALocalMacroLeavesTheDataWindowUpToDate) {
  struct Case {
    const char* what;
    std::string body;  // the lines after the declarations of X, Z, I and J
    Values values;     // C1 after the session
    Extent extent;     // first and last column, rows, columns in use
  };
  const Case cases[] = {
      // C1(J + 1) = 40 after three turns: J = 3, so C1 = 1 2 3 40, four rows.
      {"its argument written after constant turns",
       "LET J = 0\nDO I = 1:3\n  LET J = J + 1\nENDDO\nLET X(J + 1) = 40\n", {1, 2, 3, 40}, {1, 2, 4, 2}},
      // Z = 1 2 3 written turn by turn, then C1 = Z * 10 and two constant turns.
      {"its own column written in the loop",
       "LET J = 0\nDO I = 1:3\n  LET Z(I) = I\n  LET J = J + 1\nENDDO\nLET X = Z * 10\nDO I = 1:2\n"
       "  LET J = J + 1\nENDDO\n",
       {10, 20, 30},
       {1, 2, 4, 2}},
      // Z = 7 made, then BUMP's three constant turns, then C1(2) = Z(1) + J = 7 + 3.
      {"another local macro called between constant turns",
       "LET Z = 7\nLET J = 0\nCALL BUMP J\nLET X(2) = Z(1) + J\nDO I = 1:2\n  LET J = J + 1\nENDDO\n",
       {1, 10, 3},
       {1, 2, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMacro("MACRO\nPASSES X\nMCOLUMN X Z\nMCONSTANT I J\n" + c.body +
               "ENDMACRO\n\nMACRO\nBUMP V\nMCONSTANT V K\nDO K = 1:3\n  LET V = V + 1\nENDDO\nENDMACRO\n");
    Run({"ERASE C1-C10", "SET C1", "1 2 3", "END", "SET C2", "5 6 7 8", "END", "%PASSES C1"});
    EXPECT_EQ(Column(1), c.values);
    EXPECT_EQ(Column(2), (Values{5, 6, 7, 8}));
    ExpectRefreshed(c.extent, 2, 10);
    // A typed command after the macro: its passes see the columns outside any macro.
    RunLine("LET K2 = 1");
    ExpectRefreshed(c.extent, 2, 10);
  }
}

// The decision in a local macro: the passes may be passed over only while the local
// macro's flags of the columns are those the last passes saw, and not when they
// cannot be read or when the last passes ran outside a local macro.
TEST_F(MacroColumnPassesTest, ALocalMacrosPassesArePassedOverWhileItsColumnsAreTheSame) {
  Run({"SET C1", "1 2", "END"});
  struct LocalMacro : MacroVariableQuery {
    INT4 kind = 1;
    bool readable = true;
    std::array<char, 1000> flags;
    LocalMacro() { flags.fill(' '); }
    INT4 macroKind() override { return kind; }
    INT4 varFlag(INT4 k, INT4 number) override {
      return kind == 1 && k == VT_COL && number >= 1 && number <= 1000 && flags[number - 1] != ' ' ? 1 : 0;
    }
    const char* localColumnFlags() override { return kind == 1 && readable ? flags.data() : nullptr; }
  };
  struct Case {
    const char* what;
    void (*between)(LocalMacro&);
    bool skip;
  };
  const Case cases[] = {
      {"nothing", [](LocalMacro&) {}, true},
      {"another column its own", [](LocalMacro& m) { m.flags[4] = 'G'; }, false},
      {"a column no longer its own", [](LocalMacro& m) { m.flags[9] = ' '; }, false},
      {"its flags unreadable", [](LocalMacro& m) { m.readable = false; }, false},
      {"no macro running now", [](LocalMacro& m) { m.kind = 0; }, false},
      {"a column looked up", [](LocalMacro&) { mFindRCVariable(VT_COL, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalMacro macro;
    macro.flags[9] = 'G';  // C10
    ServiceOverride installed(mMacroVariableQuery, mSetMacroVariableQuery, macro);
    { ColumnPassesScope first; }  // passes that went over every column
    c.between(macro);
    ColumnPassesScope next;
    EXPECT_EQ(mColumnPassesMaySkip(), c.skip);
  }
  // Passes outside a local macro are not passed over in one, however its flags read.
  LocalMacro macro;
  ServiceOverride installed(mMacroVariableQuery, mSetMacroVariableQuery, macro);
  macro.kind = 0;
  { ColumnPassesScope outside; }
  macro.kind = 1;
  ColumnPassesScope inside;
  EXPECT_FALSE(mColumnPassesMaySkip());
}

// The last passes saw the second worksheet; the first, made current again, is not
// passed over until passes have seen it.
TEST_F(MacroColumnPassesTest, AnotherWorksheetIsNotPassedOver) {
  Worksheet* first = mGetCurrentWorksheet();
  ASSERT_NE(first, nullptr);
  Run({"SET C1", "1 2", "END", "NEW"});
  ASSERT_NE(mGetCurrentWorksheet(), first);
  ASSERT_EQ(mCMakeWorksheetCurrent(first->handle), MTRUE);
  {
    ColumnPassesScope passes;
    EXPECT_FALSE(mColumnPassesMaySkip());
  }
  ColumnPassesScope again;
  EXPECT_TRUE(mColumnPassesMaySkip());
}

}  // namespace
