// The factor table's OK: names, repeated names, the two levels of each kind of
// factor and the mixture total, each refusal with its message and cell; the store
// with its level types and the levels-given mark.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doe/dialogs/FactorTableEntry.h"
#include "test_support.h"

namespace {

// Builds the record the tests start from. The reset comes first, then the kind and the factor
// count are filled in, and the entries are defaulted for that many factors. The tests rely on
// those defaults: an untouched two-level factor is named by its letter and runs from -1 to 1.
std::unique_ptr<DOEDesign> TableDesign(UINT4 kind, UINT2 factors) {
  auto d = std::make_unique<DOEDesign>();
  mDOEResetDesign(*d);
  d->u4DesignKind = kind;
  d->u2Factors = factors;
  mDOEResetFactorEntries(*d, factors);
  return d;
}

TEST(FactorTableEntry, RowsShowTheRecordsLevels) {
  auto d = TableDesign(kDOEFullFactorial, 2);
  // 0.25 needs two decimals, so the high of 2 in the same row is expected as "2.00". Factor A's
  // whole levels need none and stay "-1" and "1".
  d->aFactor[1].dLow = 0.25;
  d->aFactor[1].dHigh = 2;
  const std::vector<DOEFactorRow> rows = mDOEFactorTableRows(*d);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].letter, "A");
  EXPECT_EQ(rows[0].low, "-1");
  EXPECT_EQ(rows[0].high, "1");
  EXPECT_EQ(rows[1].low, "0.25");  // both levels of the row with its decimals
  EXPECT_EQ(rows[1].high, "2.00");
}

TEST(FactorTableEntry, RefusalsInTheirOrder) {
  struct Case {
    UINT4 kind;
    std::vector<DOEFactorRow> rows;
    const char* message;
    // The cell at fault: column 1 is the name, 2 the low level and 3 the high level, while rows
    // count from 0, so {1, 1} is factor B's name.
    INT4 column, row;
  };
  // Names clash regardless of case: TEMP is refused against Temp, at the later row. A numeric low
  // with a text high is a mismatch reported at the high cell, and a central composite design
  // refuses text even when both levels are text. One empty level beside a text one counts as an
  // empty text level. A 16-digit number is too long, and its message quotes the first 15 digits.
  const Case cases[] = {
      {kDOEFullFactorial, {{"A", "Temp", "-1", "1"}, {"B", "TEMP", "-1", "1"}}, "'TEMP' is already used for Factor A.", 1, 1},
      {kDOEFullFactorial, {{"A", "A", "-1", "Hi"}, {"B", "B", "-1", "1"}}, "Both levels of a factor must be numeric or text.", 3, 0},
      {kDOEFullFactorial, {{"A", "A", "5", "5"}, {"B", "B", "-1", "1"}}, "Low level must be less than the high level.", 2, 0},
      {kDOEFullFactorial, {{"A", "A", "1234567890123456", "2234567890123456"}, {"B", "B", "-1", "1"}},
       "123456789012345... is too long a number.", 2, 0},
      {kDOEFullFactorial, {{"A", "A", "-1", "1"}, {"B", "B", "Lo", ""}}, "Text levels may not be empty.", 3, 1},
      {kDOEFullFactorial, {{"A", "A", "-1", "1"}, {"B", "B", "", "x"}}, "Text levels may not be empty.", 2, 1},
      {kDOEPlackettBurman, {{"A", "A", "a\"b", "c"}, {"B", "B", "-1", "1"}}, "Levels cannot contain embedded \"'s", 2, 0},
      {kDOECentralComposite, {{"A", "A", "Lo", "Hi"}, {"B", "B", "-1", "1"}}, "Both levels of a factor must be numeric or text.", 2, 0},
      {kDOESimplexCentroid, {{"A", "A", "-0.1", ""}, {"B", "B", "0", ""}}, "Factor levels must be greater than zero.", 2, 0},
  };
  for (const Case& c : cases) {
    auto d = TableDesign(c.kind, 2);
    // The whole record is compared with this copy after the refusal. In the first case row A's
    // "Temp" is acceptable and differs from the stored "A", so storing rows before all of them are
    // checked would fail here.
    const DOEDesign before = *d;
    const DOEFactorTableCheck r = mDOEFactorTableAccept(*d, c.rows, false);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.column, c.column) << c.message;
    EXPECT_EQ(r.row, c.row) << c.message;
    EXPECT_EQ(std::memcmp(&before, d.get(), sizeof before), 0) << "the record changed: " << c.message;
  }
}

