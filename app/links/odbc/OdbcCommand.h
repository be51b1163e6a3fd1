// The session command ODBC: CONNECT and SQLSTRING texts (each 1 to 40 texts of at
// most 80 characters, joined without separator) and an optional COLUMNS list; the
// query's result is imported into the worksheet (OdbcImport.h). A command that the
// File menu's query placed only reports the import the menu made.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// What the parse hands the execution.
struct ODBCOPTIONS : CommandOptions {
  std::vector<std::string> connect;  // the CONNECT texts
  std::vector<std::string> sql;      // the SQLSTRING texts
  std::vector<INT4> columns;         // the COLUMNS list
};

std::unique_ptr<CommandOptions> ODBCPARSE(WorkArea& WORK);  // ODBC (table 7)
void ODBCEXEC(WorkArea& WORK, CommandOptions& options);
