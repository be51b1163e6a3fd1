// Reading the design catalogues from the program's folder for a design command.
//
// Each read makes OPNFIL's checks of the catalogue (kinds 18 and 19) and stamps
// its file (mKindFileStamp). While the stamp is that of the copy kept from the last
// read, the lines come from the copy; otherwise the file is opened through OPNFIL,
// its lines read one bounded line at a time and the file closed again on every way
// out; the interpreter's own input is not touched. A file that cannot be opened is
// reported by OPNFIL. A file with too few lines, or a line the design needs that
// breaks the layout, gives the error line
// "* ERROR * Design catalogue <file> damaged (line L)." and no design.
#pragma once
#include <vector>

#include "doe/compute/DesignCatalogue.h"
#include "qvxtypes.h"

// The two-level line of `factors` factors in `runs` base runs. False after an error.
bool mReadTwoLevelCatalogue(INT4 runs, INT4 factors, TwoLevelCatalogueLine& line);

// The base Plackett-Burman design of `runs` runs (runs rows, runs - 1 columns,
// column after column). False after an error.
bool mReadPlackettBurmanCatalogue(INT4 runs, std::vector<INT4>& design);
