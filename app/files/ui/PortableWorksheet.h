// The portable worksheet: SAVE with PORTABLE writes the current worksheet to, and
// RETRIEVE with PORTABLE reads it from, a text file of 80-column lines
// (PortableWorksheetLines.h) that OPNFIL has opened as kind 10 on the unit.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Writes (direction 2) or reads (direction 1) the portable worksheet on the unit.
// name is the file's full name, which the reading hands to the window side that
// readies the worksheet receiving it. Errors are recorded; a read that fails keeps
// what it had read. started receives 1 once the read began to change the worksheet.
void PORTWS(INT4 unit, INT4 direction, const std::string& name, INT4& started, WorkArea& WORK);
