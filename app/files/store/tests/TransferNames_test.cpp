// The name tables of the transfer state: names and labels found whatever their
// case, with the index of the column that holds them, and gone when the state is
// freed.
#include "files/store/TransferNames.h"

#include <gtest/gtest.h>

#include "files/store/DataFileLibrary.h"
#include "files/store/TransferColumns.h"

namespace transfer_names_test {

TEST(TransferNames, NamesAndLabelsAreFoundWhateverTheirCase) {
  ASSERT_EQ(mEnterTransferName("Weight", 0), 1);
  ASSERT_EQ(mEnterTransferName("Height in cm", 3), 1);
  ASSERT_EQ(mEnterTransferLabel("C7", 2), 1);
  EXPECT_EQ(mEnterTransferName("", 5), 1);  // an unnamed column enters nothing

  struct Case {
    const char* text;
    bool label;
    INT4 found;
    UINT4 index;
  } cases[] = {
      {"WEIGHT", false, 1, 0}, {"weight", false, 1, 0}, {"height IN CM", false, 1, 3},
      {"Weigh", false, 0, 0},  {"", false, 0, 0},       {"c7", true, 1, 2},
      {"C7", false, 0, 0},     {"Weight", true, 0, 0},
  };
  for (const Case& c : cases) {
    UINT4 index = 99;
    const INT4 found = c.label ? mFindTransferLabel(c.text, &index) : mFindTransferName(c.text, &index);
    EXPECT_EQ(found, c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(index, c.index) << c.text;
    }
  }

  mRemoveTransferName("WEIGHT");
  EXPECT_EQ(mFindTransferName("Weight", nullptr), 0);
  ASSERT_EQ(mAllocateColumnEntries(2), 1);
  EXPECT_EQ(mFreeTransferState(), 1);
  EXPECT_EQ(mFindTransferName("Height in cm", nullptr), 0);
  EXPECT_EQ(mFindTransferLabel("C7", nullptr), 0);
  EXPECT_EQ(mEFileRecords().preview->hColumns, nullptr);
}

}  // namespace transfer_names_test
