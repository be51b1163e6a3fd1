// The general full factorial tables' OK, window-free: level counts in design mode
// (2 to 10, whole part read), fresh default level values where a count changed,
// replicates and blocks; level values in factors mode (numbers, texts, quotes,
// counts, the numeric rule of column mode); a refusal leaving the record as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doe/dialogs/GeneralFactorialEntry.h"
#include "test_support.h"

namespace {

// Builds an empty general factorial record for the entry tests. The factor entries come out of the
// reset with the values "1 2", which NamesAndLongTexts relies on when it checks that a refusal
// changed nothing.
std::unique_ptr<DOEDesign> General(UINT2 factors) {
  auto d = std::make_unique<DOEDesign>();
  mDOEResetDesign(*d);
  d->u4DesignKind = kDOEGeneralFactorial;
  d->u2Factors = factors;
  mDOEResetFactorEntries(*d, factors);
  return d;
}
// Design-mode rows: names A, B, ... and the counts given.
std::vector<DOEGeneralRow> Counts(const std::vector<const char*>& counts) {
  // Each row holds the letter, the name, the level count and the level values, in that order.
  // Design mode reads the count, so the values stay empty; Values below fills the last place and
  // leaves the count empty.
  std::vector<DOEGeneralRow> rows;
  for (size_t i = 0; i < counts.size(); ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    rows.push_back({letter, letter, counts[i], ""});
  }
  return rows;
}
// Factors-mode rows: names and level values.
std::vector<DOEGeneralRow> Values(const std::vector<std::pair<const char*, const char*>>& rows) {
  // The letter comes from the row's position and the name from the caller, so a test can rename a
  // factor without moving it.
  std::vector<DOEGeneralRow> out;
  for (size_t i = 0; i < rows.size(); ++i)
    out.push_back({std::string(1, static_cast<char>('A' + i)), rows[i].first, "", rows[i].second});
  return out;
}

TEST(GeneralFactorialEntry, DefaultLevelValues) {
  EXPECT_EQ(mDOEDefaultLevelValues(2), "1 2");
  EXPECT_EQ(mDOEDefaultLevelValues(3), "1 2 3");
  EXPECT_EQ(mDOEDefaultLevelValues(10), "1 2 3 4 5 6 7 8 9 10");
}

TEST(GeneralFactorialEntry, LevelCountsOfDesignMode) {
  struct Case {
    const char* count;
    bool ok;
    UINT4 levels;
  };
  // The bounds are tried from both sides: 1 and 11 are refused, 2.5 is cut to 2 and so accepted,
  // 10 is the last count allowed. Blanks around a number do not matter, but an empty cell is
  // refused.
  const Case cases[] = {{"1", false, 0}, {"11", false, 0}, {"2.5", true, 2}, {"10", true, 10},
                        {"", false, 0},  {"x", false, 0},  {" 3 ", true, 3}, {"-2", false, 0}};
  for (const Case& c : cases) {
    auto d = General(2);
    // The copy is taken before the call, so that the comparison below covers the whole record and
    // not just the factor that was refused.
    const DOEDesign before = *d;
    // Row 0 is always valid and row 1 carries the case. A refusal must therefore name row 1, and
    // must not have stored row 0 on the way there.
    const DOEFactorTableCheck check = mDOEGeneralDesignAccept(*d, Counts({"2", c.count}), {});
    EXPECT_EQ(check.ok, c.ok) << c.count;
    if (!c.ok) {
      EXPECT_EQ(check.message, "The number of levels must be an integer between 2 and 10.") << c.count;
      // Column and row count from 0: column 2 is the level count, row 1 the second factor.
      EXPECT_EQ(check.column, 2);
      EXPECT_EQ(check.row, 1);
      EXPECT_EQ(std::memcmp(d.get(), &before, sizeof before), 0) << c.count;  // unchanged
    } else {
      EXPECT_EQ(d->aFactor[1].u4Levels, c.levels) << c.count;
      EXPECT_EQ(d->bDesignValid, 1u);
    }
  }
}

TEST(GeneralFactorialEntry, ACountChangeRenewsTheLevelValues) {
  auto d = General(2);
  d->bDesignValid = 0;
  // A design not yet defined gets default values whatever was there.
  std::strcpy(d->aFactor[0].szHigh, "7 8");
  // The options ask for three replicates with blocking. Blocking is stored as 2 blocks; the call
  // further down leaves it out and gets 1.
  ASSERT_TRUE(mDOEGeneralDesignAccept(*d, Counts({"2", "3"}), {3, true, false}).ok);
  EXPECT_STREQ(d->aFactor[0].szHigh, "1 2");
  EXPECT_STREQ(d->aFactor[1].szHigh, "1 2 3");
  EXPECT_EQ(d->u2Replicates, 3);
  EXPECT_EQ(d->u2Blocks, 2);
  EXPECT_EQ(d->bFactorsSet, 1u);
  // Defined: the user's values stay where the count stays; 3 to 4 renews them.
  std::strcpy(d->aFactor[0].szHigh, "10 20");
  std::strcpy(d->aFactor[1].szHigh, "Lo Mid Hi");
  // The test need not mark the design as defined here, because the accepted call above has done
  // so. Factor A keeps two levels and thus "10 20", while B goes from 3 to 4 and loses "Lo Mid
  // Hi".
  ASSERT_TRUE(mDOEGeneralDesignAccept(*d, Counts({"2", "4"}), {1, false, false}).ok);
  EXPECT_STREQ(d->aFactor[0].szHigh, "10 20");
  EXPECT_STREQ(d->aFactor[1].szHigh, "1 2 3 4");
  EXPECT_EQ(d->aFactor[1].u4Levels, 4u);
  EXPECT_EQ(d->u2Replicates, 1);
  EXPECT_EQ(d->u2Blocks, 1);
}

TEST(GeneralFactorialEntry, LevelValuesOfFactorsMode) {
  struct Case {
    const char* values;
    bool ok;
    const char* message;
    UINT4 type;
  };
  const char* count = "Number of values entered does not equal the number of levels specified.";
  // The type is 1 as soon as one value is a text and 0 when all are numbers. In the refused cases
  // it is not looked at. The two count cases give one value too few and one too many for three
  // levels.
  const Case cases[] = {
      {"10 20 30", true, "", 0},
      {"10,20,30", true, "", 0},
      {"Low \"Mid\" High", true, "", 1},
      {"\"Very low\" Mid High", true, "", 1},
      {"\"Low Mid High", false, "Missing end quote for level.", 0},
      {"10 20", false, count, 0},
      {"10 20 30 40", false, count, 0},
      {"Lo\"w Mid High", false, "Levels cannot contain embedded \"'s", 0},
      {"\"Lo\"w Mid High", false, "Levels cannot contain embedded \"'s", 0},
      {"\" \" Mid High", false, "Text levels may not be empty.", 0},
  };
  for (const Case& c : cases) {
    auto d = General(2);
    // Three levels are set by hand, since factors mode checks the values against the count already
    // in the record and does not change it.
    d->aFactor[1].u4Levels = 3;
    std::strcpy(d->aFactor[1].szHigh, "1 2 3");
    d->bDesignValid = 1;
    const DOEDesign before = *d;
    // The comma is the list separator. Without a column function the numeric rule is off, so a
    // factor of numbers may become one of texts.
    const DOEFactorTableCheck check = mDOEGeneralFactorsAccept(*d, Values({{"A", "1 2"}, {"Temp", c.values}}), ',', nullptr);
    EXPECT_EQ(check.ok, c.ok) << c.values;
    EXPECT_EQ(check.message, c.message) << c.values;
    if (!c.ok) {
      EXPECT_EQ(check.column, 2);
      EXPECT_EQ(check.row, 1);
      EXPECT_EQ(std::memcmp(d.get(), &before, sizeof before), 0) << c.values;
      continue;
    }
    EXPECT_STREQ(d->aFactor[1].szName, "Temp");
    // The text is stored as typed, with its quotes and commas; splitting it into values is left to
    // later readers.
    EXPECT_STREQ(d->aFactor[1].szHigh, c.values);
    EXPECT_EQ(d->aFactor[1].u4LevelType, c.type) << c.values;
    EXPECT_EQ(d->bLevelsGiven, 1u);  // each differs from 1 2 3
  }
}

TEST(GeneralFactorialEntry, DefaultValuesAreNotGivenLevels) {
  auto d = General(2);
  d->bDesignValid = 1;
  // The blanks around " 1 2 " are dropped before it is compared and stored, so it still counts as
  // the default. New names alone set bFactorsSet but not bLevelsGiven.
  ASSERT_TRUE(mDOEGeneralFactorsAccept(*d, Values({{"Temp", " 1 2 "}, {"Time", "1 2"}}), ',', nullptr).ok);
  EXPECT_EQ(d->bLevelsGiven, 0u);
  EXPECT_STREQ(d->aFactor[0].szHigh, "1 2");
  EXPECT_EQ(d->bFactorsSet, 1u);
}

TEST(GeneralFactorialEntry, NamesAndLongTexts) {
  auto d = General(2);
  d->bDesignValid = 1;
  qvxtest::PromptRecorder prompts;
  // Names are compared without regard to case. The later row is refused, and the message names the
  // earlier factor by its letter.
  DOEFactorTableCheck check = mDOEGeneralFactorsAccept(*d, Values({{"Temp", "1 2"}, {"TEMP", "1 2"}}), ',', nullptr);
  EXPECT_EQ(check.message, "'TEMP' is already used for Factor A.");
  EXPECT_EQ(check.column, 1);
  EXPECT_EQ(check.row, 1);
  // 81 characters for two levels would be stored cut: refused.
  const std::string text = "\"" + std::string(38, 'x') + "\" \"" + std::string(38, 'y') + "\"";
  // Two quoted texts of 38 characters and the blank between them: 40 + 1 + 40 = 81.
  ASSERT_EQ(text.size(), 81u);
  check = mDOEGeneralFactorsAccept(*d, Values({{"A", text.c_str()}, {"B", "1 2"}}), ',', nullptr);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.row, 0);
  EXPECT_STREQ(d->aFactor[0].szHigh, "1 2");
  const std::string most = "\"" + std::string(38, 'x') + "\" \"" + std::string(37, 'y') + "\"";
  // One character less, 40 + 1 + 39 = 80, is the longest text accepted for two levels, and it must
  // come back whole.
  ASSERT_EQ(most.size(), 80u);
  EXPECT_TRUE(mDOEGeneralFactorsAccept(*d, Values({{"A", most.c_str()}, {"B", "1 2"}}), ',', nullptr).ok);
  EXPECT_EQ(std::string(d->aFactor[0].szHigh), most);
}

TEST(GeneralFactorialEntry, ColumnModeKeepsEachFactorsType) {
  auto d = General(2);
  d->bDesignValid = 1;
  d->aFactor[1].u4LevelType = 1;
  std::strcpy(d->aFactor[1].szHigh, "a b");
  // Passing a function from row to worksheet column switches column mode on; here rows 0 and 1
  // stand for columns 5 and 6.
  const auto columnOf = [](INT4 row) { return row + 5; };
  // Factor A is numeric, so the x in its values would turn it into a text factor; B is a text
  // factor already and may keep "a b".
  DOEFactorTableCheck check = mDOEGeneralFactorsAccept(*d, Values({{"A", "1 x"}, {"B", "a b"}}), ',', columnOf);
  EXPECT_EQ(check.message, "Factor levels must remain numeric.");
  EXPECT_EQ(check.row, 0);
  // A text factor whose new values read as numbers stays a text factor.
  ASSERT_TRUE(mDOEGeneralFactorsAccept(*d, Values({{"A", "1 5"}, {"B", "3 4"}}), ',', columnOf).ok);
  EXPECT_EQ(d->aFactor[0].u4LevelType, 0u);
  EXPECT_EQ(d->aFactor[1].u4LevelType, 1u);
}

}  // namespace
