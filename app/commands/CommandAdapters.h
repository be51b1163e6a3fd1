// Routines in the shape every command row takes (one work-area argument) for the
// commands whose subsystem routines take other arguments, or whose run is a
// sequence of several routines. The command table (CommandTable.cpp) names them.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"

namespace commands {

void Dir(WorkArea& WORK);              // DIR: DIRCMD
void ChangeDirectory(WorkArea& WORK);  // CHDI, CD: CDCMD
void NoJournal(WorkArea& WORK);        // NOJO: NOJOURNALCMD

// AAAA to EEEE: steps 1 to 5 of passing a row-subset definition, the step being the
// entry number.
void Subset(WorkArea& WORK);

// SWAP, PLUG, DEBU, NOSW, NOPL, NODE: the macro switch of code entry + 2 (5, 6, 7,
// 9, 10, 11).
void MacroSwitch(WorkArea& WORK);

// INSERT, READ and SET: the parse fills the command's data-entry block and decides
// the style (row-wise or one column); no options when there is nothing to enter.
// The execution reads the data. At the end of either every column in use is marked
// updated and, when the data came from a file with the echo switch on, the
// variables just filled are listed in PRINT's brief form.
std::unique_ptr<CommandOptions> DataEntryParse(WorkArea& WORK);
void DataEntryExec(WorkArea& WORK, CommandOptions& options);

}  // namespace commands
