// The command routines of the basic statistics that the dispatcher runs.
//
// The column commands (columns/) and the procedures (procedures/) are built.
//
// WDIFFCMD also serves the time-series differences command, which hands over the
// argument lists it does not handle itself; it reads the current command's
// arguments.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void ARITHCMD(WorkArea& WORK);  // table 1, kind 1 (arithmetic); reads Table1Function
void COLSTATCMD(WorkArea& WORK);  // table 1, kind 2 (column statistics)
void COLFUNCCMD(WorkArea& WORK);  // table 1, kind 3 (functions)
void ROWSTATCMD(WorkArea& WORK);  // table 1, kind 4 (row statistics)
// CDF, INVC, PDF and RAND (stats/basic/distrib).
std::unique_ptr<CommandOptions> CDFPARSE(WorkArea& WORK);  // CDF, INVC, PDF, RAND
void CDFEXEC(WorkArea& WORK, CommandOptions& options);  // CDF, INVC, PDF, RAND
std::unique_ptr<CommandOptions> CENTPARSE(WorkArea& WORK);  // CENT
void CENTEXEC(WorkArea& WORK, CommandOptions& options);  // CENT
std::unique_ptr<CommandOptions> CHISPARSE(WorkArea& WORK);  // CHIS
void CHISEXEC(WorkArea& WORK, CommandOptions& options);  // CHIS
void COVACMD(WorkArea& WORK);  // COVA
std::unique_ptr<CommandOptions> DESCPARSE(WorkArea& WORK);  // DESC
void DESCEXEC(WorkArea& WORK, CommandOptions& options);  // DESC
void INDICMD(WorkArea& WORK);  // INDI
void INFOCMD(WorkArea& WORK);  // INFO
void MEDIANCMD(WorkArea& WORK);  // MEDI
void MSSDCMD(WorkArea& WORK);  // MSSD
void NAMECMD(WorkArea& WORK);  // NAME
void NSCORESCMD(WorkArea& WORK);  // NSCO
void PARTSUMCMD(WorkArea& WORK);  // PARP, PARS
void RANKCMD(WorkArea& WORK);  // RANK
std::unique_ptr<CommandOptions> SIMPTESTPARSE(WorkArea& WORK);  // RUNS, TTES, TWOS, TWOT, ZTES
void SIMPTESTEXEC(WorkArea& WORK, CommandOptions& options);  // RUNS, TTES, TWOS, TWOT, ZTES
// SAMP (SampleRows.cpp).
std::unique_ptr<CommandOptions> SAMPPARSE(WorkArea& WORK);  // SAMP
void SAMPLECMD(WorkArea& WORK, CommandOptions& options);  // SAMP
void SUBLCMD(WorkArea& WORK);  // SUBL
void TZINTCMD(WorkArea& WORK);  // TINT, ZINT
void WALSHCMD(WorkArea& WORK);  // WALS
void WDIFFCMD(WorkArea& WORK);  // WDIF
void YESNOCMD(WorkArea& WORK);  // YESN
std::unique_ptr<CommandOptions> STATSPARSE(WorkArea& WORK);  // STAT (table 7)
void STATSEXEC(WorkArea& WORK, CommandOptions& options);  // STAT
std::unique_ptr<CommandOptions> KSTWOPARSE(WorkArea& WORK);  // KSTW (table 7)
void KSTWOEXEC(WorkArea& WORK, CommandOptions& options);  // KSTW
std::unique_ptr<CommandOptions> CATEPARSE(WorkArea& WORK);  // CATE (table 7)
void CATEEXEC(WorkArea& WORK, CommandOptions& options);  // CATE
