// The current worksheet's data in the work area: load when a worksheet becomes
// current, write-back when it stops being current, where values are read from,
// the deferral during the yield loop, and a load that finds no room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "worksheet/FormatAccess.h"
#include "compute/WindowServices.h"
#include "compute/tests/work_area_test_support.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/WorksheetData.h"

namespace {

using worktest::kMissing;

class WorksheetDataTest : public worktest::WorkAreaTest {
 protected:
  // A command's results in the current worksheet: numeric C1, text C2 (width 10),
  // matrix M1 (2 x 2) and constant K4; the interpreter then marks the columns for
  // update before the next command.
  void StoreResults() {
    MakeColumn(1, {1.5, kMissing, 3.5, 4.5, 5.5});
    TXTALC(3, 10, 2, Work());
    mSetColCellText(2, 1, "alpha");
    mSetColCellText(2, 2, "");
    mSetColCellText(2, 3, "gamma ray");
    MATALC(2, 2, 1, 0, 1, Work());
    const INT4 m = mGetRCAddress(VT_MAT, 1);
    for (INT4 i = 1; i <= 4; ++i) Work().SetWord(m + i, i * 1.25);
    mSetConstValue(4, 7.0);
    mFMarkColumnsInUse();
    ASSERT_EQ(mErrorState().IERROR, 0);
  }

  // The current worksheet's column given values by a copy from a command's output
  // column: they stay in the column's own store, due for the work area.
  WorkVariable* CopiedColumn(INT4 number, const std::vector<double>& values) {
    std::unique_ptr<WorkVariable> output(mNewWorkVariable(VT_COL, number, worksheet_->handle));
    EXPECT_EQ(output->cmVarData.mSetNumericValues(static_cast<INT4>(values.size()), 1, values.data(), MFALSE), MTRUE);
    WorkVariable* column = worksheet_->mGetVariable(number, VT_COL);
    mCopyVariable(output.get(), column, MFALSE);
    return column;
  }

  static WorkVariableData& Data(Worksheet* worksheet, INT4 kind, INT4 number) {
    WorkVariable* variable = worksheet->mFindVariable(number, kind);
    EXPECT_NE(variable, nullptr);
    return variable->cmVarData;
  }

  static std::string Text(const WorkVariableData& data, INT4 row) {
    char buffer[100];
    data.mGetTextValue(row, 1, buffer, sizeof buffer);
    return buffer;
  }

  // The values of the first worksheet's variables as its data objects read them.
  void ExpectResults(Worksheet* worksheet) {
    const WorkVariableData& c1 = Data(worksheet, VT_COL, 1);
    EXPECT_EQ(c1.mGetRowCt(), 5);
    EXPECT_EQ(c1.mGetNumericValue(3, 1), 3.5);
    EXPECT_EQ(c1.mIsMissing(2, 1), MTRUE);
    EXPECT_EQ(c1.mCountMissing(MFALSE), 1);
    const WorkVariableData& c2 = Data(worksheet, VT_COL, 2);
    EXPECT_EQ(c2.mGetRowCt(), 3);
    EXPECT_EQ(Text(c2, 1), "alpha");
    EXPECT_EQ(Text(c2, 2), "");  // a blank cell
    EXPECT_EQ(Text(c2, 3), "gamma ray");
    EXPECT_LE(c2.mGetTextWidth(), 10);
    const WorkVariableData& m1 = Data(worksheet, VT_MAT, 1);
    EXPECT_EQ(m1.mGetColCt(), 2);
    EXPECT_EQ(m1.mGetNumericValue(2, 2), 5.0);
    EXPECT_EQ(m1.mGetNumericValue(1, 2), 3.75);
    EXPECT_EQ(Data(worksheet, VT_CONST, 4).mGetNumericValue(1, 1), 7.0);
  }
};

// Values move out of the work area when another worksheet becomes current and
// back in when the first one is current again, at new start indices.
TEST_F(WorksheetDataTest, ValuesSurviveASwitchOfWorksheetBothWays) {
  StoreResults();
  EXPECT_EQ(worksheet_->workAreaChanged, MTRUE);
  Worksheet* second = Open();  // A is written back, B is loaded
  EXPECT_EQ(worksheet_->workAreaChanged, MFALSE);
  EXPECT_EQ(worksheet_->columnChanged[0], MFALSE);
  EXPECT_EQ(Data(worksheet_, VT_COL, 1).mIsDataLocal(), MTRUE);
  ExpectResults(worksheet_);
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 0);  // the access layer now sees B

