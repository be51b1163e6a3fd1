// The error recorder: counting by severity, the five-slot table, resets, the
// immediate report and the side effects of a failing report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvxmessages.h"
#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/WindowSideState.h"
#include "interp/OutputLine.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"
#include "worksheet/WorksheetWorkArea.h"

namespace error_recorder_test {

// Every side effect of a report, in the order it happened.
std::vector<std::string> g_events;

// The dialog's error mark, the error hooks and bringing the Session window forward
// are recorded.
class RecordedErrorMark : public DialogErrorMark {
 public:
  void noteError() override { g_events.push_back("note"); }
};
class RecordedAttention : public SessionAttention {
 public:
  void errorHook1() override { g_events.push_back("hook1"); }
  void errorHook2() override { g_events.push_back("hook2"); }
  void activateMainWindow() override { g_events.push_back("activate"); }
};

class ErrorRecorderTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { g_events.clear(); }

  static void ExpectSlot(INT4 k, INT4 number, INT4 severity, INT4 count) {
    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.ERNUM[k - 1], number) << "slot " << k;
    EXPECT_EQ(e.ERSEV[k - 1], severity) << "slot " << k;
    EXPECT_EQ(e.ERCNT[k - 1], count) << "slot " << k;
  }

 private:
  RecordedErrorMark mark_;
  ServiceOverride<DialogErrorMark> markInstalled_{mDialogErrorMark, mSetDialogErrorMark, mark_};
  RecordedAttention attention_;
  ServiceOverride<SessionAttention> attentionInstalled_{mSessionAttention, mSetSessionAttention, attention_};
};

const std::vector<std::string> kFailingSideEffects = {"note", "hook1", "hook2", "activate"};

TEST_F(ErrorRecorderTest, SeverityDecidesFailureAndStoring) {
  struct Case {
    INT4 severity;
    INT4 ierror, nostor;  // rise of the two counters
    INT4 held;            // severity held in the slot
  } cases[] = {
      {1, 1, 1, 4},  // 1 is taken as 4
      {3, 1, 0, 3},  // error, results may still be stored
      {2, 0, 0, 2},  // a note
      {0, 0, 0, 0},  // a note
      {4, 1, 1, 4},
      {9, 1, 1, 9},  // larger values behave like 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.severity);
    mErrorState() = ErrorState{};
    g_events.clear();
    REPERR(7, c.severity);
    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.IERROR, c.ierror);
    EXPECT_EQ(e.NOSTOR, c.nostor);
    EXPECT_EQ(e.MSGPND, 1);
    EXPECT_EQ(e.ERSEV0, 0);
    ExpectSlot(1, 7, c.held, 1);
    ExpectSlot(2, 0, 0, 0);
    // The Session window hears of failing reports only.
    EXPECT_EQ(g_events, c.ierror ? kFailingSideEffects : std::vector<std::string>{});
  }
  EXPECT_TRUE(mSessionTranscript().empty());  // the recorder itself prints nothing
}

TEST_F(ErrorRecorderTest, RepeatsShareOneSlotWithTheWorstSeverity) {
  REPERR(7, 2);
  REPERR(7, 4);
  ExpectSlot(1, 7, 4, 2);
  ExpectSlot(2, 0, 0, 0);
  REPERR(7, 2);  // a milder repeat keeps the worst severity
  ExpectSlot(1, 7, 4, 3);
  REPERR(8, 3);
  ExpectSlot(2, 8, 3, 1);
  EXPECT_EQ(mErrorState().IERROR, 2);
  EXPECT_EQ(mErrorState().NOSTOR, 1);
}

TEST_F(ErrorRecorderTest, SixthDistinctNumberIsCountedButNotHeld) {
  for (INT4 number = 11; number <= 16; ++number) REPERR(number, 4);
  for (INT4 k = 1; k <= 5; ++k) ExpectSlot(k, 10 + k, 4, 1);
  EXPECT_EQ(mErrorState().IERROR, 6);
  EXPECT_EQ(mErrorState().NOSTOR, 6);
  REPERR(13, 2);  // a held number still finds its slot
  ExpectSlot(3, 13, 4, 2);
}

TEST_F(ErrorRecorderTest, NumberZeroCountsButHoldsNothing) {
  REPERR(0, 4);
  const ErrorState& e = mErrorState();
  EXPECT_EQ(e.ERSEV0, 4);
  EXPECT_EQ(e.IERROR, 1);
  EXPECT_EQ(e.NOSTOR, 1);
  EXPECT_EQ(e.MSGPND, 1);
  ExpectSlot(1, 0, 0, 0);
  EXPECT_EQ(g_events, kFailingSideEffects);
  REPERR(0, 2);  // ERSEV0 keeps the highest
  EXPECT_EQ(e.ERSEV0, 4);
  REPERR(0, 1);
  EXPECT_EQ(e.ERSEV0, 4);
  EXPECT_EQ(e.NOSTOR, 2);
}

