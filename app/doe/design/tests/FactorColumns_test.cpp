// Text factors and mixture components in the worksheet: text levels to codes and
// back, the level checks of text factors (7452, 7460, 7310) and of mixture
// components (7314, 7309), the rewrite after edited levels, and the value orders
// of text factor columns. Expected values by hand from the maps: coded -1 for the
// low text and +1 for the high one; x' = new low + (x - old low) / (old range) x
// (new range); the pseudo-component value p' = (1 - S'/T)(p - L/T)/(1 - S/T) + L'/T.
#include <gtest/gtest.h>

#include <cstring>

#include "compute/ColumnValueLists.h"
#include "compute/WorkText.h"
#include "doe/design/DesignCheck.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/FactorRewrite.h"
#include "doe/design/UnitsConversion.h"
#include "doe/design/tests/design_columns_test_support.h"
#include "test_support.h"

namespace factorcolumns_test {

using worktest::kMissing;

class FactorColumns : public designtest::DesignColumnsTest {
 protected:
  static void TextFactor(DOEFactor& f, const char* low, const char* high) {
    f.u4LevelType = 1;
    memset(f.szLow, 0, sizeof f.szLow);
    memset(f.szHigh, 0, sizeof f.szHigh);
    strcpy(f.szLow, low);
    strcpy(f.szHigh, high);
  }
  static void MakeText(INT4 c, const std::vector<std::string>& rows) {
    INT4 width = 1;
    for (const std::string& r : rows) width = std::max<INT4>(width, static_cast<INT4>(r.size()));
    TXTALC(static_cast<INT4>(rows.size()), width, c, Work());
    for (size_t i = 0; i < rows.size(); ++i) {
      std::string row = rows[i];
      row.resize(static_cast<size_t>(width), ' ');
      TXTPUT(static_cast<INT4>(i + 1), c, width, FSTRING{row.data(), width}, Work());
    }
  }
  void ExpectTexts(INT4 c, const std::vector<std::string>& expected) {
    ASSERT_TRUE(mIsRCText(VT_COL, c)) << "C" << c;
    EXPECT_EQ(mDOEColumnTexts(c), expected) << "C" << c;
  }
};

TEST_F(FactorColumns, TextLevelsToCodesAndBack) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  TextFactor(d.aFactor[0], "Low", "High");
  d.aFactor[1].dLow = 10;
  d.aFactor[1].dHigh = 20;
  MakeText(4, {"Low", "high", "LOW", ""});
  MakeColumn(5, {10, 20, 15, 20});
  ASSERT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MTRUE);
  ExpectColumn(4, {-1, 1, -1, kMissing});  // case ignored; a blank row stays missing
  ExpectColumn(5, {-1, 1, 0, 1});
  d.u4Units = kDOECoded;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEUncoded, false), MTRUE);
  ExpectTexts(4, {"Low", "High", "Low", ""});  // the record's spelling
  ExpectColumn(5, {10, 20, 15, 20});
}

TEST_F(FactorColumns, GeneralFactorialTextLevelNumbers) {
  DOEDesign& d = Design(kDOEGeneralFactorial, 1);
  d.aFactor[0].u4LevelType = 1;
  d.aFactor[0].u4Levels = 3;
  strcpy(d.aFactor[0].szHigh, "Red, \"Dark Green\" Blue");
  MakeText(4, {"blue", "Dark Green", "Red"});
  ASSERT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MTRUE);
  ExpectColumn(4, {3, 2, 1});
  d.u4Units = kDOECoded;
  ASSERT_EQ(mDOEConvertUnits(holder, kDOEUncoded, false), MTRUE);
  ExpectTexts(4, {"Blue", "Dark Green", "Red"});
}

// A text that is no level, or a code that is none, is refused with its message
// and no column changes (the numeric factor before it included).
TEST_F(FactorColumns, UnknownTextOrCodeChangesNothing) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20;
  TextFactor(d.aFactor[1], "Low", "High");
  MakeColumn(4, {10, 20});
  MakeText(5, {"Low", "Medium"});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mDOEConvertUnits(holder, kDOECoded, false), MFALSE);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "DOE design corrupted.  The level \"Medium\" in column C5 is invalid.");
  ExpectColumn(4, {10, 20});
  ExpectTexts(5, {"Low", "Medium"});
  d.u4Units = kDOECoded;
  MakeColumn(4, {-1, 1});
  MakeColumn(5, {1, 0});
  EXPECT_EQ(mDOEConvertUnits(holder, kDOEUncoded, false), MFALSE);
  EXPECT_EQ(boxes.last().text, "DOE design corrupted.  The level 0 in column C5 is invalid.");
  ExpectColumn(4, {-1, 1});
  ExpectColumn(5, {1, 0});
}

