// The column entries of the transfer state: found by index within the column count,
// and reset with their worksheet column after the merge offset, their declared
// length kept.
#include "files/store/TransferColumns.h"

#include <gtest/gtest.h>

#include <cstring>

namespace transfer_columns_test {

TEST(TransferColumns, EntriesByIndexAndTheirReset) {
  ASSERT_EQ(mAllocateColumnEntries(3), 1);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.u4Cols = 3;
  p.u4MergeOffset = 4;  // a merge after C4
  COLUMNINFO* entry = nullptr;
  EXPECT_EQ(mEFileGetColumnInfo(3, &entry), 0);
  ASSERT_EQ(mEFileGetColumnInfo(2, &entry), 1);
  EXPECT_EQ(reinterpret_cast<char*>(entry) - reinterpret_cast<char*>(p.pColumns), 2 * 130);

  entry->u4DeclaredLength = 250;
  entry->u4Length = 9;
  strcpy(entry->tFormat, "%5.2f");
  mResetColumnEntry(2, DT_STRING, "A name longer than thirty-one characters");
  EXPECT_STREQ(entry->tLabel, "C7");
  EXPECT_EQ(entry->u4WorksheetColumn, 7u);
  EXPECT_EQ(entry->u4Type, DT_STRING);
  EXPECT_STREQ(entry->tName, "A name longer than thirty-one c");
  EXPECT_EQ(entry->u4DeclaredLength, 250u);
  EXPECT_EQ(entry->u4Length, 0u);
  EXPECT_STREQ(entry->tFormat, "");

  mResetColumnEntry(0, DT_REAL, nullptr);
  ASSERT_EQ(mEFileGetColumnInfo(0, &entry), 1);
  EXPECT_STREQ(entry->tLabel, "C5");
  EXPECT_STREQ(entry->tName, "");
  mResetColumnEntry(9, DT_REAL, "ignored");  // past the count: nothing happens

  mFreeColumnEntries();
  EXPECT_EQ(mEFileGetColumnInfo(0, &entry), 0);
}

}  // namespace transfer_columns_test
