// The error recorder: REPERR, RESERR, REPERK and the exported reset.
#include "compute/ErrorRecorder.h"

#include <algorithm>

#include "compute/InterpreterSession.h"
#include "compute/SessionInteraction.h"
#include "compute/WindowSideState.h"

namespace {

// Severity 1 counts as 4: an error that also blocks storing.
INT4 EffectiveSeverity(INT4 severity) { return severity == 1 ? 4 : severity; }

// The side effects of a failing report: the error hooks run, and the Session
// window comes forward unless the data editor is in the middle of one of its own
// cell or block operations.
void AnnounceError() {
  mFErrorHook1();
  mFErrorHook2();
  if (!mDEIsBusy()) mFActivateMainWindow();
}

}  // namespace

ErrorState& mErrorState() {
  static ErrorState state;
  return state;
}

void REPERR(const INT4& number, const INT4& severity) {
  ErrorState& e = mErrorState();
  const INT4 s = EffectiveSeverity(severity);
  if (s >= 3) mInterpreterSession().noteCommandError();
  e.MSGPND = 1;
  if (s >= 3) {
    e.IERROR += 1;
    if (s > 3) e.NOSTOR += 1;
    AnnounceError();
  }
  if (number == 0) {
    e.ERSEV0 = std::max(e.ERSEV0, s);
    return;
  }
  for (INT4 k = 0; k < kErrorSlots; ++k) {
    if (e.ERNUM[k] == number || e.ERNUM[k] == 0) {
      e.ERNUM[k] = number;
      e.ERCNT[k] += 1;
      e.ERSEV[k] = std::max(e.ERSEV[k], s);
      return;
    }
  }
  // All five slots hold other numbers: the report was counted above but its
  // message will not be printed.
}

void RESERR() {
  ErrorState& e = mErrorState();
  e.IERROR = e.NOSTCR;
  e.NOSTOR = e.NOSTCR;
  e.MSGPND = 0;
  e.ERSEV0 = 0;
  for (INT4 k = 0; k < kErrorSlots; ++k) e.ERNUM[k] = e.ERSEV[k] = e.ERCNT[k] = 0;
}

void REPERK(const INT4& number, const INT4& severity) {
  ErrorState& e = mErrorState();
  const INT4 savedNumber = e.ERNUM[0];
  const INT4 savedSeverity = e.ERSEV[0];
  const INT4 savedCount = e.ERCNT[0];
  const INT4 savedSev0 = e.ERSEV0;

  // Severity 1 means 4 here as well, so that such a report prints as an error.
  e.ERNUM[0] = number;
  e.ERSEV[0] = EffectiveSeverity(severity);
  e.ERCNT[0] = 1;
  const INT4 slot = 1;
  mInterpreterSession().printHeldMessage(slot);

  const INT4 noNumber = 0;
  REPERR(noNumber, severity);

  e.ERNUM[0] = savedNumber;
  e.ERSEV[0] = savedSeverity;
  e.ERCNT[0] = savedCount;
  e.ERSEV0 = savedSev0;
}

extern "C" void mResetIERROR(void) { RESERR(); }
