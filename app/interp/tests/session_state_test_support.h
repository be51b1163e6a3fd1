// The guard that makes every test of the program start from a fresh session, so
// that no test depends on what ran before it: SessionStateGuard sets the program's
// shared state back when it is made and again when it goes, and FreshSessionTest is
// the fixture base that holds one for the whole life of a test (made before SetUp,
// gone after TearDown). Every fixture of the program's tests derives from
// FreshSessionTest, directly or through the shared fixtures (wstest::WorksheetTest,
// worktest::WorkAreaTest, outtest::OutputTest, ...); a test that is no fixture makes
// a SessionStateGuard of its own.
//
// The reset is the program as it starts: its start-up installations in place
// (mInstallProgramServices: the command table, the receiver of the kernels' reports,
// the upper layers' services) and its state fresh, followed by the session reset
// that RESTART uses (mResetSessionState, interp/SessionReset.h); the records'
// declared defaults are a fresh session's values, so that step changes none of them
// and sets what lives outside them (the first row block, the date/time default).
// Beyond what a restart sets back, the guard empties what a restart keeps or leaves
// to the command cycle: the interpreter's and the error recorder's records whole,
// the macros, the data commands' state, the Session text and its typed lines, and
// the switches of the Session window, the shell and the data editor that tests set.
//
// The guard leaves alone: the work area and the worksheets (WorksheetTest and
// WorkAreaTest make and release them) and the stand-ins a fixture installs for
// itself (it puts back what they replaced).
#pragma once
#include <gtest/gtest.h>

#include "compute/ErrorRecorder.h"
#include "compute/FloatingPointFaults.h"
#include "compute/MacroBlockTable.h"
#include "interp/GroupLimits.h"
#include "compute/WindowServices.h"
#include "compute/WindowSideState.h"
#include "datacmd/IoBlock.h"
#include "datacmd/LetCommand.h"
#include "datacmd/LetLanguage.h"
#include "datacmd/PatternedDataState.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/Cancel.h"
#include "interp/DataReadState.h"
#include "interp/DispatchSwitches.h"
#include "interp/FrameRequests.h"
#include "interp/InterpreterState.h"
#include "interp/MacroArgumentServices.h"
#include "interp/MacroSession.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/RunTimeErrors.h"
#include "interp/SessionReset.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/TranscriptHost.h"
#include "shell/ProgramServices.h"
#include "worksheet/WorksheetPreferences.h"

namespace qvxtest {

// Sets the program's shared state back to a fresh session's (see above).
inline void ResetSessionStateForTest() {
  mInstallProgramServices();
  // The interpreter's and the computation side's records as the program starts.
  mInterpreterState() = InterpreterState{};
  mParsedCommand() = ParsedCommand{};
  mOutputLine() = OutputLine{};
  mErrorState() = ErrorState{};
  mGroupLimitState() = GroupLimitState{};
  mSessionSettings() = SessionSettings{};
  mClearRunTimeErrors();
  mFClearInfoRepaintRequest();
  // What RESTART sets back, and the cancel request it clears first.
  mResetSessionState();
  CLEARCANCEL();
  // The macros: the session, the compiled blocks, the symbol tables.
  mMacroReset(0);
  mMacroBlockTable() = MacroBlockTable{};
  mSetMacroErrorLevel(0);
  // The data commands.
  mIoBlock() = IOBLOCK{};
  mDataReadState() = DataReadState{};
  mLetState() = LetState{};
  mLetConditionTarget() = LetConditionTarget{};
  mSetValueStore() = SetValueStore{};
  mTextEntryState() = TextEntryState{};
  // The Session window: its text, the lines queued as typed, its switches.
  mSessionClearTranscript();
  mTranscriptHost().ClearQueue();
  mSessionCommandsEnabled(1);
  mSetSessionPendingReset(MFALSE);
  // The shell's and the data editor's switches that commands and tests set.
  mSetYieldOn(MTRUE);
  mSetInYieldLoop(MFALSE);
  mClearFrameCloseRequest();
  mClearFloatingPointFaults();  // the fault word and the unit's status flags
  mDESetBusy(MFALSE);
}

// Resets the shared state when made and again when gone.
class SessionStateGuard {
 public:
  SessionStateGuard() { ResetSessionStateForTest(); }
  ~SessionStateGuard() { ResetSessionStateForTest(); }
  SessionStateGuard(const SessionStateGuard&) = delete;
  SessionStateGuard& operator=(const SessionStateGuard&) = delete;
};

// The base of every fixture: the test runs inside one guard.
class FreshSessionTest : public ::testing::Test {
 private:
  SessionStateGuard guard_;
};

}  // namespace qvxtest
