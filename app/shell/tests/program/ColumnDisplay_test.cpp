// Column display: value texts, the one-pass scan of the automatic format (against
// a literal two-pass version of the value summaries' definitions), the automatic
// format of columns with the texts a user sees, cell texts at the display and print
// widths, width fitting, the resets and the heading texts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/DataEditorServices.h"
#include "worksheet/VariableNames.h"
#include "interp/CommandCycle.h"
#include "kernels/NumberFields.h"
#include "links/DdeServices.h"
#include "macro/MacroServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/ColumnDisplay.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/DateTime.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

constexpr double kMiss = 1.23456E+30;
constexpr double kBig = 1.001E+18;

// ------------------------------------------------------------------ value texts

TEST(ColumnValueTextTest, FixedDecimal) {
  struct Case {
    double value;
    INT4 decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.05, 2, "0.05"},      // digits "5" with the point one place to the left
      {0.0, 2, "0.00"},
      {0.0, 0, "0"},
      {-0.0, 2, "0.00"},      // a zero value is not negative
      {1234.567, 2, "1234.57"},
      {0.996, 2, "1.00"},     // rounding carries into the integer part
      {123.0, 0, "123"},
      {-45.5, 1, "-45.5"},
      {0.0001, 3, "0.000"},   // rounds to nothing: 0 and three zeros
      {-0.001, 2, "-0.00"},   // rounds to nothing but the value is negative
      {1e20, 0, "100000000000000000000"},
      {2.4, -3, "2"},         // decimals below 0 count as 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(mFixedDecimalText(c.value, c.decimals, '.'), c.text) << c.value << " with " << c.decimals;
  EXPECT_EQ(mFixedDecimalText(1.5, 1, ','), "1,5");
  EXPECT_EQ(mFixedDecimalText(INFINITY, 2, '.'), "*");
}

