// The command routines of the data commands that the dispatcher runs.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void CODECMD(WorkArea& WORK);  // CODE
void CONCCMD(WorkArea& WORK);  // CONC
void CONVCMD(WorkArea& WORK);  // CONV
void COPYPARSE(WorkArea& WORK);  // COPY
void COPYEXEC(WorkArea& WORK);  // COPY
void DEFINECMD(WorkArea& WORK);  // DEFI: in MatrixCommands.cpp
void DELETECMD(WorkArea& WORK);  // DELE
void DIAGONALCMD(WorkArea& WORK);  // DIAG: in MatrixCommands.cpp
void EIGENCMD(WorkArea& WORK);  // EIGE: in EigenAnalysis.cpp
void INVERTCMD(WorkArea& WORK);  // INVE: in MatrixInverse.cpp
void TRANSPOSECMD(WorkArea& WORK);  // TRAN: in MatrixCommands.cpp
void READCMD(WorkArea& WORK);  // INSE, READ, SET: the data-entry parse, in DataEntryCommand.cpp
void READROWS(WorkArea& WORK);  // INSE, READ, SET: the row-wise reader, in RowEntry.cpp
void SETVALUES(WorkArea& WORK);  // INSE, READ, SET: the one-column reader
void LETCMD(WorkArea& WORK);  // LET: the real routine, in LetCommand.cpp
void PRINTCMD(WorkArea& WORK);  // PRIN: the real routine, in PrintCommand.cpp
void SORTPARSE(WorkArea& WORK);  // SORT
void SORTEXEC(WorkArea& WORK);  // SORT
void STACKPARSE(WorkArea& WORK);  // STAC
void STACKEXEC(WorkArea& WORK);  // STAC
void UNSTACKPARSE(WorkArea& WORK);  // UNST
void UNSTACKEXEC(WorkArea& WORK);  // UNST
void WRITECMD(WorkArea& WORK);  // WRIT (and PRINT with subcommands): the real routine, in WriteCommand.cpp
void SUBSETPARSE(const INT4& step, WorkArea& WORK);  // AAAA to EEEE (table 6): step 1 to 5 of passing a row-subset definition
void SUBSETEXEC(const INT4& step, WorkArea& WORK);  // AAAA to EEEE (table 6)
void ATONPARSE(WorkArea& WORK);  // ATON (table 7)
void ATONEXEC(WorkArea& WORK);  // ATON
void NTOAPARSE(WorkArea& WORK);  // NTOA (table 7)
void NTOAEXEC(WorkArea& WORK);  // NTOA
void DSETPARSE(WorkArea& WORK);  // DSET (table 7)
void DSETEXEC(WorkArea& WORK);  // DSET
void TEXTPARSE(WorkArea& WORK);  // TEXT (table 7)
void TEXTEXEC(WorkArea& WORK);  // TEXT
void DATEPARSE(WorkArea& WORK);  // DATE (table 7)
void DATEEXEC(WorkArea& WORK);  // DATE
void NUMEPARSE(WorkArea& WORK);  // NUME (table 7)
void NUMEEXEC(WorkArea& WORK);  // NUME
