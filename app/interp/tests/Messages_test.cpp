// The deferred messages: a command's recorded messages printed after it from the
// catalogue, in the order they were first reported, with "* ERROR * " or
// "* NOTE  * " by severity; continuation lines, inserted values, the catalogue's
// page fallbacks, BRIEF 0, the batch warning and the carried error count.
// Expected lines are the catalogue's texts written out here by hand, not read from
// the catalogue; an empty entry is an empty line of the Session window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/ParsedCommand.h"
#include "interp/InternalCheck.h"
#include "interp/CommandCycle.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "output_test_support.h"

namespace {

using outtest::Lines;

const char* const kRemaining = "*** REMAINING COMMANDS WILL NOT BE EXECUTED ********************";
const std::string kEight(8, ' ');
const std::string kTen(10, ' ');

class MessagesTest : public outtest::OutputTest {
 protected:
  static void Hold(INT4 k, INT4 number, INT4 severity, INT4 count = 1) {
    ErrorState& e = mErrorState();
    e.ERNUM[k - 1] = number;
    e.ERSEV[k - 1] = severity;
    e.ERCNT[k - 1] = count;
  }
  static void SetWord(const char* word4) {
    std::copy(word4, word4 + 4, mParsedCommand().CommandWord.begin());
  }
  // The lines ERMSG prints for one message held in slot 1.
  static Lines Message(INT4 number, INT4 severity, INT4 count = 1) {
    mSessionClearTranscript();
    mErrorState() = ErrorState{};
    Hold(1, number, severity, count);
    ERMSG(1);
    return Shown();
  }
};

TEST_F(MessagesTest, MessagesFollowTheCommandInReportOrderWithTheirSeverities) {
  // Message 5 three times with severity 4 and message 31 with severity 2.
  for (int i = 0; i < 3; ++i) REPERR(5, 4);
  REPERR(31, 2);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Illegal column number.", "",
                            "* NOTE  * Column contains unexpected non-integer value.", ""}));

  // Reported the other way round, they print the other way round.
  mSessionClearTranscript();
  REPERR(31, 2);
  REPERR(5, 1);  // severity 1 counts as 4
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* NOTE  * Column contains unexpected non-integer value.", "",
                            "* ERROR * Illegal column number.", ""}));
}

TEST_F(MessagesTest, FlushWithNothingRecordedEndsTheLine) {
  ERFLUSH();
  EXPECT_EQ(Shown(), Lines{""});
  // A line the command left unfinished is ended first.
  mSessionClearTranscript();
  OUTTEXT(4, "Done");
  REPERR(20, 2);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"Done", "* NOTE  * Data lost.", ""}));
}