  // The window side stores into B's column: it goes into the work area.
  WorkVariable* b1 = second->mGetVariable(1, VT_COL);
  ASSERT_EQ(b1->cmVarData.mSetNumericValue(3, 1, 9.0, MTRUE), MTRUE);
  EXPECT_EQ(b1->cmVarData.mIsDataLocal(), MFALSE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{kMissing, kMissing, 9.0}));
  EXPECT_EQ(second->columnChanged[0], MTRUE);

  ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
  EXPECT_EQ(b1->cmVarData.mIsDataLocal(), MTRUE);
  EXPECT_EQ(b1->cmVarData.mGetNumericValue(3, 1), 9.0);
  EXPECT_EQ(b1->cmVarData.mGetRowCt(), 3);
  // A is in the work area again, packed above the fixed region.
  EXPECT_EQ(Data(worksheet_, VT_COL, 1).mIsDataLocal(), MFALSE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.5, kMissing, 3.5, 4.5, 5.5}));
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 9);  // the longest text taken out
  EXPECT_EQ(mGetRCLength(VT_COL, 2), 6);     // 3 rows of 2 words
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 1);
  ExpectResults(worksheet_);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
  EXPECT_EQ(worksheet_->needsLoad, MFALSE);
}

// A worksheet that is given a new handle while its values are in the work area
// (the session host gives its worksheet a window only when the first line comes) is
// still the one the work area holds: values a copy left in a column's own store go
// into the work area, and a switch away and back keeps every value.
TEST_F(WorksheetDataTest, ValuesFollowAWorksheetGivenANewHandle) {
  StoreResults();
  const HWND window = wstest::MakeWindow();
  mCSetCurrentWorksheetHandle(window);
  ASSERT_EQ(worksheet_->handle, window);

  const std::vector<double> values{0.5, kMissing, 2.5};
  WorkVariable* c7 = CopiedColumn(7, values);
  EXPECT_EQ(mCPutPendingValues(c7), MTRUE);
  EXPECT_EQ(ColumnValues(7), values);

  Open();  // the first worksheet is written back, the second loaded
  ASSERT_EQ(mCMakeWorksheetCurrent(window), MTRUE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.5, kMissing, 3.5, 4.5, 5.5}));
  EXPECT_EQ(ColumnValues(7), values);
  ExpectResults(worksheet_);
  DestroyWindow(window);  // nothing calls it as a window; the fixture closes the worksheets
}

TEST_F(WorksheetDataTest, TakingValuesOutTurnsBigValuesIntoMissingOnes) {
  MakeColumn(3, {2.0E+18, 1.0, -1.001E+18});
  mFMarkColumnsInUse();
  Open();
  const WorkVariableData& c3 = Data(worksheet_, VT_COL, 3);
  EXPECT_EQ(c3.mGetNumericValue(1, 1), kMissing);
  EXPECT_EQ(c3.mGetNumericValue(3, 1), -1.001E+18);
  EXPECT_EQ(c3.missingCount, 1);
}

// A column whose update mark a command cleared is not written back: it stays
// flagged, and so does the worksheet, for a later write-back.
TEST_F(WorksheetDataTest, ColumnWithoutUpdateMarkStaysFlagged) {
  MakeColumn(1, {1.0});
  mFMarkColumnsInUse();
  MakeColumn(3, {4.0, 5.0});  // its update mark is cleared by the preparation
  mSetConstValue(6, 2.0);
  worksheet_->mWriteBackWorksheetData();
  EXPECT_EQ(worksheet_->columnChanged[0], MFALSE);
  EXPECT_EQ(worksheet_->columnChanged[2], MTRUE);
  EXPECT_EQ(worksheet_->constantChanged[5], MFALSE);
  EXPECT_EQ(worksheet_->workAreaChanged, MTRUE);
  // The constant is written back as one value in one column.
  const WorkVariableData& k6 = Data(worksheet_, VT_CONST, 6);
  EXPECT_EQ(k6.elementCount, 1);
  EXPECT_EQ(k6.columnCount, 1);
  EXPECT_EQ(k6.mGetNumericValue(1, 1), 2.0);
}

