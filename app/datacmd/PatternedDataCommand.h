// The text data-entry command TSET: fills one column with texts typed on data
// lines (at the Session window, from the command stream or from a text file),
// with repeat patterns that save typing.
//
//   TSET C1                     then data lines, ended by END or another command
//   TSET 'file' C1              the data lines are read from the file
//   TSET C1;                    then subcommand lines: FILE "name" and HELP, ended
//                               by "."; then the data
//
// A data line holds texts in double quotes ("abc"; "" is one blank; a doubled
// quote or apostrophe inside stands for one) and stored constants that hold texts
// (K5, 'name' or a bare name). k(items) repeats the group k times, (items)m
// repeats each item of the group m times in place, k(items)m does both; groups do
// not nest and hold at most 500 items. The column becomes a text column whose rows
// are the items in order and whose width is the longest item (1 to 80).
//
// The dispatcher runs the parse step and then the execution step; the entry state
// the parse step leaves travels to the execution step in the command's options, and
// the steps inside them are in PatternedDataState.h.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// The parse step: the one column argument and the subcommand lines; no options
// after an error or an abandoned parse.
std::unique_ptr<CommandOptions> TSETPARSE(WorkArea& WORK);  // TSET (table 7)
// The execution step: opens the file when one is named, reads the data and
// stores the column.
void TSETEXEC(WorkArea& WORK, CommandOptions& options);  // TSET
