// The command routines of the basic statistics that the dispatcher runs.
//
// The command routines of the basic statistics are not built yet. Until then, each
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests
// watch the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void ARITHCMD(WorkArea& WORK);  // table 1, kind 1 (arithmetic); reads Table1Function
void COLSTATCMD(WorkArea& WORK);  // table 1, kind 2 (column statistics)
void COLFUNCCMD(WorkArea& WORK);  // table 1, kind 3 (functions)
void ROWSTATCMD(WorkArea& WORK);  // table 1, kind 4 (row statistics)
// CDF, INVC, PDF and RAND (stats/basic/distrib).
void CDFPARSE(WorkArea& WORK);  // CDF, INVC, PDF, RAND
void CDFEXEC(WorkArea& WORK);  // CDF, INVC, PDF, RAND
void CENTPARSE(WorkArea& WORK);  // CENT
void CENTEXEC(WorkArea& WORK);  // CENT
void CHISPARSE(WorkArea& WORK);  // CHIS
void CHISEXEC(WorkArea& WORK);  // CHIS
void COVACMD(WorkArea& WORK);  // COVA
void DESCPARSE(WorkArea& WORK);  // DESC
void DESCEXEC(WorkArea& WORK);  // DESC
void INDICMD(WorkArea& WORK);  // INDI
void INFOCMD(WorkArea& WORK);  // INFO
void MEDIANCMD(WorkArea& WORK);  // MEDI
void MSSDCMD(WorkArea& WORK);  // MSSD
void NAMECMD(WorkArea& WORK);  // NAME
void NOPCMD(WorkArea& WORK);  // NSCO
void PARTSUMCMD(WorkArea& WORK);  // PARP, PARS
void RANKCMD(WorkArea& WORK);  // RANK
void SIMPTESTPARSE(WorkArea& WORK);  // RUNS, TTES, TWOS, TWOT, ZTES
void SIMPTESTEXEC(WorkArea& WORK);  // RUNS, TTES, TWOS, TWOT, ZTES
// SAMP (SampleRows.cpp).
void SAMPPARSE(WorkArea& WORK);  // SAMP
void SAMPLECMD(WorkArea& WORK);  // SAMP
void SUBLCMD(WorkArea& WORK);  // SUBL
void TZINTCMD(WorkArea& WORK);  // TINT, ZINT
void WALSHCMD(WorkArea& WORK);  // WALS
void WDIFFCMD(WorkArea& WORK);  // WDIF
void YESNOCMD(WorkArea& WORK);  // YESN
void STATSPARSE(WorkArea& WORK);  // STAT (table 7)
void STATSEXEC(WorkArea& WORK);  // STAT
void KSTWOPARSE(WorkArea& WORK);  // KSTW (table 7)
void KSTWOEXEC(WorkArea& WORK);  // KSTW
void CATEPARSE(WorkArea& WORK);  // CATE (table 7)
void CATEEXEC(WorkArea& WORK);  // CATE
