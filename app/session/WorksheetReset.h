// Opening a new worksheet, resetting the current worksheet's variables and
// restarting the session: the session-level steps that reach the windows, the
// files, the graphs and the DDE links around the work area.
#pragma once
#include "qvxbase.h"

// Opens a new empty worksheet in a new Data window, which becomes current, brings
// the main window to the top and clears the new worksheet's file name: result 1.
// With five worksheets open reports message 5021 at once as an error; result 0, as
// when the window could not be created. The by-reference form ignores its argument.
MBOOL mOpenNewWorksheet();
INT4 mFOpenNewWorksheet(const INT4& unused);

// Erases every column and stored constant of the current worksheet (matrices stay),
// leaves K998, K999 and K1000 reading as the missing value, e and pi, compacts the
// work area, restarts the DDE links, has the data windows apply their settings again
// and sets the Session window's pending-reset flag. Asserts
// "mCIsTempCurrentWorksheet( ) == MFALSE && mInYieldLoop() == MFALSE" (and does
// nothing then: the work area does not hold the current worksheet).
void mResetWorksheetVariables();

// Asks the project-save question with an empty command text; result 0 when the user
// cancels. Otherwise starts the interpreter's session again (INITSESS, which also
// re-initialises the work area), restores its input (RESTIO) and gives 1.
INT4 mFRestartSession(const INT4& unused);

// Before the stop and restart commands: text (length characters, at most 13: else
// the internal check BOOK 292400) is the command's text, unused here. Asks the
// project-save question for "Stop." and a line break; proceed 1 when the user goes
// on, else the line "* NOTE * Command cancelled." is forced out and proceed is 0.
void CANNOT(FSTRING text, const INT4& length, INT4& proceed);