TEST(ColumnValueTextTest, Exponential) {
  struct Case {
    double value;
    INT4 decimals;
    const char* text;
  };
  const Case cases[] = {
      {1234.5, 2, "1.23E+03"},
      {0.00012, 2, "1.20E-04"},
      {0.0, 2, "0.00E+00"},
      {-0.0, 1, "0.0E+00"},
      {-98765.0, 1, "-9.9E+04"},   // 9.8765 to one decimal
      {9.96, 1, "1.0E+01"},        // rounding carries into the exponent
      {1e-300, 0, "1E-300"},       // three exponent digits in full
      {1.5e200, 3, "1.500E+200"},
      {123456789012.0, 5, "1.23457E+11"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mExponentialText(c.value, c.decimals, '.'), c.text) << c.value << " with " << c.decimals;
  EXPECT_EQ(mExponentialText(2.5, 1, ','), "2,5E+00");
}

// A column shows the digits every other text of the program gives the value at the
// same number of decimals: an exact tie away from zero, decided on the exact binary
// value (expected texts: Python's decimal module on Decimal(x), ROUND_HALF_UP).
TEST(ColumnValueTextTest, TiesGoAwayFromZero) {
  struct Case {
    double value;
    INT4 decimals;
    const char* fixed;
    const char* exponential;
  };
  const Case cases[] = {
      {0.5, 0, "1", "5E-01"},
      {2.5, 0, "3", "3E+00"},
      {-2.5, 0, "-3", "-3E+00"},
      {1.25, 1, "1.3", "1.3E+00"},
      {-2785850.5, 0, "-2785851", "-3E+06"},
      {2785850.5, 5, "2785850.50000", "2.78585E+06"},  // 2785850|.5: no tie at six digits
      {123456789012.5, 11, "123456789012.50000000000", "1.23456789013E+11"},
      {0.8645, 3, "0.865", "8.645E-01"},  // 0.86450000000000004618...
      {1.0005, 3, "1.000", "1.000E+00"},  // 1.00049999999999994493...
      {-0.0625, 0, "-0", "-6E-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
    EXPECT_EQ(mFixedDecimalText(c.value, c.decimals, '.'), c.fixed);
    EXPECT_EQ(mExponentialText(c.value, c.decimals, '.'), c.exponential);
  }
}

// The cell texts and the output line's fixed fields agree digit for digit, over
// values that are exact ties, values a unit in the last place either side of one,
// and ordinary decimals.
TEST(ColumnValueTextTest, SameDigitsAsTheOutputFields) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int> decimals(0, 9), shift(1, 12), sign(0, 1);
  std::uniform_int_distribution<long long> whole(0, 99999999);
  for (int i = 0; i < 20000; ++i) {
    const INT4 d = decimals(random);
    double value = (static_cast<double>(whole(random)) + 0.5) / std::ldexp(1.0, shift(random));
    if (i % 3 == 1) value = std::nextafter(value, i % 2 ? 0.0 : 1e9);
    if (i % 3 == 2) value = static_cast<double>(whole(random)) / std::pow(10.0, d + 1);
    if (sign(random)) value = -value;
    std::string field(60, ' ');
    ASSERT_EQ(FMTFIXED(value, 60, d, field.data()), 1);
    const std::string text = mFixedDecimalText(value, d, mGetOutputDecimal());
    ASSERT_EQ(field.substr(field.find_first_not_of(' ')), text) << value << " with " << d;
  }
}

// ------------------------------------------------------------------------ scan

// The value summaries' definitions taken literally: smallest and largest value over
// the selected rows, then the search from the top of the largest magnitude, one
// row after the other, returning at once 37 places below the top.
INT4 ReferenceExponent(const std::vector<double>& values, const RowMask* mask) {
  auto selected = [&](size_t i) {
    const INT4 row = static_cast<INT4>(i) + 1;
    const size_t word = static_cast<size_t>(row - 1) / 32;
    if (!mask || mask->rows < 1 || row > mask->rows || word >= mask->bits.size()) return true;
    return ((mask->bits[word] >> ((row - 1) % 32)) & 1u) != 0;
  };
  double low = kBig, high = -1.234E+30;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] < kMiss && selected(i)) {
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
    }
  if (low == kBig) low = high = kMiss;
  const double largest = std::max(std::fabs(low), std::fabs(high));
  if (largest <= 0) return 0;
  const double tolerance = 1.0E-12 * largest * 0.05;
  const INT4 top = static_cast<INT4>(std::trunc(std::log10(largest))) + 1;
  INT4 k = top, counted = 0;
  double scale = std::pow(10.0, k);
  for (size_t i = 0; i < values.size(); ++i) {
    if (!(values[i] < kMiss) || !selected(i)) continue;
    ++counted;
    const double a = std::fabs(values[i]);
    while (true) {
      const double r = std::floor(a / scale + 0.5) * scale;
      if (std::fabs(a - r) <= a * 1.0E-12 || std::fabs(a - r) <= tolerance) break;
      scale = std::pow(10.0, --k);
      if (k <= top - 37 || scale <= 0) return k;
    }
  }
  return counted == 0 ? 0 : k;
}

ColumnFormatScan Scan(const std::vector<double>& values, const RowMask* mask = nullptr) {
  return mScanColumnForFormat(values.data(), static_cast<INT4>(values.size()), mask, -7);
}

TEST(ColumnFormatScanTest, EdgeCasesOfTheDecimalExponent) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double minimum, maximum;
    INT4 exponent;
  };
  const Case cases[] = {
      {"1.5 2.25 10", {1.5, 2.25, 10}, 1.5, 10, -2},
      {"hundreds", {100, 2500}, 100, 2500, 2},
      {"-2 4", {-2, 4}, -2, 4, 0},
      {"0 and missing", {0, kMiss, 0}, 0, 0, 0},
      {"0.004 starts at -1", {0.004}, 0.004, 0.004, -3},
      {"only missing", {kMiss, kMiss}, kMiss, kMiss, 0},
      {"empty", {}, kMiss, kMiss, 0},
      {"only the big-value limit", {kBig}, kMiss, kMiss, 18},
      {"a third stops at the floor", {1.0 / 3.0}, 1.0 / 3.0, 1.0 / 3.0, -7},
      // 1e-13 lies within 1e-12 x 100 x 0.05 of 0: it needs no decimals.
      {"tiny before large", {1e-13, 100}, 1e-13, 100, 2},
      // The rounding noise of 0.1 + 0.2 - 0.3 counts as 0 beside 0.3.
      {"noise first", {0.1 + 0.2 - 0.3, 0.3, 0.1}, 0.1 + 0.2 - 0.3, 0.3, -1},
      {"above the missing value", {2e30, 5}, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnFormatScan scan = Scan(c.values);
    EXPECT_EQ(scan.minimum, c.minimum);
    EXPECT_EQ(scan.maximum, c.maximum);
    EXPECT_EQ(scan.decimalExponent, c.exponent);
  }
}