TEST(FactorTableEntry, AnInvalidNameShowsTheNameChecksOwnMessage) {
  qvxtest::PromptRecorder prompts;
  auto d = TableDesign(kDOEFullFactorial, 2);
  const std::vector<DOEFactorRow> rows = {{"A", "A", "-1", "1"}, {"B", "a#b", "-1", "1"}};
  const DOEFactorTableCheck r = mDOEFactorTableAccept(*d, rows, false);
  EXPECT_FALSE(r.ok);
  // The name check has already shown its own prompt, so the result carries no text; a caller that
  // showed a box for it as well would tell the user twice.
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.row, 1);
  EXPECT_EQ(prompts.count(), 1u);
}

TEST(FactorTableEntry, TheMixtureTotal) {
  auto d = TableDesign(kDOESimplexLattice, 3);
  const std::vector<DOEFactorRow> rows = {{"A", "A", "0.3", ""}, {"B", "B", "0.4", ""}, {"C", "C", "0.4", ""}};
  // The third argument turns on the total check: 0.3 + 0.4 + 0.4 = 1.1, above the mixture's 1. The
  // empty high levels are accepted for this kind.
  EXPECT_EQ(mDOEFactorTableAccept(*d, rows, true).message,
            "The total for low values (1.1) exceeds the total for the mixture (1).");
  // Without the total check the same bounds are stored.
  EXPECT_TRUE(mDOEFactorTableAccept(*d, rows, false).ok);
  EXPECT_DOUBLE_EQ(d->aFactor[2].dLow, 0.4);
  EXPECT_EQ(d->bLevelsGiven, 1u);
}

TEST(FactorTableEntry, StoredLevelsAndTheLevelsGivenMark) {
  // One record goes through three accepted tables in turn, so the later checks also show that
  // earlier levels are replaced.
  auto d = TableDesign(kDOEFullFactorial, 3);
  // Default levels and new names only: no levels given.
  std::vector<DOEFactorRow> rows = {{"A", " Temp ", "-1", "1"}, {"B", "Time", "-1.0", "+1"}, {"C", "", "-1", "1"}};
  ASSERT_TRUE(mDOEFactorTableAccept(*d, rows, false).ok);
  EXPECT_EQ(d->bFactorsSet, 1u);
  // The mark depends on the values and not on the typing: "-1.0" and "+1" still count as the
  // default levels. The empty third name is accepted too.
  EXPECT_EQ(d->bLevelsGiven, 0u);
  EXPECT_STREQ(d->aFactor[0].szName, "Temp");
  // A text low with a number high is two text levels.
  rows[2] = {"C", "Catalyst", "Lo", "5"};
  ASSERT_TRUE(mDOEFactorTableAccept(*d, rows, false).ok);
  EXPECT_EQ(d->bLevelsGiven, 1u);
  EXPECT_EQ(d->aFactor[2].u4LevelType, 1u);
  EXPECT_STREQ(d->aFactor[2].szLow, "Lo");
  EXPECT_STREQ(d->aFactor[2].szHigh, "5");
  // Back to numbers: the text is gone from the entry.
  rows[2] = {"C", "Catalyst", "10", "20"};
  ASSERT_TRUE(mDOEFactorTableAccept(*d, rows, false).ok);
  // Outside column mode the type follows what was typed, so the factor turns from text (1) back to
  // numeric (0).
  EXPECT_EQ(d->aFactor[2].u4LevelType, 0u);
  EXPECT_DOUBLE_EQ(d->aFactor[2].dLow, 10);
  EXPECT_DOUBLE_EQ(d->aFactor[2].dHigh, 20);
}

