// The window-free rules of Define Custom Design, case by case from the dialog's
// own texts; the numbers are worked by hand.
#include <gtest/gtest.h>

#include <set>

#include "doe/dialogs/CustomDesignRules.h"

namespace {

// Expected for too few levels and for too many, and by both the numeric and the text rules of the
// general factorial, so one change of wording fails cases in two tests.
constexpr char kLevelCount[] = "The number of levels must be an integer between 2 and 10.";
constexpr char kNumericOrText[] = "Both levels of a factor must be numeric or text.";

// The order of the cells decides: "a", "", "b" passes because the empty second level is still open
// when "b" arrives, while "a", "b", "" fails because both levels are already set.
TEST(CustomDesignRules, TextFactorsHoldExactlyTwoTexts) {
  const struct {
    std::vector<std::string> cells;
    bool ok;
    const char* first;
    const char* second;
  } cases[] = {
      {{"a", "", "b"}, true, "a", "b"},      // an empty text leaves the second level unknown
      {{"a", "b", ""}, false, "", ""},       // then the empty text is a third
      {{"a", "b", "c"}, false, "", ""},      // three texts
      {{"a", "a", "a"}, false, "", ""},      // one level
      {{"lo", "hi", "hi", "lo"}, true, "lo", "hi"},
      {{"x", "X"}, true, "x", "X"},          // compared as written
  };
  for (const auto& c : cases) {
    const DOETextLevels levels = mDOECustomTextLevels(c.cells);
    // The failure text reads cells[0] and cells[1], so a new case needs at least two cells.
    EXPECT_EQ(levels.ok, c.ok) << c.cells.size() << " " << c.cells[0] << c.cells[1];
    // The level texts are compared for accepted cases only; the empty strings in refused rows are
    // fillers.
    if (c.ok) {
      EXPECT_EQ(levels.first, c.first);
      EXPECT_EQ(levels.second, c.second);
    }
  }
  // Values 2E-12 apart near 1 must still count as two levels, so a tolerance in this check has to
  // stay below that distance; equal values are a single level.
  EXPECT_TRUE(mDOECustomNumericTwoLevels(1.0, 1.0 + 1.0E-12 * 2));
  EXPECT_FALSE(mDOECustomNumericTwoLevels(5.0, 5.0));
}

// The accepted texts list the levels in ascending order, whatever the order of the cells: 0.25,
// -1, 10 gives "-1 0.25 10".
TEST(CustomDesignRules, GeneralFactorialNumericLevels) {
  using Cells = std::vector<std::optional<double>>;
  const struct {
    Cells cells;
    bool ok;
    UINT4 count;
    const char* text;
  } cases[] = {
      // |1.0000000000001 - 1| = 1E-13 <= 1E-12 * 1.0000000000001 + 1E-14 * 2: one level.
      {{1.0, 1.0000000000001, 2.0}, true, 2, "1 2"},
      {{3.0, std::nullopt, 1.5, 3.0, 1.5}, true, 2, "1.5 3"},  // a missing cell is skipped
      {{0.25, -1.0, 10.0}, true, 3, "-1 0.25 10"},
      {{7.0, 7.0}, false, 0, ""},                               // one level
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, 10, "1 2 3 4 5 6 7 8 9 10"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, 0, ""},     // eleven levels
  };
  for (const auto& c : cases) {
    const DOEGeneralLevels levels = mDOECustomGeneralNumericLevels(c.cells);
    EXPECT_EQ(levels.ok, c.ok) << c.text;
    // Count and text are compared for refused cases too, so a refusal has to return 0 and an empty
    // text, not the levels gathered so far.
    EXPECT_EQ(levels.count, c.count) << c.text;
    EXPECT_EQ(levels.text, c.text);
    if (!c.ok) {
      EXPECT_EQ(levels.message, kLevelCount);
    }
  }
  // Nine levels of 9 characters each and one more give 10*9 + 9 blanks = 99 > 80.
  Cells wide;
  // The values run from 100000000.5 to 1000000000.5. They are ten distinct levels, which the count
  // rule allows, so only the length of the joined text can refuse them.
  for (int i = 1; i <= 10; ++i) wide.push_back(100000000.0 * i + 0.5);
  const DOEGeneralLevels tooWide = mDOECustomGeneralNumericLevels(wide);
  EXPECT_FALSE(tooWide.ok);
  EXPECT_EQ(tooWide.message, "Level values are too large to store in design object.");
}

