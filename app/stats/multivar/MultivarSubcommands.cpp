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
  // The line limit is reported below, as kTooMany.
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
      WORK, SubcommandPreset::kStatistics, {.message = kListJustEnds});
  switch (end) {
    case SubcommandEnd::kDone:
      if (!mSubcommandLimitReached()) return SubcommandsEnd::kEnded;
      REPERR(msg::kImpossible, sev::kSevere);
      return SubcommandsEnd::kTooMany;
    case SubcommandEnd::kFailed: return handlerFailed ? SubcommandsEnd::kFileError : SubcommandsEnd::kAbandoned;
    case SubcommandEnd::kAbandoned: break;
  }
  return SubcommandsEnd::kAbandoned;
}
