// Column print formats and the cell writers: the layout a table of columns gets.
#include "compute/ColumnPrintFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/WorkText.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"
#include "worksheet/DateTime.h"
#include "worksheet/VariableRef.h"

namespace {

using worktest::kMissing;

std::vector<std::string> g_checks;

// Records the internal checks instead of reporting them.
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
  }
};

class ColumnPrintFormatTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    checksInstalled_.emplace(mInternalCheckReport, mSetInternalCheckReport, checks_);
    g_checks.clear();
  }
  void TearDown() override {
    checksInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }

  static std::vector<INT4> Format(INT4 c) {
    std::vector<INT4> format(kColumnFormatWords, 99);
    COLFMT(c, format.data(), Work());
    return format;
  }

  // Row k of column c written into w characters.
  static std::string Cell(INT4 c, INT4 k, INT4 w, INT4 align, INT4 mode = 0) {
    const std::vector<INT4> format = Format(c);
    std::string text(static_cast<size_t>(w), '#');
    FMTCEL(c, k, FSTRING{text.data(), w}, w, align, mode, format.data(), Work());
    return text;
  }

  static void TextColumn(INT4 c, INT4 width, const std::vector<std::string>& rows) {
    TXTALC(static_cast<INT4>(rows.size()), width, c, Work());
    for (size_t i = 0; i < rows.size(); ++i) {
      std::string row = rows[i];
      TXTPUT(static_cast<INT4>(i + 1), c, static_cast<INT4>(row.size()), FSTRING{row.data(), static_cast<INT4>(row.size())},
             Work());
    }
  }

 private:
  RecordedChecks checks_;
  std::optional<ServiceOverride<InternalCheckReport>> checksInstalled_;
};

// Widths and decimals worked by hand from the rules: decimals = the positions the
// values use (at most 5 and at most what 6 significant digits of the largest
// magnitude leave), width = digits before the point (one more for a sign when the
// smallest value is negative) + decimals + the point, at most 12.
TEST_F(ColumnPrintFormatTest, NumericColumnsGetTheDecimalsTheirValuesUse) {
  struct Case {
    const char* what;
    std::vector<double> values;
    INT4 width, decimals;
  } cases[] = {
      {"integers", {1, 25, 300}, 3, 0},
      {"decimals with a sign", {-12.5, 3.25, 100}, 6, 2},            // -12.50 / 100.00
      {"sign needs its own column", {-150, 2.5}, 6, 1},             // -150.0
      {"large value leaves no decimals", {1234567.5, 1}, 7, 0},     // 6 significant digits
      {"small values", {0.001, 0.25}, 5, 3},                        // 0.001 / 0.250
      {"one third", {1.0 / 3.0}, 7, 5},                             // 0.33333
      {"all missing", {kMissing, kMissing}, 1, 0},
      {"1.5, 2.25 and 10", {1.5, 2.25, 10}, 5, 2},                  // 10.00
      {"width capped at 12", {-1.5e12, 1}, 12, 0},
      {"empty column", {}, 1, 0},
  };
  INT4 c = 1;
  for (const Case& k : cases) {
    MakeColumn(c, k.values);
    const std::vector<INT4> format = Format(c);
    EXPECT_EQ(format[0], c) << k.what;
    EXPECT_EQ(format[1], k.width) << k.what;
    EXPECT_EQ(format[2], k.decimals) << k.what;
    EXPECT_EQ(format[3], mGetRCAddress(VT_COL, c)) << k.what;
    EXPECT_EQ(format[4], static_cast<INT4>(k.values.size())) << k.what;
    EXPECT_EQ(format[5], 0) << k.what;
    EXPECT_EQ(format[6], 0) << k.what;
    ++c;
  }
}

