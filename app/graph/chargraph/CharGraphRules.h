// How the character graph commands read their subcommand lists with the
// interpreter's subcommand reader.
#pragma once
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"

// At most lineLimit lines, and no fault past them; ABORT, the end of the input or a
// word outside the table abandons the command and marks it not to be executed; a
// reader error outside the terminal fails the command without a count of its own;
// the ending line ends the list with its errors left as they are.
inline SubcommandRules mCharGraphRules(INT4 lineLimit) {
  return {.lineLimit = lineLimit,
          .limitIsFault = false,
          .abortSkipsExecution = true,
          .unknownWordAbandons = true,
          .countReaderErrors = false,
          .endLineKeepsErrors = true};
}
