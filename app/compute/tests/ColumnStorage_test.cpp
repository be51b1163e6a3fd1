// Column, matrix and text storage: preparing storage (reuse or fresh), the checks
// that guard it, resizing with values kept, single cells, rows in place, and the
// missing counts with big values turned into missing ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/DdeCellRecord.h"
#include "compute/MacroBlockTable.h"
#include "compute/tests/reported_checks_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"

namespace column_storage_test {

using worktest::kBottom;
using worktest::kMissing;

class ColumnStorageTest : public reporttest::ReportsTest {
 protected:
  static std::string CellText(INT4 c, INT4 row) {
    char buffer[100];
    const INT4 length = mGetColCellText(c, row, nullptr, buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<INT4>(strlen(buffer)));
    return buffer;
  }
  static std::vector<double> Matrix(INT4 m) {
    std::vector<double> values;
    for (INT4 j = 1; j <= mGetRCColCt(VT_MAT, m); ++j)
      for (INT4 i = 1; i <= mGetRCRowCt(VT_MAT, m); ++i) values.push_back(mGetMatElement(m, i, j));
    return values;
  }
};

TEST_F(ColumnStorageTest, ColumnStorageIsReusedOrTakenFresh) {
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const INT4 start = mGetRCAddress(VT_COL, 1);
  const INT4 top = Work().top;
  mCClearWorkAreaChangeFlags();

  COLALC(5, 1, 0, 0, Work());  // reuse in place
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), start);
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 5);
  EXPECT_EQ(Work().top, top);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), -1);
  EXPECT_EQ(worksheet_->columnChanged[0], MTRUE);  // the change is recorded

  COLALC(5, 1, 0, 1, Work());  // fresh storage at the top
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), top);
  EXPECT_EQ(Work().top, top + 5);

  COLALC(0, 1, 0, 0, Work());  // no rows: the start index stays
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 0);
  EXPECT_EQ(mGetRCColCt(VT_COL, 1), 1);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), top);

  // A column prepared by a command gets the default numeric format and loses its
  // update mark; the data editor is told (the column is modified).
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
  COLALC(3, 2, 0, 1, Work());
  EXPECT_EQ(mGetRCMark(VT_COL, 2), MFALSE);
  EXPECT_EQ(mGetRCModified(VT_COL, 2), MTRUE);
  EXPECT_GE(mGetHighestLength(), 200);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(ColumnStorageTest, ErrorsLeaveTheStorageAsItWas) {
  MakeColumn(1, {1, 2});
  const INT4 start = mGetRCAddress(VT_COL, 1);
  Work().limit = Work().top + 3;
  COLALC(4, 1, 1, 1, Work());
  ExpectError(29);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), start);
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 2);
  ClearReports();
  TXTALC(4, 8, 1, Work());
  ExpectError(29);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 0);
  ClearReports();
  COLALC(-1, 1, 1, 1, Work());
  ExpectError(96);
  // After a severe error a command stores nothing: the column keeps its storage.
  COLALC(1, 1, 1, 1, Work());
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 2);
}

// A failed internal check returns at once: nothing is prepared.
TEST_F(ColumnStorageTest, BrokenArgumentsAreInternalChecks) {
  struct Case {
    const char* location;
    void (*act)();
  } cases[] = {
      {"011200", [] { COLALC(3, 1001, 1, 1, Work()); }},
      {"020900", [] { MATALC(2, 2, 1, 1, 1, Work()); }},
      {"021200", [] { MATALC(0, 3, 1, 0, 1, Work()); }},
      {"021300", [] { MATALC(2, 2, 101, 0, 1, Work()); }},
      {"021100", [] { MATALC(50000, 50000, 1, 0, 1, Work()); }},
      {"178000", [] { TXTALC(2, 8, 0, Work()); }},
      {"178100", [] { TXTALC(2, 81, 1, Work()); }},
      {"065000", [] { COLSET(2, 1001, 0); }},
      {"065100", [] { COLSET(2, 1, 1500); }},
      {"208200", [] { ROWDEL(1, 5, 1, Work()); }},
  };
  for (const auto& c : cases) {
    ClearReports();
    const INT4 top = Work().top;
    c.act();
    ExpectOnlyCheck("BOOK", c.location);
    EXPECT_EQ(Work().top, top) << c.location;
    EXPECT_EQ(mGetRCLength(VT_MAT, 1), 0) << c.location;
  }
  ClearReports();
  Work().SetWord(Work().size + 1, 0.0);
  COLALC(3, 1, 1, 1, Work());
  ExpectOnlyCheck("BOOK", "011100");
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 0);
}

