// The frame around every data entry of READ, SET and INSERT, both styles:
//   open:  the command's decimal character and list separator take effect; a named
//          data file is opened on a unit of its own and becomes the input unit; the
//          SKIP lines are read and discarded; the entry regime is decided;
//   close: the data file is closed, the input unit and, always, the decimal
//          character and list separator of before are restored.
// A data file that cannot be opened ends the command with "* ERROR * File not
// found: " and the name (or the system's text for another failure); nothing is
// changed then.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// ok receives 1 when the entry may run, 0 when the file could not be opened (the
// frame is then already closed again).
void IOFRAMEOPEN(INT4& ok, WorkArea& WORK);
void IOFRAMECLOSE(WorkArea& WORK);

// Reads and discards n lines from the input, without recording them in the journal
// or the History window; the end of the input ends the skipping.
void SKIPLINES(const INT4& n, WorkArea& WORK);
