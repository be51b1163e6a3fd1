// The command reader with the program's command table: the first characters of a
// line decide the command word and whether it was looked up.
#include <gtest/gtest.h>

#include "interp/ParsedCommand.h"
#include "interp/tests/reader_test_support.h"

namespace {

using readertest::ReaderTest;

TEST_F(ReaderTest, TheFirstCharactersDecideTheCommandWord) {
  struct Case {
    const char* line;
    const char* word;
    INT4 state;       // 1 looked up, 0 not recognised
    INT4 continues;   // the next line continues the command
    INT4 end;         // last significant column
  } cases[] = {
      {"print c1", "PRIN", 1, 0, 8},
      {"  describe c1 # all rows", "DESC", 1, 0, 13},
      {"?", "HELP", 1, 0, 1},
      {"%mymacro", "MC  ", 1, 0, 8},
      {"1234 5", "    ", 0, 0, 6},
      {"N c1", "N   ", 1, 0, 4},
      {"XYZZY", "XYZZ", 0, 0, 5},
      {"ECHO +", "ECHO", 1, 0, 6},
  };
  for (const Case& c : cases) {
    Read(c.line);
    EXPECT_EQ(Word(), c.word) << c.line;
    EXPECT_EQ(mParsedCommand().CommandState, c.state) << c.line;
    EXPECT_EQ(mParsedCommand().InputContinues, c.continues) << c.line;
    EXPECT_EQ(mParsedCommand().InputEnd, c.end) << c.line;
    if (c.word[0] != ' ') {
      EXPECT_EQ(mParsedCommand().MainCommandWord, mParsedCommand().CommandWord) << c.line;
    }
  }
}

}  // namespace
