// The Info window's listing: its exact lines for an empty worksheet and for one
// holding each kind of item, and the listing cut short when the buffer cannot grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "shell/InfoListing.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkVariable.h"

namespace {

constexpr const char* kIncomplete = "* Cannot display full information *\r\n\r\n";

// A name in its field of 31 characters.
std::string Field(const std::string& name) { return name + std::string(31 - name.size(), ' '); }

class InfoListingTest : public worktest::WorkAreaTest {
 protected:
  static void Name(INT4 kind, INT4 number, const char* name) {
    mFetchRCVariable(kind, number)->mSetVariableNameUnchecked(name, MFALSE);
  }
  static void TextColumn(INT4 c, INT4 width, std::vector<std::string> rows) {
    TXTALC(static_cast<INT4>(rows.size()), width, c, Work());
    for (size_t i = 0; i < rows.size(); ++i)
      TXTPUT(static_cast<INT4>(i + 1), c, static_cast<INT4>(rows[i].size()),
             FSTRING{rows[i].data(), static_cast<INT4>(rows[i].size())}, Work());
  }
  // The listing as the window shows it, from the offset it gives.
  static std::string Shown() {
    INT4 header = -1;
    const std::string text = mBuildInfoText(header);
    EXPECT_EQ(header, 39);
    EXPECT_EQ(text.substr(0, 39), kIncomplete);
    return text.substr(static_cast<size_t>(header));
  }
};

TEST_F(InfoListingTest, EmptyWorksheet) {
  EXPECT_EQ(Shown(), "  No Columns Used\r\n\r\n  No Constants Used\r\n\r\n  No Matrices Used\r\n");
}

TEST_F(InfoListingTest, EveryKindOfItemInItsFormat) {
  MakeColumn(1, {1.0, kMissingValue, 3.0, kMissingValue});  // missing values not yet counted
  ASSERT_EQ(mGetRCMissingCt(VT_COL, 1), -1);
  TextColumn(2, 8, {"north", "south", "east"});
  Name(VT_COL, 2, "Region");
  MakeColumn(3, {45000.5});
  mSetRCFormatType(VT_COL, 3, 3);  // date/time
  MakeColumn(4, {7.0, 8.0});
  mFMarkColumnsInUse();           // as at the end of a command
  mSetRCMark(VT_COL, 4, MFALSE);  // written by a command and not yet taken in
  mSetConstValue(1, 2.5);
  Name(VT_CONST, 1, "Rate");
  mSetConstText(2, "A rather long constant text");
  mSetConstValue(3, kMissingValue);
  Name(VT_CONST, 4, "Unset");
  Name(VT_CONST, 999, "E");  // named: listed with e although it holds its default
  MATALC(2, 3, 1, 0, 1, Work());
  Name(VT_MAT, 1, "Loadings");

  const std::string expected =
      "  Column  Count Missing  Name\r\n"
      "  C1          4       2  " + Field("") + "\r\n"
      "T C2          3       0  " + Field("Region") + "\r\n"
      "D C3          1       0  " + Field("") + "\r\n"
      "  C4      Not Available  " + Field("") + "\r\n"
      "\r\n"
      "  Constant        Value  Name\r\n"
      "  K1                2.5  " + Field("Rate") + "\r\n"
      "T K2    A rather long c  " + Field("") + "\r\n"
      "  K3                  *  " + Field("") + "\r\n"
      "  K4                     " + Field("Unset") + "\r\n"
      "  K999          2.71828  " + Field("E") + "\r\n"
      "\r\n"
      "  Matrix   Rows by Cols  Name\r\n"
      "  M1          2  x    3  " + Field("Loadings") + " \r\n";
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 2);  // the count is recorded
}

TEST_F(InfoListingTest, ConstantsAtTheirDefaultsAreLeftOutUntilNamed) {
  mSetConstValue(999, 1.0);  // no longer e
  EXPECT_EQ(Shown(),
            "  No Columns Used\r\n\r\n"
            "  Constant        Value  Name\r\n"
            "  K999                1  " + Field("") + "\r\n"
            "\r\n  No Matrices Used\r\n");
}

TEST_F(InfoListingTest, ListingCutShortWhenTheBufferCannotGrow) {
  mInfoSetBufferLimits(kInfoBufferStart, kInfoBufferCapOther);  // an older system's cap
  for (INT4 c = 1; c <= 600; ++c) MakeColumn(c, {1.0});
  mFMarkColumnsInUse();
  INT4 header = -1;
  const std::string text = mBuildInfoText(header);
  EXPECT_EQ(header, 0);
  EXPECT_EQ(text.substr(0, 39), kIncomplete);
  EXPECT_EQ(mInfoBufferSize(), kInfoBufferCapOther);  // the size reached stays
  // Each column line takes 58 characters; the listing stops at the first item that
  // finds less than 100 characters of room.
  // Item i is listed while 39 + 31 (the heading) + (i - 1) x 58 characters, the
  // terminator and 100 stay below the cap.
  const size_t line = 58, heading = 31;
  const size_t listed = (kInfoBufferCapOther - 100 - 1 - 39 - heading - 1) / line + 1;
  EXPECT_EQ(listed, 515u);
  EXPECT_EQ(text.size(), 39 + heading + listed * line);
  EXPECT_EQ(text.substr(text.size() - line),
            "  C" + std::to_string(listed) + std::string(4 - std::to_string(listed).size(), ' ') +
                "       1       0  " + Field("") + "\r\n");
}

}  // namespace
