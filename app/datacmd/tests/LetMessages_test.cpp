// LET problems: which problem each faulty statement records, whether the command
// fails, and the echoed statement with its marker letters and texts.
#include "let_test_support.h"
#include "datacmd/LetLanguage.h"
#include "interp/tests/output_test_support.h"

namespace {

using lettest::LetTest;
using lettest::Lines;

class LetMessageTest : public LetTest {};

// Scanner and translator problems, with the letter under the offending place.
TEST_F(LetMessageTest, ProblemsOfFaultyStatements) {
  Let("LET C2(1) = 1");
  struct Case {
    std::string statement;
    INT4 code;
    INT4 position;  // of the offending character: its letter stands 6 columns further on
    char letter;
    const char* text;  // the first text line
  };
  const Case cases[] = {
      {"LET C1 = (C2 + 1", 18, 17, 'X', "*** Expecting ) at X"},
      {"LET C1 = PI", 19, 12, 'X', "*** Expecting ( at X"},
      {"LET C1 5", 7, 8, 'A', "*** Expecting operators like +,-,*,/, etc. at A"},
      {"LET C1 = C2 C2", 41, 13, 'X', "*** Expecting operators like +,-,*,/, etc. at X"},
      {"LET C1 = C2 +", 6, 14, 'A', "*** Expecting column, constant, etc. at A"},
      {"LET 5 = C1", 24, 5, 'X', "*** Illegal let command at X"},
      {"LET C1 = 2 ** -1", 6, 15, 'A', "*** Expecting column, constant, etc. at A"},
      {"LET C1 = - -C2", 6, 12, 'A', "*** Expecting column, constant, etc. at A"},
      {"LET C1 = C2 \\ 1", 17, 13, 'X', "*** Illegal symbol at X"},
      {"LET C1 = M1", 17, 10, 'X', "*** Illegal symbol at X"},
      {"LET K1 = PI(2)", 35, 10, 'X', "*** No argument allowed."},
      {"LET C1 = 'nothing'", 13, 10, 'S', "*** Undefined label at S"},
      {"LET C1 = \"abc", 1, 10, 'I', "*** Unmatched left quote at I"},
      {"LET C1 = C1001", 14, 10, 'J', "*** Illegal column or stored constant at J"},
      {"LET C1 = 2E19", 29, 10, 'X', "*** Value too large or string exceeds 80 letters limit"},
      {"LET C1 = nosuch + 1", 16, 10, 'X', "*** Undefined variable, illegal column or stored constant at X"},
      {"LET C1 = C9 + 1", 9, 10, 'S', "*** Empty column, undefined or illegal stored constant at S"},
      {"LET C1 = MOD(7.5, 2)", 27, 10, 'X', "*** Arguments of function mod are not both integer"},
      {"LET C1 = \"a\" OR \"b\"", 31, 14, 'X', "*** Illegal boolean operator for text data"},
      {"LET C1 = C2 + \"a\"", 32, 13, 'X', "*** Function requires a numerical argument."},
      {"LET C1 = ROUND(C2, 9)", 40, 10, 'X', "*** Illegal Argument at X"},
      {"LET C1 = RSUM(C2, \"a\")", 37, 10, 'X', "*** Function does not accept a TEXT argument."},
  };
  for (const Case& c : cases) {
    Let(c.statement);
    EXPECT_TRUE(Failed()) << c.statement;
    EXPECT_EQ(Problems(), std::vector<INT4>{c.code}) << c.statement;
    ASSERT_GE(Shown().size(), 3u) << c.statement;
    EXPECT_EQ(Shown()[0], "QVX > " + c.statement);
    EXPECT_EQ(Shown()[1], std::string(static_cast<size_t>(c.position + 5), ' ') + c.letter) << c.statement;
    EXPECT_EQ(Shown()[2], c.text) << c.statement;
    EXPECT_EQ(Shown().back(), "");
    bool impossible = false;
    for (const std::string& line : Shown()) impossible |= line == "* ERROR * Completion of computation impossible.";
    EXPECT_TRUE(impossible) << c.statement;
  }
}

TEST_F(LetMessageTest, WarningsDoNotFailTheCommand) {
  Fill(2, {-1, 4, -9});
  Let("LET C1 = SQRT(C2)");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(1), (std::vector<double>{lettest::kMissing, 2, lettest::kMissing}));
  EXPECT_EQ(Shown(), (Lines{"QVX > LET C1 = SQRT(C2)", "               A",
                            "*** Negative values for sqrt, log or ** at A", "    Missing returned 2 times", ""}));

  Let("LET C1 = C2 + 1)");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(1), (std::vector<double>{0, 5, -8}));
  EXPECT_EQ(Shown(), (Lines{"QVX > LET C1 = C2 + 1)", "                     X", "*** Extra ) at end of expression deleted", ""}));
}

// Problems at one place with different letters take one marker line each; a sixth
// distinct problem is counted but not shown.
TEST_F(LetMessageTest, MarkerLinesAndTheFiveRecords) {
  Fill(1, {1, 2, 3});
  Fill(2, {0, 1});
  Let("LET C3 = C1 / C2");  // unequal lengths (I) and a division by 0 (J) at the "/"
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Problems(), (std::vector<INT4>{4, 15}));
  EXPECT_EQ(Shown(), (Lines{"QVX > LET C3 = C1 / C2", "                  I", "                  J",
                            "*** Unequal column lengths during operation", "    Result has shorter length", "",
                            "*** Values out of bounds during operation at J", "    Missing returned 1 times", ""}));

  Let("LET C1 = \"" + std::string(81, 'a') + "\"");  // a text of 81 characters
  EXPECT_EQ(Problems(), std::vector<INT4>{29});

  Let("LET C1 = ' a'");  // a blank inside quotes: the interpreter's own message
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(Problems().empty());

  Let("LET C1 = aa bb cc dd ee ff +");  // unknown names are all reported; six problems
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Problems(), (std::vector<INT4>{16, 16, 16, 16, 16}));
  EXPECT_EQ(mLetState().totalErrors, 6);
  EXPECT_EQ(Shown()[1], "               X  X  X  X  X");
  INT4 texts = 0;
  for (const std::string& line : Shown()) texts += line.rfind("*** Undefined variable", 0) == 0 ? 1 : 0;
  EXPECT_EQ(texts, 5);
}

TEST_F(LetMessageTest, ContinuationLines) {
  Fill(2, {1, 2});
  outtest::TypedLines typed{"  + C2 )"};
  Let("LET C1 = C2 * 2 &   # doubled");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(1), (std::vector<double>{3, 6}));
  EXPECT_EQ(Problems(), std::vector<INT4>{21});
  const Lines& shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[shown.size() - 2], "*** Extra ) at end of expression deleted on line 2");
}

// A statement that stops on its first line still takes its continuation lines, so
// they are not read as commands of their own.
TEST_F(LetMessageTest, StoppedStatementTakesItsContinuationLines) {
  outtest::TypedLines typed{"ERASE C1 &", "C2"};
  Let("LET C1 = \\ &");
  EXPECT_TRUE(Failed());
  EXPECT_EQ(outtest::TypedLines::Left(), 0u);
}

TEST_F(LetMessageTest, UnknownStatementWord) {
  Let("LETX C1 = 1");
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Shown(), (Lines{"* ERROR * Unrecognized command name"}));
}

}  // namespace