TEST_F(FactorColumns, TextFactorLevelChecks) {
  DOEDesign& d = Design(kDOEFullFactorial, 1);
  TextFactor(d.aFactor[0], "Low", "High");
  const struct {
    UINT4 units;
    bool text;
    std::vector<std::string> rows;
    std::vector<double> codes;
    const char* message;  // none: the column passes
  } cases[] = {
      {kDOEUncoded, true, {"low", "HIGH "}, {}, nullptr},
      {kDOEUncoded, true, {"Low", "Lo"}, {}, "DOE design corrupted.  The level \"Lo\" in column C4 is invalid."},
      {kDOEUncoded, true, {"Low", "low"}, {}, "DOE design corrupted.  The level \"High\" was not found."},
      {kDOEUncoded, false, {}, {-1, 1}, "DOE design corrupted.  Column C4 is not a text column."},
      {kDOECoded, false, {}, {-1, 1, 1}, nullptr},
      {kDOECoded, false, {}, {-1, 0.5}, "DOE design corrupted.  The level 0.5 in column C4 is invalid."},
      {kDOECoded, false, {}, {1, 1}, "DOE design corrupted.  The level \"Low\" was not found."},
      {kDOECoded, true, {"Low", "High"}, {}, "DOE design corrupted.  Column C4 is not a numeric column."},
  };
  for (const auto& c : cases) {
    d.u4Units = c.units;
    if (c.text)
      MakeText(4, c.rows);
    else
      MakeColumn(4, c.codes);
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mDOECheckTextFactor(holder, 0), c.message ? MFALSE : MTRUE) << (c.message ? c.message : "passes");
    if (c.message) {
      ASSERT_EQ(boxes.count(), 1u) << c.message;
      EXPECT_EQ(boxes.last().text, c.message);
    } else {
      EXPECT_EQ(boxes.count(), 0u);
    }
  }
}

// The column types of a two-level design without a CenterPt column (C1 StdOrder,
// C2 RunOrder, C3 Blocks, the text factor in C4): a text factor in uncoded units
// must hold exactly two different texts; the Blocks column may hold text, the
// other leading columns may not.
TEST_F(FactorColumns, DesignColumnTypes) {
  DOEDesign& d = Design(kDOEFullFactorial, 1);
  TextFactor(d.aFactor[0], "Low", "High");
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {1, 2, 3});
  MakeText(3, {"x", "x", "y"});
  const struct {
    std::vector<std::string> factor;
    const char* message;
  } cases[] = {
      {{"Low", "High", "Low"}, nullptr},
      {{"Low", "High", "Mid"}, "DOE design corrupted.  Column C4 does not have exactly two levels."},
      {{"Low", "Low", "Low"}, "DOE design corrupted.  Column C4 does not have exactly two levels."},
  };
  for (const auto& c : cases) {
    MakeText(4, c.factor);
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mDOECheckDesignColumns(holder), c.message ? MFALSE : MTRUE);
    if (c.message) {
      ASSERT_EQ(boxes.count(), 1u) << c.message;
      EXPECT_EQ(boxes.last().text, c.message);
    }
  }
  EXPECT_EQ(mDOECurrentDesign().u2TotalRuns, 3);  // read back by the passing case
  MakeText(4, {"Low", "High", "Low"});
  MakeText(2, {"1", "2", "3"});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mDOECheckDesignColumns(holder), MFALSE);
  EXPECT_EQ(boxes.last().text, "DOE design corrupted.  Column C2 is not a numeric column.");
}

