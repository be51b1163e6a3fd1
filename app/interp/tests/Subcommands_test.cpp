// The subcommand reader: subcommand lines typed at the Session prompt and read
// from an exec file, the words ABORT, HELP, END and NOTE, the line endings, the
// pattern checks with the messages they print, the keyword levels, and the BY
// groups checked against groupings worked out by hand (those of the program's own
// commands: app/shell/tests/program/SubcommandByCommands_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "compute/SubcommandServices.h"
#include "compute/WorkArea.h"
#include "interp/CommandTables.h"
#include "interp/SessionUnits.h"
#include "interp/Subcommands.h"
#include "interp/tests/grammar_test_support.h"
#include "interp/tests/internal_check_test_support.h"
#include "interp/tests/subcommand_test_support.h"
#include "interp/TranscriptHost.h"

namespace subcommands_test {

using grammartest::Arg;
using grammartest::Args;
using grammartest::Col;
using grammartest::Lines;
using grammartest::Num;
using subcommandtest::ByGroupsTest;
using subcommandtest::Outcome;
using subcommandtest::Reads;
using subcommandtest::SubcommandTest;
using subcommandtest::g_overruns;

constexpr const char* kAssumed = "* NOTE * Subcommand does not end in . or ; (; assumed).";
constexpr const char* kIgnored = "        * Subcommand ignored.";
constexpr const char* kRemaining = "        * Remaining subcommands ignored.";

// The keyword table of most tests: FIRST takes one number, SECOND columns.
const std::vector<const char*> kWords = {"FIRS", "SECO"};
const std::vector<INT4> kPatterns = {1111, 12920};

TEST_F(SubcommandTest, TypedSequenceWithNoteAndEndings) {
  Type({"first 3;", "NOTE a comment line;", "second c1 c2."});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 0, 0}));
  EXPECT_EQ(ArgList(), (Args{Num(3)}));
  EXPECT_EQ(mParsedCommand().SkipExecution, 0);
  // The NOTE line is passed over within the same call.
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{5, 0, 1}));
  EXPECT_EQ(ArgList(), (Args{Col(1), Col(2)}));
  EXPECT_TRUE(Shown("SUBC> first 3;"));
  EXPECT_TRUE(Shown("SUBC> NOTE a comment line;"));
  EXPECT_FALSE(Shown(kAssumed));
  EXPECT_EQ(Reads(), 3);
  EXPECT_EQ(g_overruns, 0);
}

TEST_F(SubcommandTest, WordsThatEndOrLeaveTheList) {
  struct Case {
    const char* line;
    Outcome expected;
  } cases[] = {
      {".", {3, 0, 1}},
      {"   .", {3, 0, 1}},
      {"END", {3, 0, 1}},
      {"end;", {3, 0, 1}},
      {"NOTE the last line.", {3, 0, 1}},
      {"NOTE no ending", {3, 1, 0}},
      {"HELP", {2, 0, 0}},
      {"? first", {2, 0, 0}},
      {"ABORT", {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    SUBCINIT();
    Command("TEST");
    mParsedCommand().SkipExecution = 0;
    Type({c.line});
    EXPECT_EQ(Read(kWords, kPatterns), c.expected);
    const bool noEnding = std::string(c.line) == "NOTE no ending";
    EXPECT_EQ(Shown(kAssumed), noEnding);
    EXPECT_EQ(mParsedCommand().SkipExecution, std::string(c.line) == "ABORT" ? 1 : 0);
  }
  EXPECT_EQ(g_overruns, 0);
}

TEST_F(SubcommandTest, KeywordWithoutEndingAssumesSemicolon) {
  Type({"first 7", "second c4 c5."});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 0, 0}));
  EXPECT_TRUE(Shown(kAssumed));
  EXPECT_EQ(ArgList(), (Args{Num(7)}));
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{5, 0, 1}));
  EXPECT_EQ(TimesShown(kAssumed), 1);
}

TEST_F(SubcommandTest, AnswerWordsNeedNoEnding) {
  const std::vector<const char*> words = {"YES", "NO", "MORE"};
  const std::vector<INT4> patterns = {-2, -2, -2};
  Type({"yes", "more", "no 3."});
  EXPECT_EQ(Read(words, patterns), (Outcome{4, 0, 1}));
  EXPECT_FALSE(Shown(kAssumed));
  EXPECT_EQ(Read(words, patterns), (Outcome{6, 0, 0}));  // MORE is no answer word
  EXPECT_TRUE(Shown(kAssumed));
  EXPECT_EQ(Read(words, patterns), (Outcome{5, 1, 0}));  // an answer takes no arguments
  EXPECT_TRUE(Shown("* ERROR * Unnecessary arguments."));
}

