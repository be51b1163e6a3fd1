// SAVE, RETRIEVE and NEW: the session commands that write and read the current
// worksheet and open a new one. Each is a parse routine, which reads the file
// name, the arguments and the subcommand lines into the command's options, and an
// execution routine that takes them.
//
// SAVE and RETRIEVE in plain mode write and read the program's worksheet file
// (NativeWorksheetFiles.h); with PORTABLE they write and read the portable worksheet
// (PortableWorksheet.h), a session file of kind 10 (".QXT"); with SINGLE or DOUBLE,
// and RETRIEVE of a worksheet file of the older binary format, the legacy worksheet
// (LegacyWorksheet.h), a session file of kind 2 (".QXW"). With PROJ they save and
// open the project file; NEW with PROJ asks whether to save the current project and
// starts the session again. RETRCALL and SAVECALL run the same work for the window
// side's flows.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxbase.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> SAVRPARSE(WorkArea& WORK);  // SAVE, RETR
void SAVREXEC(WorkArea& WORK, CommandOptions& options);
// The window side's RETRIEVE in the given mode and session-file kind (2 portable
// with kind 10; 5 or 6 legacy with kind 2) of the named file (length characters);
// afterwards every column in use is marked changed and the Data window refreshed.
void RETRCALL(WorkArea& WORK, const INT4& mode, const INT4& kind, const INT4& length, FSTRING name);
// The window side's SAVE of the current worksheet in the named file: file type 7 a
// portable worksheet, 8 and 9 the single- and double-precision legacy forms (each
// answers 1); any other type a plain save answering 0 (3 first says that the Lotus
// choice is obsolete). Nothing (0) when an error is pending.
INT4 SAVECALL(WorkArea& WORK, FSTRING name, const INT4& length, const INT4& fileType);
std::unique_ptr<CommandOptions> NEWPARSE(WorkArea& WORK);  // NEW
void NEWEXEC(WorkArea& WORK, CommandOptions& options);