// The decimal exponent takes the selected rows only (rows beyond the mask are
// selected); the smallest and largest value take every row.
TEST(ColumnFormatScanTest, RowMaskSelectsTheRowsOfTheDecimalExponent) {
  RowMask mask;
  mask.bits = {0b0101u};  // rows 1 and 3 of 4
  mask.rows = 4;
  const std::vector<double> values = {1.5, 2.25, 10, 0.125};
  ColumnFormatScan scan = Scan(values, &mask);
  EXPECT_EQ(scan.minimum, 0.125);
  EXPECT_EQ(scan.maximum, 10);
  EXPECT_EQ(scan.decimalExponent, -1);  // 1.5 and 10
  mask.rows = 2;                        // rows 3 and 4 lie beyond it
  EXPECT_EQ(Scan(values, &mask).decimalExponent, -3);  // 1.5, 10, 0.125
  mask.rows = 0;                                       // no mask in force
  EXPECT_EQ(Scan(values, &mask).decimalExponent, -3);
}

// Thousands of columns mixing whole numbers, decimals of every reach, tiny values
// against large ones, negatives, zeros and missing values, with and without a
// mask, short and long enough for the blocks the pass takes at once: the one pass
// agrees with the literal two-pass definition.
TEST(ColumnFormatScanTest, OnePassAgreesWithTheDefinition) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pick(0, 9), places(-6, 6), length(1, 400), digits(1, 99999), rare(0, 99);
  for (int column = 0; column < 4000; ++column) {
    std::vector<double> values(static_cast<size_t>(length(random)));
    // Most columns hold values of one kind, as real ones do; some mix every kind.
    const int kind = column % 4 == 0 ? -1 : pick(random);
    const int place = places(random);
    for (double& v : values) {
      const int chosen = kind < 0 || rare(random) == 0 ? pick(random) : kind;
      const int p = kind < 0 ? places(random) : place;
      switch (chosen) {
        case 0: v = 0; break;
        case 1: v = kMiss; break;
        case 2: v = digits(random) * 1e-17; break;                       // noise
        case 3: v = -digits(random) * std::pow(10.0, p); break;
        case 4: v = digits(random) / 3.0; break;
        default: v = digits(random) * std::pow(10.0, p); break;
      }
    }
    RowMask mask;
    const bool masked = column % 3 == 0;
    if (masked) {
      mask.rows = std::uniform_int_distribution<int>(1, static_cast<int>(values.size()) + 40)(random);
      mask.bits.resize(static_cast<size_t>(mask.rows + 31) / 32 - (column % 2));  // sometimes a word short
      for (UINT4& word : mask.bits) word = static_cast<UINT4>(random());
    }
    const INT4 expected = std::max(ReferenceExponent(values, masked ? &mask : nullptr), -7);
    ASSERT_EQ(Scan(values, masked ? &mask : nullptr).decimalExponent, expected) << "column " << column;
  }
}

// ------------------------------------------------------------ columns in a worksheet