// While the yield loop runs, activating another worksheet makes it current for
// reading (from its objects) and leaves the first worksheet's values in the work
// area; after the command the first one is written back and the second loaded.
TEST_F(WorksheetDataTest, SwitchDuringTheYieldLoopIsCompletedAfterTheCommand) {
  Worksheet* second = Open();
  second->mGetVariable(2, VT_COL)->cmVarData.mSetNumericValues(2, 1, std::vector<double>{6.0, 7.0}.data(), MTRUE);
  ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
  MakeColumn(1, {1.0, 2.0});
  mFMarkColumnsInUse();

  mSetInYieldLoop(MTRUE);
  ASSERT_EQ(mCMakeWorksheetCurrent(second->handle), MTRUE);
  const WorkVariableData& b2 = Data(second, VT_COL, 2);
  EXPECT_EQ(b2.mIsDataLocal(), MTRUE);
  EXPECT_EQ(b2.mGetNumericValue(2, 1), 7.0);
  EXPECT_EQ(Data(worksheet_, VT_COL, 1).mIsDataLocal(), MTRUE);
  EXPECT_EQ(worksheet_->workAreaChanged, MTRUE);  // nothing moved yet
  mSetInYieldLoop(MFALSE);

  ASSERT_EQ(mCCompletePendingSwitch(), MTRUE);
  EXPECT_EQ(worksheet_->workAreaChanged, MFALSE);
  EXPECT_EQ(Data(worksheet_, VT_COL, 1).mGetNumericValue(2, 1), 2.0);
  EXPECT_EQ(b2.mIsDataLocal(), MFALSE);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{6.0, 7.0}));
}

// A load that finds no room stops with the no-space message; the variables not
// loaded keep their values in their own stores (read from there), point at no
// words of the work area, and nothing stale is written back later. A later
// synchronisation with room loads them.
TEST_F(WorksheetDataTest, FailedLoadLeavesTheRestInTheirOwnStores) {
  MakeColumn(1, {1.0, 2.0});
  MakeColumn(2, std::vector<double>(300, 4.0));
  MakeColumn(3, {8.0, 9.0});
  mFMarkColumnsInUse();
  Worksheet* second = Open();

  qvxtest::PromptRecorder prompts;
  Work().limit = Work().top + 100;
  ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("There is not enough space in the worksheet"), std::string::npos);
  EXPECT_EQ(mErrorState().IERROR, 0);  // the load leaves the error state as it was
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.0, 2.0}));
  for (INT4 c : {2, 3}) {
    const WorkVariableData& data = Data(worksheet_, VT_COL, c);
    EXPECT_EQ(data.workIndex, 0) << c;
    EXPECT_EQ(data.workLength, 0) << c;
    EXPECT_EQ(data.mIsDataLocal(), MTRUE) << c;
    EXPECT_EQ(worksheet_->columnChanged[c - 1], MFALSE);
  }
  EXPECT_EQ(Data(worksheet_, VT_COL, 3).mGetNumericValue(2, 1), 9.0);
  EXPECT_EQ(worksheet_->needsLoad, MTRUE);

  // Switching away writes back nothing stale over them.
  ASSERT_EQ(mCMakeWorksheetCurrent(second->handle), MTRUE);
  EXPECT_EQ(Data(worksheet_, VT_COL, 2).mGetNumericValue(300, 1), 4.0);
  EXPECT_EQ(Data(worksheet_, VT_COL, 3).mGetNumericValue(1, 1), 8.0);

  Work().limit = Work().size;
  ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{8.0, 9.0}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 300);
  EXPECT_EQ(worksheet_->needsLoad, MFALSE);
}

// Values changed in an object while its worksheet is current are copied in by the
// next synchronisation; the variables that did not change keep their storage, and
// results a command stored meanwhile are written back, not overwritten.
TEST_F(WorksheetDataTest, SynchronisationCopiesOnlyWhatChanged) {
  MakeColumn(1, {1.0});
  MakeColumn(2, {2.0});
  mFMarkColumnsInUse();
  Open();
  ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
  Work().SetWord(mGetRCAddress(VT_COL, 2) + 1, 20.0);  // a command's result
  mCNoteVariableChanged(VT_COL, 2);
  const INT4 start2 = mGetRCAddress(VT_COL, 2);
  WorkVariableData& c1 = Data(worksheet_, VT_COL, 1);
  (*c1.numbers)[0] = 10.0;  // the object's own values changed
  c1.mSetLocalDataChanged(MTRUE);
  ASSERT_EQ(worksheet_->needsLoad, MTRUE);

  ASSERT_EQ(worksheet_->mSyncWorksheetData(), MTRUE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{10.0}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{20.0}));
  EXPECT_LE(mGetRCAddress(VT_COL, 2), start2);  // kept (compaction may move it down)
  EXPECT_EQ(Data(worksheet_, VT_COL, 2).numbers->at(0), 20.0);  // written back
  EXPECT_EQ(worksheet_->workAreaChanged, MFALSE);
}

