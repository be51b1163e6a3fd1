// The command reader: command words, continuation, comments and the journal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compute/WorkArea.h"
#include "interp/Reader.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/tests/output_test_support.h"
#include "qvxservice.h"
#include "interp/ReaderState.h"

namespace {

using outtest::Lines;
using outtest::TypedLines;

// A fresh session's output and reader state over a small real work area (the
// arguments' values live there).
class ReaderTest : public worktest::WorkAreaTest {
 protected:
  // Between the cases of a test: the output line, the command record and the Session
  // text as a fresh session has them.
  static void Reset() {
    mOutputLine() = OutputLine{};
    mParsedCommand() = ParsedCommand{};
    mSessionClearTranscript();
  }
  static const Lines& Shown() { return mSessionTranscript(); }

  // Reads one command line typed at the prompt.
  static void Read(const std::string& typed) {
    TypedLines lines({typed});
    RDCMDLN(mWorkArea());
  }
  static std::string Word() { return std::string(mParsedCommand().CommandWord.data(), 4); }
};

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

TEST_F(ReaderTest, ContinuationLinesAppendTheirArguments) {
  for (const char* first : {"PRINT C1 &", "PRINT C1 ++"}) {
    TypedLines lines({first, "C2"});
    RDCMDLN(mWorkArea());
    EXPECT_EQ(Word(), "PRIN");
    ASSERT_EQ(mParsedCommand().ArgCount, 2) << first;
    EXPECT_EQ(mParsedCommand().ArgRef[1], 2);
    EXPECT_EQ(Shown(), (Lines{std::string("QVX > ") + first, "CONT> C2"}));
    Reset();
  }
}

TEST_F(ReaderTest, AnEmptyLineIsPassedOverAndTheCommentIsIgnored) {
  TypedLines lines({"", "PRINT C1 # C2 C3"});
  RDCMDLN(mWorkArea());
  EXPECT_EQ(mParsedCommand().ArgCount, 1);
  EXPECT_EQ(Shown(), (Lines{"QVX > ", "QVX > PRINT C1 # C2 C3"}));
}

TEST_F(ReaderTest, AJournalThatCannotBeWrittenIsTurnedOffAndReadingGoesOn) {
  mReaderState().JournalUnit = 33;
  struct Denied : UnitLineWriter {
    INT4 writeLine(INT4, const char*, INT4) override { return 13; }  // access denied
  } writer;
  ServiceOverride installed(mUnitLineWriter, mSetUnitLineWriter, writer);
  TypedLines lines({"NOTE hello", "XTA"});
  RDCMDLN(mWorkArea());
  EXPECT_EQ(Word(), "NOTE");
  EXPECT_EQ(mReaderState().JournalUnit, 0);
  // A sent line keeps the trailing blank of its text (only the column after it is dropped).
  EXPECT_EQ(Shown(), (Lines{"QVX > NOTE hello", "*  ERROR  *  Cannot write to Journal file. ",
                            " File may be read-only or disk may be full. ", "", "*  NOTE  * Journal turned off."}));
  mSessionClearTranscript();
  RDCMDLN(mWorkArea());  // the next line is read as usual
  EXPECT_EQ(Word(), "XTA ");
  EXPECT_EQ(Shown(), (Lines{"QVX > XTA"}));
}

TEST_F(ReaderTest, AQueuedStartupMacroIsTheNextCommandLine) {
  QUEUELINE("C:\\MACROS\\STARTUP.MAC", 21);
  RDCMDLN(mWorkArea());
  EXPECT_EQ(Word(), "MC  ");
  EXPECT_EQ(std::string(mParsedCommand().InputLine.data(), 22), "%C:\\MACROS\\STARTUP.MAC");
  EXPECT_EQ(mReaderState().QueuedLine.flag, 0);
  // Taking a line when none is queued is an internal error.
  char line[10];
  TAKEQUEUEDLINE(line, 10);
  EXPECT_EQ(mErrorState().ERNUM[0], 63);
}

}  // namespace
