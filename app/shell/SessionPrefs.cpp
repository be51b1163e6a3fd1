// The Session window's preferences (see SessionPrefs.h).
#include "shell/SessionPrefs.h"

#include "session/SessionSwitches.h"

const SessionPrefsRecord& mGetSessionPrefsRecord() {
  static const SessionPrefsRecord defaults;
  return defaults;
}

void mApplySessionPrefs(const SessionPrefsRecord& prefs) {
  mSessionEnterExecutes(prefs.ctrlEnterSubmits ? 0 : 1);
  mSessionOutputReadOnly(prefs.outputReadOnly ? 1 : 0);
  mSessionSetCommandLanguage(prefs.commandLanguage);
}
