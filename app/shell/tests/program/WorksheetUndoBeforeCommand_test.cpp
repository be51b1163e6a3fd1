// The worksheet's undo before a command, as the command cycle resets it: kept while
// an exec file runs, dropped otherwise.
#include <gtest/gtest.h>

#include "interp/ExecLevels.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

class WorksheetEntriesTest : public wstest::WorksheetTest {};

TEST_F(WorksheetEntriesTest, UndoIsResetBeforeACommandOnlyOutsideExecFiles) {
  Worksheet* worksheet = Open();
  for (bool execFile : {true, false}) {
    SCOPED_TRACE(execFile);
    worksheet->mGetVariable(1, VT_COL)->mSetVariableDescription(execFile ? "a" : "b", MTRUE);
    ASSERT_EQ(mCCanUndoCurrentWorksheet(), MTRUE);
    mCNoteVariableChanged(VT_COL, 1);
    mExecLevels().commandFileOpen = execFile ? 1 : 0;
    mCResetUndoBeforeCommand();
    EXPECT_EQ(mCCanUndoCurrentWorksheet(), execFile ? MTRUE : MFALSE);
  }
}

}  // namespace
