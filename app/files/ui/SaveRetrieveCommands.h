// SAVE, RETRIEVE and NEW: the session commands that write and read the current
// worksheet and open a new one. Each is a parse routine, which reads the file
// name, the arguments and the subcommand lines into the command's options, and an
// execution routine that takes them.
//
// SAVE and RETRIEVE in plain mode write and read the program's worksheet file
// (NativeWorksheetFiles.h); the portable, legacy and project forms (PORT, SING,
// DOUB, PROJ), a RETRIEVE of a file that is not a worksheet file and NEW with PROJ
// are not built yet and record message 49.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> SAVRPARSE(WorkArea& WORK);  // SAVE, RETR
void SAVREXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> NEWPARSE(WorkArea& WORK);  // NEW
void NEWEXEC(WorkArea& WORK, CommandOptions& options);
