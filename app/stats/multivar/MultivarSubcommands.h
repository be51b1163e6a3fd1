// The subcommand reading of PCA, FACT, CA and DISC: at most 5000 lines read with the
// interpreter's subcommand reader against the command's 4-character keyword cells.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

enum class SubcommandsEnd {
  kEnded,       // the list ended (its last line, END, a NOTE line ending it)
  kAbandoned,   // ABORT, the end of the input, or a word the reader could not take from a file
  kFileError,   // a keyword's handler recorded an error and the lines come from a file or macro
  kTooMany,     // the 5001st line: message 24 recorded
};

// `handle` gets the keyword number (1 for the first cell) with its arguments
// parsed; an error it records is cleared (RESERR) when the lines are typed, and the
// next line is read (the list ends after a line ending in "."); from a file or
// macro the loop ends with kFileError, the error standing, and `lastLine` tells
// whether the failed line ended the list. A line the reader itself refused is read
// again when typed and abandons the command otherwise. HELP shows the command's help.
SubcommandsEnd mMultivarSubcommands(const char* keywords, const INT4* patterns, INT4 count,
                                    const std::function<void(INT4 keyword)>& handle, bool& lastLine,
                                    WorkArea& WORK);
