// SAVE, RETRIEVE and NEW: the session commands that write and read the current
// worksheet and open a new one. Each is a parse routine, which reads the file
// name, the arguments and the subcommand lines, and an execution routine; the two
// share the module's state between them.
//
// SAVE and RETRIEVE in plain mode write and read the program's worksheet file
// (NativeWorksheetFiles.h); the portable, legacy and project forms (PORT, SING,
// DOUB, PROJ), a RETRIEVE of a file that is not a worksheet file and NEW with PROJ
// are not built yet and record message 49.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The state SAVRPARSE hands to SAVREXEC.
struct SaveRetrieveState {
  INT4 direction = 0;    // 1 RETRIEVE, 2 SAVE
  INT4 kind = 2;         // session-file kind: 2 worksheet, 10 portable, 26 project
  INT4 mode = 1;         // 1 plain, 2 portable, 5 single, 6 double, 7 project
  INT4 replace = 0;      // 0 none, 2 REPL, 3 NORE
  INT4 parseError = 0;   // 1: SAVREXEC does nothing
  INT4 readStarted = 0;  // set by a reader once it begins to change the worksheet
};
SaveRetrieveState& mSaveRetrieveState();

void SAVRPARSE(WorkArea& WORK);  // SAVE, RETR
void SAVREXEC(WorkArea& WORK);
void NEWPARSE(WorkArea& WORK);   // NEW
void NEWEXEC(WorkArea& WORK);
