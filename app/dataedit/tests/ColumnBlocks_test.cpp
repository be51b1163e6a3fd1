// Column block operations applied and then undone by the record they return: the
// column comes back byte for byte. The layouts after each operation are worked out
// by hand from the rules of inserted copies and deleted runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnBlocks.h"
#include "test_support.h"

namespace columnblocks_test {

using qvxtest::kMissing;

class ColumnBlocksTest : public worktest::WorkAreaTest {
 protected:
  // A record of the rows (doubles) for the column.
  static DEColumnRecord Numbers(INT4 column, INT4 operation, INT4 first, INT4 rows, const std::vector<double>& values) {
    DEColumnRecord record{};
    record.column = column;
    record.operation = operation;
    record.firstRow = first;
    record.rowCount = rows;
    record.dataRows = static_cast<INT4>(values.size());
    record.formatType = 1;
    record.rowBytes = 8;
    if (!values.empty()) {
      record.rows = GlobalAlloc(GMEM_MOVEABLE, values.size() * 8);
      std::memcpy(GlobalLock(record.rows), values.data(), values.size() * 8);
      GlobalUnlock(record.rows);
    }
    return record;
  }
  // A record of text rows of the width (stride 8), their bytes given.
  static DEColumnRecord TextRows(INT4 column, INT4 first, INT4 rows, INT4 width, const std::string& bytes) {
    DEColumnRecord record{};
    record.column = column;
    record.operation = insertOp;
    record.firstRow = first;
    record.rowCount = rows;
    record.dataRows = bytes.empty() ? 0 : rows;
    record.formatType = 0;
    record.rowBytes = 8;
    record.textWidth = width;
    if (!bytes.empty()) {
      record.rows = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      std::memcpy(GlobalLock(record.rows), bytes.data(), bytes.size());
      GlobalUnlock(record.rows);
    }
    return record;
  }
  // The column's rows as bytes: doubles, or text rows in their stride.
  static std::string Bytes(INT4 column) {
    const INT4 rows = mGetRCRowCt(VT_COL, column);
    const INT4 width = mGetRCTextWidth(VT_COL, column);
    if (width > 0) return std::string(mGetRCTextPtr(VT_COL, column), static_cast<size_t>(rows) * ((width + 7) / 8 * 8));
    return std::string(reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, column)), static_cast<size_t>(rows) * 8);
  }
  // Applies the record, then the inverse it became, and frees what remains.
  static void ApplyAndUndo(DEColumnRecord record, INT4 wholes, INT4 partial, const std::vector<double>& between) {
    const std::string before = Bytes(record.column);
    ASSERT_EQ(mDEColumnBlockOp(record, MTRUE, wholes, partial), kBlockDone);
    EXPECT_EQ(ColumnValues(record.column), between);
    ASSERT_EQ(mDEColumnBlockOp(record, MTRUE, 1, 0), kBlockDone);
    EXPECT_EQ(Bytes(record.column), before);
    if (record.rows) GlobalFree(record.rows);
  }
};

TEST_F(ColumnBlocksTest, EveryOperationIsUndoneByItsInverse) {
  const double m = kMissing;
  MakeColumn(1, {1, 2, 3, 4, 5});
  {
    SCOPED_TRACE("two values inserted at row 3");
    ApplyAndUndo(Numbers(1, insertOp, 3, 2, {10, 20}), 1, 0, {1, 2, 10, 20, 3, 4, 5});
  }
  {
    SCOPED_TRACE("rows 2 and 3 deleted");
    ApplyAndUndo(Numbers(1, deleteOp, 2, 2, {}), 1, 0, {1, 4, 5});
  }
  {
    SCOPED_TRACE("past the end: rows 6 and 7 missing, the values in 8 and 9");
    ApplyAndUndo(Numbers(1, insertOp, 8, 2, {10, 20}), 1, 0, {1, 2, 3, 4, 5, m, m, 10, 20});
  }
  {
    SCOPED_TRACE("two whole copies and one row more at row 1");
    ApplyAndUndo(Numbers(1, insertOp, 1, 2, {7, 8}), 2, 1, {7, 8, 7, 8, 7, 1, 2, 3, 4, 5});
  }
  {
    SCOPED_TRACE("three empty rows inserted at row 5");
    ApplyAndUndo(Numbers(1, insertOp, 5, 3, {}), 1, 0, {1, 2, 3, 4, m, m, m, 5});
  }
  {
    SCOPED_TRACE("a run reaching past the end deletes what exists");
    ApplyAndUndo(Numbers(1, deleteOp, 4, 9, {}), 1, 0, {1, 2, 3});
  }
}

TEST_F(ColumnBlocksTest, OperationsThatMoveNoRowsAndTypeClashes) {
  MakeColumn(1, {1, 2});
  DEColumnRecord past = Numbers(1, deleteOp, 3, 1, {});
  EXPECT_EQ(mDEColumnBlockOp(past, MTRUE, 1, 0), kBlockDone);
  EXPECT_EQ(past.operation, 0);
  EXPECT_EQ(past.rowCount, 0);
  DEColumnRecord empty = Numbers(1, insertOp, 5, 2, {});
  EXPECT_EQ(mDEColumnBlockOp(empty, MTRUE, 1, 0), kBlockDone);
  EXPECT_EQ(empty.operation, 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 2);

  DEColumnRecord texts = TextRows(1, 1, 1, 2, "");
  EXPECT_EQ(mDEColumnBlockOp(texts, MTRUE, 1, 0), kBlockTextIntoNumbers);
  ASSERT_EQ(mAllocTextColumn(2, 1, 3, 0), MTRUE);
  DEColumnRecord numbers = Numbers(2, insertOp, 1, 1, {4});
  EXPECT_EQ(mDEColumnBlockOp(numbers, MTRUE, 1, 0), kBlockNumbersIntoText);
  GlobalFree(numbers.rows);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2}));
}

// Text rows of the column's own stride: "ab", "cd", "ef" with "XY", "ZW" inserted
// at row 2 and deleted again.
TEST_F(ColumnBlocksTest, TextRowsComeBackByteForByte) {
  ASSERT_EQ(mAllocTextColumn(2, 3, 4, 0), MTRUE);
  const char* texts[] = {"ab", "cd", "ef"};
  for (INT4 row = 1; row <= 3; ++row) ASSERT_EQ(mSetColCellText(2, row, texts[row - 1]), MTRUE);
  const std::string before = Bytes(2);
  DEColumnRecord record = TextRows(2, 2, 2, 4, "XY      ZW      ");
  ASSERT_EQ(mDEColumnBlockOp(record, MTRUE, 1, 0), kBlockDone);
  char text[16];
  mGetColCellText(2, 2, nullptr, text, sizeof text);
  EXPECT_STREQ(text, "XY");
  mGetColCellText(2, 4, nullptr, text, sizeof text);
  EXPECT_STREQ(text, "cd");
  EXPECT_EQ(record.operation, deleteOp);
  ASSERT_EQ(mDEColumnBlockOp(record, MTRUE, 1, 0), kBlockDone);
  EXPECT_EQ(Bytes(2), before);
  EXPECT_EQ(record.operation, insertOp);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(record.rows)), 16), "XY      ZW      ");
  GlobalUnlock(record.rows);
  GlobalFree(record.rows);
}

}  // namespace columnblocks_test
