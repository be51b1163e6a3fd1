// The subcommand loop (see SubcommandLines.h).
#include "stats/basic/procedures/SubcommandLines.h"

#include "compute/ErrorRecorder.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"

namespace {
constexpr INT4 kLineLimit = 30000;
}  // namespace

bool ReadSubcommandLines(const char* keywords, const INT4* patterns, INT4 count, WorkArea& WORK,
                         const std::function<bool(INT4 keyword, INT4 endFlag)>& take) {
  for (INT4 line = 1;; ++line) {
    if (line > kLineLimit) return colcmd::Fail(msg::kImpossible), true;
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) return errorFlag != 0;  // ABORT cancels the command
    if (errorFlag != 0) {
      if (subc::FromKeyboard() && endFlag == 0) continue;
      return true;
    }
    if (result == 2) {  // HELP
      if (endFlag != 0) return true;
      continue;
    }
    if (result < 4) return true;
    if (!take(result, endFlag)) return true;
    if (endFlag != 0) return true;
  }
}

bool TypedAgain(INT4 endFlag) {
  if (!(subc::FromKeyboard() && endFlag == 0)) return false;
  RESERR();
  return true;
}
