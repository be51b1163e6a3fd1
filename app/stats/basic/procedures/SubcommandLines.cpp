// What the procedures' handlers share (see SubcommandLines.h).
#include "stats/basic/procedures/SubcommandLines.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"

// Turns the error state and the line's ending into a handler's answers; the end flag is taken
// first, since an error recorded later would set it too.
INT4 LineEndFlag() { return Failed() || subc::LastChar() == '.' ? 1 : 0; }

SubcommandVerdict LineVerdict(bool taken, INT4 endFlag) {
  if (!taken) return SubcommandVerdict::kStop;
  return Failed() && endFlag != 0 ? SubcommandVerdict::kStop : SubcommandVerdict::kAccepted;
}

bool NotCancelled(SubcommandEnd end) { return !mSubcommandsAborted(end); }

bool TypedAgain(INT4 endFlag) {
  // Leaving before RESERR keeps the error standing for a last line or one not typed.
  if (!(subc::FromKeyboard() && endFlag == 0)) return false;
  RESERR();
  return true;
}
