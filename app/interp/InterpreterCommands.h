// The command routines of the interpreter itself that the dispatcher runs: the
// settings, the output layout, the random-number base, the graphics mode, exec
// files, erasing and the switches of table 7. Their rows in the command table
// (commands/CommandTable.cpp) name them.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void BASECMD(WorkArea& WORK);  // BASE
void BATCHCMD(WorkArea& WORK);  // BATC
void BRIEFCMD(WorkArea& WORK);  // BRIE
void NOBRIEFCMD(WorkArea& WORK);  // NOBR
void CONSTANTCMD(WorkArea& WORK);  // CONS
void NOCONSTANTCMD(WorkArea& WORK);  // NOCO
void ECHOCMD(WorkArea& WORK);  // ECHO
void NOECHOCMD(WorkArea& WORK);  // NOEC
void ERASECMD(WorkArea& WORK);  // ERAS
void EXECFILECMD(WorkArea& WORK);  // EXEC
void FINISHCMD(WorkArea& WORK);  // FINI
void HEIGHTCMD(WorkArea& WORK);  // HEIG
void IWCMD(WorkArea& WORK);  // IW
void UCCMD(WorkArea& WORK);  // UC
void LCCMD(WorkArea& WORK);  // LC
void NEWPAGECMD(WorkArea& WORK);  // NEWP
void NOTSUPPORTEDCMD(WorkArea& WORK);  // NEWS, STOR
void NOTECMD(WorkArea& WORK);  // NOTE
void OHCMD(WorkArea& WORK);  // OH
void OWCMD(WorkArea& WORK);  // OW
void SYSTEMCMD(WorkArea& WORK);  // SYS, SYST
void TSHARECMD(WorkArea& WORK);  // TSHA
void WIDTHCMD(WorkArea& WORK);  // WIDT
void GPROCMD(WorkArea& WORK);  // GPRO (table 4)
void GSTDCMD(WorkArea& WORK);  // GSTD (table 4)
void XTACMD(WorkArea& WORK);  // XTA (table 7)
void NOPROMPTCMD(WorkArea& WORK);  // NOPR (table 7): STOP and RESTART no longer ask to save the project
void YIELDCMD(WorkArea& WORK);  // YIEL (table 7): the shell's yield switch on
void NOYIELDCMD(WorkArea& WORK);  // NOYI (table 7): the yield switch off
void TITLECMD(WorkArea& WORK);  // TITL (table 7): output titles on
void NOTITLECMD(WorkArea& WORK);  // NOTI (table 7): output titles off

// After an unknown command word read from a file: skips the bare data lines that
// follow (at most 30000), up to a line with a known command word (held as the next
// command), and prints "* n lines bypassed".
void BYPASSDATA();