TEST_F(SubcommandTest, TypedErrorsAreIgnoredAndTheCommandGoesOn) {
  Type({"bogus 1;", "first c1;", "first 2."});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{0, 1, 0}));
  EXPECT_TRUE(Shown("* ERROR * Unknown QUORVEX subcommand:  BOGU or subcommand out of sequence."));
  EXPECT_TRUE(Shown(kIgnored));
  EXPECT_EQ(mErrorState().IERROR, 0);

  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 1, 0}));
  EXPECT_TRUE(Shown("* ERROR * Argument is a column, but a constant was expected."));
  EXPECT_EQ(TimesShown(kIgnored), 2);
  EXPECT_EQ(mErrorState().IERROR, 0);

  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 0, 1}));
  EXPECT_EQ(ArgList(), (Args{Num(2)}));
  EXPECT_FALSE(Shown(kRemaining));
  EXPECT_EQ(g_overruns, 0);
}

TEST_F(SubcommandTest, ExecFileErrorSkipsTheRestOfTheList) {
  Exec({"FIRST 1;", "BOGUS 2;", "SECOND C1;", "FIRST 3;", "FIRST 4.", "NEXTCOMMAND"});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 0, 0}));
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{0, 1, 1}));
  EXPECT_TRUE(Shown("* ERROR * Unknown QUORVEX subcommand:  BOGU or subcommand out of sequence."));
  EXPECT_TRUE(Shown(kRemaining));
  EXPECT_FALSE(Shown(kIgnored));
  EXPECT_EQ(mErrorState().ERNUM[0], 24);  // cancels the command
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(NextExecLine(), "NEXTCOMMAND");
  EXPECT_EQ(Reads(), 0);
}

TEST_F(SubcommandTest, ExecFileArgumentErrorAndErrorOnLastLine) {
  Exec({"FIRST C1;", "SECOND C1;", "FIRST 4.", "AFTER"});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 1, 1}));
  EXPECT_TRUE(Shown("* ERROR * Argument is a column, but a constant was expected."));
  EXPECT_TRUE(Shown(kRemaining));
  EXPECT_EQ(mErrorState().ERNUM[0], 24);
  EXPECT_EQ(NextExecLine(), "AFTER");
  // A further call finds the error pending and reads nothing.
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{-99, 1, 1}));
  EXPECT_EQ(NextExecLine(), "<end>");
}

TEST_F(SubcommandTest, ExecFileErrorOnTheLastLineReadsNoFurther) {
  Exec({"BOGUS.", "AFTER"});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{0, 1, 1}));
  EXPECT_EQ(NextExecLine(), "AFTER");
}

TEST_F(SubcommandTest, EndOfExecFileEndsTheList) {
  Exec({"FIRST 1;"});
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{4, 0, 0}));
  EXPECT_EQ(Read(kWords, kPatterns), (Outcome{1, 1, 1}));
}

