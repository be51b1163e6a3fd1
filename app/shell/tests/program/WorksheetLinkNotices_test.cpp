// A value changed in a worksheet's column reaches the link manager's change notices
// through the worksheet model's links (the links layer installs them), and what the
// worksheet marks when it changes.
#include <gtest/gtest.h>

#include "links/DdeServices.h"
#include "qvxservice.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using wstest::WorksheetTest;

TEST_F(WorksheetTest, ColumnValuesChangedInTheObjectNotifyTheWorksheet) {
  struct CountedNotices : DdeLinks {
    INT4 notices = 0;
    void noteWsColumnChange(INT4, Worksheet*) override { ++notices; }
  } links;
  ServiceOverride installed(mDdeLinks, mSetDdeLinks, links);
  const INT4& notices = links.notices;
  Worksheet* worksheet = Open();
  worksheet->editorState.pendingChange = MTRUE;
  WorkVariable* c4 = worksheet->mGetVariable(4, VT_COL);
  worksheet->needsLoad = MFALSE;
  c4->cmVarData.mSetNumericValue(2, 1, 1.0, MTRUE);
  EXPECT_EQ(c4->modified, MTRUE);
  EXPECT_EQ(worksheet->editorState.pendingChange, MFALSE);
  EXPECT_EQ(worksheet->needsLoad, MTRUE);
  EXPECT_EQ(notices, 1);
  worksheet->holdUpdates = MTRUE;
  c4->cmVarData.mSetNumericValue(3, 1, 1.0, MTRUE);
  EXPECT_EQ(notices, 1);  // held while values are loaded
  worksheet->mGetVariable(1, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  worksheet->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValue(1, 1, 1.0, MTRUE);
  EXPECT_EQ(notices, 1);  // only columns are announced
}

}  // namespace
