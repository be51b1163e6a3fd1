// The one parsed command record, and the argument values in the work area.
#include "interp/ParsedCommand.h"

#include "qvxconsts.h"

namespace {
bool IsArgument(INT4 n) { return n >= 1 && n <= ArgLimit; }
}  // namespace

ParsedCommand& mParsedCommand() {
  static ParsedCommand command;
  return command;
}

double mArgValue(INT4 n) { return IsArgument(n) ? mWorkArea().Word(ArgValueBase + n) : kMissingValue; }

void mSetArgValue(INT4 n, double value) {
  if (IsArgument(n)) mWorkArea().SetWord(ArgValueBase + n, value);
}
