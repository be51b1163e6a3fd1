// The command dispatcher: runs the command that the lookup found (CommandTable and
// CommandEntry of the parsed command record) as its row of the installed command
// table says (CommandTables.h): as a rule the parse routine and then the execution
// routine of the subsystem that owns it. The parse routine returns the command's
// options, or none when the command is not to be carried out; the dispatcher hands
// them to the execution routine and destroys them when the command ends
// (CommandProtocol.h).
//
// A command hands one result back to the main loop: 0 nothing, 1 stop the session
// (STOP, QUIT, EXIT), 2 restart it (RESTART), 3 run the macro named on the line
// (MC, MCEX).
//
// A table or entry that the lookup cannot produce is an internal error of module
// MCONTROL (OUTASSERT) with the location given below; the command then ends with
// severity 4.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// After a refused command (an error counted, or the line refused before it ran)
// whose subcommand list goes on (the line last read, the command line or one of
// its subcommand lines, ends in ";"): the rest of the list is read and dropped
// (mSkipSubcmnds, Subcommands.h), so that no subcommand line runs as a command,
// whether typed, from an exec file or from a macro. The argument count and command
// word that the held messages quote stay as the command left them.
void mDropRefusedSubcommands();

// result = 0; the shell's running flag on; by CommandTable: 1 to 3 EXECTAB2, 4
// EXECTAB4, 5 EXECTAB5, 6 EXECTAB6, 7 EXECTAB7, 8 EXECTAB8, any other table the
// internal error 146000; the running flag off.
void EXECCMD(INT4& result, WorkArea& WORK);

// Tables 1 (154800 for an entry without a row, or when the function's kind in
// SkipExecution is not the kind of the row's function), 2 (159600 for an entry
// without a row, 295400 for the row of TALL, which the lookup finds in table 7) and
// 3 (161200 for an entry without a row).
void EXECTAB2(INT4& result, WorkArea& WORK);
// Table 4. With professional graphics off every word but GPRO and GSTD records
// message 141 with severity 4 and nothing runs. 388200 for an entry without a row.
void EXECTAB4(WorkArea& WORK);
// Table 5; 440800 for an entry without a row.
void EXECTAB5(WorkArea& WORK);
// Table 6, the hidden row-subset commands; 315600 for another table, 319000 for an
// entry without a row.
void EXECTAB6(WorkArea& WORK);
// Table 7; 331200 for another table. The rows of the command-definition file
// (entry 0 above all), and any entry without a row, go to the definition-driven
// path with MainCommandWord; 378400 when that path does not know the word.
void EXECTAB7(INT4& result, WorkArea& WORK);
// Table 8; 647600 for another table, 654800 for an entry without a row.
void EXECTAB8(WorkArea& WORK);
