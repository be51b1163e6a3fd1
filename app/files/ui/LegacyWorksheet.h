// The legacy binary worksheet of the older releases: an 80-character text header
// followed by typed object records, written by SAVE with SINGLE or DOUBLE and read
// by RETRIEVE of a worksheet file that is not a compound one, on a file that OPNFIL
// has opened as kind 2 on the unit.
//
// Every field read from a file is checked before it is used: numbers outside the
// worksheet's limits (below 1 too) are counted or skipped, text widths must lie in
// 1 to 80, a payload must lie within the bytes left in the file, and payloads are
// passed over by seeking, never read into storage of a size the file gives.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Reads (direction 1) the file on the unit into the current worksheet, in any of
// its forms, or writes (direction 2) the double-precision form. name is the file's
// full name, which the reading hands to the window side that readies the worksheet
// receiving it. started receives 1 once the read began to change the worksheet.
void BINWS(INT4 unit, INT4 direction, const std::string& name, INT4& started, WorkArea& WORK);
// Writes the single-precision form: columns, constants and matrices only, names
// longer than 8 characters shortened in the file (not in the worksheet).
void BINWSSGL(INT4 unit, WorkArea& WORK);
// Reads the oldest form (records of 16-bit words); BINWS calls it after a header
// whose column 65 is not "E".
void BINWSOLD(INT4 unit, const std::string& name, INT4& started, WorkArea& WORK);
// The notes after a read: the invalid stored constants and columns ignored (each
// only when its count is not 0).
void WSNOTES(INT4 invalidConstants, INT4 invalidColumns);
// The 8 name characters of two integers holding four base-100 digits each of the
// character code less 32 (characters 4, 3, 2, 1 from p, 8, 7, 6, 5 from q).
void NAMEUNPK(INT4 p, INT4 q, char* name);

// The 80-character header of the form written on the date given.
std::string mLegacyWorksheetHeader(INT4 year, INT4 month, INT4 day, bool doublePrecision);
// The bit pattern that stands for the missing value in single-precision values.
constexpr UINT4 kLegacySingleMissing = 0x71795142u;
