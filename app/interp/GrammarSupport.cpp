// What the two argument grammars share (see GrammarSupport.h).
#include "interp/GrammarSupport.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace grammar {

INT4 ArgumentReference(double value, INT4 kind) {
  const double high = kind == VT_MAT ? MaxMatrixNumber : MaxVariableNumber;
  // Clamping comes before the cast, because converting a double outside the range of INT4 is
  // undefined in C++. The test is written negated since each comparison with NaN is false.
  if (!(value >= 1.0)) value = 1.0;  // also a value that is not a number
  if (value > high) value = high;
  // Truncation after adding 0.5 rounds halves up: 2.4 gives 2, 2.5 gives 3.
  return static_cast<INT4>(value + 0.5);
}

bool ArgumentListFull() {
  if (mParsedCommand().ArgCount < ArgLimit) return false;
  // Each call on a full list records the error again, so ask once per argument to be added.
  REPERR(msg::kTooManyArgumentsForVersion, sev::kSevere);
  return true;
}

void AppendArgumentWithReference(INT4 kind, double value, INT4 reference, INT4 group) {
  ParsedCommand& cmd = mParsedCommand();
  if (cmd.ArgCount >= ArgLimit) return;  // callers check first; never write past the list
  // The count goes up first, so n is the new argument's position counted from 1, while ArgGroup is
  // indexed from 0.
  const INT4 n = ++cmd.ArgCount;
  mSetArgument(n, kind, reference, value);
  cmd.ArgGroup[n - 1] = group;
}

void AppendArgument(INT4 kind, double value, INT4 group) {
  AppendArgumentWithReference(kind, value, ArgumentReference(value, kind), group);
}

void RefuseTextColumns() {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 worksheet = 0;
  for (INT4 n = 1; n <= cmd.ArgCount; ++n) {
    if (cmd.ArgKind[n - 1] != VT_COL) continue;
    if (mFGetRCTextWidth(VT_COL, mArgRef(n), worksheet) > 0) {
      cmd.CommandState = -1;
      REPERR(msg::kTextColumnsRefused, sev::kSevere);
      // Stopping at the first text column keeps it to one error per call.
      return;
    }
  }
}

void GrammarCheck(const char* location) {
  char module[9] = "FREEREAD";
  char code[7] = "      ";
  // Stops at the terminator, so a location shorter than six characters keeps its trailing blanks.
  for (int i = 0; i < 6 && location[i]; ++i) code[i] = location[i];
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{code, 6}, 6);
}

}  // namespace grammar
