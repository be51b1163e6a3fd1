// The display format a preview chooses for a numeric column, the rows it skips, and
// the cells the export supply gives a writer (names row, unnamed columns, rows past
// a column's end, the no-data refusal). The formats follow the decimals each set of
// values needs, worked out by hand.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ExportSupply.h"
#include "files/store/PreviewColumns.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "files/store/tests/transfer_test_support.h"
#include "test_support.h"
#include "worksheet/FormatAccess.h"

namespace preview_export_test {

class PreviewExportTest : public transfertest::TransferRecordsTest {};

_DATATYPE Number(double v) {
  _DATATYPE cell{};
  cell.u4Type = DT_REAL;
  cell.dValue = v;
  return cell;
}

TEST_F(PreviewExportTest, ANumericColumnShowsTheDecimalsItsValuesNeed) {
  struct Case {
    std::vector<double> values;
    const char* format;
  } cases[] = {
      {{1.5, 2.25, 3}, "% 12.2f"},
      {{7, 123456, 42}, "% 12.0f"},
      {{12345678901.5, 1}, "% 12.5e"},  // eleven integer digits
      {{0, 0}, "% 12.0f"},
      {{0.125, 1}, "% 12.3f"},
      {{1.123456789, 2}, "% 12.5f"},  // at most the significant digits left: 6 - 1
  };
  for (const Case& c : cases) {
    const UINT4 rows = static_cast<UINT4>(c.values.size());
    ASSERT_EQ(mAllocateCellBuffer(rows, 1), 1);
    ASSERT_EQ(mAllocateColumnEntries(1), 1);
    mEFileRecords().preview->u4Cols = 1;
    for (UINT4 r = 0; r < rows; ++r) mPutBufferCell(Number(c.values[r]), r, 0);
    mChooseDisplayFormat(0);
    COLUMNINFO* entry = nullptr;
    ASSERT_EQ(mEFileGetColumnInfo(0, &entry), 1);
    EXPECT_STREQ(entry->tFormat, c.format) << c.values[0];
    mFreeTransferState();
  }
}

// Fifty data rows with ten wanted: forty skipped. A text first cell makes a text
// column whatever follows; a names cell of 3.50 names its column 3.5.
TEST_F(PreviewExportTest, PreparedColumnsTakeTypeNameAndRowsFromTheBuffer) {
  _EFILEOPTIONS& o = *mEFileRecords().open;
  o.u4VarNames = 1;
  o.u4FirstRowIndex = 1;
  o.u4NumberOfRows = 10;
  ASSERT_EQ(mAllocateCellBuffer(51, 2), 1);
  ASSERT_EQ(mAllocateColumnEntries(2), 1);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.u4Cols = 2;
  p.i4Preview = 1;
  mPutBufferCell(Number(3.50), 0, 0);
  _DATATYPE text{};
  text.u4Type = DT_STRING;
  strcpy(text.tValue, "Town");
  mPutBufferCell(text, 0, 1);
  strcpy(text.tValue, "a");
  mPutBufferCell(text, 1, 1);
  for (UINT4 r = 1; r <= 50; ++r) {
    mPutBufferCell(Number(r), r, 0);
    if (r > 1) mPutBufferCell(Number(r), r, 1);
  }
  ASSERT_EQ(mPreparePreviewColumns(), 1);
  EXPECT_EQ(p.u4BlankDataRows, 40u);
  COLUMNINFO* entry = nullptr;
  ASSERT_EQ(mEFileGetColumnInfo(0, &entry), 1);
  EXPECT_STREQ(entry->tName, "3.5");
  EXPECT_EQ(entry->u4Type, DT_REAL);
  ASSERT_EQ(mEFileGetColumnInfo(1, &entry), 1);
  EXPECT_STREQ(entry->tName, "Town");
  EXPECT_EQ(entry->u4Type, DT_STRING);
  _DATATYPE cell{};
  mGetBufferCell(cell, 11, 0);
  EXPECT_EQ(cell.u4Type, DT_SKIPROW);
  mGetBufferCell(cell, 10, 0);
  EXPECT_EQ(cell.u4Type, DT_REAL);
  UINT4 index = 9;
  EXPECT_EQ(mFindTransferName("TOWN", &index), 1);
  EXPECT_EQ(index, 1u);
}

std::string Supplied(UINT4 row, UINT4 column) {
  _DATATYPE cell{};
  mSupplyExportCell(cell, row, column);
  char text[140];
  if (cell.u4Type == DT_STRING) snprintf(text, sizeof text, "T:%s", cell.tValue);
  else if (cell.u4Type == DT_MISSING) snprintf(text, sizeof text, "*");
  else snprintf(text, sizeof text, "%u:%g", cell.u4Type, cell.dValue);
  return text;
}

// C3 (numeric, unnamed, 5 rows) and C7 (text named City, 8 rows) saved with names:
// 9 rows, the names C3 and City, rows 6 to 8 of C3 missing.
TEST_F(PreviewExportTest, TheSupplyGivesNamesThenValues) {
  MakeColumn(3, {1, 2, worktest::kMissing, 4, 5});
  ASSERT_EQ(mAllocTextColumn(7, 8, 6, 0), 1);
  const char* towns[] = {"Ayr", "Bath", "Cork", "Derby", "Ely", "Fife", "Goole", "Hove"};
  for (INT4 r = 1; r <= 8; ++r) mSetColCellText(7, r, towns[r - 1]);
  ASSERT_EQ(mSetRCNameChecked(3, 7, "City"), 1);
  _EFILEOPTIONS& o = *mEFileRecords().save;
  o.u4VarNames = 1;
  o.u4NumMissingFromKind = 0;  // the missing value written as 0
  o.u4NumMissingToKind = 1;
  o.dNumMissingTo = 0;
  ASSERT_EQ(mPrepareExportColumns("out.txt"), 1);
  EXPECT_EQ(mEFileRecords().preview->u4Rows, 9u);
  EXPECT_EQ(mEFileRecords().preview->u4Cols, 2u);
  const std::vector<std::vector<std::string>> expected = {
      {"T:C3", "T:City"}, {"4:1", "T:Ayr"}, {"4:2", "T:Bath"}, {"4:0", "T:Cork"}, {"4:4", "T:Derby"},
      {"4:5", "T:Ely"},   {"*", "T:Fife"},  {"*", "T:Goole"},  {"*", "T:Hove"}};
  for (UINT4 r = 0; r < 9; ++r)
    for (UINT4 c = 0; c < 2; ++c) EXPECT_EQ(Supplied(r, c), expected[r][c]) << r << "," << c;
  _DATATYPE cell{};
  EXPECT_EQ(mExportSupplyCell(&cell, 9, 0, 0), 0);  // past the last row
  EXPECT_EQ(mExportSupplyCell(&cell, 0, 2, 0), 0);  // past the last column

  o.u4VarNames = 0;  // without names, row 0 is the first worksheet row
  ASSERT_EQ(mPrepareExportColumns("out.txt"), 1);
  EXPECT_EQ(Supplied(0, 1), "T:Ayr");
}

TEST_F(PreviewExportTest, UnnamedColumnsAndNothingToSave) {
  MakeColumn(2, {40000});
  mSetRCFormatType(3, 2, 3);
  mEFileRecords().save->u4VarNames = 1;
  ASSERT_EQ(mPrepareExportColumns("out.txt"), 1);
  EXPECT_EQ(Supplied(0, 0), "T:C2-D");

  mEraseVariable(3, 2);
  MakeColumn(4, {});  // in use, but empty
  mSetRCNameChecked(3, 4, "Empty");
  mEFileRecords().save->u4VarNames = 0;
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mPrepareExportColumns("out.txt"), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "No data to save. File out.txt not created.");
}

}  // namespace preview_export_test
