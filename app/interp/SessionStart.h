// The interpreter's session settings and its session start, as the window side and
// the project files use them.
//
// The command reader that owns these is being built; until it reads its settings
// from here, the settings block is plain state with the values of a fresh session,
// and the session start does the steps whose services exist. Tests steer the
// session start and the input restore through SessionStartHooks.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

constexpr INT4 kSessionSettingCount = 20;  // four-byte settings saved with a project
constexpr INT4 kSessionDoubleCount = 8;    // doubles saved beside them

// The interpreter's session settings, entry i (from 1) being element i - 1 of
// settings: 1 to 5 interpreter settings; 6 the output width; 7 the input width; 8 an
// interpreter setting; 9 the interactive flag; 10 to 13 interpreter settings; 14
// the professional graphics flag; 15 the group maximum; 16 the group warning level;
// 17 to 20 interpreter settings. Entries 5 and 6 each have a mirror word.
struct SessionSettings {
  INT4 settings[kSessionSettingCount] = {0, 0, 0, 0, 0, 79, 160, 0, 1, 0, 0, 0, 0, 1, 1000, 100, 0, 0, 0, 0};
  INT4 setting5Mirror = 0;
  INT4 outputWidthMirror = 79;
  double doubles[kSessionDoubleCount] = {};
};
SessionSettings& mSessionSettings();

// The session start: run at program start, on restart, when a project is opened and
// when the worksheet is reset. The error counts become 0; the work area's guard word
// is committed (a refusal is the internal check MCONTROL 065000) and written; the
// highest prepared length becomes 200, the read mode 0, the group warning level 100
// and the group maximum 1000; WRKINI and WSFLG0 run; the date/time object takes the
// locale's defaults again; the data windows apply their settings again.
void INITSESS(WorkArea& WORK, WorkArea& W2);

// After a session restart: clears the input-ended mark and the file-name length,
// reopens the standard file and restores the input unit. The command reader's units
// are not built yet, so there is nothing to reopen or restore.
void RESTIO();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct SessionStartHooks {
  void (*initSession)() = nullptr;
  void (*restoreInput)() = nullptr;
};
SessionStartHooks& mSessionStartHooks();