// Each pattern digit with an argument list that passes and ones that fail, typed;
// the message printed comes from the message catalogue.
TEST_F(SubcommandTest, PatternChecks) {
  mSetConstValue(3, 2.0);
  mSetConstText(4, "abc");
  struct Case {
    INT4 pattern;
    const char* line;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1111, "KEYW 3.", nullptr},
      {1111, "KEYW.", "* ERROR * 0 is too few arguments."},
      {1111, "KEYW 3 4.", "* ERROR * Unnecessary arguments."},
      {1111, "KEYW C1.", "* ERROR * Argument is a column, but a constant was expected."},
      {1111, "KEYW K3.", nullptr},
      {12920, "KEYW C1 C2 C3 C4 C5 C6 C7 C8 C9 C10.", nullptr},
      {12920, "KEYW C1 5.", "* ERROR * Argument is a constant, but a column was expected."},
      {11930, "KEYW M1.", nullptr},
      {11930, "KEYW C1.", "* ERROR * Argument is a constant or column, but a matrix was expected."},
      {11940, "KEYW 1 K3 C1 C2.", nullptr},
      {11940, "KEYW C1 3.", "* ERROR * Illegal sequence of arguments."},
      {11940, "KEYW 1 M2.", "* ERROR * Illegal sequence of arguments."},
      {11950, "KEYW 1 C2 M3.", nullptr},
      {11960, "KEYW C1 C2.", nullptr},
      {11960, "KEYW 1 K3.", nullptr},
      {11960, "KEYW C1 2.", "* ERROR * Specify one column or a list of constants."},
      {11910, "KEYW -4.5.", nullptr},
      {11910, "KEYW '*'.", "* ERROR * Improper use of missing data"},
      {11910, "KEYW K7.", "* ERROR * Undefined constant."},
      {11912, "KEYW 0.", nullptr},
      {11912, "KEYW -1.", "* ERROR * One or more arguments too small."},
      {11913, "KEYW 0.", "* ERROR * One or more arguments too small."},
      {11914, "KEYW -3 2.005.", nullptr},  // 0.005 from a whole number is close enough
      {11914, "KEYW 2.5.", "* ERROR * Constant must be an integer."},
      {11914, "KEYW 3000000000.", "* ERROR * One or more arguments too large."},
      {11914, "KEYW -3000000000.", "* ERROR * One or more arguments too small."},
      {11915, "KEYW 0.", nullptr},
      {11915, "KEYW -2.", "* ERROR * One or more arguments too small."},
      {11916, "KEYW 0.", "* ERROR * One or more arguments too small."},
      {11917, "KEYW K7 \"text\".", nullptr},  // unset constants and texts pass D 7
      {11917, "KEYW 3.", "* ERROR * Illegal argument."},
      {11918, "KEYW '*' K7.", nullptr},
      {11919, "KEYW \"abc\" K4.", nullptr},
      {11919, "KEYW 3.", "* ERROR * Expecting text data."},
      {11959, "KEYW C1 \"abc\".", nullptr},  // D 9 passes over columns
      {1958, "KEYW \"abc\".", "* ERROR * Subcommand cannot overwrite text columns"},
      {1958, "KEYW K4.", "* ERROR * Subcommand cannot overwrite text columns"},
      {1958, "KEYW 1 K3 C1.", nullptr},
      {-4, "KEYW C1.", nullptr},
      {-4, "KEYW.", "* ERROR * 0 is too few arguments."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pattern) + " " + c.line);
    Reset();
    SUBCINIT();
    Command("TEST");
    Type({c.line});
    const Outcome o = Read({"KEYW"}, {c.pattern});
    EXPECT_EQ(o.result, 4);
    if (c.message == nullptr) {
      EXPECT_EQ(o.error, 0);
      EXPECT_EQ(o.end, 1);
      EXPECT_FALSE(Shown(kIgnored));
    } else {
      EXPECT_EQ(o.error, 1);
      EXPECT_EQ(o.end, 0);
      EXPECT_TRUE(Shown(c.message));
      EXPECT_TRUE(Shown(kIgnored));
    }
  }
  EXPECT_EQ(g_overruns, 0);
}

TEST_F(SubcommandTest, TextColumnsAndTheTextKeyword) {
  MakeColumn(5, {1.0});
  mSetRCTextWidth(VT_COL, 5, 8);
  Type({"KEYW C5.", "TEXT C1 2."});
  EXPECT_EQ(Read({"KEYW"}, {1920}), (Outcome{4, 1, 0}));
  EXPECT_TRUE(Shown("* ERROR * Subcommand cannot overwrite text columns"));
  // Mixed kinds for TEXT are an illegal sequence rather than error 107.
  EXPECT_EQ(Read({"TEXT"}, {11960}), (Outcome{4, 1, 0}));
  EXPECT_TRUE(Shown("* ERROR * Illegal sequence of arguments."));
  EXPECT_FALSE(Shown("* ERROR * Specify one column or a list of constants."));
}

TEST_F(SubcommandTest, MinusOneLeavesTheLineToTheCommand) {
  Type({"FILE 'data.txt';"});
  EXPECT_EQ(Read({"FILE"}, {-1}), (Outcome{4, 0, 0}));
  EXPECT_EQ(mParsedCommand().ArgCount, 0);
  INT4 error = -1;
  INT4 end = -1;
  RDDATA(11119, error, end, Work(), Work());
  EXPECT_EQ(error, 0);
  EXPECT_EQ(end, 0);
  ASSERT_EQ(mParsedCommand().ArgCount, 1);
  EXPECT_EQ(TextAt(mParsedCommand().ArgRef[0]), "data.txt");
}

TEST_F(SubcommandTest, RddataErrorInExecFilePassesOverTheList) {
  Exec({"FILE 1 2;", "MORE;", "LAST.", "AFTER"});
  EXPECT_EQ(Read({"FILE"}, {-1}), (Outcome{4, 0, 0}));
  INT4 error = -1;
  INT4 end = -1;
  RDDATA(11119, error, end, Work(), Work());
  EXPECT_EQ(error, 1);
  EXPECT_EQ(end, 1);
  EXPECT_TRUE(Shown("* ERROR * Unnecessary arguments."));
  EXPECT_TRUE(Shown(kRemaining));
  EXPECT_EQ(NextExecLine(), "AFTER");
}

