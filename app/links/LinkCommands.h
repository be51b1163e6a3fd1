// The command routines of the external data links that the dispatcher runs (the
// ODBC command is links/odbc/OdbcCommand.h): the DDE session commands XDGE (get an
// item's data once), XDAD (add a link), XDRE (remove), XDDE (deactivate), XDAC
// (activate), XDPO (poke a range of the current worksheet) and XDEX (send an
// execute). Each reads and checks its arguments and subcommands and hands the work
// to the window-side action of the link layer.
#pragma once
#include <memory>
#include <string>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// What the parse hands the execution.
struct DDEOPTIONS : CommandOptions {
  INT4 entry = 0;  // the command's entry of table 7
  std::string application, topic, item;  // each at most 80 characters
  INT4 firstRow = 1, anchorColumn = 1, endRow = 0, endColumn = 0;
  INT4 updateMethod = 0;
  std::string commands;  // the COMM texts, each followed by CR LF (at most 2000 characters)
  INT4 priority = 0, status = 0, action = 0;
  INT4 fromRow = 1, fromColumn = 1, toRow = 0, toColumn = 0;
};

// XDGE, XDAD, XDRE, XDDE, XDAC, XDPO (table 7).
std::unique_ptr<CommandOptions> DDECMDS(WorkArea& WORK);
void DDECMDSEXEC(WorkArea& WORK, CommandOptions& options);
// XDEX (table 7).
void DDEEXEC(WorkArea& WORK);