TEST_F(ColumnStorageTest, MatricesAndTextColumnsTakeTheirShapes) {
  MATALC(0, 0, 3, 0, 1, Work());
  EXPECT_EQ(mGetRCLength(VT_MAT, 3), 0);
  EXPECT_EQ(mGetRCColCt(VT_MAT, 3), 0);
  MATALC(2, 3, 3, 0, 1, Work());
  EXPECT_EQ(mGetRCLength(VT_MAT, 3), 6);
  EXPECT_EQ(mGetRCRowCt(VT_MAT, 3), 2);
  TXTALC(3, 9, 4, Work());  // width 9: two words a row
  EXPECT_EQ(mGetRCLength(VT_COL, 4), 6);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 4), 9);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 4), 0);
  EXPECT_EQ(mGetWordsPerRow(VT_COL, 4, nullptr), 2);
  TXTALC(0, 9, 4, Work());
  EXPECT_EQ(mGetRCAddress(VT_COL, 4), 0);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 4), 0);
  // Storage laid out by a command itself.
  const INT4 start = Work().top;
  COLSET(4, 5, start);
  EXPECT_EQ(mGetRCAddress(VT_COL, 5), start);
  EXPECT_EQ(Work().top, start + 4);
}

TEST_F(ColumnStorageTest, ResizingKeepsValuesAndFillsNewCells) {
  MakeColumn(1, {1, 2, 3});
  ASSERT_EQ(mResizeColumn(1, 5), MTRUE);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, kMissing, kMissing}));
  const INT4 start = mGetRCAddress(VT_COL, 1);
  ASSERT_EQ(mResizeColumn(1, 3), MTRUE);
  EXPECT_EQ(mGetRCAddress(VT_COL, 1), start);  // reused
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3}));

  // 3 x 3 to 5 x 3: every old element keeps its position (i, j).
  for (INT4 j = 1; j <= 3; ++j)
    for (INT4 i = 1; i <= 3; ++i) ASSERT_EQ(mSetMatElement(1, i, j, 10.0 * i + j), MTRUE);
  ASSERT_EQ(mSetMatElement(1, 5, 1, 51.0), MTRUE);
  EXPECT_EQ(Matrix(1), (std::vector<double>{11, 21, 31, kMissing, 51, 12, 22, 32, kMissing, kMissing, 13, 23, 33,
                                            kMissing, kMissing}));
  // Shrinking the rows in place keeps the common block.
  ASSERT_EQ(mResizeMatrix(1, 2, 3), MTRUE);
  EXPECT_EQ(Matrix(1), (std::vector<double>{11, 21, 12, 22, 13, 23}));
  ASSERT_EQ(mResizeMatrix(1, 2, 1), MTRUE);
  EXPECT_EQ(Matrix(1), (std::vector<double>{11, 21}));
}

TEST_F(ColumnStorageTest, TextCellsGrowAndWidenTheColumn) {
  TXTALC(5, 4, 2, Work());
  for (INT4 row = 1; row <= 5; ++row) ASSERT_EQ(mSetColCellText(2, row, "ab"), MTRUE);
  ASSERT_EQ(mSetColCellText(2, 7, "0123456789"), MTRUE);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 7);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 10);
  EXPECT_EQ(CellText(2, 1), "ab");
  EXPECT_EQ(CellText(2, 6), "");
  EXPECT_EQ(CellText(2, 7), "0123456789");
  EXPECT_EQ(CellText(2, 8), "");  // beyond the column
  EXPECT_EQ(mFGetColCellTextLen(2, 7), 10);
  EXPECT_EQ(ISMISS(6, mGetRCAddress(VT_COL, 2), 10, Work()), 1);
  EXPECT_EQ(ISMISS(1, mGetRCAddress(VT_COL, 2), 10, Work()), 0);
  // A text longer than the work area's 80 characters is refused (after the data
  // editor's no-space message).
  {
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mSetColCellText(2, 1, std::string(81, 'x').c_str()), MFALSE);
    EXPECT_EQ(prompts.count(), 1u);
    EXPECT_EQ(CellText(2, 1), "ab");
  }
  ClearReports();

  ASSERT_EQ(mSetColCellValue(3, 4, 2.5), MTRUE);  // a new column grows to 4 rows
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{kMissing, kMissing, kMissing, 2.5}));
  EXPECT_EQ(mGetColCellValue(3, 4, nullptr), 2.5);
}

