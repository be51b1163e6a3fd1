// The subcommand loop shared by the data commands that read keyword lines after a
// command line ending in ";" (SORT, STACK, UNSTACK, COPY, the data-type changes and
// DSET).
//
// Each line is read by the interpreter's subcommand reader against the caller's
// keyword table; HELP shows the command's help, ABORT (or the end of the input)
// abandons the command and the line ending with "." ends the list. A keyword line
// without errors goes to the caller's handler. A line with an error (the reader's or
// one the handler recorded) is forgiven at the interactive terminal, where the user
// types it again, and cancels the command anywhere else.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

enum class SubcommandEnd {
  kDone,       // the list ended normally
  kAbandoned,  // ABORT or the end of the input
  kFailed,     // an error cancelled the command (it is recorded)
};

// The handler gets the keyword's number (1 for the first cell of the table) and may
// set endFlag (1: the list is over; -1: the command ends here, even at the terminal)
// or record errors.
using SubcommandHandler = std::function<void(INT4 keyword, INT4& endFlag)>;

// Reads at most lineLimit lines; past that records message 24 with severity 4.
SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 lineLimit,
                               const SubcommandHandler& handler, WorkArea& WORK);

// 1 when the current command line ends with ";" (subcommands follow); defined by the
// interpreter's subcommand reader.
bool mSubcommandsFollow();