// The columns live in a real work area, as those of the current worksheet do.
class ColumnDisplayTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    standard_ = worksheet_->editorState.i4DefaultColWidth;
  }

  // What the refresh after a command does for a changed column: an emptied column's
  // reset (which marks a column with rows as holding data), then the automatic
  // format.
  static MBOOL Refresh(WorkColumn* column) {
    column->mResetFormatIfEmpty();
    return column->mChooseAutomaticFormat();
  }

  static std::string Cell(WorkColumn* column, INT4 row) {
    char text[128];
    INT4 length = -1;
    column->mGetCellDisplayText(row, text, &length, sizeof text);
    EXPECT_EQ(length, static_cast<INT4>(strlen(text)));
    return text;
  }

  static std::string PrintCell(WorkColumn* column, INT4 row) {
    char text[128];
    INT4 length = -1;
    column->mFormatCellText(row, column->ref.number, text, &length, sizeof text);
    return std::string(text, static_cast<size_t>(length));
  }

  static std::string Value(WorkColumn* column, double value) {
    char text[128];
    INT4 length = -1;
    column->mFormatValue(value, text, &length, column->ref.number, sizeof text);
    return std::string(text, static_cast<size_t>(length));
  }

  static TimeFormatRecord DateFormat(const char* text) {
    mTimeCls time;
    EXPECT_EQ(time.SetFormat(text), 1);
    TimeFormatRecord record;
    time.Pack(&record);
    return record;
  }

  INT4 standard_ = 0;  // the data window's default column width
};

// The automatic format of numeric columns and the cells a user sees. The digits
// before the point and the decimals that 6 significant digits of the largest
// magnitude m leave, at most 7 and at most what the values use (their decimal
// exponent k); more than 10 digits go exponential with 5 decimals. The data width
// is the widest sample (sign, digits, point, decimals, "E+99"); the display width
// of an automatic format is its data width, so the cells are exactly that wide.
TEST_F(ColumnDisplayTest, AutomaticFormatOfNumericColumns) {
  struct Case {
    const char* name;
    std::vector<double> values;
    INT4 type, decimals, digits, dataWidth;
    std::vector<const char*> cells;
  };
  const Case cases[] = {
      // m = 3: 1 digit, 5 decimals allowed; k = 0.
      {"integers", {1, 2, 3}, 1, 0, 1, 1, {"1", "2", "3"}},
      // m = 10: 2 digits, 4 allowed; k = -2 (2.25).
      {"fractions", {1.5, 2.25, 10}, 1, 2, 2, 5, {" 1.50", " 2.25", "10.00"}},
      // m = 4: 1 digit; k = -1; the sign widens the sample to "-9.9".
      {"negative and missing", {-2.5, kMiss, 4}, 1, 1, 1, 4, {"-2.5", "   *", " 4.0"}},
      // 98765.4321 uses 4 decimals, but 6 significant digits leave 1.
      {"decimals cut by significance", {98765.4321}, 1, 1, 5, 7, {"98765.4"}},
      // 999999.7 rounds to 7 digits at 6 significant: no decimals left.
      {"rounds up a digit", {999999.7}, 1, 0, 7, 7, {"1000000"}},
      // 10 digits are still fixed (and widen the column beyond 8).
      {"ten digits", {1234567890}, 1, 0, 10, 10, {"1234567890"}},
      // 12 digits: exponential, 5 decimals; sample 9.99999E+99.
      {"very large", {123456789012.0}, 2, 5, 1, 11, {"1.23457E+11"}},
      {"very large negative", {-123456789012.5}, 2, 5, 1, 12, {"-1.23457E+11"}},
      // m = 0.0005: 9 decimals by significance, 7 at most, 5 used (k = -5).
      {"very small", {0.00012, 0.0005}, 1, 5, 1, 7, {"0.00012", "0.00050"}},
      // 1.5e-9 needs 14 decimals by significance and the search stops at 7: fixed
      // with 7 decimals, which shows it as 0.
      {"below the decimals", {1.5e-9}, 1, 7, 1, 9, {"0.0000000"}},
      {"only missing", {kMiss, kMiss}, 1, 0, 1, 1, {"*", "*"}},
      {"zeros", {0, 0}, 1, 0, 1, 1, {"0", "0"}},
  };
  INT4 number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkColumn* column = Numbers(++number, c.values);
    Refresh(column);
    EXPECT_EQ(mGetRCFormatType(VT_COL, number), c.type);
    EXPECT_EQ(column->format->mGetDecimals(), c.decimals);
    if (c.type == 1) {
      EXPECT_EQ(column->format->mGetDigits(), c.digits);
    }
    EXPECT_EQ(column->format->dataWidth, c.dataWidth);
    EXPECT_EQ(column->format->width, std::max(c.dataWidth, standard_));
    EXPECT_EQ(column->format->widthSetIndividually, c.dataWidth > standard_ ? MTRUE : MFALSE);
    for (size_t row = 0; row < c.cells.size(); ++row)
      EXPECT_EQ(Cell(column, static_cast<INT4>(row) + 1), c.cells[row]) << "row " << row + 1;
    EXPECT_EQ(Refresh(column), MFALSE);  // nothing changes a second time
  }
}

