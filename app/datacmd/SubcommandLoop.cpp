// The data commands' subcommand loop (see SubcommandLoop.h).
#include "datacmd/SubcommandLoop.h"

#include "compute/ErrorRecorder.h"
#include "datacmd/DataDialogue.h"
#include "interp/DispatchSwitches.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

// Reads subcommand lines until one ends the list, passing keyword lines to the handler and turning
// errors into a retry at the terminal or a failure elsewhere.
constexpr INT4 kSevere = 4;

INT4 Errors() { return mErrorState().IERROR; }

}  // namespace

SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 lineLimit,
                               const SubcommandHandler& handler, WorkArea& WORK) {
  INT4 endFlag = 0;
  for (INT4 line = 0; line < lineLimit && !endFlag; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) return SubcommandEnd::kAbandoned;
    if (result == 2) {
      if (mParsedCommand().SubLevel < 1) CMDHELP(1);
    } else if (result == 3) {
      endFlag = 1;
    } else if (result > 3 && !errorFlag && Errors() == 0) {
      // Results 1 to 3 belong to the loop, so result 4 reaches the handler as keyword 1.
      handler(result - 3, endFlag);
      // Tested before the retry below, which would otherwise reset the handler's -1.
      if (endFlag < 0) return SubcommandEnd::kFailed;
    }
    if (errorFlag || Errors() > 0) {
      if (!mAtInteractiveTerminal()) {
        if (Errors() == 0) REPERR(msg::kUnnumbered, kSevere);
        return SubcommandEnd::kFailed;
      }
      RESERR();  // typed: the user may give the subcommand again
      // An error on the ending line still ends the list; elsewhere a handler's 1 is withdrawn.
      endFlag = result == 3 ? 1 : 0;
    }
  }
  if (!endFlag) {
    REPERR(msg::kImpossible, kSevere);
    return SubcommandEnd::kFailed;
  }
  return SubcommandEnd::kDone;
}
