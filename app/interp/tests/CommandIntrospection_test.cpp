// The command-introspection exports: what a plug-in reads of the parsed line, the
// checks of its argument numbers and texts, and errors it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandIntrospection.h"
#include "interp/ParsedCommand.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

class CommandIntrospectionTest : public qvxtest::FreshSessionTest {
 protected:
  // The line as the reader and the argument grammar leave it.
  static void SetLine(const std::string& line, const char* word) {
    ParsedCommand& command = mParsedCommand();
    std::copy(line.begin(), line.end(), command.InputLine.begin());
    command.InputEnd = static_cast<INT4>(line.find_last_not_of(' ') + 1);
    std::copy(word, word + 4, command.CommandWord.begin());
  }
};

// PRINT C1 K2: two arguments, a column and a stored constant.
TEST_F(CommandIntrospectionTest, ArgumentsOfTheCurrentLine) {
  SetLine("PRINT C1 K2", "PRIN");
  ParsedCommand& command = mParsedCommand();
  command.ArgCount = 2;
  command.ArgKind[0] = 3;
  command.ArgRef[0] = 1;
  command.ArgKind[1] = 2;
  command.ArgRef[1] = 2;

  EXPECT_EQ(mGetNumberOfArgs(), 2);
  INT4 first = 1, second = 2;
  EXPECT_EQ(mGetArgumentKind(&first), 3);
  EXPECT_EQ(mGetArgumentKind(&second), 2);
  EXPECT_EQ(mGetArgumentIndex(&first), 1);
  EXPECT_EQ(mGetArgumentIndex(&second), 2);
  EXPECT_EQ(mAreSubcommands(), 0);

  // Numbers outside the argument list, and no number at all, give 0.
  for (INT4 i : {0, 3, -1, 1001}) {
    EXPECT_EQ(mGetArgumentKind(&i), 0) << i;
    EXPECT_EQ(mGetArgumentIndex(&i), 0) << i;
  }
  EXPECT_EQ(mGetArgumentKind(nullptr), 0);
  EXPECT_EQ(mGetArgumentIndex(nullptr), 0);
}

TEST_F(CommandIntrospectionTest, CommandName) {
  struct Case {
    const char* word;
    INT4 length;  // of the caller's text
    INT4 expected;
    std::string text;  // the caller's text afterwards
  } cases[] = {
      {"PRIN", 4, 4, "PRIN"},
      {"PRIN", 6, 4, "PRINxx"},
      {"OW  ", 4, 3, "OW x"},  // O, W and the blank
      {"OW  ", 3, 3, "OW "},
      {"PRIN", 3, 0, "xxx"},  // too short for the word: nothing written
      {"OW  ", 2, 0, "xx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + "/" + std::to_string(c.length));
    SetLine("X", c.word);
    std::string text(static_cast<size_t>(c.length), 'x');
    EXPECT_EQ(mGetCommandName(FSTRING{text.data(), c.length}), c.expected);
    EXPECT_EQ(text, c.text);
  }
  EXPECT_EQ(mGetCommandName(FSTRING{nullptr, 4}), 0);
}

TEST_F(CommandIntrospectionTest, SubcommandsFollowALineEndingInSemicolon) {
  SetLine("TALLY C1;   # the counts", "TALL");
  mParsedCommand().InputEnd = 9;  // the reader stops at the comment
  EXPECT_EQ(mAreSubcommands(), 1);
  SetLine("TALLY C1; C2", "TALL");
  EXPECT_EQ(mAreSubcommands(), 0);
  mParsedCommand().InputEnd = 0;  // an empty line
  EXPECT_EQ(mAreSubcommands(), 0);
}

TEST_F(CommandIntrospectionTest, ErrorsAreRecordedAsTheCommandsOwn) {
  INT4 number = 57, severity = 1;  // severity 1 counts as 4
  mWriteError(&number, &severity);
  EXPECT_EQ(mErrorState().ERNUM[0], 57);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
  EXPECT_EQ(mErrorState().IERROR, 1);

  number = 31, severity = 2;  // a note: held, the command goes on
  mWriteError(&number, &severity);
  EXPECT_EQ(mErrorState().ERNUM[1], 31);
  EXPECT_EQ(mErrorState().IERROR, 1);

  mWriteError(nullptr, &severity);
  mWriteError(&number, nullptr);
  EXPECT_EQ(mErrorState().ERCNT[1], 1);
}

}  // namespace
