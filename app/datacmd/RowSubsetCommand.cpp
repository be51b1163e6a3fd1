// The hidden commands of command table 6: AAAA defines or clears the current row
// subset (SUBSETDEF); BBBB, CCCC, DDDD and EEEE are reserved and answer as unknown
// commands.
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;
constexpr INT4 kHere = 0;

void Text(const char* text) { OUTTEXT(static_cast<INT4>(std::strlen(text)), text); }

// No argument: the subset in force is cleared, and the user is told; without one
// nothing happens. A quoted text that names no variable is not "no argument": the
// grammar keeps it aside as a file name, and it is refused as an undefined name.
void ClearSubset() {
  if (mParsedCommand().FileNameGiven) return REPERR(msg::kUndefinedName, kSevere);
  if (!mRowMaskInForce()) return;
  INT4 status = 0;
  mRowMaskClear(status);
  PUTTITLE();
  OUTLINE();
  Text("Current subset cleared; all rows are used.");
  OUTLINE();
  OUTLINE();
}

// AAAA [C]: no argument clears the subset; a numeric column with rows defines it
// from its nonzero rows. A refused command leaves the mask as it was.
void SUBSETDEF(WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 count = GETNARG();
  if (count == 0) return ClearSubset();
  if (count > 1) return REPERR(msg::kTooManyArguments, kSevere);
  const INT4 c = pc.ArgRef[0];
  if (pc.ArgKind[0] != VT_COL || mFGetRCTextWidth(VT_COL, c, kHere) != 0) return REPERR(msg::kColumnExpected, kSevere);
  const INT4 rows = mFGetRCRowCt(VT_COL, c, kHere);
  if (rows == 0) return REPERR(msg::kNoDataInColumn, kSevere);
  INT4 status = 0;
  mRowMaskFromColumn(WORK.Words(mFGetRCAddress(VT_COL, c, kHere) + 1), rows, status);
  if (status != 1) {
    Text("* ERROR * ");
    Text("Insufficient memory to define new ");
    Text("subset.");
    OUTFLUSH();
    return REPERR(msg::kUnnumbered, kSevere);
  }
  PUTTITLE();
  OUTLINE();
  Text("Current subset defined by nonzero ");
  Text("rows of ");
  OUTVNAME(VT_COL, c, 0, 0, 0, WORK);
  OUTLINE();
  OUTLINE();
}

}  // namespace

void SUBSETCMD(const INT4& step, WorkArea& WORK) {
  if (step == 1) return SUBSETDEF(WORK);
  REPERR(msg::kUnknownCommand, 3);
}