TEST_F(ColumnPrintFormatTest, ValueDecimalSearch) {
  const double values[] = {1.5, 2.25, 10};
  INT4 p = 99;
  VALFMT(values, 3, 3, p, 10.0);  // starts at 10^2, ends at 10^-2
  EXPECT_EQ(p, -2);
  const double third[] = {1.0 / 3.0, kMissing};
  VALFMT(third, 2, 2, p, 1.0 / 3.0);  // starts at 10^0 and stops 9 places below
  EXPECT_EQ(p, -9);
  VALFMT(values, 3, 0, p, 10.0);
  EXPECT_EQ(p, 0);
  VALFMT(values, 3, 3, p, 0.0);
  EXPECT_EQ(p, 0);

  // |a - b| is about 1e-9; |a| x 1e-12 is 1e-10.
  EXPECT_EQ(ISNEAR(100.0, 100.0 + 1e-9, 1e-12, 0.0), 0);
  EXPECT_EQ(ISNEAR(100.0, 100.0 + 1e-9, 1e-12, 1e-8), 1);
  EXPECT_EQ(ISNEAR(100.0, 100.0 + 1e-9, 1e-10, 0.0), 1);
}

// A table line of three numeric columns, each right-aligned in 8 characters.
TEST_F(ColumnPrintFormatTest, NumericCellsLineUpInATable) {
  MakeColumn(1, {1, 25, 300});
  MakeColumn(2, {-12.5, 3.25, 100});
  MakeColumn(3, {0.001, 0.25, kMissing});
  const char* expected[] = {"       1  -12.50   0.001", "      25    3.25   0.250", "     300  100.00       *"};
  for (INT4 row = 1; row <= 3; ++row) {
    std::string line;
    for (INT4 c = 1; c <= 3; ++c) line += Cell(c, row, 8, kAlignRight);
    EXPECT_EQ(line, expected[row - 1]) << row;
  }
  // Left and centred: the whole field of the column's width moves.
  EXPECT_EQ(Cell(2, 2, 10, kAlignLeft), "  3.25    ");
  MakeColumn(4, {1000, 2});
  EXPECT_EQ(Cell(4, 1, 10, kAlignCentre), "   1000   ");  // field of 4 starts at position 4
  EXPECT_EQ(Cell(4, 2, 2, kAlignRight), " 2");  // the field is cut to the text's 2 characters
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(ColumnPrintFormatTest, ItemWriterPrintsMissingForItemZeroAndVectorItems) {
  MakeColumn(1, {1, 25, 300});
  MakeColumn(2, {7.25, 40});  // a vector in the work area, printed like column 1
  const std::vector<INT4> format = Format(1);
  std::string text(5, '#');
  FMTNUM(1, 0, 0, FSTRING{text.data(), 5}, 5, kAlignRight, 0, format.data(), Work());
  EXPECT_EQ(text, "    *");
  const INT4 base = mGetRCAddress(VT_COL, 2);
  FMTNUM(1, 2, base, FSTRING{text.data(), 5}, 5, kAlignLeft, 0, format.data(), Work());
  EXPECT_EQ(text, " 40  ");  // 0 decimals in the field of 3
  FMTNUM(1, 1, base, FSTRING{text.data(), 5}, 5, kAlignCentre, 0, format.data(), Work());
  EXPECT_EQ(text, "   7 ");  // 7.25 with 0 decimals; field of 3 starts at (5 - 3) / 2 + 1 = 2
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(ColumnPrintFormatTest, TextColumns) {
  TextColumn(1, 5, {"ab", "hello"});
  TextColumn(2, 12, {"twelve chars", "x"});
  std::vector<INT4> format = Format(1);
  EXPECT_EQ(format[0], 1);
  EXPECT_EQ(format[1], 5);
  EXPECT_EQ(format[2], -1);  // one word per row
  EXPECT_EQ(Format(2)[2], -2);

  EXPECT_EQ(Cell(1, 1, 8, kAlignRight), "   ab   ");      // the field of 5 at the right
  EXPECT_EQ(Cell(1, 1, 8, kAlignRight, 1), "      ab");   // the two letters at the right
  EXPECT_EQ(Cell(1, 1, 9, kAlignCentre, 1), "   ab    ");
  EXPECT_EQ(Cell(1, 2, 3, kAlignLeft), "hel");
  EXPECT_EQ(Cell(2, 1, 14, kAlignLeft), "twelve chars  ");

  // An item of a text column is a row number, rounded half away from zero.
  MakeColumn(3, {1.5, 0.4});
  std::string text(6, '#');
  FMTNUM(1, 1, mGetRCAddress(VT_COL, 3), FSTRING{text.data(), 6}, 6, kAlignLeft, 0, format.data(), Work());
  EXPECT_EQ(text, "hello ");
  FMTNUM(1, 0, mGetRCAddress(VT_COL, 3), FSTRING{text.data(), 6}, 6, kAlignLeft, 0, format.data(), Work());
  EXPECT_EQ(text, "      ");
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(ColumnPrintFormatTest, DateTimeColumns) {
  // 15 January 2024 is day 45306 counted from 30 December 1899.
  MakeColumn(1, {45306, 45307.5});
  mSetRCFormatType(VT_COL, 1, 3);
  mTimeCls time;
  ASSERT_EQ(time.SetFormat("mm/dd/yyyy"), 1);
  TimeFormatRecord record{};
  time.Pack(&record);
  mFSetRCDateFmt(1, record);
  mSetRCWidth(VT_COL, 1, 10);
  mSetRCDataWidth(VT_COL, 1, 10);

  const std::vector<INT4> format = Format(1);
  EXPECT_EQ(format[0], -1);
  EXPECT_EQ(format[1], mFGetColDisplayWidth(1));
  EXPECT_EQ(format[1], 10);
  EXPECT_EQ(static_cast<UINT4>(format[2]), record.words[0]);
  EXPECT_EQ(static_cast<UINT4>(format[5]), record.words[1]);
  EXPECT_EQ(static_cast<UINT4>(format[6]), record.words[2]);

  std::string text(12, '#');
  FMTNUM(1, 1, format[3], FSTRING{text.data(), 12}, 12, kAlignRight, 0, format.data(), Work());
  EXPECT_EQ(text, "  01/15/2024");
  FMTNUM(1, 2, format[3], FSTRING{text.data(), 12}, 12, kAlignCentre, 0, format.data(), Work());
  EXPECT_EQ(text, " 01/16/2024 ");
  FMTCEL(1, 1, FSTRING{text.data(), 12}, 12, kAlignLeft, 0, format.data(), Work());
  EXPECT_EQ(text, "01/15/2024  ");
  EXPECT_TRUE(g_checks.empty());
}

TEST_F(ColumnPrintFormatTest, InconsistentArgumentsAreInternalChecks) {
  MakeColumn(1, {1, 2});
  MakeColumn(2, {});
  std::vector<INT4> format = Format(1);
  EXPECT_EQ(PFWID(1, format.data()), 1);
  EXPECT_TRUE(g_checks.empty());
  EXPECT_EQ(PFWID(2, format.data()), 1);
  const std::vector<INT4> empty = Format(2);
  PFWID(2, empty.data());  // no rows (and perhaps no storage)
  ASSERT_GE(g_checks.size(), 2u);
  EXPECT_EQ(g_checks.front(), "UTILITY 126500");
  EXPECT_EQ(g_checks.back(), "UTILITY 126700");

  g_checks.clear();
  std::string text(6, '#');
  FMTCEL(1, 3, FSTRING{text.data(), 6}, 6, kAlignRight, 0, format.data(), Work());
  EXPECT_EQ(text, "      ");  // a row past the column: nothing read, field blank
  FMTCEL(1, 1, FSTRING{text.data(), 6}, 6, 7, 0, format.data(), Work());
  EXPECT_EQ(text, "     1");  // an unknown alignment goes on aligned right
  FMTNUM(1, 1, format[3], FSTRING{text.data(), 6}, 6, 7, 0, format.data(), Work());
  FMTNUM(2, 1, format[3], FSTRING{text.data(), 6}, 6, kAlignRight, 0, format.data(), Work());
  EXPECT_EQ(g_checks, (std::vector<std::string>{"UTILITY 133400", "UTILITY 134600", "UTILITY 151200",
                                                "UTILITY 144800"}));
}

TEST_F(ColumnPrintFormatTest, DigitCount) {
  struct Case {
    INT4 n, digits;
  } cases[] = {{0, 1}, {7, 1}, {-120, 4}, {100000, 6}, {-1, 2}, {2147483647, 10}, {-2147483647 - 1, 11}};
  for (const Case& k : cases) EXPECT_EQ(NDIGIT(k.n), k.digits) << k.n;
}

}  // namespace
