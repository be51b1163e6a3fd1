// The answer reader and the immediate message routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/tests/group_test_support.h"
#include "interp/AnswerRoutines.h"
#include "interp/ReaderState.h"
#include "interp/SessionServices.h"

namespace {

// The tests queue typed lines on the transcript host, let PARSNM read them, and compare printed
// text through the session transcript. They also check that the reader's state is put back after
// an answer and that the error state is emptied after a flush. Leading blanks and letter case do
// not change an answer, and a blank line counts as no answer.
class AnswerRoutinesTest : public grouptest::GroupTest {};

TEST_F(AnswerRoutinesTest, AnswerIsClassifiedByItsFirstCharacter) {
  struct Case {
    const char* line;
    INT4 answer;
  } cases[] = {
      {"  yes", 1}, {"Y", 1}, {"no thanks", 0}, {"?", -2}, {"help", -2}, {"maybe", -3}, {"", -1}, {"   ", -1},
  };
  for (const Case& c : cases) {
    // Drops a line left unread by the case before, which would otherwise answer this one.
    mTranscriptHost().ClearQueue();
    mTranscriptHost().QueueLine(c.line);
    // 99 is no expected answer, so the comparison fails if PARSNM does not set it.
    INT4 answer = 99;
    const INT4 noEcho = 0;
    PARSNM(answer, noEcho);
    EXPECT_EQ(answer, c.answer) << '"' << c.line << '"';
  }
}

TEST_F(AnswerRoutinesTest, AnswerComesFromTheTerminalAndRestoresTheReader) {
  OutputLine& o = mOutputLine();
  // The state is given values that reading from the terminal would have to change, so the checks
  // below show that it is restored.
  o.InputUnit = 17;  // an exec file is being read
  mParsedCommand().ReadMode = 3;
  mReaderState().JournalThisLine = 1;
  mTranscriptHost().QueueLine("n");
  INT4 answer = 99;
  PARSNM(answer, 0);
  EXPECT_EQ(answer, 0);  // the line came from the terminal, not from unit 17
  EXPECT_EQ(o.InputUnit, 17);
  EXPECT_EQ(mParsedCommand().ReadMode, 3);
  EXPECT_EQ(mReaderState().JournalThisLine, 1);
  EXPECT_EQ(mReaderState().ReadingInput, 0);
  EXPECT_EQ(std::string(mAnswerLine(), 3), "n  ");

  // No line at all: -1.
  PARSNM(answer, 0);
  // The single queued line was used up by the first call.
  EXPECT_EQ(answer, -1);
}

TEST_F(AnswerRoutinesTest, HeldMessagesArePrintedAtOnceAndTheStateReset) {
  // The severity picks the label: 4 prints as ERROR and 2 as NOTE.
  REPERR(24, 4);
  REPERR(3, 2);
  ERRFLS();
  const std::vector<std::string>& lines = mSessionTranscript();
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_NE(all.find("* ERROR * Completion of computation impossible."), std::string::npos) << all;
  EXPECT_NE(all.find("* NOTE  * No data in column."), std::string::npos) << all;
  EXPECT_LT(all.find("Completion"), all.find("No data"));  // slot order
  const ErrorState& e = mErrorState();
  EXPECT_EQ(e.ERNUM[0], 0);
  EXPECT_EQ(e.IERROR, 0);
  EXPECT_EQ(e.MSGPND, 0);
}

TEST_F(AnswerRoutinesTest, PrintedLineLosesItsTrailingBlanks) {
  char text[] = "hello   ";
  // The length 8 counts the three trailing blanks, which must not reach the transcript.
  PRTLIN(FSTRING{text, 8}, 8);
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], "hello");
}

}  // namespace