// A row outside the column asserts and reads nothing outside it.
TEST_F(ColumnStorageTest, CellsOutsideTheColumnAssertAndReadNothing) {
  MakeColumn(1, {1, 2});
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mGetColCellValue(1, 3, nullptr), kMissing);
  EXPECT_EQ(mGetColCellAddr(1, 0, nullptr), nullptr);
  EXPECT_EQ(mGetMatElement(1, 1, 1), kMissing);
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_NE(prompts.prompts()[0].text.find("i4Row <= mGetRCRowCt( VT_COL, i4Col )"), std::string::npos);
  EXPECT_NE(prompts.prompts()[1].text.find("i4Row > 0"), std::string::npos);
  EXPECT_NE(prompts.prompts()[2].text.find("i4Row <= i4RowCt"), std::string::npos);

  // The plain entries that change storage refuse to run inside the yield loop.
  prompts.clear();
  mSetInYieldLoop(MTRUE);
  EXPECT_EQ(mAllocColumn(4, 3, 0), MFALSE);
  mSetInYieldLoop(MFALSE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("mCIsTempCurrentWorksheet( ) == MFALSE && mInYieldLoop() == MFALSE"),
            std::string::npos);
  EXPECT_EQ(mGetRCLength(VT_COL, 4), 0);
}

// Rows inserted into several columns at once: each column's later rows move up,
// every other variable above them moves with them.
TEST_F(ColumnStorageTest, RowsAreInsertedAndDeletedInPlace) {
  MakeColumn(1, {1, 2, 3});
  TXTALC(2, 9, 2, Work());  // two words a row
  for (INT4 row = 1; row <= 2; ++row) mSetColCellText(2, row, row == 1 ? "first" : "second");
  MakeColumn(3, {7, 8});  // not listed: above both
  const INT4 columns[] = {1, 2};
  ROWINS(columns, 2, 1, 2, Work());
  ASSERT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 5);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 4);
  const std::vector<double> c1 = ColumnValues(1);
  EXPECT_EQ(c1[0], 1.0);
  EXPECT_EQ(c1[3], 2.0);
  EXPECT_EQ(c1[4], 3.0);
  EXPECT_EQ(CellText(2, 1), "first");
  EXPECT_EQ(CellText(2, 4), "second");
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{7, 8}));
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);

  ROWDEL(1, 1, 2, Work());
  mSetRCLength(VT_COL, 1, 3);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3}));
}

// A row inserted into a column (as the Data window inserts one) moves the macro
// language's blocks that lie above the column's row with the column's later rows:
// their starts follow and their integers stay whole; a block below the column and an
// unused entry stay where they are.
TEST_F(ColumnStorageTest, InsertedRowsMoveTheMacroBlocksAboveThem) {
  struct Cleared {
    ~Cleared() { mMacroBlockTable().entries.clear(); }
  } cleared;
  INT4 below = 0, above = 0;
  WRKGET(4, 1, below, Work());  // 2 words at integer index below
  MakeColumn(1, {1, 2, 3});
  WRKGET(5, 1, above, Work());  // 3 words at integer index above
  for (INT4 j = 0; j < 4; ++j) Work().SetInt(below + j, 50 + j);
  for (INT4 j = 0; j < 5; ++j) Work().SetInt(above + j, 100 + j);
  mMacroBlockTable().entries = {MacroBlock{4, below - 1}, MacroBlock{0, 0}, MacroBlock{5, above - 1}};
  ASSERT_EQ(mErrorState().IERROR, 0);

  const INT4 columns[] = {1};
  ROWINS(columns, 1, 1, 2, Work());  // two rows after row 1: two words
  ASSERT_EQ(mErrorState().IERROR, 0);
  const std::vector<MacroBlock>& blocks = mMacroBlockTable().entries;
  EXPECT_EQ(blocks[0].start, below - 1);
  EXPECT_EQ(blocks[1].start, 0);
  EXPECT_EQ(blocks[2].start, above - 1 + 4);
  for (INT4 j = 0; j < 4; ++j) EXPECT_EQ(Work().Int(blocks[0].start + 1 + j), 50 + j);
  for (INT4 j = 0; j < 5; ++j) EXPECT_EQ(Work().Int(blocks[2].start + 1 + j), 100 + j);
  const std::vector<double> c1 = ColumnValues(1);
  ASSERT_EQ(c1.size(), 5u);
  EXPECT_EQ(c1[0], 1.0);
  EXPECT_EQ(c1[3], 2.0);
  EXPECT_EQ(c1[4], 3.0);
}

