// The column display record of project files: laid out word by word, given back by
// a restore into another column, the text column's zero words, and the older record.
#include <gtest/gtest.h>

#include "compute/ColumnDisplayRecord.h"
#include "compute/tests/work_area_test_support.h"
#include "worksheet/FormatAccess.h"

namespace columndisplayrecord_test {

using worktest::WorkAreaTest;

TEST_F(WorkAreaTest, ColumnDisplayRecordRoundTrip) {
  MakeColumn(2, {1.5, 2.25});
  mSetRCFormatType(VT_COL, 2, 1);
  mSetRCWidth(VT_COL, 2, 12);
  mSetRCWidthFixed(VT_COL, 2, MTRUE);
  mSetRCDecimals(VT_COL, 2, 2);
  mSetRCIntDigits(VT_COL, 2, 4);
  mSetRCAutomatic(VT_COL, 2, MFALSE);
  mSetRCAutoWiden(VT_COL, 2, MFALSE);
  mSetRCHasData(VT_COL, 2, MTRUE);
  INT4 c = 2;
  INT4 record[kColumnDisplayWords];
  mDEGetColumnDisplay(c, record);
  const INT4 expected[kColumnDisplayWords] = {12, 1, 2, 1, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0};
  for (INT4 i = 0; i < kColumnDisplayWords; ++i) EXPECT_EQ(record[i], expected[i]) << "word " << i;

  MakeColumn(3, {7.0});
  INT4 target = 3;
  mDESetColumnDisplay(target, record);
  INT4 back[kColumnDisplayWords];
  mDEGetColumnDisplay(target, back);
  for (INT4 i = 0; i < kColumnDisplayWords; ++i) EXPECT_EQ(back[i], expected[i]) << "word " << i;

  // Words out of range leave their attributes alone.
  const INT4 damaged[kColumnDisplayWords] = {81, 7, 40, 9, 0, 2, 3, 4, -1, 0, 0, 0, 0, 0, 0};
  mDESetColumnDisplay(target, damaged);
  mDEGetColumnDisplay(target, back);
  for (INT4 i = 0; i < kColumnDisplayWords; ++i) EXPECT_EQ(back[i], expected[i]) << "word " << i;
}

TEST_F(WorkAreaTest, ColumnDisplayRecordOfATextColumnHasNoDigits) {
  ASSERT_EQ(mAllocTextColumn(4, 2, 5, 0), MTRUE);
  mSetRCFormatType(VT_COL, 4, 0);
  INT4 c = 4;
  INT4 record[kColumnDisplayWords];
  mDEGetColumnDisplay(c, record);
  EXPECT_EQ(record[3], 0);
  EXPECT_EQ(record[2], 0);
  EXPECT_EQ(record[7], 0);
}

// Kind 5 (exponential) with width 10, 3 digits, 4 decimals and the automatic bit.
TEST_F(WorkAreaTest, OldColumnDisplayRecord) {
  MakeColumn(5, {1.0});
  unsigned char record[kOldColumnDisplayBytes] = {};
  record[0] = 5;
  record[12] = 10;
  record[16] = 3;
  record[20] = 4;
  record[24] = 1;
  INT4 c = 5;
  mDESetOldColumnDisplay(c, record);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 5), 2);
  EXPECT_EQ(mGetRCWidth(VT_COL, 5), 10);
  EXPECT_EQ(mGetRCWidthFixed(VT_COL, 5), MTRUE);
  EXPECT_EQ(mGetRCAutomatic(VT_COL, 5), MTRUE);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 5), 4);
  EXPECT_EQ(mGetRCIntDigits(VT_COL, 5), 3);
  EXPECT_EQ(mGetRCHasData(VT_COL, 5), MTRUE);

  record[0] = 2;  // text: no decimals or digits restored
  record[24] = 0;
  MakeColumn(6, {1.0});
  mSetRCDecimals(VT_COL, 6, 1);
  c = 6;
  mDESetOldColumnDisplay(c, record);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 6), 0);
  EXPECT_EQ(mGetRCAutomatic(VT_COL, 6), MFALSE);
}

}  // namespace columndisplayrecord_test