TEST_F(ColumnDisplayTest, AutomaticFormatReportsChangedDecimals) {
  WorkColumn* column = Numbers(1, {1, 2});
  EXPECT_EQ(Refresh(column), MFALSE);  // stored as numbers: fixed with 0 decimals already
  column->cmVarData.mSetNumericValue(3, 1, 2.5, MFALSE);
  EXPECT_EQ(Refresh(column), MTRUE);
  EXPECT_EQ(column->format->mGetDecimals(), 1);
  EXPECT_EQ(Cell(column, 3), "2.5");
}

// Rows outside the current subset do not count for the decimals: without row 2
// (2.26) one decimal is enough for 1.5 and 10.
TEST_F(ColumnDisplayTest, AutomaticDecimalsFollowTheRowSubset) {
  WorkColumn* column = Numbers(1, {1.5, 2.26, 10});
  worksheet_->rowMask.bits = {0b01u};
  worksheet_->rowMask.rows = 2;
  Refresh(column);
  EXPECT_EQ(column->format->mGetDecimals(), 1);
  EXPECT_EQ(Cell(column, 2), " 2.3");
}

TEST_F(ColumnDisplayTest, AutomaticFormatLeavesFixedFormatsAndBusyColumns) {
  WorkColumn* fixed = Numbers(1, {1.25});
  mSetRCFormatType(VT_COL, 1, 1);
  fixed->format->mSetDecimals(3);
  fixed->format->mSetFormatAutomatic(MFALSE);
  EXPECT_EQ(Refresh(fixed), MFALSE);
  EXPECT_EQ(fixed->format->mGetDecimals(), 3);
  EXPECT_EQ(Cell(fixed, 1), "   1.250");  // width 8 once not automatic

  // A column a command works on (update mark 0) only becomes automatic again.
  WorkColumn* busy = Numbers(2, {1.25});
  busy->format->mSetFormatAutomatic(MFALSE);
  busy->format->mSetFormatAttrC(MTRUE);
  busy->mSetVariableUpdateMark(MFALSE);
  const INT4 type = mGetRCFormatType(VT_COL, 2);
  EXPECT_EQ(Refresh(busy), MFALSE);
  EXPECT_EQ(busy->format->automatic, MTRUE);
  EXPECT_EQ(busy->format->widthSetIndividually, MFALSE);
  EXPECT_EQ(busy->format->mGetDecimals(), 0);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 2), type);
}

// With undo on the automatic format saves the column's attributes once; Undo gives
// the format back as it was (fixed, 0 decimals, as the numbers were stored) and
// keeps the values.
TEST_F(ColumnDisplayTest, UndoRestoresTheFormatBeforeTheAutomaticChoice) {
  WorkColumn* column = Numbers(1, {1.5, 123456789012.0});
  const INT4 dataWidth = column->format->dataWidth;
  worksheet_->mDiscardUndoSnapshot();
  Refresh(column);
  ASSERT_EQ(mGetRCFormatType(VT_COL, 1), 2);
  ASSERT_EQ(worksheet_->mUndoWorksheet(), MTRUE);
  const WorkVariable* back = worksheet_->mFindVariable(1, VT_COL);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
  EXPECT_EQ(back->format->mGetDecimals(), 0);
  EXPECT_EQ(back->format->dataWidth, dataWidth);
  EXPECT_EQ(back->cmVarData.mGetNumericValue(2, 1), 123456789012.0);
}

