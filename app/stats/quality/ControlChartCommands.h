// The control-chart commands that the dispatcher runs: XBAR, SCHA, RCHA, MACH,
// EWMA, ICHA, MRCH, PCHA, NPCH, CCHA and UCHA (tables 4 and 5; the same routines
// serve high-resolution and standard graphics) and DEFT (table 7).
//
// Each parse routine reads and checks the line and the subcommands into the
// command's ChartOptions (ChartOptions.h) and returns none when the command is not
// to be carried out; each execution routine runs the chart driver.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"

std::unique_ptr<CommandOptions> XBARPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> SCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> RCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> MACHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> EWMAPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> ICHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> MRCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> PCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> NPCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> CCHARTPARSE(WorkArea& WORK);
std::unique_ptr<CommandOptions> UCHARTPARSE(WorkArea& WORK);

void XBAREXEC(WorkArea& WORK, CommandOptions& options);
void SCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void RCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void MACHARTEXEC(WorkArea& WORK, CommandOptions& options);
void EWMAEXEC(WorkArea& WORK, CommandOptions& options);
void ICHARTEXEC(WorkArea& WORK, CommandOptions& options);
void MRCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void PCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void NPCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void CCHARTEXEC(WorkArea& WORK, CommandOptions& options);
void UCHARTEXEC(WorkArea& WORK, CommandOptions& options);

// DEFT: the session's default K values of the tests for special causes.
void DEFTCMD(WorkArea& WORK);
// Restores the built-in K values 3, 9, 6, 14, 2, 4, 15, 8 (DEFT alone, RESTART and
// the start of a session).
void QCDEFTRESET();