TEST_F(ErrorRecorderTest, ResetsReturnToTheCarriedCount) {
  void (*resets[])() = {&RESERR, &mResetIERROR};
  for (auto reset : resets) {
    REPERR(7, 4);
    REPERR(0, 3);
    ErrorState& e = mErrorState();
    e.NOSTCR = 2;  // as the printer leaves it after a command that carried two errors
    reset();
    EXPECT_EQ(e.IERROR, 2);
    EXPECT_EQ(e.NOSTOR, 2);
    EXPECT_EQ(e.NOSTCR, 2);
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.ERSEV0, 0);
    for (INT4 k = 1; k <= 5; ++k) ExpectSlot(k, 0, 0, 0);
    e = ErrorState{};
  }
}

TEST_F(ErrorRecorderTest, ImmediateReportPrintsAndLeavesTheTableAlone) {
  REPERR(18, 2);
  REPERR(18, 2);
  REPERR(19, 3);
  REPERR(0, 2);
  mOutputLine().BriefLevel = 0;  // printed whatever the BRIEF level (the message's lines are forced)
  g_events.clear();

  REPERK(29, 4);
  EXPECT_EQ(mSessionTranscript(),
            (std::vector<std::string>{"* ERROR * Insufficient storage space for worksheet and scratch area.",
                                      "        * Erase unnecessary columns.", ""}));
  ExpectSlot(1, 18, 2, 2);
  ExpectSlot(2, 19, 3, 1);
  ExpectSlot(3, 0, 0, 0);
  const ErrorState& e = mErrorState();
  EXPECT_EQ(e.ERSEV0, 2);
  EXPECT_EQ(e.IERROR, 2);
  EXPECT_EQ(e.NOSTOR, 1);
  EXPECT_EQ(e.MSGPND, 1);
  EXPECT_EQ(g_events, kFailingSideEffects);

  // Number 0 has no text: nothing printed, but the report still counts.
  mSessionClearTranscript();
  REPERK(0, 4);
  EXPECT_TRUE(mSessionTranscript().empty());
  EXPECT_EQ(e.IERROR, 3);
  EXPECT_EQ(e.NOSTOR, 2);
  ExpectSlot(1, 18, 2, 2);
}

TEST_F(ErrorRecorderTest, ImmediateReportOfSeverityOnePrintsAsAnError) {
  // The message starts on a fresh line: an empty line when nothing was pending.
  REPERK(18, 1);
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{"", "* ERROR * Not enough data in column."}));
  EXPECT_EQ(mErrorState().NOSTOR, 1);
  mSessionClearTranscript();
  REPERK(18, 2);
  EXPECT_EQ(mSessionTranscript(), (std::vector<std::string>{"", "* NOTE  * Not enough data in column."}));
}

TEST_F(ErrorRecorderTest, BusyDataEditorKeepsTheSessionWindowWhereItIs) {
  mDESetBusy(MTRUE);
  REPERR(7, 3);
  EXPECT_EQ(g_events, (std::vector<std::string>{"note", "hook1", "hook2"}));
  mDESetBusy(MFALSE);
  g_events.clear();
  REPERR(7, 3);
  EXPECT_EQ(g_events, kFailingSideEffects);
}

// The worksheet model's moves between the stores run in error scopes of the
// work-area storage: inside one the failure and no-store counts start at 0 and an
// error shows as failed; scopes nest, and each end puts back exactly the state its
// beginning found, so the running command's counts and held messages survive.
TEST_F(ErrorRecorderTest, WorksheetErrorScopesNestAndPutTheStateBack) {
  REPERR(17, 4);  // the running command has already failed
  const ErrorState before = mErrorState();
  ASSERT_EQ(before.IERROR, 1);
  ASSERT_EQ(before.NOSTOR, 1);

  WorksheetWorkArea& storage = mWorksheetWorkArea();
  storage.holdErrors();
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(mErrorState().NOSTOR, 0);
  EXPECT_EQ(storage.errorsFailed(), MFALSE);

  storage.holdErrors();
  REPERR(msg::kInsufficientStorage, 4);
  EXPECT_EQ(storage.errorsFailed(), MTRUE);
  storage.releaseErrors();  // the inner scope's error is gone with it
  EXPECT_EQ(storage.errorsFailed(), MFALSE);
  EXPECT_EQ(mErrorState().IERROR, 0);

  REPERR(msg::kInsufficientStorage, 3);
  EXPECT_EQ(storage.errorsFailed(), MTRUE);
  storage.releaseErrors();

  EXPECT_EQ(mErrorState().IERROR, 1);
  EXPECT_EQ(mErrorState().NOSTOR, 1);
  EXPECT_EQ(mErrorState().ERNUM[0], 17);
  EXPECT_EQ(mErrorState().ERNUM[1], 0);  // message 29 of the scopes is not held
  EXPECT_EQ(mErrorState().ERCNT[0], before.ERCNT[0]);
}

}  // namespace error_recorder_test
