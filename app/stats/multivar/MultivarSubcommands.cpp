// The subcommand reading of PCA, FACT, CA and DISC (see MultivarSubcommands.h).
#include "stats/multivar/MultivarSubcommands.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"

SubcommandsEnd mMultivarSubcommands(const char* keywords, const INT4* patterns, INT4 count,
                                    const std::function<void(INT4 keyword)>& handle, bool& lastLine,
                                    WorkArea& WORK) {
  lastLine = false;
  bool handlerFailed = false;
  SubcommandRules rules;
  rules.limitIsFault = false;  // reported below as kTooMany
  rules.unknownWordAbandons = true;
  rules.countReaderErrors = false;
  rules.typedErrorKeepsEnd = true;
  rules.listRestartsEachLine = true;
  const SubcommandEnd end = mReadSubcommands(
      keywords, patterns, count,
      [&](INT4 keyword) {
        handle(keyword);
        if (Failed() && !mTypedAtTerminal()) {
          handlerFailed = true;
          lastLine = subc::LastChar() == '.';  // no keyword of these lists reads its own lines
        }
        return SubcommandVerdict::kAccepted;
      },
      WORK, rules);
  switch (end) {
    case SubcommandEnd::kDone:
      // Only END ends the list on a line that goes on with ";"; otherwise the line
      // limit was reached.
      if (!mSubcommandsFollow() || subc::WordIs("END ")) return SubcommandsEnd::kEnded;
      REPERR(msg::kImpossible, sev::kSevere);
      return SubcommandsEnd::kTooMany;
    case SubcommandEnd::kFailed: return handlerFailed ? SubcommandsEnd::kFileError : SubcommandsEnd::kAbandoned;
    case SubcommandEnd::kAbandoned: break;
  }
  return SubcommandsEnd::kAbandoned;
}
