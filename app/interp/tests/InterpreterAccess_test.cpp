// The system constants and the accessors of the interpreter's state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

class InterpreterAccessTest : public qvxtest::FreshSessionTest {
 protected:
  static void SetLine(const char* text, INT4 scan) {
    auto& line = mParsedCommand().InputLine;
    line.fill(' ');
    memcpy(line.data(), text, strlen(text));
    mReaderState().scanPosition = scan;
  }
};

TEST_F(InterpreterAccessTest, SystemConstantsHaveTheirFixedValuesAndOrder) {
  // The values as the system defines them; the block is in this order.
  const double expected[] = {86.0, 3.141592653589793, 2.718281828459045, 86.0, -1.234E+30,
                             823549.0, 1.0E-12, 2147000000.0, 1.23456E+30, 1.001E+18};
  const double* block = &kSystemConstants.XLIM;
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(block[i], expected[i]) << i;
  EXPECT_EQ(kMissingValue, 1.23456E+30);
  EXPECT_EQ(GETUNSET(), -1.234E+30);
  EXPECT_NE(kMissingValue, GETUNSET());
  EXPECT_NE(-kMissingValue, GETUNSET());  // the guard value is not the unset marker
  EXPECT_EQ(GETPI(), std::acos(-1.0));
  EXPECT_EQ(GETE(), std::exp(1.0));
}

TEST_F(InterpreterAccessTest, CommandWordIsCopiedUpToItsFirstBlank) {
  struct Case {
    const char* word;
    INT4 result;
    const char* copied;
  } cases[] = {{"HI  ", 3, "HI ***"}, {"TSET", 4, "TSET**"}, {"    ", 1, " *****"}};
  for (const Case& c : cases) {
    char word[5];
    memcpy(word, c.word, 5);
    SETCMDN(FSTRING{word, 4}, 4);
    char text[7] = "******";
    EXPECT_EQ(GETCMDN(FSTRING{text, 6}, 6), c.result) << c.word;
    EXPECT_STREQ(text, c.copied) << c.word;
  }
  // The graph command word is copied the same way, but the result is always 4.
  mSetGraphCommandWord("PL");
  char text[7] = "******";
  EXPECT_EQ(GETGCMD(FSTRING{text, 6}, 6), 4);
  EXPECT_STREQ(text, "PL ***");
  // A text shorter than the word receives only what fits.
  char two[3] = "##";
  SETCMDN(FSTRING{const_cast<char*>("ABCD"), 4}, 4);
  EXPECT_EQ(GETCMDN(FSTRING{two, 2}, 2), 4);
  EXPECT_STREQ(two, "AB");
}

TEST_F(InterpreterAccessTest, LinesAndFileNameAreCopiedWithTheirLengths) {
  char last[81] = {};
  EXPECT_EQ(GETLSTC(FSTRING{last, 80}, 80), 0);  // a blank line
  memcpy(mCommandCycle().CommandWindowTitle.data(), "MEAN C1", 7);
  EXPECT_EQ(GETLSTC(FSTRING{last, 80}, 80), 7);
  EXPECT_EQ(std::string(last, 8), "MEAN C1 ");

  SetLine("DESC C1-C3; BY C4.", 1);
  char line[140];
  INT4 length = -1;
  EXPECT_EQ(CPYLINE(FSTRING{line, 140}, 140, length), 2050);
  EXPECT_EQ(length, 18);
  EXPECT_EQ(std::string(line, 18), "DESC C1-C3; BY C4.");

  char name[12] = "xxxxxxxxxxx";
  SETFNM(FSTRING{const_cast<char*>("data.txt  "), 10}, 10, 8);
  EXPECT_EQ(GETFNM(FSTRING{name, 11}, 11), 8);
  EXPECT_STREQ(name, "data.txt");
  // A length outside 1..260 leaves the buffer as it was.
  SETFNM(FSTRING{const_cast<char*>("x"), 1}, 1, 0);
  EXPECT_EQ(GETFNM(FSTRING{name, 11}, 11), 8);
}

TEST_F(InterpreterAccessTest, ScanPositionDecidesSubcommandsAndTheirEnd) {
  INT4 end = -1;
  SetLine("DESC C1; BY C2.", 8);
  EXPECT_EQ(ISSUBC(), 1);
  ENDSUBC(end);
  EXPECT_EQ(end, 0);
  SetLine("BY C2.", 6);
  EXPECT_EQ(ISSUBC(), 0);
  ENDSUBC(end);
  EXPECT_EQ(end, 1);
  SetLine("BY C2;", 3);
  mErrorState().IERROR = 1;  // a failed command ends its subcommands
  ENDSUBC(end);
  EXPECT_EQ(end, 1);
  mErrorState().IERROR = 0;
  mReaderState().EndOfInput = 1;
  ENDSUBC(end);
  EXPECT_EQ(end, 1);
}

TEST_F(InterpreterAccessTest, SetModeSwitchesTheSessionFlag) {
  EXPECT_EQ(SETMODE(3), 1);
  EXPECT_EQ(SETMODE(3), 0);
  EXPECT_EQ(SETMODE(1), 1);
  EXPECT_EQ(SETMODE(2), 1);  // any other op leaves the flag
  EXPECT_EQ(SETMODE(0), 0);
  EXPECT_EQ(SETMODE(7), 0);
}

TEST_F(InterpreterAccessTest, CommandFileStackKeepsOrderAndItsFlag) {
  EXCSTK(1, 21);
  EXCSTK(1, 22);
  EXCSTK(1, 21);
  EXPECT_EQ(ISEXEC(), 1);
  EXCSTK(2, 99);  // not on the stack: nothing changes
  EXPECT_EQ(mExecLevels().commandFileCount, 3);
  EXCSTK(2, 21);  // the lowest entry equal to the unit goes, the others move down
  ASSERT_EQ(mExecLevels().commandFileCount, 2);
  EXPECT_EQ(mExecLevels().commandFileUnits[0], 22);
  EXPECT_EQ(mExecLevels().commandFileUnits[1], 21);
  EXCSTK(0, 22);
  EXCSTK(0, 21);
  EXPECT_EQ(ISEXEC(), 0);
  // More units than the stack holds are not recorded past its room.
  for (INT4 unit = 1; unit <= kCommandFileUnits + 2; ++unit) EXCSTK(1, unit);
  EXPECT_EQ(mExecLevels().commandFileCount, kCommandFileUnits);
}

TEST_F(InterpreterAccessTest, GettersReadTheState) {
  ParsedCommand& pc = mParsedCommand();
  pc.ArgCount = 2;
  pc.ArgKind[1] = 3;
  pc.ArgRef[1] = 17;
  EXPECT_EQ(GETNARG(), 2);
  EXPECT_EQ(GETAKIND(2), 3);
  EXPECT_EQ(GETAVAL(2), 17);
  EXPECT_EQ(GETINLL(), 160);
  EXPECT_EQ(GETGRPW(), 100);
  EXPECT_EQ(GETGRPX(), 1000);
  SETGRPW(50);
  SETGRPX(500);
  SETRDMD(3);
  EXPECT_EQ(GETGRPW(), 50);
  EXPECT_EQ(GETGRPX(), 500);
  EXPECT_EQ(pc.ReadMode, 3);
  EXPECT_EQ(NOTTTY(), 0);
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit + 1;
  EXPECT_EQ(NOTTTY(), 1);
  mErrorState().IERROR = 2;
  EXPECT_EQ(GETIERR(), 2);
}

}  // namespace
