// The subcommand loop of PCA and FACT (see MultivarSubcommands.h).
#include "stats/multivar/MultivarSubcommands.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kLineLimit = 5000;

}  // namespace

SubcommandsEnd mMultivarSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 helpNumber,
                                    const std::function<void(INT4 keyword)>& handle, bool& lastLine,
                                    WorkArea& WORK) {
  lastLine = false;
  for (INT4 line = 0; line < kLineLimit; ++line) {
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRESET();
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) return SubcommandsEnd::kAbandoned;
    if (errorFlag != 0) {
      if (subc::FromKeyboard() && endFlag == 0) continue;
      return endFlag != 0 && subc::FromKeyboard() ? SubcommandsEnd::kEnded : SubcommandsEnd::kAbandoned;
    }
    if (result == 2) {
      CMDHELP(helpNumber);
      if (endFlag != 0) return SubcommandsEnd::kEnded;
      continue;
    }
    if (result == 3) return SubcommandsEnd::kEnded;
    if (result < 4 || result > count + 3) return SubcommandsEnd::kAbandoned;
    handle(result - 3);
    if (Failed()) {
      if (!subc::FromKeyboard()) {
        lastLine = endFlag != 0;
        return SubcommandsEnd::kFileError;
      }
      RESERR();
    }
    if (endFlag != 0) return SubcommandsEnd::kEnded;
  }
  REPERR(msg::kImpossible, sev::kSevere);
  return SubcommandsEnd::kTooMany;
}
