// The character graphs' subcommand loop (see CharSubcommands.h).
#include "graph/chargraph/CharSubcommands.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"

namespace {

// Results 1 to 3 are the reader's own words; the caller's keywords are numbered from 4.
constexpr INT4 kAbort = 1;
constexpr INT4 kHelp = 2;
constexpr INT4 kEnd = 3;

}  // namespace

bool mCharSubcommandsFollow() { return subc::LastChar() == ';'; }

bool mCharTypedAtTerminal() { return subc::FromKeyboard(); }

void mCharForcedLine(const char* text) {
  OUTTEXT(static_cast<INT4>(std::strlen(text)), text);
  OUTFLUSH();
}

SubcommandEnd mReadCharSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 lineLimit,
                                   const SubcommandHandler& handler, WorkArea& WORK) {
  // Help requests and retyped lines use up the limit too, since continue also advances line.
  for (INT4 line = 0; line < lineLimit; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    INT4 endFlag = 0;
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == kAbort) {
      mParsedCommand().SkipExecution = 1;
      return SubcommandEnd::kAbandoned;
    }
    if (result == kHelp) {
      if (mParsedCommand().SubLevel < 1) CMDHELP(1);
      continue;
    }
    // At the terminal an error flag on the ending line does not fail the list, and RESERR is not
    // called for it.
    if (result == kEnd) return errorFlag && !subc::FromKeyboard() ? SubcommandEnd::kFailed : SubcommandEnd::kDone;
    // An error already recorded counts as well as the reader's flag, so the handler never runs
    // with one pending.
    if (errorFlag || mErrorState().IERROR > 0) {
      if (!subc::FromKeyboard()) return SubcommandEnd::kFailed;
      RESERR();
      continue;
    }
    // With count 5, results 4 to 8 pass and reach the handler as keywords 1 to 5.
    if (result < 4 || result > count + 3) {
      mParsedCommand().SkipExecution = 1;
      return SubcommandEnd::kAbandoned;
    }
    const SubcommandVerdict verdict = handler(result - 3);
    if (verdict == SubcommandVerdict::kLast) return SubcommandEnd::kDone;
    if (verdict == SubcommandVerdict::kRetype) {
      if (subc::FromKeyboard()) {
        RESERR();
        continue;
      }
      // A refusal that recorded no error goes on to the endFlag test, so a closing line still ends
      // the list.
      if (mErrorState().IERROR > 0) return SubcommandEnd::kFailed;
    }
    if (endFlag) return SubcommandEnd::kDone;
  }
  // Reaching lineLimit counts as a normal end.
  return SubcommandEnd::kDone;
}