// The data object's setters and readers work on the work area while it is in
// force, and give what the local store would give.
TEST_F(WorksheetDataTest, DataObjectsOfTheCurrentWorksheetUseTheWorkArea) {
  WorkVariableData& c5 = worksheet_->mGetVariable(5, VT_COL)->cmVarData;
  ASSERT_EQ(c5.mIsDataLocal(), MFALSE);
  ASSERT_EQ(c5.mSetTextValue(2, 1, "", MTRUE), MTRUE);  // an empty text: one blank
  EXPECT_GE(c5.workTextWidth, 1);
  EXPECT_EQ(c5.mGetRowCt(), 2);
  EXPECT_EQ(c5.mIsMissing(2, 1), MTRUE);
  ASSERT_EQ(c5.mSetTextValue(1, 1, "longer text", MTRUE), MTRUE);
  EXPECT_EQ(c5.mGetTextWidth(), 11);
  EXPECT_EQ(Text(c5, 1), "longer text");
  EXPECT_EQ(worksheet_->columnChanged[4], MTRUE);

  const char* texts[] = {"a", "bb", "", "dddd"};
  ASSERT_EQ(c5.mSetTextValues(4, 1, texts, 3, MTRUE), MTRUE);  // at most 3 characters kept
  INT4 count = 0;
  String* all = nullptr;
  EXPECT_EQ(c5.mGetTextValues(1, count, all), 3);
  ASSERT_EQ(count, 4);
  EXPECT_STREQ(all[3].Text(), "ddd");
  EXPECT_STREQ(all[2].Text(), "");
  delete[] all;

  WorkVariableData& m2 = worksheet_->mGetVariable(2, VT_MAT)->cmVarData;
  const double values[] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(m2.mSetNumericValues(3, 2, values, MTRUE), MTRUE);
  EXPECT_EQ(mGetRCColCt(VT_MAT, 2), 2);
  ASSERT_EQ(m2.mSetNumericValue(3, 2, 60.0, MTRUE), MTRUE);
  EXPECT_EQ(m2.mGetNumericValue(3, 2), 60.0);
  EXPECT_EQ(m2.mGetNumericValue(4, 2), kMissing);  // outside: nothing is read
  double* copy = nullptr;
  m2.mGetNumericValues(1, count, copy);
  ASSERT_EQ(count, 6);
  EXPECT_EQ(copy[5], 60.0);
  delete[] copy;
  EXPECT_EQ(m2.mGetElementCt(), 6);
  EXPECT_EQ(m2.elementCount, 0);  // nothing went into the local store
}

// A command's output copied into a column that has no work-area storage lands in
// the column's own store (the copy's erase marks it changed and due for a load),
// where the next command, reading the work area, would not find it: putting the
// pending values gives them to the work area. A column already in the work area,
// and a column of a worksheet that is not current, are left as they are.
TEST_F(WorksheetDataTest, PendingValuesOfACopiedColumnGoIntoTheWorkArea) {
  MakeColumn(1, {1.0, 2.0});
  mFMarkColumnsInUse();
  const std::vector<double> values{0.5, kMissing, 2.5};
  WorkVariable* c7 = CopiedColumn(7, values);
  EXPECT_EQ(mCPutPendingValues(c7), MTRUE);
  EXPECT_EQ(ColumnValues(7), values);
  EXPECT_EQ(c7->cmVarData.mIsDataLocal(), MFALSE);
  EXPECT_EQ(c7->cmVarData.mGetNumericValue(3, 1), 2.5);

  const INT4 start1 = mGetRCAddress(VT_COL, 1);
  EXPECT_EQ(mCPutPendingValues(worksheet_->mFindVariable(1, VT_COL)), MTRUE);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), start1);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.0, 2.0}));

  Worksheet* second = Open();  // the first worksheet's values go back to their stores
  WorkVariable* c9 = worksheet_->mGetVariable(9, VT_COL);
  ASSERT_EQ(c9->cmVarData.mSetNumericValues(2, 1, std::vector<double>{6.0, 7.0}.data(), MFALSE), MTRUE);
  EXPECT_EQ(mCPutPendingValues(c9), MTRUE);
  EXPECT_EQ(c9->cmVarData.mIsDataLocal(), MTRUE);
  EXPECT_EQ(c9->cmVarData.mGetNumericValue(2, 1), 7.0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 9), 0);  // nothing of it in the second worksheet's work area
  EXPECT_EQ(mGetCurrentWorksheet(), second);
}

}  // namespace
