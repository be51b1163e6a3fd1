// The tests' guard for the whole program (see worksheet/tests/session_state_test_support.h):
// the program's start-up installations, its one list of state records
// (shell/ProgramState.h) reset, then RESTART's steps.
#include "interp/SessionReset.h"
#include "qvxstate.h"
#include "shell/ProgramServices.h"
#include "worksheet/tests/session_state_test_support.h"

namespace qvxtest {

void InstallLayersForTest() { mInstallProgramServices(); }

void FreshRecordsForTest() {
  mStateRegistry().resetAll();
  mResetSessionState();
}

void ResetSessionStateForTest() {
  InstallLayersForTest();
  FreshRecordsForTest();
}

}  // namespace qvxtest
