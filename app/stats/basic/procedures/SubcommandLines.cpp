// The subcommand loop (see SubcommandLines.h).
#include "stats/basic/procedures/SubcommandLines.h"

#include "compute/ErrorRecorder.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"

namespace {
constexpr INT4 kLineLimit = 30000;
}  // namespace

void ReadSubcommandLines(const char* keywords, const INT4* patterns, INT4 count, WorkArea& WORK,
                         const std::function<bool(INT4 keyword, INT4 endFlag)>& take) {
  for (INT4 line = 1;; ++line) {
    if (line > kLineLimit) return colcmd::Fail(msg::kImpossible);
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) {
      if (errorFlag == 0) mParsedCommand().SkipExecution = 1;  // ABORT
      return;
    }
    if (errorFlag != 0) {
      if (subc::FromKeyboard() && endFlag == 0) continue;
      return;
    }
    if (result == 2) {  // HELP
      if (endFlag != 0) return;
      continue;
    }
    if (result < 4) return;
    if (!take(result, endFlag)) return;
    if (endFlag != 0) return;
  }
}

bool TypedAgain(INT4 endFlag) {
  if (!(subc::FromKeyboard() && endFlag == 0)) return false;
  RESERR();
  return true;
}
