// The Session window's preferences as start-up applies them to the new window.
//
// The Session Window preference page is not built yet: until it is, the record
// holds the page's defaults (command language off, Enter submits the line, the
// output read-only, the three styles in 10-point Courier New, 15000 lines).
#pragma once
#include "qvxtypes.h"

struct SessionPrefsRecord {
  INT4 commandLanguage = 0;    // 1: the command prompt is shown and lines are typed
  INT4 ctrlEnterSubmits = 0;   // 1: Control+Enter submits and Enter breaks the line
  INT4 outputReadOnly = 1;
  INT4 lineCapacity = 15000;   // the styles' fonts are the editor's defaults
};

const SessionPrefsRecord& mGetSessionPrefsRecord();
// Sets the Session window's switches from the record.
void mApplySessionPrefs(const SessionPrefsRecord& prefs);
