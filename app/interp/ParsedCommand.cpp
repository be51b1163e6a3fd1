// The one parsed command record, and the argument values in the work area.
#include "interp/ParsedCommand.h"

#include "compute/VariableAccess.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {
bool IsArgument(INT4 n) { return n >= 1 && n <= ArgLimit; }
}  // namespace

ParsedCommand& mParsedCommand() {
  // Built at the first call and kept until the program ends, so references stay valid and callers
  // see each other's changes.
  static ParsedCommand command;
  return command;
}

double mArgTypedOrVariableNumber(INT4 n) {
  return IsArgument(n) ? mWorkArea().Word(ArgValueBase + n) : kMissingValue;
}

void mSetArgTypedOrVariableNumber(INT4 n, double value) {
  if (IsArgument(n)) mWorkArea().SetWord(ArgValueBase + n, value);
}

double mArgNumber(INT4 n) {
  if (!IsArgument(n)) return kMissingValue;
  const ParsedCommand& command = mParsedCommand();
  const INT4 kind = command.ArgKind[n - 1];
  if (kind == VT_CONST) {
    // Preset so that a constant for which no value is delivered reads as unset.
    double value = GETUNSET();
    mGetConstValue(command.ArgRef[n - 1], value);
    return value;
  }
  // A column's slot holds its number, so C5 would otherwise read as 5.
  return kind == VT_COL || kind == VT_MAT ? kMissingValue : mArgTypedOrVariableNumber(n);
}