// Three components in amounts of a total of 10, lower bounds 1, 2 and 0 (S = 3):
// component ranges [1, 8], [2, 9] and [0, 7]; every row sums to 10.
TEST_F(FactorColumns, MixtureRangesAndRowSums) {
  DOEDesign& d = Design(kDOESimplexCentroid, 3);
  d.dTotal = 10;
  d.aFactor[0].dLow = 1;
  d.aFactor[1].dLow = 2;
  d.aFactor[2].dLow = 0;
  d.u4Units = kDOEAmounts;
  const struct {
    std::vector<double> a, b, c;
    const char* message;
  } cases[] = {
      {{8, 1, 4.5}, {2, 9, 2.5}, {0, 0, 3}, nullptr},
      {{8.5, 1}, {1.5, 9}, {0, 0}, "DOE design corrupted.  The value 8.5 in column C4 is out of range."},
      {{8, 1}, {2, 9}, {0, 0.5}, "DOE design corrupted.  The sum of component values in row 2 do not equal the total 10."},
  };
  for (const auto& c : cases) {
    MakeColumn(4, c.a);
    MakeColumn(5, c.b);
    MakeColumn(6, c.c);
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mDOECheckMixtureColumns(holder), c.message ? MFALSE : MTRUE);
    if (c.message) {
      ASSERT_EQ(boxes.count(), 1u) << c.message;
      EXPECT_EQ(boxes.last().text, c.message);
    }
  }
  // Proportions: the expected row sum is 1; pseudo-components range over [0, 1].
  d.u4Units = kDOEProportions;
  MakeColumn(4, {0.8, 0.1});
  MakeColumn(5, {0.2, 0.9});
  MakeColumn(6, {0.0, 0.05});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mDOECheckMixtureColumns(holder), MFALSE);
  EXPECT_EQ(boxes.last().text, "DOE design corrupted.  The sum of component values in row 2 do not equal the total 1.");
}

TEST_F(FactorColumns, RewriteAfterEditedLevels) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20;
  TextFactor(d.aFactor[1], "Low", "High");
  DOEDesign after = d;
  after.aFactor[0].dLow = 0;
  after.aFactor[0].dHigh = 100;
  TextFactor(after.aFactor[1], "Cold", "Hot");
  MakeColumn(4, {10, 15, 20, kMissing});
  MakeText(5, {"low", "High", "High", "Low"});
  ASSERT_EQ(mDOERewriteFactorColumns(holder, d, after), MTRUE);
  ExpectColumn(4, {0, 50, 100, kMissing});
  ExpectTexts(5, {"Cold", "Hot", "Hot", "Cold"});
  // In coded units the columns do not depend on the levels: nothing changes.
  d = after;
  d.u4Units = kDOECoded;
  MakeColumn(4, {-1, 1});
  DOEDesign again = after;
  again.aFactor[0].dHigh = 50;
  ASSERT_EQ(mDOERewriteFactorColumns(holder, after, again), MTRUE);
  ExpectColumn(4, {-1, 1});
}

TEST_F(FactorColumns, RewriteGeneralLevelsAndMixtureBounds) {
  DOEDesign& d = Design(kDOEGeneralFactorial, 1);
  d.aFactor[0].u4Levels = 3;
  strcpy(d.aFactor[0].szHigh, "1 2 3");
  DOEDesign after = d;
  strcpy(after.aFactor[0].szHigh, "10 20 30");
  MakeColumn(4, {3, 1, 2});
  ASSERT_EQ(mDOERewriteFactorColumns(holder, d, after), MTRUE);
  ExpectColumn(4, {30, 10, 20});
  // Proportions, total 1: component 1's lower bound goes from 0 to 0.1, so
  // p' = 0.9 p + 0.1 for it and 0.9 p for the others.
  DOEDesign& m = Design(kDOESimplexLattice, 3);
  m.u4Units = kDOEProportions;
  DOEDesign bounds = m;
  bounds.aFactor[0].dLow = 0.1;
  MakeColumn(4, {1, 0, 0.5});
  MakeColumn(5, {0, 1, 0.5});
  MakeColumn(6, {0, 0, 0});
  ASSERT_EQ(mDOERewriteFactorColumns(holder, m, bounds), MTRUE);
  ExpectColumn(4, {1, 0.1, 0.55});
  ExpectColumn(5, {0, 0.9, 0.45});
  ExpectColumn(6, {0, 0, 0});
}

TEST_F(FactorColumns, TextFactorsGetTheirLevelsAsValueOrder) {
  DOEDesign& d = Design(kDOEFullFactorial, 2);
  TextFactor(d.aFactor[1], "Zeta", "Alpha");  // low first, not alphabetical
  MakeColumn(4, {-1, 1});
  MakeText(5, {"Alpha", "Zeta"});
  mDOESetTextValueOrders(holder);
  const char** texts = nullptr;
  INT4 count = 0;
  mGetColTextOrder(5, texts, count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(texts[0], "Zeta");
  EXPECT_STREQ(texts[1], "Alpha");
  EXPECT_EQ(mHasColTextOrder(4), MFALSE);
}

}  // namespace factorcolumns_test
