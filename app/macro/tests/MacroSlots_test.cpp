// The local slots: empty nameless variables picked from the highest number down
// into the ghost maps, flagged while the macro runs; too few of a kind is error 23;
// a picked variable that is no longer empty at the end is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/TranscriptHost.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "interp/SessionServices.h"

namespace {

class MacroSlotsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    ASSERT_TRUE(mTakeInvocationObjects(run_, Work().size));
  }
  MacroInvocation run_;
};

TEST_F(MacroSlotsTest, SlotsAreTheHighestEmptyNamelessVariables) {
  COLALC(3, 7, 0, 0, Work());  // C7 holds values: the scan starts at 507
  Column(2)->mSetVariableNameUnchecked("X", MFALSE);
  ASSERT_EQ(mErrorState().IERROR, 0);
  MCLSLT(run_);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
  EXPECT_EQ(mGhostMap(run_, VT_COL, 500), 507);
  EXPECT_EQ(mGhostMap(run_, VT_COL, 1), 8);  // the map is full before C7
  EXPECT_EQ(mMacroFlag(VT_COL, 507), 'G');
  EXPECT_EQ(mMacroFlag(VT_COL, 8), 'G');
  EXPECT_EQ(mMacroFlag(VT_COL, 7), ' ');
  EXPECT_EQ(mMacroFlag(VT_COL, 508), ' ');
  EXPECT_EQ(mGhostMap(run_, VT_MAT, 50), 50);
  EXPECT_EQ(mGhostMap(run_, VT_MAT, 1), 1);
  EXPECT_EQ(mMacroStore().localNext[VT_COL], 1);
  EXPECT_EQ(mMacroStore().localHigh[VT_MAT], 50);

  // A picked column that received values is reported at the end; flags clear.
  COLALC(2, 507, 0, 0, Work());
  MCLCHK(run_);
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{" *** Internal ERROR *** column   507 is not empty."}));
  EXPECT_EQ(mMacroFlag(VT_COL, 8), ' ');
}

TEST_F(MacroSlotsTest, FewerThanTwoFreeOfAKindIsError23) {
  for (INT4 m = 1; m <= 99; ++m) MATALC(1, 1, m, 0, 0, Work());
  ASSERT_EQ(mErrorState().IERROR, 0);
  MCLSLT(run_);
  EXPECT_EQ(mMacroProcessor().messageCounts[23], 1);
  EXPECT_EQ(mMacroProcessor().worstSeverity, 6);
  EXPECT_EQ(mGhostMap(run_, VT_MAT, 50), 100);
  EXPECT_EQ(mMacroStore().localLow[VT_MAT], 50);
}

}  // namespace
