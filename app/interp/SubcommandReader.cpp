// The subcommand reader (see SubcommandReader.h).
#include "interp/SubcommandReader.h"

#include "compute/ErrorRecorder.h"
#include "interp/DispatchSwitches.h"
#include "interp/ParsedCommand.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

// What SUBCRD4 returns before the keywords' numbers.
constexpr INT4 kAbortLine = 1;
constexpr INT4 kHelpLine = 2;
constexpr INT4 kEndLine = 3;

}  // namespace

bool mSubcommandsFollow() { return subc::LastChar() == ';'; }

bool mTypedAtTerminal() { return subc::FromKeyboard(); }

bool mSubcommandLimitReached() { return mSubcommandsFollow() && !subc::WordIs("END "); }

bool mSubcommandsAborted() { return mReaderState().EndOfInput <= 0; }

SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count,
                               const SubcommandHandler& handler, WorkArea& WORK, const SubcommandRules& rules) {
  const auto abandon = [&rules] {
    if (rules.abortSkipsExecution) mParsedCommand().SkipExecution = 1;
    return SubcommandEnd::kAbandoned;
  };
  for (INT4 line = 0; line < rules.lineLimit; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    INT4 endFlag = 0;  // the line ended with "."
    bool retype = false;
    if (rules.resetBeforeEachLine) RESERR();
    if (rules.errorsClearedEachLine) {
      RESERR();
      mErrorState().IERROR = 0;
      mErrorState().NOSTOR = 0;
    }
    if (rules.newRoundEachLine) SUBCRESET();
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    const INT4 readerEnd = endFlag;
    if (result == kAbortLine) return abandon();
    if (result == kEndLine && rules.endLineAlwaysEnds) return SubcommandEnd::kDone;
    if (result == 0 && rules.unknownWordFails) return SubcommandEnd::kFailed;
    INT4 lineEnd = endFlag;  // as the reader and the handler leave it
    if (result == kHelpLine) {
      if (rules.helpShown && mParsedCommand().SubLevel < 1) CMDHELP(1);
    } else if (result == kEndLine) {
      if (rules.endLineKeepsErrors)
        return errorFlag && !mTypedAtTerminal() ? SubcommandEnd::kFailed : SubcommandEnd::kDone;
      endFlag = 1;
    } else if ((!errorFlag && (mErrorState().IERROR == 0 || rules.handlerSeesGroupErrors)) ||
               (rules.keywordSeenOnError > 0 && result == rules.keywordSeenOnError + kEndLine)) {
      if (result > kEndLine && result <= count + kEndLine) {
        switch (handler(result - kEndLine)) {
          case SubcommandVerdict::kAccepted: break;
          case SubcommandVerdict::kLast: endFlag = lineEnd = 1; break;
          case SubcommandVerdict::kGoOn: endFlag = lineEnd = 0; break;
          case SubcommandVerdict::kRetype: retype = true; break;
          case SubcommandVerdict::kStop: return SubcommandEnd::kFailed;
        }
      } else if (rules.unknownWordAbandons) {
        return abandon();
      }
    }
    const bool typed = mTypedAtTerminal();
    if (errorFlag || mErrorState().IERROR > 0 || (retype && typed)) {
      if (!typed) {
        if (mErrorState().IERROR == 0 && rules.countReaderErrors) REPERR(msg::kUnnumbered, sev::kSevere);
        return SubcommandEnd::kFailed;
      }
      if (errorFlag && rules.refusedAtTerminal) rules.refusedAtTerminal();
      RESERR();  // typed: the user may give the line again
      if (rules.typedRefusalAtEndAbandons && errorFlag) {
        if (readerEnd) return abandon();
        endFlag = 0;
      } else {
        endFlag = rules.typedErrorKeepsEnd   ? lineEnd
                  : rules.forgivenLineGoesOn ? 0
                  : result == kEndLine ? 1 : 0;
      }
    }
    if (endFlag) return SubcommandEnd::kDone;
  }
  if (rules.pastLimit) {
    rules.pastLimit();
    return SubcommandEnd::kFailed;
  }
  if (!rules.limitIsFault) return SubcommandEnd::kDone;
  REPERR(rules.limitMessage, sev::kSevere);
  return SubcommandEnd::kFailed;
}

bool mEnclosingListGoesOn(SubcommandEnd end) {
  if (end == SubcommandEnd::kDone) return mParsedCommand().SubLineHeld != 0;
  return end == SubcommandEnd::kFailed && mErrorState().IERROR == 0;
}
