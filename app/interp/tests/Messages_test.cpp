// The message printer: catalogue texts through ERMSG, and ERFLUSH after a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterState.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"

namespace {

using Lines = std::vector<std::string>;

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mErrorState() = ErrorState{};
    mInterpreterState() = InterpreterState{};
    mOutClearTranscript();
  }
  void TearDown() override { SetUp(); }

  static void Hold(INT4 k, INT4 number, INT4 severity, INT4 count) {
    ErrorState& e = mErrorState();
    e.ERNUM[k - 1] = number;
    e.ERSEV[k - 1] = severity;
    e.ERCNT[k - 1] = count;
  }
};

const char* const kRemaining = "*** REMAINING COMMANDS WILL NOT BE EXECUTED ********************";

TEST_F(MessagesTest, CatalogueTexts) {
  // Expected lines are the catalogue's texts as the interpreter's documentation
  // gives them, with the "* ERROR * " or "* NOTE  * " lead.
  struct Case {
    INT4 slot, number, severity, count;
    Lines lines;
  } cases[] = {
      {1, 26, 2, 12, {"* NOTE  * Arithmetic fault, MISSING returned 12 times.", "* Value out of bounds."}},
      {2, 27, 4, 1, {"* ERROR * Arithmetic fault, MISSING returned 1 times.", "* Division by zero."}},
      {5, 28, 3, 3,
       {"* ERROR * Arithmetic fault, MISSING returned 3 times.", "* Negative value for SQRT, RAISE, LOG."}},
      {1, 29, 4, 1,
       {"* ERROR * Insufficient storage space for worksheet and scratch area.", "* Erase unnecessary columns."}},
      {3, 3, 0, 1, {"* NOTE  * No data in column."}},
      {1, 4, 4, 1, {"* ERROR * 3 is an illegal number of arguments."}},  // 3 arguments, set below
      {1, 11, 4, 1, {"* ERROR * Argument is a constant, but a column was expected."}},
      {1, 17, 4, 1, {"* ERROR * Matrix number without an M in front."}},
      {1, 19, 2, 1, {"* NOTE  * All values in column are identical."}},
      {1, 24, 4, 1, {"* ERROR * Completion of computation impossible."}},
      {1, 36, 4, 1, {"* ERROR * Data line contains C, K, or M."}},
      {1, 38, 4, 1, {"* ERROR * Leading or trailing blanks within quotes."}},
      {1, 50, 4, 1, {"* ERROR * Improper use of missing data", "* or missing data not implemented"}},
      {1, 73, 4, 1, {"* ERROR * Invalid name."}},
      {1, 77, 4, 1, {"* ERROR * Text found in data line."}},
      {1, 83, 4, 1, {"* ERROR * ) not followed by blank, comma or repeat factor"}},
      {1, 96, 4, 1, {"* ERROR * This command requires too large a", "* worksheet for this version of Quorvex."}},
      {1, 114, 4, 1,
       {"* ERROR * Not enough memory to run command. Some of the following may help.",
        "* Close other applications or their documents.", "* Close unnecessary graphs and worksheets in Quorvex.",
        "* Erase unnecessary columns and matrices.", "* Clear the Clipboard (by copying one character)."}},
      {1, 196, 4, 1, {"* ERROR * Text data values limited to 80 characters."}},
      // Outside the catalogue, a free slot, and the internal-error message whose
      // text the internal check has already written: nothing.
      {1, 34, 4, 1, {}},
      {1, 0, 4, 1, {}},
      {1, 63, 4, 1, {}},
  };
  mInterpreterState().argumentCount = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    mErrorState() = ErrorState{};
    mOutClearTranscript();
    Hold(c.slot, c.number, c.severity, c.count);
    ERMSG(c.slot);
    EXPECT_EQ(mOutTranscript(), c.lines);
  }
}

TEST_F(MessagesTest, SlotOutsideTheTablePrintsNothing) {
  for (INT4 k = 1; k <= 5; ++k) Hold(k, 18, 4, 1);
  for (INT4 k : {0, 6, -1}) ERMSG(k);
  EXPECT_TRUE(mOutTranscript().empty());
}

TEST_F(MessagesTest, FlushPrintsErrorsAlwaysAndNotesByOutputLevel) {
  for (INT4 level : {0, 1}) {
    SCOPED_TRACE(level);
    mInterpreterState().outputLevel = level;
    mOutClearTranscript();
    for (int i = 0; i < 12; ++i) REPERR(26, 2);
    REPERR(18, 4);
    REPERR(0, 4);
    ERFLUSH();
    Lines expected;
    if (level > 0)
      expected = {"* NOTE  * Arithmetic fault, MISSING returned 12 times.", "* Value out of bounds."};
    expected.push_back("* ERROR * Not enough data in column.");
    EXPECT_EQ(mOutTranscript(), expected);

    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.ERSEV0, 0);
    for (INT4 k = 0; k < 5; ++k) EXPECT_EQ(e.ERNUM[k] + e.ERSEV[k] + e.ERCNT[k], 0);
    // The failed command's count stays until the next command's housekeeping.
    EXPECT_EQ(e.IERROR, 2);
    mErrorState() = ErrorState{};
  }
}

TEST_F(MessagesTest, FlushWarnsWhenABatchSessionWillStop) {
  struct Case {
    INT4 interactive, carried, slotSeverity, sev0;
    bool warns;
  } cases[] = {
      {0, 0, 4, 0, true},   // a held error in a batch session
      {0, 0, 3, 0, true},
      {0, 0, 0, 3, true},   // an error whose text the command wrote itself
      {0, 0, 2, 2, false},  // notes only
      {1, 0, 4, 0, false},  // interactive
      {2, 0, 4, 0, false},  // echoing counts as interactive
      {0, 2, 4, 0, false},  // errors already carried: warned before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interactive << c.carried << c.slotSeverity << c.sev0);
    mErrorState() = ErrorState{};
    mOutClearTranscript();
    mInterpreterState().interactive = c.interactive;
    mInterpreterState().outputLevel = 0;
    mErrorState().NOSTCR = c.carried;
    if (c.slotSeverity) Hold(1, 73, c.slotSeverity, 1);
    mErrorState().ERSEV0 = c.sev0;
    ERFLUSH();
    const Lines& out = mOutTranscript();
    EXPECT_EQ(!out.empty() && out.back() == kRemaining, c.warns);
  }
}

TEST_F(MessagesTest, FlushCarriesTheNoStoreCountOnlyInCarryMode) {
  struct Case {
    INT4 mode, carried;
  } cases[] = {{3, 0}, {0, 0}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mErrorState() = ErrorState{};
    mErrorState().ERMODE = c.mode;
    REPERR(18, 4);
    REPERR(19, 4);
    ERFLUSH();
    EXPECT_EQ(mErrorState().NOSTCR, c.carried);
    EXPECT_EQ(mErrorState().NOSTOR, c.carried);
    RESERR();  // a new attempt starts from the carried count
    EXPECT_EQ(mErrorState().IERROR, c.carried);
  }
}

}  // namespace
