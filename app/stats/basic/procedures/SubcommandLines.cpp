// The subcommand reading (see SubcommandLines.h).
#include "stats/basic/procedures/SubcommandLines.h"

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"

namespace {
constexpr INT4 kLineLimit = 30000;
}  // namespace

bool ReadSubcommandLines(const char* keywords, const INT4* patterns, INT4 count, WorkArea& WORK,
                         const std::function<bool(INT4 keyword, INT4 endFlag)>& take) {
  const SubcommandEnd end = mReadSubcommands(
      keywords, patterns, count,
      [&take](INT4 keyword) {
        // A BY line whose groups failed ends the list whatever its ending.
        const INT4 endFlag = Failed() || subc::LastChar() == '.' ? 1 : 0;
        if (!take(keyword + 3, endFlag)) return SubcommandVerdict::kStop;
        // An error left on the last line stays: the command is cancelled.
        if (Failed() && endFlag != 0) return SubcommandVerdict::kStop;
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kQuietHelp, {.lines = kLineLimit});
  // ABORT cancels the command; the end of the input only ends the list.
  return end != SubcommandEnd::kAbandoned || !mSubcommandsAborted();
}

bool TypedAgain(INT4 endFlag) {
  if (!(subc::FromKeyboard() && endFlag == 0)) return false;
  RESERR();
  return true;
}
