// The command table: one row for each command word of the eight command tables,
// naming the routines of the subsystem that runs it (the row's shape and meaning:
// interp/CommandTables.h). A new command is one row here and its routines in the
// owning subsystem.
//
// Whoever starts the interpreter installs it first:
//   mInstallCommandTable(mCommandTable());
#pragma once
#include <span>

#include "interp/CommandTables.h"

// The rows, grouped by table (1 to 8) and in each table's search order.
std::span<const CommandTableRow> mCommandTable();
