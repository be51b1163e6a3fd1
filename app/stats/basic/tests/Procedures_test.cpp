// The size limits of WALS, WDIF and INDI, the named column store, and the grouping
// limits SUBL sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkAreaMemory.h"
#include "interp/InterpreterAccess.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/procedures/WalshDifferences.h"
#include "stats/basic/tests/basicstat_test_support.h"
#include "worksheet/VariableRef.h"

namespace {

class ProceduresTest : public basicstattest::BasicStatTest {
 protected:
  // A work area large enough for the columns of the size tests.
  void SetUp() override {
    basicstattest::BasicStatTest::SetUp();
    mReleaseWorkArea();
    mSetWorksheetSizePreference(400000);
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    StartSession();
  }
};

// The sizes are formed in 64 bits: 70000 rows make 2450035000 Walsh averages, more
// than the work area can index, which is message 29 and not a wrapped size; the
// same for 50000 x 50000 differences.
TEST_F(ProceduresTest, ResultsTooLargeToIndex) {
  SetColumn(1, std::vector<double>(70000, 1.0));
  Run("WALS C1 C2", WALSHCMD);
  EXPECT_EQ(Held(), std::vector<INT4>{29});
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  SetColumn(3, std::vector<double>(50000, 1.0));
  Run("WDIF C3 C3 C4", WDIFFCMD);
  EXPECT_EQ(Held(), std::vector<INT4>{29});
}

// Group numbers beyond 10000.5 among the selected rows fail the whole-number check.
TEST_F(ProceduresTest, IndicatorsOfTooManyGroups) {
  std::vector<double> values;
  for (int i = 1; i <= 10001; ++i) values.push_back(i);
  SetColumn(1, values);
  SETGRPX(20000);  // no group limit in the way
  SETGRPW(20000);
  Run("INDI C1 C2", INDICMD);
  EXPECT_EQ(Held(), std::vector<INT4>{31});
  SETGRPX(1000);
  SETGRPW(100);
}

TEST_F(ProceduresTest, StoreANamedColumn) {
  const double values[] = {1.5, 2.5, 3.5};
  char name[] = "Differences";
  mErrorState() = ErrorState{};
  EXPECT_EQ(STORENAMEDCOL(7, values, 3, FSTRING{name, 11}, 11, Work()), 1);
  EXPECT_EQ(Column(7), (std::vector<double>{1.5, 2.5, 3.5}));
  EXPECT_STREQ(mGetRCName(VT_COL, 7), "Differences");

  char refused[] = "*bad";
  mErrorState() = ErrorState{};
  EXPECT_EQ(STORENAMEDCOL(8, values, 3, FSTRING{refused, 4}, 4, Work()), 0);
  EXPECT_EQ(Held(), std::vector<INT4>{50});
}

TEST_F(ProceduresTest, GroupingLimits) {
  Run("SUBL 2000", SUBLCMD);
  EXPECT_EQ(GETGRPX(), 2000);
  EXPECT_EQ(GETGRPW(), 2000);
  Run("SUBL 300 50", SUBLCMD);
  EXPECT_EQ(GETGRPX(), 300);
  EXPECT_EQ(GETGRPW(), 50);
  Run("SUBL 5", SUBLCMD);
  EXPECT_EQ(Held(), std::vector<INT4>{65});
  EXPECT_EQ(GETGRPX(), 300);
  SETGRPX(1000);
  SETGRPW(100);
}

}  // namespace
