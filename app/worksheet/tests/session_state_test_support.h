// The guard that makes every test start from a fresh session, so that no test
// depends on what ran before it: SessionStateGuard sets the state back when it is
// made and again when it goes, and FreshSessionTest is the fixture base that holds
// one for the whole life of a test (made before SetUp, gone after TearDown). Every
// fixture of the tests derives from FreshSessionTest, directly or through the shared
// fixtures (wstest::WorksheetTest, worktest::WorkAreaTest, outtest::OutputTest,
// ...); a test that is no fixture makes a SessionStateGuard of its own.
//
// What the guard sets back depends on the test program: each program links the
// guard of the layers it is built from, which defines the functions below (the
// programs linked with the whole program: app/shell/testsupport/program_state_guard.cpp;
// the worksheet model's, the access layer's and the interpreter's programs, which
// link their own layer and those below it: the *_test_support.cpp of their tests/
// folder). Each puts its layers' start-up installations and tables of state records
// (qvxstate.h) in place, sets every record back to how the program starts and then
// runs RESTART's steps, which set what lives outside the records' declared defaults
// (the first row block, the date/time default).
//
// The guard leaves alone: the work area and the worksheets (WorksheetTest and
// WorkAreaTest make and release them) and the stand-ins a fixture installs for
// itself (it puts back what they replaced).
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

#include "qvxstate.h"

namespace qvxtest {

// The start-up installations of the layers the test program is built from (the
// program's: mInstallProgramServices; a lower layer's: the objects it installs in
// the seams of the layers below it).
void InstallLayersForTest();

// Sets the state of the test program's layers back to a fresh session's (see above).
void ResetSessionStateForTest();

// Sets every state record of the test program's layers back as the guard does,
// without its start-up installations, so that the stand-ins a test installed stay:
// a fresh session's records between the cases of one test.
void FreshRecordsForTest();

// The guard of a lower layer's program: its layers' start-up installations, the
// registry holding exactly their tables (lowest layer first), every record set back
// and then RESTART's steps.
inline void ResetLayersForTest(std::initializer_list<std::span<const StateRecord>> tables) {
  InstallLayersForTest();
  StateRegistry& registry = mStateRegistry();
  registry.clear();
  for (auto table : tables) registry.add(table);
  FreshRecordsForTest();
}
inline void FreshLayerRecordsForTest() {
  mStateRegistry().resetAll();
  mStateRegistry().restartAll();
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
