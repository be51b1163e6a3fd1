// The DDE preference record (see DdePrefs.h).
#include "links/DdePrefs.h"

DDEPREFS& mDdePrefsState() {
  static DDEPREFS state{};
  return state;
}

DDEPREFS* mGetDdePrefs() { return &mDdePrefsState(); }

MBOOL mDDEProcessesRequests() { return mGetDdePrefs()->ExternalRequestDDELinkOpt == 0 ? MTRUE : MFALSE; }
