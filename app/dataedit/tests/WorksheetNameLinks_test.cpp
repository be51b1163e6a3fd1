// Naming the current worksheet tells the DDE links of a new title: the links it owns
// are owned under the new one.
#include <gtest/gtest.h>

#include <string>

#include "dataedit/DataWindowServices.h"
#include "links/LinkOwners.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace worksheet_name_links_test {

class WorksheetNameLinksTest : public wstest::WorksheetTest {
 protected:
  void TearDown() override {
    mLinkOwnerTable().entries.clear();
    wstest::WorksheetTest::TearDown();
  }
};

TEST_F(WorksheetNameLinksTest, NewTitleReownsTheWorksheetsLinksUnlessNotTold) {
  Open();
  const std::string title = mGetCurrentWorksheetTitle();
  ASSERT_EQ(mBindLinkToWorksheet("EXCEL", "SHEET1", "R1C1", title.c_str()), 1);
  ASSERT_EQ(mBindLinkToWorksheet("EXCEL", "SHEET1", "R2C2", "Other"), 1);

  // Not told: the links keep their owner.
  mSetCurrentWorksheetName("C:\\data\\Quiet.qwk", "Quiet", MFALSE);
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R1C1")->ownerTitle, title);
  mSetCurrentWorksheetName("", title.c_str(), MFALSE);

  mSetCurrentWorksheetName("C:\\data\\Sales.qwk", "Sales", MTRUE);
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R1C1")->ownerTitle, "Sales");
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R2C2")->ownerTitle, "Other");
}

}  // namespace worksheet_name_links_test