// Levels keep the spelling of their first cell and, without a value order, the order of
// appearance. With the order "high", "MID", the cells low, mid, high give "high mid low": the
// order matches without regard to case, the spelling still comes from the cells, and the unlisted
// "low" follows.
TEST(CustomDesignRules, GeneralFactorialTextLevels) {
  const struct {
    std::vector<std::string> cells, order;
    bool ok;
    // A null text means that the joined levels are not compared. The length counts the blank
    // between levels: 40 + 1 + 39 = 80 fits, 41 + 1 + 40 = 82 does not.
    const char* text;
    const char* message;
  } cases[] = {
      {{"low", "High", "LOW", "mid"}, {}, true, "low High mid", ""},        // case is not a new level
      {{"low", "mid", "high"}, {"high", "MID"}, true, "high mid low", ""},  // value order first
      {{"a", "", "b"}, {}, false, "", "Text levels may not be empty."},
      {{"a", "a"}, {}, false, "", kLevelCount},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, {}, false, "", kLevelCount},
      {{std::string(41, 'x'), std::string(40, 'y')}, {}, false, "", "Level values are too large to store in design object."},
      {{std::string(40, 'x'), std::string(39, 'y')}, {}, true, nullptr, ""},  // 80 characters fit
  };
  for (const auto& c : cases) {
    const DOEGeneralLevels levels = mDOECustomGeneralTextLevels(c.cells, c.order);
    EXPECT_EQ(levels.ok, c.ok) << c.cells[0];
    EXPECT_EQ(levels.message, c.message) << c.cells[0];
    // The null test must stay, since a null pointer cannot be compared as a string.
    if (c.ok && c.text) {
      EXPECT_EQ(levels.text, c.text);
    }
  }
}

// A coded design refuses a text column; an uncoded one needs column and levels of the same sort,
// both text or both numeric. Factor letters skip I, so factor 8 would be H and factor 9 is J.
TEST(CustomDesignRules, CodingMessages) {
  const struct {
    bool uncoded, textColumn, textLevels;
    INT4 column, factor;
    const char* message;
  } cases[] = {
      {false, true, false, 4, 2, "In a coded design, text columns cannot be selected (Column C4, Factor B)."},
      {false, false, false, 4, 2, ""},
      {true, false, true, 12, 9, "In an uncoded design, text levels cannot be specified for a numeric column (Column C12, Factor J)."},
      {true, true, false, 3, 1, "In an uncoded design, numeric levels cannot be specified for a text column (Column C3, Factor A)."},
      {true, true, true, 3, 1, ""},
      {true, false, false, 3, 1, ""},
  };
  for (const auto& c : cases) {
    const DOECustomCheck check = mDOECustomCoding(c.uncoded, c.textColumn, c.textLevels, c.column, c.factor);
    // An empty expected message marks an accepted case, so ok and message are held to agree.
    EXPECT_EQ(check.ok, c.message[0] == 0);
    EXPECT_EQ(check.message, c.message);
  }
}

TEST(CustomDesignRules, MixtureRangesAndSums) {
  // The rule hands over the column with the value; this formatter ignores the column and prints
  // one decimal, hence "19.0" in the expected message.
  const auto format = [](INT4, double v) {
    char text[32];
    snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  // Three components totalling 100 with low values 10, 20, 0: component i lies in
  // [L_i, 100 - 30 + L_i], so component 1 in [10, 80].
  const std::vector<double> lows = {10, 20, 0};
  const std::vector<INT4> columns = {5, 6, 7};
  const struct {
    // The outer index is the component, the inner one the row: the first case sums to 50 + 30 + 20
    // and 30 + 40 + 30. In the third case row 1 also sums to 100.5, yet the range message is
    // expected, so ranges are reported ahead of sums.
    std::vector<std::vector<double>> values;
    const char* message;
  } cases[] = {
      {{{50, 30}, {30, 40}, {20, 30}}, ""},
      {{{50, 30}, {30, 40}, {20, 29.5}}, "The sum of component values are not equal."},  // row 2 sums to 99.5
      {{{80.5, 30}, {20, 40}, {0, 30}}, "The component value 80.5 in column C5 is out of range."},
      {{{50, 30}, {30, 19}, {20, 51}}, "The component value 19.0 in column C6 is out of range."},
  };
  for (const auto& c : cases) {
    const DOECustomCheck check = mDOECustomMixture(c.values, lows, 100.0, columns, format);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.ok, c.message[0] == 0);
  }
}