// Two keyword lists at one point: a word of the second list read with the first
// is held and matched by the next call without a new line.
TEST_F(SubcommandTest, TwoListsAtOneLevel) {
  const std::string first = "ALPHGAMM";
  const std::string second = "BETA";
  SUBCSTORE(2, first.data(), 4, 2, Work(), Work());
  SUBCARGS(second.data(), 4, 1, Work(), Work());
  Type({"beta 5."});
  SUBCRESET();
  EXPECT_EQ(Read({"ALPH", "GAMM"}, {1111, 1111}), (Outcome{0, 0, 0}));
  EXPECT_EQ(Read({"BETA"}, {1111}), (Outcome{4, 0, 1}));
  EXPECT_EQ(ArgList(), (Args{Num(5)}));
  EXPECT_EQ(Reads(), 1);
}

// A sub-subcommand list ends when a keyword of level 1 appears; the level-1
// reader then takes that line without reading it again.
TEST_F(SubcommandTest, OuterKeywordEndsTheInnerList) {
  const std::string outer = "ALPHBETA";
  const std::string inner = "INNE";
  const INT4 mark = WRKTOP(Work());
  SUBCSTORE(1, outer.data(), 4, 2, Work(), Work());
  EXPECT_GT(WRKTOP(Work()), mark);
  Type({"alpha;", "inner 1;", "beta 2."});
  SUBCRESET();
  EXPECT_EQ(Read({"ALPH", "BETA"}, {0, 1111}), (Outcome{4, 0, 0}));

  SUBCSTORE(1, inner.data(), 4, 1, Work(), Work());
  EXPECT_EQ(mParsedCommand().SubLevel, 2);
  SUBCRESET();
  EXPECT_EQ(Read({"INNE"}, {1111}), (Outcome{4, 0, 0}));
  SUBCRESET();
  EXPECT_EQ(Read({"INNE"}, {1111}), (Outcome{3, 0, 0}));  // BETA belongs to level 1

  SUBCRESET();
  EXPECT_EQ(Read({"ALPH", "BETA"}, {0, 1111}), (Outcome{5, 0, 1}));
  EXPECT_EQ(mParsedCommand().SubLevel, 1);
  EXPECT_EQ(ArgList(), (Args{Num(2)}));
  EXPECT_EQ(Reads(), 3);

  // The list ended with "." (the resume level is 0): popping level 1 gives its
  // lists and directory back.
  EXPECT_EQ(mParsedCommand().SubResumeLevel, 0);
  mParsedCommand().SubListNumber = 1;
  SUBCPOP(Work());
  EXPECT_EQ(mParsedCommand().SubLevel, 0);
  EXPECT_EQ(mParsedCommand().SubListCount, 1);
  EXPECT_EQ(mParsedCommand().SubLevelStart[0], 0);
  EXPECT_EQ(WRKTOP(Work()), mark);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

// A reader that reads its own lines closes the inner level on the outer keyword
// and takes the held line itself; with no level open the close is refused.
TEST_F(SubcommandTest, ClosingTheInnerLevelKeepsTheLineForTheOuterReader) {
  checktest::RecordedInternalChecks recorded;
  const INT4 mark = WRKTOP(Work());
  SUBCSTORE(1, "ALPHBETA", 4, 2, Work(), Work());
  const INT4 outerTop = WRKTOP(Work());
  SUBCSTORE(1, "INNE", 4, 1, Work(), Work());
  Type({"beta 2."});
  SUBCRESET();
  EXPECT_EQ(Read({"INNE"}, {1111}), (Outcome{3, 0, 0}));
  SUBCCLOSE(Work());
  EXPECT_EQ(mParsedCommand().SubLevel, 1);
  EXPECT_EQ(mParsedCommand().SubResumeLevel, 1);
  EXPECT_EQ(mParsedCommand().SubLineHeld, 3 + 2);  // BETA, keyword 2 of level 1
  EXPECT_EQ(WRKTOP(Work()), outerTop);
  SUBCCLOSE(Work());
  EXPECT_EQ(WRKTOP(Work()), mark);
  EXPECT_TRUE(recorded.checks.empty());
  SUBCCLOSE(Work());
  EXPECT_EQ(recorded.checks, (std::vector<std::string>{"FREEREAD 669600"}));
  EXPECT_EQ(Reads(), 1);
}

TEST_F(SubcommandTest, UnknownWordAtLevelTwo) {
  const std::string outer = "ALPH";
  SUBCSTORE(1, outer.data(), 4, 1, Work(), Work());
  SUBCSTORE(1, "INNE", 4, 1, Work(), Work());
  Type({"gamma 1."});
  SUBCRESET();
  EXPECT_EQ(Read({"INNE"}, {1111}), (Outcome{0, 1, 0}));
  EXPECT_TRUE(Shown("* ERROR * Unknown QUORVEX subcommand:  GAMM or subcommand out of sequence."));
}

TEST_F(SubcommandTest, LevelChecks) {
  checktest::RecordedInternalChecks recorded;
  const std::vector<std::string>& checks = recorded.checks;
  SUBCSTORE(1, "ALPH", 4, 1, Work(), Work());
  SUBCARGS("BETA", 4, 1, Work(), Work());  // more lists than announced
  SUBCSTORE(1, "GAMM", 4, 1, Work(), Work());
  SUBCSTORE(1, "DELT", 4, 1, Work(), Work());  // a third level
  EXPECT_EQ(checks, (std::vector<std::string>{"FREEREAD 641700", "FREEREAD 637800"}));
}

// ------------------------------------------------------------------ BY groups

TEST_F(ByGroupsTest, OneColumn) {
  const INT4 mark = WRKTOP(Work());
  EXPECT_EQ(By("BY C1."), (Outcome{4, 0, 1}));
  const ParsedCommand& pc = mParsedCommand();
  EXPECT_EQ(pc.ByColumnCount, 1);
  EXPECT_EQ(pc.ByRows, 6);
  EXPECT_EQ(pc.ByColumn[0], 1);
  // Values 1 (rows 2, 4), 2 (rows 1, 3, 6), then the missing value (row 5), each in
  // row order.
  EXPECT_EQ(Order(), (std::vector<INT4>{2, 4, 1, 3, 6, 5}));
  EXPECT_EQ(pc.ByGroupCount, 3);
  EXPECT_EQ(Sizes(), (std::vector<INT4>{2, 3, 1}));
  EXPECT_EQ(pc.ByLargestGroup, 3);
  // Six row numbers take 4 words (with the spare in front), three sizes 2 words.
  EXPECT_EQ(WRKTOP(Work()), mark + 4 + 2);
}

TEST_F(ByGroupsTest, TwoColumnsLastIsTheMainKey) {
  EXPECT_EQ(By("BY C1 C2."), (Outcome{4, 0, 1}));
  const ParsedCommand& pc = mParsedCommand();
  EXPECT_EQ(pc.ByColumnCount, 2);
  // By C2 first (rows 1, 2, 5, 6 hold 1; rows 3, 4 hold 2), ties by C1:
  // C2 = 1: row 2 (C1 1), rows 1, 6 (C1 2), row 5 (C1 missing); C2 = 2: row 4, row 3.
  EXPECT_EQ(Order(), (std::vector<INT4>{2, 1, 6, 5, 4, 3}));
  // Groups (1,1) (2,1) (*,1) (1,2) (2,2).
  EXPECT_EQ(pc.ByGroupCount, 5);
  EXPECT_EQ(Sizes(), (std::vector<INT4>{1, 2, 1, 1, 1}));
  EXPECT_EQ(pc.ByLargestGroup, 2);
}

TEST_F(ByGroupsTest, ValuesCloseToWholeNumbersGroupTogether) {
  MakeColumn(3, {3.004, 2.996, 3.0, -1.0});
  EXPECT_EQ(By("BY C3."), (Outcome{4, 0, 1}));
  EXPECT_EQ(Order(), (std::vector<INT4>{4, 2, 3, 1}));
  EXPECT_EQ(Sizes(), (std::vector<INT4>{1, 3}));
}

TEST_F(ByGroupsTest, Errors) {
  MakeColumn(3, {1, 2, 3, 4, 5});
  MakeColumn(4, {1, 2.5, 3, 4, 5, 6});
  MakeColumn(5, {1, 2, 20000, 4, 5, 6});
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"BY C1 C3.", "* ERROR * Column lengths not equal."},
      {"BY C4.", "* ERROR * Column contains unexpected non-integer value."},
      {"BY C5.", "* ERROR * Illegal value in subscript column."},
      {"BY C9.", "* ERROR * No data in column."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    SUBCINIT();
    Command("TEST");
    // The error is recorded for the command; the line ending is not looked at.
    EXPECT_EQ(By(c.line), (Outcome{4, 0, 1}));
    EXPECT_GT(mErrorState().IERROR, 0);
    EXPECT_EQ(Printed().back(), c.message);
  }
}

}  // namespace subcommands_test