// Text columns get the text format and the width of their longest text (measured
// over all rows, or over the rows in view with the preference FastBestRCFormat);
// the data width is the text width.
TEST_F(ColumnDisplayTest, AutomaticFormatOfTextColumns) {
  WorkColumn* column = Texts(1, {"temperature", "be"});
  Refresh(column);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 0);
  EXPECT_EQ(column->format->width, 11);
  EXPECT_EQ(column->format->widthSetIndividually, MTRUE);
  EXPECT_EQ(column->format->dataWidth, 11);
  EXPECT_EQ(Cell(column, 1), "temperature");
  EXPECT_EQ(Cell(column, 2), "be         ");

  struct Measured : DataEditorCells {
    INT4 measureAllRows(INT4) override { return 15; }
    INT4 measureVisibleRows(INT4) override { return 13; }
  } cells;
  ServiceOverride installed(mDataEditorCells, mSetDataEditorCells, cells);
  WorkColumn* second = Texts(2, {"x"});
  Refresh(second);
  EXPECT_EQ(second->format->width, 15);
  mSetFastBestRCFormat(MTRUE);
  WorkColumn* third = Texts(3, {"x"});
  Refresh(third);
  EXPECT_EQ(third->format->width, 13);
  EXPECT_EQ(third->format->dataWidth, 1);
}

// A text column's widest row followed from one row: a row measures its text without
// trailing blanks (11, 2, and 0 for a blank row), and the width for the widest row is
// the larger of it, the heading ("C4", then the column's name) and 1, as the
// measurement of all rows gives it.
TEST_F(ColumnDisplayTest, OneRowsMeasureAndTheWidthForTheWidestRow) {
  WorkColumn* column = Texts(4, {"temperature", "be  ", " "});
  const struct {
    INT4 row;
    INT4 measure;
  } rows[] = {{1, 11}, {2, 2}, {3, 0}};
  for (const auto& r : rows) EXPECT_EQ(mDEMeasureRow(4, r.row), r.measure) << r.row;
  EXPECT_EQ(mDEWidthForRows(4, 11), 11);
  EXPECT_EQ(mDEMeasureAllRows(4), 11);
  EXPECT_EQ(mDEWidthForRows(4, 0), 2);
  column->mSetVariableName("Yield in kilograms", MFALSE);  // 18 characters
  EXPECT_EQ(mDEWidthForRows(4, 11), 18);
  EXPECT_EQ(mDEMeasureAllRows(4), 18);
}

// Day 0 is 30 December 1899, so day 2 is 1 January 1900 and day 33 1 February.
TEST_F(ColumnDisplayTest, DateTimeColumnsKeepTheirFormatAndTakeItsWidth) {
  WorkColumn* column = Numbers(1, {2, 33});
  mSetRCFormatType(VT_COL, 1, 3);
  const TimeFormatRecord record = DateFormat("mm/dd/yyyy");
  column->format->mSetPackedTimeFormat(&record);
  EXPECT_EQ(Refresh(column), MFALSE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 3);
  EXPECT_EQ(column->format->width, 10);
  EXPECT_EQ(column->format->dataWidth, 10);
  EXPECT_EQ(Cell(column, 1), "01/01/1900");
  EXPECT_EQ(Value(column, 33), "02/01/1900");
  EXPECT_EQ(PrintCell(column, 2), "02/01/1900");
}

TEST_F(ColumnDisplayTest, ValueTextsByFormatType) {
  WorkColumn* column = Numbers(1, {1});
  mSetRCFormatType(VT_COL, 1, 2);
  column->format->mSetDecimals(5);
  EXPECT_EQ(Value(column, 1e-150), "1.00000E-150");
  EXPECT_EQ(Value(column, -0.0), "0.00000E+00");
  mSetRCFormatType(VT_COL, 1, 5);  // the third style is written as fixed decimal
  EXPECT_EQ(Value(column, 2.125), "2.12500");

  // An untyped format has no decimals: the box, then fixed decimal with none.
  qvxtest::PromptRecorder prompts;
  WorkColumn* untyped = Column(2);
  EXPECT_EQ(Value(untyped, 2.7), "3");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("FALSE"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("workformat"), std::string::npos);
}

