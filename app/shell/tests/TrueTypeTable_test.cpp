// The table of installed TrueType font names.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "graph/engine/tools/TrueTypeFonts.h"
#include "shell/TrueTypeTable.h"

namespace {

// Each test runs against a table built anew before it and freed after it. The tests go from name
// to position and back, first through the plain functions, then through the FSTRING forms that
// answer in reference arguments, and last through the graph engine's interface, which must agree
// with the table once installed.
class TrueTypeTableTest : public ::testing::Test {
 protected:
  void SetUp() override { mBuildTrueTypeFontTable(nullptr); }
  void TearDown() override { mFreeTrueTypeFontTable(); }
};

TEST_F(TrueTypeTableTest, NamesAreFoundExactlyAndTheIndexStopsAtTheCount) {
  const INT2 courier = mGetTrueTypePosition("Courier New");
  ASSERT_GE(courier, 0) << "the test prefix has Courier New";
  ASSERT_NE(mGetTrueTypeName(courier), nullptr);
  EXPECT_STREQ(mGetTrueTypeName(courier), "Courier New");
  // Case and a trailing blank both count here, although the padded form below ignores trailing
  // blanks.
  for (const char* other : {"courier new", "COURIER NEW", "Courier New ", "", "No Such Font"})
    EXPECT_EQ(mGetTrueTypePosition(other), -1) << other;
  EXPECT_EQ(mGetTrueTypePosition(nullptr), -1);

  const INT4 count = mGetTrueTypeCount();
  EXPECT_NE(mGetTrueTypeName(static_cast<INT2>(count - 1)), nullptr);
  EXPECT_EQ(mGetTrueTypeName(static_cast<INT2>(count)), nullptr);
  EXPECT_EQ(mGetTrueTypeName(-1), nullptr);
  // Sorted by the Windows comparison.
  for (INT2 i = 1; i < count; ++i)
    EXPECT_LE(lstrcmpA(mGetTrueTypeName(static_cast<INT2>(i - 1)), mGetTrueTypeName(i)), 0) << i;
}

TEST_F(TrueTypeTableTest, TheStatisticalSidesFormsUseBlankPaddedTexts) {
  std::string name = "Courier New" + std::string(20, ' ');
  // Neither a position nor the -1 for not found, so an unwritten result shows.
  INT4 position = -9;
  mFGetTrueTypePosition(FSTRING{name.data(), static_cast<INT4>(name.size())}, position);
  EXPECT_EQ(position, mGetTrueTypePosition("Courier New"));

  // The asterisks prove the whole buffer is filled: 11 letters and 29 blanks make 40.
  std::string text(40, '*');
  INT4 length = -9;
  mFGetTrueTypeName(position, FSTRING{text.data(), 40}, length);
  EXPECT_EQ(length, 11);
  EXPECT_EQ(text, "Courier New" + std::string(29, ' '));
  mFGetTrueTypeName(mGetTrueTypeCount(), FSTRING{text.data(), 40}, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(text, std::string(40, ' '));
}

TEST_F(TrueTypeTableTest, AnEmptyTableNamesNothing) {
  // TearDown frees again, so freeing an already empty table must be harmless.
  mFreeTrueTypeFontTable();
  EXPECT_EQ(mGetTrueTypeCount(), 0);
  EXPECT_EQ(mGetTrueTypeName(0), nullptr);
  EXPECT_EQ(mGetTrueTypePosition("Courier New"), -1);
  std::string name = "Arial";
  INT4 position = 0;
  mFGetTrueTypePosition(FSTRING{name.data(), 5}, position);
  EXPECT_EQ(position, -1);
}

TEST_F(TrueTypeTableTest, TheGraphEngineAsksTheProgramsTable) {
  mInstallTrueTypeFonts();
  const INT2 courier = mGetTrueTypePosition("Courier New");
  EXPECT_EQ(mTrueTypeFonts().mGetTrueTypePosition("Courier New"), courier);
  EXPECT_EQ(mTrueTypeFonts().mGetTrueTypeName(courier), "Courier New");
  // Past the end the engine gets an empty text where the table gives nullptr.
  EXPECT_EQ(mTrueTypeFonts().mGetTrueTypeName(mGetTrueTypeCount()), "");
  // TearDown does not undo the installation, so the test does.
  mSetTrueTypeFonts(nullptr);
}

}  // namespace
