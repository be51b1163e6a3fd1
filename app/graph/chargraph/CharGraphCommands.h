// The command routines of the character graphs that the dispatcher runs. Each
// routine reads its arguments and subcommands and then prints; PLOT, LPLOT, MPLOT and
// TPLOT share a parse routine (columns and subcommands into the plot state of the
// command's options) and an execution routine.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void DOTPLOTCMD(WorkArea& WORK);  // DOTP
void GRIDCMD(WorkArea& WORK);  // GRID
void STEMCMD(WorkArea& WORK);  // STEM
void BOXPLOTCMD(WorkArea& WORK);  // BOXP (table 5)
void HISTOGRAMCMD(WorkArea& WORK);  // HIST (table 5)
std::unique_ptr<CommandOptions> PLOTPARSE(WorkArea& WORK);  // LPLO, MPLO, PLOT, TPLO (table 5)
void PLOTEXEC(WorkArea& WORK, CommandOptions& options);  // LPLO, MPLO, PLOT, TPLO
void MTSPLOTCMD(WorkArea& WORK);  // MTSP (table 5)
void TSPLOTCMD(WorkArea& WORK);  // TSPL (table 5)
void CONTOURCMD(WorkArea& WORK);  // CONT (table 7, entry 39)