// Cells beyond the last row are blanks; numbers and texts longer than the width are
// cut to their first characters. The print width is the numeric field width
// (decimals + digits + 2, or 12 exponential) or the text width.
TEST_F(ColumnDisplayTest, CellTextsArePaddedOrCut) {
  WorkColumn* numbers = Numbers(1, {12345.678, 3.5});
  mSetRCFormatType(VT_COL, 1, 1);
  numbers->format->mSetFormatAutomatic(MFALSE);
  numbers->format->mSetFormatWidth(4);
  numbers->format->mSetDecimals(2);
  numbers->format->mSetDigits(4);
  EXPECT_EQ(Cell(numbers, 1), "1234");  // 12345.68
  EXPECT_EQ(Cell(numbers, 2), "3.50");
  EXPECT_EQ(Cell(numbers, 3), "    ");
  EXPECT_EQ(Cell(numbers, 0), "    ");
  EXPECT_EQ(PrintCell(numbers, 2), "    3.50");
  mSetRCFormatType(VT_COL, 1, 2);
  EXPECT_EQ(PrintCell(numbers, 1), "    1.23E+04");

  WorkColumn* texts = Texts(2, {"temperature", "be"});
  mSetRCFormatType(VT_COL, 2, 0);
  texts->format->mSetFormatAutomatic(MFALSE);
  texts->format->mSetFormatWidth(4);
  EXPECT_EQ(Cell(texts, 1), "temp");
  EXPECT_EQ(Cell(texts, 2), "be  ");
  EXPECT_EQ(PrintCell(texts, 2), "be         ");

  // A small buffer takes what fits.
  char small[3];
  INT4 length = 0;
  texts->mGetCellDisplayText(1, small, &length, sizeof small);
  EXPECT_EQ(std::string(small), "te");
  EXPECT_EQ(length, 2);
}

// A column of the running local macro gets its automatic format when a cell is
// asked for.
TEST_F(ColumnDisplayTest, MacroColumnsAreFormattedWhenShown) {
  WorkColumn* column = Numbers(1, {1.25, 3});
  mCommandCycle().macroKind = 1;
  struct OwnsC1 : MacroVariables {
    INT4 varFlag(INT4 kind, INT4 number) override { return kind == VT_COL && number == 1 ? 1 : 0; }
  } macro;
  ServiceOverride installed(mMacroVariables, mSetMacroVariables, macro);
  EXPECT_EQ(Cell(column, 1), "1.25");
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
}

TEST_F(ColumnDisplayTest, WidthFitting) {
  WorkColumn* column = Numbers(1, {1});
  column->mFitColumnWidth(12);  // wider: set by the data window
  EXPECT_EQ(column->format->width, 12);
  EXPECT_EQ(column->format->dataWidth, 12);
  EXPECT_EQ(column->format->widthSetIndividually, MTRUE);
  column->mFitColumnWidth(5);  // narrower: the default width, data width 5
  EXPECT_EQ(column->format->width, standard_);
  EXPECT_EQ(column->format->dataWidth, 5);

  column->mFitTextToColumn("a much longer text");  // 18 characters
  EXPECT_EQ(column->format->width, 18);
  EXPECT_EQ(column->format->dataWidth, 18);
  column->format->mSetFormatAttrD(MFALSE);
  column->mFitTextToColumn("a text longer than eighteen");
  EXPECT_EQ(column->format->width, 18);
}

// The heading needs the column's name: a long name widens the column, while the
// data width stays what the numbers need ("9.9").
TEST_F(ColumnDisplayTest, TheNameWidensTheColumn) {
  WorkColumn* column = Numbers(1, {1.5});
  column->mSetVariableName("Yield in kilograms", MFALSE);  // 18 characters
  Refresh(column);
  EXPECT_EQ(column->format->width, 18);
  EXPECT_EQ(column->format->dataWidth, 3);
  EXPECT_EQ(Cell(column, 1), "1.5");
}

