// The interpreter's session settings and session start (see SessionStart.h).
#include "interp/SessionStart.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/InterpreterAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "interp/InternalCheck.h"
#include "shell/ShellServices.h"
#include "worksheet/DateTimeEntry.h"

namespace {
SessionSettings g_settings;
SessionStartHooks g_hooks;

constexpr INT4 kHighestLengthAtStart = 200;
constexpr INT4 kGroupWarningAtStart = 100;
constexpr INT4 kGroupMaximumAtStart = 1000;

// Commits and writes the guard word just past the work area's end.
void WriteGuardWord(WorkArea& WORK) {
  if (!WORK.base) return;
  if (!mVirtualAllocWithRetry(WORK.size, 1)) {
    char module[] = "MCONTROL";
    char location[] = "065000";
    OUTASSERT(FSTRING{module, 8}, 8, FSTRING{location, 6}, 6);
    return;
  }
  WORK.SetWord(WORK.size + 1, mWorkGuardValue());
}
}  // namespace

SessionSettings& mSessionSettings() { return g_settings; }
SessionStartHooks& mSessionStartHooks() { return g_hooks; }

void INITSESS(WorkArea& WORK, WorkArea&) {
  if (g_hooks.initSession) {
    g_hooks.initSession();
    return;
  }
  mErrorState() = ErrorState{};
  WriteGuardWord(WORK);
  mSetHighestLength(kHighestLengthAtStart);
  SETRDMD(0);
  SETGRPW(kGroupWarningAtStart);
  SETGRPX(kGroupMaximumAtStart);
  WRKINI(WORK);
  WSFLG0();
  mTimeFmtInitLocaleDefault();
  mFRefreshDataSettings();
}

void RESTIO() {
  if (g_hooks.restoreInput) g_hooks.restoreInput();
}