TEST_F(MessagesTest, CatalogueTexts) {
  mParsedCommand().ArgCount = 3;
  SetWord("XYZ ");
  struct Case {
    INT4 number, severity, count;
    Lines lines;  // after the empty line that starts every message
  } cases[] = {
      {26, 4, 12, {"* ERROR * Arithmetic fault, MISSING returned 12 times.", kEight + "* Value out of bounds."}},
      {27, 2, 1, {"* NOTE  * Arithmetic fault, MISSING returned 1 times.", kEight + "* Division by zero."}},
      {28, 3, 3, {"* ERROR * Arithmetic fault, MISSING returned 3 times.", kEight + "* Negative value for SQRT, RAISE, LOG."}},
      {29, 4, 1,
       {"* ERROR * Insufficient storage space for worksheet and scratch area.", kEight + "* Erase unnecessary columns.", ""}},
      {4, 4, 1, {"* ERROR * 3 is an illegal number of arguments."}},
      {34, 4, 1,
       {"* ERROR * Unbalanced design. A cross tabulation of your factors", kTen + "will show where the unbalance exists."}},
      {63, 4, 1,
       {"* ERROR * Error in Quorvex system.", kEight + "* Please send complete input and output to Quorvex Inc."}},
      {72, 4, 1, {"* ERROR * This version of Quorvex only accepts 1000 arguments."}},
      {102, 4, 1, {"* ERROR * Unknown QUORVEX subcommand:  XYZ  or subcommand out of sequence."}},
      {146, 4, 1, {"* ERROR * Pathname length exceeds 260."}},
      {192, 2, 1, {"* NOTE  * Enter 1 for regular residuals, 2 standardized", "residuals, and 3 for deleted residuals."}},
      {224, 4, 1, {"* ERROR * XYZ  is a required subcommand."}},
      {190, 4, 1, {"* ERROR * Dunnet control level does not matchany of the control levels."}},
      {239, 4, 1, {"* ERROR * In one or more groups, all values in column are identical."}},
      // Above 239 every number prints the text of 231.
      {250, 4, 1, {"* ERROR * Target value must be greater than the minimum and less than or equal to the maximum."}},
      // Numbers without a text of their own print their page's first message.
      {91, 4, 1, {"* ERROR * Unmatched parentheses."}},
      {93, 2, 1, {"* NOTE  * Unmatched parentheses."}},
      {142, 4, 1,
       {"* ERROR * Argument is a constant or column, but a matrix was expected."}},
      {151, 4, 1,
       {"* ERROR * Argument is a constant or column, but a matrix was expected."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Lines expected{""};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Message(c.number, c.severity, c.count), expected);
  }
}

TEST_F(MessagesTest, UnknownCommandExplainsItselfOnlyWhenNotTyped) {
  SetWord("QWER");
  EXPECT_EQ(Message(1, 3), (Lines{"", "* ERROR * Unknown QUORVEX command:  QWER"}));
  mOutputLine().InputUnit = 21;  // read from an exec file
  EXPECT_EQ(Message(1, 3), (Lines{"", "* ERROR * Unknown QUORVEX command:  QWER",
                                  kEight + "* Misspelled name, or error in read or set, or data out of place."}));
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
  mOutputLine().Interactive = MFALSE;
  EXPECT_EQ(Message(1, 3).size(), 3u);
}

TEST_F(MessagesTest, FreeSlotsAndSlotsOutsideTheRecordPrintNothing) {
  for (INT4 k = 1; k <= 5; ++k) Hold(k, 18, 4);
  for (INT4 k : {0, 6, -1}) ERMSG(k);
  Hold(2, 0, 4);
  Hold(3, -5, 4);
  ERMSG(2);
  ERMSG(3);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MessagesTest, BriefZeroHidesNotesButNotErrors) {
  mOutputLine().BriefLevel = 0;
  REPERR(31, 2);
  REPERR(18, 4);
  ERFLUSH();
  // The empty lines are ordinary line ends: BRIEF 0 drops them too.
  EXPECT_EQ(Shown(), Lines{"* ERROR * Not enough data in column."});

  // The lines a message ends as ordinary lines are dropped with them.
  mSessionClearTranscript();
  EXPECT_EQ(Message(149, 4), (Lines{"* ERROR * Graphs must have the same categories",
                                    kTen + "with INCREASING or DECREASING."}));
  mOutputLine().BriefLevel = 2;
  EXPECT_EQ(Message(149, 4), (Lines{"", "* ERROR * Graphs must have the same categories",
                                    kTen + "when using SAME 1 or OVERLAY", kTen + "with INCREASING or DECREASING."}));
}

TEST_F(MessagesTest, BatchWarningOnlyForTheFirstFailingCommand) {
  mOutputLine().Interactive = MFALSE;
  mErrorState().ERMODE = 4;  // errors of this command are carried
  REPERR(18, 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Not enough data in column.", kRemaining, ""}));
  EXPECT_EQ(mErrorState().NOSTCR, 1);

  // The next failing command: the carried count is not 0, so no second warning.
  mSessionClearTranscript();
  REPERR(19, 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * All values in column are identical.", ""}));
}

TEST_F(MessagesTest, BatchWarningCases) {
  struct Case {
    MBOOL interactive;
    INT4 carried, slotSeverity, unnumbered;
    bool warns;
  } cases[] = {
      {MFALSE, 0, 4, 0, true},   // a recorded error in a batch session
      {MFALSE, 0, 3, 0, true},
      {MFALSE, 0, 0, 4, true},   // an error the command printed itself (OUTERROR)
      {MFALSE, 0, 2, 2, false},  // notes only
      {MTRUE, 0, 4, 0, false},   // interactive
      {MFALSE, 2, 4, 0, false},  // errors already carried: warned before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interactive << c.carried << c.slotSeverity << c.unnumbered);
    Reset();
    mOutputLine().Interactive = c.interactive;
    mErrorState().NOSTCR = c.carried;
    if (c.slotSeverity) Hold(1, 73, c.slotSeverity);
    mErrorState().ERSEV0 = c.unnumbered;
    ERFLUSH();
    const Lines& out = Shown();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2] == kRemaining, c.warns);
  }
}

TEST_F(MessagesTest, FlushClearsTheRecordAndCarriesTheSevereCount) {
  struct Case {
    INT4 commandSeverity, carried;
  } cases[] = {{4, 2}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandSeverity);
    Reset();
    mErrorState().ERMODE = c.commandSeverity;
    REPERR(18, 4);
    REPERR(19, 4);
    REPERR(0, 3);
    ERFLUSH();
    const ErrorState& e = mErrorState();
    // An analysing command (severity 3) does not count its severe errors against
    // later commands.
    EXPECT_EQ(e.NOSTCR, c.carried);
    EXPECT_EQ(e.NOSTOR, c.carried);
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.ERSEV0, 0);
    for (INT4 k = 0; k < kErrorSlots; ++k) EXPECT_EQ(e.ERNUM[k] + e.ERSEV[k] + e.ERCNT[k], 0);
    EXPECT_EQ(e.IERROR, 3);  // the command's own count stays until the next command starts
  }
}

TEST_F(MessagesTest, AssertionLineThenMessage63AtTheFlush) {
  OUTASSERT(FSTRING{const_cast<char*>("STREAM  "), 8}, 8, FSTRING{const_cast<char*>("146600"), 6}, 6);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"* ASSERTION FAILED IN MODULE STREAM   AT LINE 146600", "",
                            "* ERROR * Error in Quorvex system.",
                            kEight + "* Please send complete input and output to Quorvex Inc.", ""}));
}

TEST_F(MessagesTest, MessagesAreSeenAfterACancel) {
  // After a cancel ordinary lines are dropped; the message lines still show.
  mCommandCycle().CancelLatch = 1;
  REPERR(48, 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), Lines{"* ERROR * No data found."});
}

}  // namespace
