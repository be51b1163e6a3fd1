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
#include "interp/tests/reader_test_support.h"
#include "interp/CommandCycle.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"

namespace {

using outtest::Lines;
using outtest::TypedLines;
using readertest::ReaderTest;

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

// The command cycle takes the window title from the text after a comment mark, or
// from the whole line without one, wherever on the line read the mark stands.
TEST_F(ReaderTest, TheTitleIsTheCommentOfTheLineRead) {
  const std::string distant = "PRINT C1" + std::string(480, ' ') + "# far";
  const struct {
    std::string line, title;
  } cases[] = {{"PRINT C1 # C2 C3", "C2 C3"}, {"PRINT C1", "PRINT C1"}, {distant, "far"}, {"NOTE #", ""}};
  for (const auto& c : cases) {
    TypedLines lines({c.line});
    RDCMDLN(mWorkArea());
    PRECMD(mWorkArea());
    const auto& title = mCommandCycle().CommandWindowTitle;
    EXPECT_EQ(std::string(title.data(), title.size()), c.title + std::string(title.size() - c.title.size(), ' '))
        << c.line.substr(0, 20);
    Reset();
  }
}

}  // namespace