TEST_F(ColumnDisplayTest, ResetOfAnEmptiedColumn) {
  WorkColumn* column = Column(1);
  mSetRCFormatType(VT_COL, 1, 1);
  column->format->mSetFormatWidth(15);
  column->format->mSetFormatAttrC(MTRUE);
  column->format->mSetFormatAttrD(MFALSE);
  column->format->mSetFormatAutomatic(MFALSE);
  column->mResetFormatIfEmpty();
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 4);
  EXPECT_EQ(column->format->automatic, MTRUE);
  EXPECT_EQ(column->format->width, standard_);
  EXPECT_EQ(column->format->widthSetIndividually, MFALSE);
  EXPECT_EQ(column->format->autoWiden, MTRUE);
  EXPECT_EQ(column->cmVarData.present, MFALSE);

  // A named column keeps its width; a column with rows is only marked present.
  WorkColumn* named = Column(2);
  named->mSetVariableName("Yield", MFALSE);
  named->format->mSetFormatWidth(15);
  named->mResetFormatIfEmpty();
  EXPECT_EQ(named->format->width, 15);
  WorkColumn* full = Numbers(3, {1});
  const INT4 type = mGetRCFormatType(VT_COL, 3);
  full->cmVarData.present = MFALSE;
  full->mResetFormatIfEmpty();
  EXPECT_EQ(full->cmVarData.present, MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), type);
}

TEST_F(ColumnDisplayTest, ResetsToTheDefaultNumericFormat) {
  struct NoticedColumn : DdeLinks {
    INT4 noticed = 0;
    void noteColumnChange(INT4 column) override { noticed = column; }
  } links;
  ServiceOverride installed(mDdeLinks, mSetDdeLinks, links);
  const INT4& noticed = links.noticed;
  WorkColumn* column = Texts(4, {"alpha"});
  mSetRCFormatType(VT_COL, 4, 0);
  column->format->mSetFormatWidth(12);
  column->format->mSetFormatAttrE(6);
  column->format->mSetFormatAttrF(MTRUE);
  column->format->mSetFormatAutomatic(MFALSE);
  column->mResetColumnToNumeric();
  EXPECT_EQ(mGetRCFormatType(VT_COL, 4), 1);
  EXPECT_EQ(column->format->mGetDecimals(), 0);
  EXPECT_EQ(column->format->mGetDigits(), 1);
  EXPECT_EQ(column->format->automatic, MTRUE);
  EXPECT_EQ(column->format->pendingWidth, 0);
  EXPECT_EQ(column->format->keepFormatOnce, MFALSE);
  // The data window sets the default width last.
  EXPECT_EQ(column->format->width, standard_);
  EXPECT_EQ(column->cmVarData.workTextWidth, 0);
  EXPECT_EQ(column->cmVarData.present, MFALSE);
  EXPECT_EQ(column->updateMark, MTRUE);
  EXPECT_EQ(noticed, 4);
}

TEST_F(ColumnDisplayTest, HeadingTexts) {
  struct WatchedArgs : VariableNameChecks {
    std::vector<std::string> args;
    void setMessageArgs(const char* a, const char* b, const char* c, const char* d) override {
      VariableNameChecks::setMessageArgs(a, b, c, d);
      args = {a ? a : "", b ? b : "", c ? c : "", d ? d : ""};
    }
  } names;
  ServiceOverride installed(mVariableNameChecks, mSetVariableNameChecks, names);
  const std::vector<std::string>& args = names.args;
  WorkColumn* column = Column(3);
  column->mSetHeadingTexts();
  EXPECT_EQ(args, (std::vector<std::string>{"3", "", "", ""}));
  column->mSetVariableName("Temperature", MFALSE);
  column->mSetHeadingTexts();
  EXPECT_EQ(args, (std::vector<std::string>{"3", "(Temperatu)", "", ""}));  // 9 characters
  EXPECT_EQ(column->modifiedCache, MTRUE);
}

}  // namespace