TEST_F(ColumnStorageTest, MissingCountsConvertBigValuesAndFollowTheRowMask) {
  MakeColumn(1, {1.0, kMissing, 1.001E+18, -1.5E+18, 3.0, kMissing, 2.0, 4.0, 5.0, 6.0});
  INT4 valid = 0, missing = 0, converted = 0;
  EXPECT_EQ(mCountColValues(1, MFALSE, valid, missing, converted), 3);
  EXPECT_EQ(valid, 7);
  EXPECT_EQ(converted, 1);  // -1.5E+18; exactly the limit stays
  EXPECT_EQ(ColumnValues(1)[3], kMissing);

  // A mask of 4 rows selecting rows 1, 2 and 4: only those rows are examined.
  worksheet_->rowMask.rows = 4;
  worksheet_->rowMask.bits = {0xBu};
  worksheet_->rowMask.firstSelected = 1;
  worksheet_->rowMask.lastSelected = 4;
  mCountColValues(1, MTRUE, valid, missing, converted);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(missing, 2);
  mFGetColValueCounts(VT_COL, 1, valid, missing);
  EXPECT_EQ(valid + missing, 3);
  INT4 first = 0, last = 0;
  EXPECT_EQ(mFGetColRowRange(VT_COL, 1, first, last), MTRUE);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 4);
  mRowMaskInit(&worksheet_->rowMask);

  EXPECT_EQ(mUpdateColMissingCt(1), 0);  // counted: nothing converted
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 3);
  EXPECT_EQ(mUpdateColMissingCt(1), 0);  // known: not counted again
  mFGetColValueCounts(VT_COL, 1, valid, missing);
  EXPECT_EQ(valid, 7);
  EXPECT_EQ(missing, 3);
}

TEST_F(ColumnStorageTest, ErasingAVariableGivesUpItsValuesAndTheObject) {
  MakeColumn(2, {1, 2});
  mFindRCVariable(VT_COL, 2)->mSetVariableNameUnchecked("Yield", MFALSE);
  mSetConstValue(3, 9.0);
  MATALC(2, 2, 1, 0, 1, Work());
  mCClearWorkAreaChangeFlags();
  worksheet_->mDiscardUndoSnapshot();
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) mEraseVariable(kind, kind == VT_COL ? 2 : kind == VT_CONST ? 3 : 1);
  EXPECT_EQ(mRCExists(VT_COL, 2), MFALSE);
  EXPECT_EQ(mRCExists(VT_CONST, 3), MFALSE);
  EXPECT_EQ(mRCExists(VT_MAT, 1), MFALSE);
  EXPECT_EQ(worksheet_->columnChanged[1], MTRUE);
  EXPECT_EQ(mErrorState().IERROR, 0);
  // Undo brings the erased column back with its name and values.
  ASSERT_EQ(worksheet_->mUndoWorksheet(), MTRUE);
  ASSERT_EQ(mRCExists(VT_COL, 2), MTRUE);
  EXPECT_STREQ(mGetRCName(VT_COL, 2), "Yield");
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 2}));
}

// The DDE server reads and writes cells of a worksheet that is not current; the
// values go to and come from that worksheet's own stores.
TEST_F(ColumnStorageTest, CellsOfAnotherWorksheetForTheDdeServer) {
  Open();  // the fixture's worksheet is no longer current
  struct Record {
    DDECellRecord cell;
    char text[16];
  } number{{0, 0, 2.5}, ""}, text{{1, 0, 0.0}, "abc"};
  mSetWsColCell(1, 2, &number.cell, worksheet_);
  mSetWsColCell(2, 1, &text.cell, worksheet_);
  const WorkVariableData& c1 = worksheet_->mFindVariable(1, VT_COL)->cmVarData;
  EXPECT_EQ(c1.mIsDataLocal(), MTRUE);
  EXPECT_EQ(c1.mGetNumericValue(2, 1), 2.5);
  char buffer[64] = "kept";
  mGetWsColCellText(1, 1, worksheet_, buffer, sizeof buffer);  // missing: buffer as it was
  EXPECT_STREQ(buffer, "kept");
  mGetWsColCellText(1, 2, worksheet_, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "2.500000");
  mGetWsColCellText(2, 1, worksheet_, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);  // the bracket is closed again
  EXPECT_EQ(mGetRCLength(VT_COL, 1), 0);            // the current worksheet is untouched
}

// The DDE text of a number is "%f" with the program's own digits: six decimals,
// an exact tie away from zero (1 + 1/128 = 1.0078125 is one at the sixth decimal),
// and the minus sign of every value whose sign bit is set.
TEST_F(ColumnStorageTest, DdeCellTextsRoundAsThePrintedNumbers) {
  Open();
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.0078125, "1.007813"},
      {-1.0078125, "-1.007813"},
      {2.5, "2.500000"},
      {0.1234565, "0.123456"},  // 0.12345649999999999679...: below the half
      {-0.0000001, "-0.000000"},
      {-0.0, "-0.000000"},
      {2785850.5, "2785850.500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DDECellRecord cell{0, 0, c.value};
    mSetWsColCell(1, 1, &cell, worksheet_);
    char buffer[64] = "";
    mGetWsColCellText(1, 1, worksheet_, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text);
  }
}

}  // namespace column_storage_test
