// The command routines of the data commands that the dispatcher runs.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void CODECMD(WorkArea& WORK);  // CODE
void CONCCMD(WorkArea& WORK);  // CONC
void CONVCMD(WorkArea& WORK);  // CONV
std::unique_ptr<CommandOptions> COPYPARSE(WorkArea& WORK);  // COPY
void COPYEXEC(WorkArea& WORK, CommandOptions& options);  // COPY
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
std::unique_ptr<CommandOptions> SORTPARSE(WorkArea& WORK);  // SORT
void SORTEXEC(WorkArea& WORK, CommandOptions& options);  // SORT
std::unique_ptr<CommandOptions> STACKPARSE(WorkArea& WORK);  // STAC
void STACKEXEC(WorkArea& WORK, CommandOptions& options);  // STAC
std::unique_ptr<CommandOptions> UNSTACKPARSE(WorkArea& WORK);  // UNST
void UNSTACKEXEC(WorkArea& WORK, CommandOptions& options);  // UNST
void WRITECMD(WorkArea& WORK);  // WRIT (and PRINT with subcommands): the real routine, in WriteCommand.cpp
void SUBSETCMD(const INT4& step, WorkArea& WORK);  // AAAA to EEEE (table 6): step 1 to 5 of passing a row-subset definition
std::unique_ptr<CommandOptions> ATONPARSE(WorkArea& WORK);  // ATON (table 7)
void ATONEXEC(WorkArea& WORK, CommandOptions& options);  // ATON
std::unique_ptr<CommandOptions> NTOAPARSE(WorkArea& WORK);  // NTOA (table 7)
void NTOAEXEC(WorkArea& WORK, CommandOptions& options);  // NTOA
std::unique_ptr<CommandOptions> DSETPARSE(WorkArea& WORK);  // DSET (table 7)
void DSETEXEC(WorkArea& WORK, CommandOptions& options);  // DSET
std::unique_ptr<CommandOptions> TEXTPARSE(WorkArea& WORK);  // TEXT (table 7)
void TEXTEXEC(WorkArea& WORK, CommandOptions& options);  // TEXT
std::unique_ptr<CommandOptions> DATEPARSE(WorkArea& WORK);  // DATE (table 7)
void DATEEXEC(WorkArea& WORK, CommandOptions& options);  // DATE
std::unique_ptr<CommandOptions> NUMEPARSE(WorkArea& WORK);  // NUME (table 7)
void NUMEEXEC(WorkArea& WORK, CommandOptions& options);  // NUME
