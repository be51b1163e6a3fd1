// Worksheet files read after random damage, in rounds bounded by a count and a time
// budget (a program of their own, labelled fuzz): copies of written legacy binary
// worksheets in their three forms and of a portable worksheet, damaged by the shared
// mutator (byte_damage_test_support.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "files/ui/tests/byte_damage_test_support.h"
#include "files/ui/tests/legacy_worksheet_test_support.h"
#include "files/ui/tests/portable_worksheet_test_support.h"
#include "interp/SessionServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/Worksheet.h"

namespace legacy_worksheet_test {

// Mutated copies of written files of the double, single and oldest forms: each read
// ends (with or without its error) within a few seconds, and nothing lands outside
// the worksheet's limits.
TEST_F(LegacyWorksheetTest, DamagedFiles) {
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7});
  MakeText(2, 12, {"one", "two"});
  MATALC(2, 2, 1, 0, 1, Work());
  mSetConstValue(3, 2.5);
  mSetConstText(4, "word");
  Named(VT_COL, 1, "LONGERNAMEHERE");
  mGetCurrentWorksheet()->mSetWorksheetComments("a\r\nb");
  Write(false);
  const std::string doubleForm = FileBytes();
  Write(true);
  const std::string singleForm = FileBytes();
  Bytes oldest;
  oldest.s = Header(' ', ' ', ' ', ' ');
  oldest.i16(3).i16(2).i16(3).i16(0).i16(3339).i16(3700).i16(0).i16(0).single(1).single(2).single(3);
  oldest.i16(2).i16(5).i16(1).i16(0).i16(0).i16(0).i16(0).i16(0).single(0.5f);
  const std::string originals[] = {doubleForm, singleForm, oldest.s};

  // The headers (the first 80 bytes) stay whole, and something follows them.
  bytedamage::Mutator mutator(121, {80, 81, ""});
  int started = 0;
  bytedamage::Rounds rounds(2100, bytedamage::kBudget);
  while (rounds.More()) {
    const int round = rounds.Begin();
    std::string bytes = originals[round % 3];
    mutator.Damage(bytes, 6);
    Put(bytes);
    mCClearCurrentWorksheet();
    started += Read();
    EXPECT_LE(mGetLastUsedVarID(VT_COL), 1000) << round;
    EXPECT_LE(mGetLastUsedVarID(VT_CONST), 1000) << round;
    EXPECT_LE(mGetLastUsedVarID(VT_MAT), 100) << round;
    for (INT4 c = 1; c <= mGetLastUsedVarID(VT_COL); ++c) {
      if (mIsRCText(VT_COL, c)) {
        EXPECT_LE(mGetRCTextWidth(VT_COL, c), 80) << round;
      }
    }
    for (INT4 k = 1; k <= mGetLastUsedVarID(VT_CONST); ++k) {
      if (mIsConstText(k)) {
        EXPECT_LE(mGetRCTextWidth(VT_CONST, k), 80) << round;
      }
    }
    RESERR();
    mSessionClearTranscript();
  }
  EXPECT_LT(rounds.Longest(), 5.0);
  // The headers are left whole: every file was begun.
  EXPECT_EQ(started, rounds.Done());
}

}  // namespace legacy_worksheet_test

namespace portable_worksheet_test {

// Mutated copies of a written file: each read ends (with or without its error)
// within a few seconds, and nothing lands outside the worksheet's limits.
TEST_F(PortableWorksheetTest, DamagedFiles) {
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7});
  MakeText(2, 12, {"one", "two"});
  MATALC(2, 2, 1, 0, 1, Work());
  mSetConstValue(3, 2.5);
  mSetConstText(4, "word");
  mGetCurrentWorksheet()->mSetWorksheetComments("a\r\nb");
  Write();
  std::ifstream in(path_, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), {});
  in.close();
  ASSERT_GT(original.size(), 400u);

  bytedamage::Mutator mutator(61, {0, 1, "0123456789-+.E* %@\r\nx"});
  int started = 0;
  bytedamage::Rounds rounds(2000, bytedamage::kBudget);
  while (rounds.More()) {
    const int round = rounds.Begin();
    std::string bytes = original;
    mutator.Damage(bytes, 6);
    {
      std::ofstream out(path_, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    started += Read();
    EXPECT_LE(mGetLastUsedVarID(VT_COL), 1000) << round;
    EXPECT_LE(mGetLastUsedVarID(VT_CONST), 1000) << round;
    EXPECT_LE(mGetLastUsedVarID(VT_MAT), 100) << round;
    RESERR();
  }
  EXPECT_LT(rounds.Longest(), 5.0);
  // Most mutations leave the first line whole: those files were read into the worksheet.
  EXPECT_GT(started, rounds.Done() * 3 / 4);
}

}  // namespace portable_worksheet_test
