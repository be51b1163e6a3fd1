// The interpreter's work-area housekeeping at the start of every command (BIGMIS):
// big values to missing with their notes, the error counts of interactive input,
// compaction, and the repair of a damaged guard word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/tests/session_work_area_test_support.h"
#include "interp/WorkAreaCommand.h"

namespace {

using worktest::kBottom;
using worktest::kMissing;
using worktest::kSize;

class WorkAreaCommandTest : public worktest::SessionWorkAreaTest {};

TEST_F(WorkAreaCommandTest, CommandStartConvertsBigValuesWithNotesAndCompacts) {
  mSetConstValue(5, 1.001E+18);   // at the limit: converted
  mSetConstValue(6, -5.0E+18);    // negative constants are never converted
  mSetConstValue(7, 1.234E+30);   // the reservation value stays
  MakeColumn(2, {1.001E+18, -2.0E+18, 3.0, kMissing, 2.5E+18});
  INT4 scratch = 0;
  WRKGET(40, 2, scratch, Work());
  mErrorState().IERROR = mErrorState().NOSTOR = mErrorState().NOSTCR = 1;
  mSessionClearTranscript();

  BIGMIS(Work(), Work());
  double value = 0;
  mGetConstValue(5, value);
  EXPECT_EQ(value, kMissing);
  mGetConstValue(6, value);
  EXPECT_EQ(value, -5.0E+18);
  mGetConstValue(7, value);
  EXPECT_EQ(value, 1.234E+30);
  // A column value of exactly the limit stays; larger magnitudes become missing.
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1.001E+18, kMissing, 3.0, kMissing, kMissing}));
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 2), 3);
  const std::vector<std::string>& lines = mSessionTranscript();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind(" * NOTE *  Value larger than ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("E+18 in constant K5 converted to missing"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind(" * NOTE * 2 values larger than ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" in column C2 converted to missing"), std::string::npos) << lines[1];
  // Interactive input from the terminal: the error counts start again.
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mErrorState().NOSTCR, 0);
  // The scratch words are gone; the column lies directly above the fixed region.
  EXPECT_EQ(Work().top, kBottom + 5);
  EXPECT_EQ(mGetRCAddress(VT_COL, 2), kBottom);
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
}

TEST_F(WorkAreaCommandTest, CommandStartRepairsADamagedGuard) {
  Work().SetWord(kSize + 1, 1.0);
  BIGMIS(Work(), Work());
  ExpectBookCheck("088000");
  EXPECT_EQ(mWorkGuardIntact(Work()), MTRUE);
}

}  // namespace
