// Nothing lost on a large result: a million rows of a number, a number with every
// thousandth value NULL, a text and a date, compared with SQLite's own aggregates
// over the same table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "links/odbc/tests/odbc_test_support.h"
#include "qvxconsts.h"

namespace {

class OdbcLargeResultTest : public odbctest::OdbcSessionTest {
 protected:
  INT4 Cells() const override { return 10000000; }
};

TEST_F(OdbcLargeResultTest, AMillionRowsAgreeWithTheDatabasesAggregates) {
  odbctest::Database db;
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db.Run({
      "DROP TABLE IF EXISTS big",
      "CREATE TABLE big (n INTEGER, x REAL, s VARCHAR(20), d DATE)",
      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000000) "
      "INSERT INTO big SELECT i, CASE WHEN i % 1000 = 0 THEN NULL ELSE i * 0.25 END, 'row' || i, "
      "date('2000-01-01', '+' || (i % 5000) || ' days') FROM c",
  }));
  // Day 0 of the program is 30 December 1899, Julian day 2415018.5.
  const std::vector<double> expected = db.Numbers(
      "SELECT COUNT(*), COUNT(*) - COUNT(x), SUM(n), SUM(x), SUM(LENGTH(s)), MAX(LENGTH(s)), "
      "SUM(julianday(d) - 2415018.5) FROM big");
  ASSERT_EQ(expected.size(), 7u);

  const odbctest::Lines out = Run({"ODBC;", "CONNECT \"qvxtest\";", "SQLSTRING \"SELECT n, x, s, d FROM big\";",
                                   "COLUMNS C1 C2 C3 C4."});
  ASSERT_TRUE(Shows(out, "Successfully retrieved ODBC data set")) << testing::PrintToString(out);
  for (INT4 c = 1; c <= 4; ++c) ASSERT_EQ(mGetRCRowCt(VT_COL, c), expected[0]) << c;
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 2), expected[1]);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 0);
  double sumN = 0, sumX = 0, sumD = 0, lengths = 0;
  INT4 missing = 0;
  for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, 1); ++r) {
    sumN += mGetColCellValue(1, r, nullptr);
    const double x = mGetColCellValue(2, r, nullptr);
    if (x == kMissingValue) ++missing;
    else sumX += x;
    char text[32] = {};
    lengths += mGetColCellText(3, r, nullptr, text, sizeof text);
    sumD += mGetColCellValue(4, r, nullptr);
  }
  EXPECT_EQ(missing, expected[1]);
  EXPECT_EQ(sumN, expected[2]);
  EXPECT_EQ(sumX, expected[3]);
  EXPECT_EQ(lengths, expected[4]);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 3), expected[5]);  // cut to the longest text
  EXPECT_EQ(sumD, expected[6]);
}

}  // namespace