// Column mode: each factor keeps its type, numeric levels stay numbers below
// their highs, text levels take no double quote; a refusal changes nothing.
TEST(FactorTableEntry, ColumnModeLevels) {
  auto d = TableDesign(kDOEFullFactorial, 2);
  // B becomes a text factor while A stays numeric, so one record covers both types.
  d->aFactor[1].u4LevelType = 1;
  std::strcpy(d->aFactor[1].szLow, "Lo");
  std::strcpy(d->aFactor[1].szHigh, "Hi");
  // Passing this function is what selects column mode; it maps row 0 to column 5 and row 1 to
  // column 6.
  const auto columnOf = [](INT4 row) { return row + 5; };
  struct Case {
    DOEFactorRow a, b;
    const char* message;
    INT4 column, row;
  };
  const std::string longNumber(16, '1');
  // An empty level of a numeric factor is refused as not numeric, without the empty-text message.
  // The 16-digit low is also above its high of 1, yet its length is what gets reported, so length
  // is checked before order.
  const Case cases[] = {
      {{"A", "A", "x", "1"}, {"B", "B", "Lo", "Hi"}, "Factor levels must remain numeric.", 2, 0},
      {{"A", "A", "-1", ""}, {"B", "B", "Lo", "Hi"}, "Factor levels must remain numeric.", 3, 0},
      {{"A", "A", "2", "1"}, {"B", "B", "Lo", "Hi"}, "Low level must be less than the high level.", 2, 0},
      {{"A", "A", longNumber, "1"}, {"B", "B", "Lo", "Hi"}, "111111111111111... is too long a number.", 2, 0},
      {{"A", "A", "-1", "1"}, {"B", "B", "Lo", "H\"i"}, "Levels cannot contain embedded \"'s", 3, 1},
  };
  for (const Case& c : cases) {
    // All cases share one record, unlike the refusals test above, so each case depends on the
    // previous refusal having left it unchanged.
    const DOEDesign before = *d;
    const std::vector<DOEFactorRow> rows = {c.a, c.b};
    const DOEFactorTableCheck check = mDOEFactorTableAccept(*d, rows, false, columnOf);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.column, c.column) << c.message;
    EXPECT_EQ(check.row, c.row) << c.message;
    EXPECT_EQ(std::memcmp(d.get(), &before, sizeof before), 0) << c.message;
  }
  // A text factor whose new levels read as numbers stays a text factor.
  const std::vector<DOEFactorRow> rows = {{"A", "Temp", "10", "20"}, {"B", "Cat", "1", "2"}};
  ASSERT_TRUE(mDOEFactorTableAccept(*d, rows, false, columnOf).ok);
  EXPECT_DOUBLE_EQ(d->aFactor[0].dHigh, 20);
  // Without column mode "1" and "2" would have made this factor numeric; here they are kept as the
  // texts of its levels.
  EXPECT_EQ(d->aFactor[1].u4LevelType, 1u);
  EXPECT_STREQ(d->aFactor[1].szLow, "1");
  EXPECT_STREQ(d->aFactor[1].szName, "Cat");
}

TEST(FactorTableEntry, HoldSettings) {
  auto d = TableDesign(kDOECentralComposite, 2);
  d->aFactor[1].dLow = 10;
  d->aFactor[1].dHigh = 30;
  // The middle is halfway between the levels: (-1 + 1) / 2 = 0 for A and (10 + 30) / 2 = 20 for B.
  EXPECT_EQ(mDOEHoldSettings(*d, kDOEHoldMiddle), (std::vector<double>{0, 20}));
  EXPECT_EQ(mDOEHoldSettings(*d, kDOEHoldHigh), (std::vector<double>{1, 30}));
  EXPECT_EQ(mDOEHoldSettings(*d, kDOEHoldLow), (std::vector<double>{-1, 10}));
  double settings[2] = {7, 7};
  // The first entry is good and the second is not, so settings[0] keeps its 7 only if every entry
  // is read before any is stored.
  const std::vector<std::string> bad = {"1.5", "x"};
  const DOEFactorTableCheck check = mDOEFactorTableReadSettings(bad, settings);
  EXPECT_EQ(check.message, "Setting values must be numeric.");
  EXPECT_EQ(check.row, 1);
  EXPECT_DOUBLE_EQ(settings[0], 7);  // nothing read on a refusal
  // Blanks around a number are accepted: " -2 " reads as -2.
  const std::vector<std::string> good = {"1.5", " -2 "};
  ASSERT_TRUE(mDOEFactorTableReadSettings(good, settings).ok);
  EXPECT_DOUBLE_EQ(settings[0], 1.5);
  EXPECT_DOUBLE_EQ(settings[1], -2);
}

}  // namespace
