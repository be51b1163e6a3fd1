// Level lists of grouping columns: the sorted builders with numeric, text and
// missing values and ties, the order-preserving builder and value orders, the
// look-ups, and the session's group limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "interp/GroupLimits.h"
#include "interp/InterpreterAccess.h"
#include "compute/LevelLists.h"
#include "interp/tests/group_test_support.h"
#include "test_support.h"

namespace {

using grouptest::GroupTest;
using grouptest::kMissing;

constexpr INT4 kIdYes = 6;
constexpr INT4 kIdNo = 7;

class LevelListTest : public GroupTest {
 protected:
  static INT4 Start(INT4 c) { return mGetRCAddress(VT_COL, c); }
  static INT4 Rows(INT4 c) { return mGetRCRowCt(VT_COL, c); }
  static INT4 Width(INT4 c) { return mGetRCTextWidth(VT_COL, c); }

  // GRPBLD over column c.
  static void Build(INT4 c, INT4 subset, INT4& L, INT4& D) {
    GRPBLD(Start(c), Rows(c), Width(c), subset, L, D, Work(), Work());
  }
  // GRPNAM over all rows of column c, adding codes with the multiplier.
  static void Name(INT4 c, INT4 multiplier, std::vector<INT4>& codes, INT4& L, INT4& D) {
    codes.assign(static_cast<size_t>(Rows(c)), 0);
    GRPNAM(Start(c), c, Rows(c), 0, nullptr, 0, multiplier, Width(c), 1, codes.data(), L, D, Work());
  }
  static INT4 RowLevel(INT4 c, INT4 row, INT4 D) {
    INT4 level = 99;
    GRPSET(Start(c), row, level, D, Work());
    return level;
  }
  static INT4 TextLevel(INT4 mode, std::string text, INT4 D) {
    INT4 level = 99;
    const double unused = 0;
    FACLEV(mode, FSTRING{text.data(), static_cast<INT4>(text.size())}, static_cast<INT4>(text.size()), unused, level,
           D, Work());
    return level;
  }
  static INT4 ValueLevel(double x, INT4 D) {
    INT4 level = 99;
    char none[] = " ";
    FACLEV(1, FSTRING{none, 1}, 1, x, level, D, Work());
    return level;
  }
};

// ------------------------------------------------------------- sorted builders

TEST_F(LevelListTest, NumericLevelsAreSortedWithTiesWithinTheTolerance) {
  // 1 + 1E-15 lies within 1 x 1E-12 + t of 1 (t = 2 x 1E-12 x 0.01): one level.
  MakeColumn(1, {2, kMissing, 1, 1 + 1E-15, 2, 0.5});
  INT4 L = 0, D = 0;
  Build(1, 0, L, D);
  ExpectClean();
  ASSERT_EQ(L, 3);
  EXPECT_EQ(Levels(D), (std::vector<double>{0.5, 1, 2}));
  // The trailing words, and the list lying on top of the stack (L + 6 words).
  EXPECT_EQ(Work().Word(D + L + 1), 0);  // numeric
  // The tolerance uses 0.01 as the single-precision constant 0.009999999776482582.
  EXPECT_EQ(Work().Word(D + L + 2), 2.0 * 1.0E-12 * 0.009999999776482582);
  EXPECT_NE(Work().Word(D + L + 2), 2.0 * 1.0E-12 * 0.01);
  EXPECT_EQ(Work().Word(D + L + 3), Start(1));
  EXPECT_EQ(Work().Word(D + L + 4), 6);
  EXPECT_EQ(Work().Word(D + L + 5), 0);
  EXPECT_EQ(WRKTOP(Work()), D + L + 5);

  const INT4 expected[] = {3, 0, 2, 2, 3, 1};  // the missing row has level 0
  for (INT4 row = 1; row <= 6; ++row) EXPECT_EQ(RowLevel(1, row, D), expected[row - 1]) << "row " << row;
  EXPECT_EQ(ValueLevel(1 + 5E-13, D), 2);
  EXPECT_EQ(ValueLevel(1.5, D), -1);
  EXPECT_EQ(ValueLevel(kMissing, D), 0);
  EXPECT_EQ(LEVCHK(D, Work()), 3);
  ExpectClean();
}

TEST_F(LevelListTest, ToleranceComesFromTheLargerMagnitude) {
  MakeColumn(1, {-5, 3, kMissing});
  INT4 L = 0, D = 0;
  Build(1, 0, L, D);
  ASSERT_EQ(L, 2);
  EXPECT_EQ(Work().Word(D + L + 2), 5.0 * 1.0E-12 * 0.009999999776482582);
}

TEST_F(LevelListTest, BlankTextsAndUnselectedRowsFormNoLevel) {
  MakeTextColumn(2, {"pear", "", "apple", "pear", "   ", "Fig"});
  INT4 L = 0, D = 0;
  Build(2, 0, L, D);
  ExpectClean();
  ASSERT_EQ(L, 3);
  EXPECT_EQ(TextLevels(2, D).size(), 3u);
  EXPECT_EQ(Work().Word(D + L + 1), Width(2));
  EXPECT_EQ(Work().Word(D + L + 2), 0);  // no tolerance for text
  EXPECT_EQ(RowLevel(2, 2, D), 0);
  EXPECT_EQ(RowLevel(2, 5, D), 0);
  EXPECT_EQ(RowLevel(2, 4, D), RowLevel(2, 1, D));
  EXPECT_NE(RowLevel(2, 3, D), RowLevel(2, 1, D));

  Mask(6, 0x3Au);  // rows 2, 4, 5, 6: apple (row 3) and row 1 left out
  Build(2, 1, L, D);
  ASSERT_EQ(L, 2);
  EXPECT_EQ(RowLevel(2, 4, D), RowLevel(2, 1, D));  // pear is a level through row 4
  ExpectClean();
}

TEST_F(LevelListTest, TextsDifferingInCaseAreTwoLevels) {
  MakeTextColumn(1, {"a", "A", "a"});
  INT4 L = 0, D = 0;
  Build(1, 0, L, D);
  ASSERT_EQ(L, 2);
  const INT4 lower = RowLevel(1, 1, D);
  const INT4 upper = RowLevel(1, 2, D);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(TextLevel(1, "a", D), lower);
  EXPECT_EQ(TextLevel(1, "A", D), upper);

  MakeTextColumn(3, {"a"});
  Build(3, 0, L, D);
  EXPECT_EQ(TextLevel(1, "a", D), 1);
  EXPECT_EQ(TextLevel(1, "A", D), -1);  // mode 1: identical texts only
  EXPECT_EQ(TextLevel(2, "A", D), 1);   // other modes: case may differ
  EXPECT_EQ(TextLevel(2, "b", D), -1);
  EXPECT_EQ(TextLevel(1, " a", D), 0);  // a leading blank: missing
  ExpectClean();
}

TEST_F(LevelListTest, MissingValueIsTheLastLevelAndCodesAreAdded) {
  MakeColumn(1, {3, kMissing, 1, kMissing, 2, 3});
  INT4 L = 0, D = 0;
  std::vector<INT4> codes;
  Name(1, 10, codes, L, D);
  ExpectClean();
  ASSERT_EQ(L, 4);
  EXPECT_EQ(Levels(D), (std::vector<double>{1, 2, 3, kMissing}));
  // (level - 1) x 10 per row.
  EXPECT_EQ(codes, (std::vector<INT4>{20, 30, 0, 30, 10, 20}));

  // Only the listed rows are examined and coded.
  std::vector<INT4> some(6, 5);
  const INT4 rows[] = {6, 2, 5};
  LEVSRT(Start(1), 6, 1, rows, 3, 1, 0, 1, some.data(), L, D, Work());
  ASSERT_EQ(L, 3);
  EXPECT_EQ(Levels(D), (std::vector<double>{2, 3, kMissing}));
  EXPECT_EQ(some, (std::vector<INT4>{5, 7, 5, 5, 5, 6}));
  EXPECT_EQ(Work().Word(D + L + 4), 6);  // n is still the column's row count
  ExpectClean();
}

TEST_F(LevelListTest, BlankTextIsALevelSortedFirst) {
  MakeTextColumn(1, {"pear", "", "apple", "pear"});
  INT4 L = 0, D = 0;
  std::vector<INT4> codes;
  Name(1, 1, codes, L, D);
  ExpectClean();
  EXPECT_EQ(TextLevels(1, D), (std::vector<std::string>{"", "apple", "pear"}));
  EXPECT_EQ(codes, (std::vector<INT4>{2, 0, 1, 2}));
}

// ------------------------------------------------------------ value orders

TEST_F(LevelListTest, TextLevelsFollowTheColumnsValueOrder) {
  struct Case {
    const char* name;
    void (*order)();
    std::vector<std::string> levels;
    std::vector<INT4> codes;  // (level - 1) per row B, C, B, A
  } cases[] = {
      {"alphabetical", [] {}, {"A", "B", "C"}, {1, 2, 1, 0}},
      {"worksheet", [] { mSetColOrderKind(1, 1); }, {"B", "C", "A"}, {0, 1, 0, 2}},
      {"user",
       [] {
         const char* order[] = {"C", "A", "B"};
         mSetColTextOrder(1, order, 3);
       },
       {"C", "A", "B"},
       {2, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    // The order is set before the rows are stored (saving a text column of the work
    // area for undo is not what is tested here).
    mFClearColOrder(1);
    c.order();
    MakeTextColumn(1, {"B", "C", "B", "A"});
    INT4 L = 0, D = 0;
    std::vector<INT4> codes;
    Name(1, 1, codes, L, D);
    EXPECT_EQ(TextLevels(1, D), c.levels) << c.name;
    EXPECT_EQ(codes, c.codes) << c.name;
    EXPECT_EQ(WRKTOP(Work()), D + L + 5) << c.name;  // the rank scratch was given back
    ExpectClean();
  }
}

TEST_F(LevelListTest, UserOrderPutsUnlistedAndTiedTextsByRow) {
  const char* order[] = {"B", "A"};
  mSetColTextOrder(1, order, 2);
  MakeTextColumn(1, {"x", "B", "", "A", "y", "B"});
  INT4 L = 0, D = 0;
  std::vector<INT4> codes;
  Name(1, 1, codes, L, D);
  ExpectClean();
  // Unlisted texts rank last and keep their row order among themselves; the blank
  // text is a level of its own.
  EXPECT_EQ(TextLevels(1, D), (std::vector<std::string>{"B", "A", "x", "", "y"}));
  EXPECT_EQ(codes, (std::vector<INT4>{2, 0, 3, 1, 4, 0}));
}

// -------------------------------------------------------------------- look-ups

TEST_F(LevelListTest, LookUpsReportBrokenArguments) {
  MakeColumn(1, {1, 2, 3});
  INT4 L = 0, D = 0;
  Mask(3, 0x3u);  // row 3 not examined
  Build(1, 1, L, D);
  ASSERT_EQ(L, 2);

  EXPECT_EQ(RowLevel(1, 3, D), -1);  // a value not in the list
  ExpectUtilityCheck("241400");
  ClearErrors();

  INT4 level = 99;
  GRPSET(Start(1), 4, level, D, Work());  // past the column: not read
  EXPECT_EQ(level, -1);
  ExpectUtilityCheck("235600");
  ClearErrors();

  GRPSET(Start(1) + 1, 2, level, D, Work());  // another start: reported, the list's own used
  EXPECT_EQ(level, 2);
  ExpectUtilityCheck("235500");
  ClearErrors();

  Work().SetWord(D + L + 2, -1.0);  // a negative tolerance
  EXPECT_EQ(LEVCHK(D, Work()), 2);
  ExpectUtilityCheck("256400");
}

// ---------------------------------------------------------------- group limits

TEST_F(LevelListTest, ManyGroupsAreAskedAboutOncePerCommand) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(kIdYes);
  EXPECT_EQ(GRPCHK(100), MTRUE);  // at the warning level: no question
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(GRPCHK(101), MTRUE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "There are    101 different groups.  Continue processing?");
  EXPECT_EQ(prompts.last().caption, "");
  EXPECT_EQ(GRPCHK(101), MTRUE);  // already accepted in this command
  EXPECT_EQ(GRPCHK(50), MTRUE);
  EXPECT_EQ(prompts.count(), 1u);
  ExpectClean();

  mGroupLimitState().accepted = 0;  // the next command
  prompts.Answer(kIdNo);
  EXPECT_EQ(GRPCHK(250), MFALSE);
  EXPECT_EQ(prompts.count(), 2u);
  EXPECT_EQ(mErrorState().IERROR, 1);  // failed without a message of its own
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
  EXPECT_TRUE(mSessionTranscript().empty());
}

TEST_F(LevelListTest, ManyGroupsOutsideTheTerminalAreAcceptedWithoutAQuestion) {
  qvxtest::PromptRecorder prompts;
  mOutputLine().InputUnit = 17;  // an exec file
  EXPECT_EQ(GRPCHK(101), MTRUE);
  mGroupLimitState().accepted = 0;
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
  mOutputLine().Interactive = MFALSE;  // batch
  EXPECT_EQ(GRPCHK(101), MTRUE);
  EXPECT_EQ(prompts.count(), 0u);
  ExpectClean();
}

TEST_F(LevelListTest, MoreGroupsThanTheMaximumFail) {
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(GRPCHK(1001), MFALSE);
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], "* ERROR * More than 1000 different groups.");
  EXPECT_EQ(mErrorState().ERNUM[0], 24);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
  EXPECT_EQ(prompts.count(), 0u);

  ClearErrors();
  SETGRPX(20);
  SETGRPW(10);
  EXPECT_EQ(GRPCHK(21), MFALSE);
  EXPECT_EQ(mSessionTranscript()[0], "* ERROR * More than 20 different groups.");
}

TEST_F(LevelListTest, BuilderStopsWhenTheUserDeclines) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(kIdNo);
  std::vector<double> values;
  for (INT4 i = 1; i <= 101; ++i) values.push_back(i);
  MakeColumn(1, values);
  INT4 L = 0, D = 0;
  Build(1, 0, L, D);
  EXPECT_EQ(L, 101);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_GT(mErrorState().IERROR, 0);
}

}  // namespace