TEST(CustomDesignRules, LevelRowsOfTheLevelsDialog) {
  const struct {
    DOECustomVariant variant;
    const char* low;
    const char* high;
    const char* message;
    // Table column of the refused entry: 2 for the low level, 3 for the high one.
    INT4 cell;
    bool text;
  } cases[] = {
      {kDOECustomFactorial, "a", "b", "", 2, true},
      {kDOECustomFactorial, " 1 ", "b", kNumericOrText, 3, false},
      {kDOECustomFactorial, "5", "5", "Low level must be less than the high level.", 2, false},
      {kDOECustomFactorial, "1234567890.12345", "2E20", "1234567890.1234... is too long a number.", 2, false},
      {kDOECustomFactorial, "1234567890.1234", "1234567890.1235", "", 2, false},
      {kDOECustomFactorial, "", "b", "Text levels may not be empty.", 2, true},
      {kDOECustomFactorial, "a", "", "Text levels may not be empty.", 3, true},
      {kDOECustomFactorial, "a\"b", "c", "Levels cannot contain embedded \"'s", 2, true},
      {kDOECustomFactorial, "1", "", kNumericOrText, 3, false},
      {kDOECustomSurface, "low", "high", kNumericOrText, 2, false},
      {kDOECustomSurface, "-1.5", "2", "", 2, false},
      {kDOECustomMixture, "0", "", "", 2, false},
      {kDOECustomMixture, "-0.5", "", "Factor levels must be greater than zero.", 2, false},
      {kDOECustomMixture, "x", "", kNumericOrText, 2, false},
  };
  // A number may have 15 characters: 1234567890.1234 passes, and one more digit is refused with
  // the first 15 quoted. A numeric low level makes an empty high one a mismatch, not an empty
  // text.
  for (const auto& c : cases) {
    const DOELevelRow row = mDOECustomLevelRow(c.variant, c.low, c.high);
    EXPECT_EQ(row.message, c.message) << c.low << " " << c.high;
    EXPECT_EQ(row.ok, c.message[0] == 0) << c.low;
    // The cell is checked for refusals only and the text flag for accepted rows only, so the other
    // value in a case has no effect.
    if (!row.ok) {
      EXPECT_EQ(row.cell, c.cell) << c.low << " " << c.high;
    } else {
      EXPECT_EQ(row.text, c.text) << c.low;
    }
  }
  // Outer blanks are trimmed, the blank inside "Low temp" stays.
  const DOELevelRow text = mDOECustomLevelRow(kDOECustomFactorial, "  Low temp ", " High ");
  EXPECT_EQ(text.lowText, "Low temp");
  EXPECT_EQ(text.highText, "High");
  const DOELevelRow numbers = mDOECustomLevelRow(kDOECustomSurface, "-1.5", "2");
  EXPECT_DOUBLE_EQ(numbers.low, -1.5);
  EXPECT_DOUBLE_EQ(numbers.high, 2.0);
}

TEST(CustomDesignRules, DesignColumnsAndCreatedNames) {
  // Zero stands for no column and never counts as a repeat. The result is the zero-based position
  // of the later of the two equal columns, or -1.
  EXPECT_EQ(mDOECustomRepeatedColumn({3, 3, 0, 0}), 1);  // run order repeats standard order
  EXPECT_EQ(mDOECustomRepeatedColumn({0, 4, 0, 4}), 3);  // blocks repeat run order
  EXPECT_EQ(mDOECustomRepeatedColumn({0, 0, 0, 0}), -1);
  EXPECT_EQ(mDOECustomRepeatedColumn({1, 2, 3, 4}), -1);
  EXPECT_TRUE(mDOECustomCenterPointsValid({0, 1, 1, 0}));
  // Both values need not occur: a column of ones alone is valid, but anything other than 0 and 1
  // is refused.
  EXPECT_TRUE(mDOECustomCenterPointsValid({1, 1}));
  EXPECT_FALSE(mDOECustomCenterPointsValid({0, 1, 2}));
  EXPECT_FALSE(mDOECustomCenterPointsValid({0.5}));
  std::set<std::string> names = {"StdOrder", "StdOrder1", "Blocks2"};
  // Captured by reference, so the name inserted further down is seen by the last check.
  const auto taken = [&](const std::string& n) { return names.count(n) > 0; };
  EXPECT_EQ(mDOECustomColumnName("StdOrder", taken), "StdOrder2");
  EXPECT_EQ(mDOECustomColumnName("RunOrder", taken), "RunOrder");
  names.insert("Blocks");
  // The lowest free number is taken, not one past the highest: Blocks2 exists, but Blocks1 is
  // free.
  EXPECT_EQ(mDOECustomColumnName("Blocks", taken), "Blocks1");
}

}  // namespace
