// The program's one list of state: every layer's table of state records (qvxstate.h),
// lowest layer first, which RESTART (mResetSessionState) and the tests' guard walk.
#pragma once

// Puts the tables in the registry, in place of what was there (part of
// mInstallProgramServices).
void mInstallProgramState();
