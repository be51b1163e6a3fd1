// The hidden commands of command table 6: AAAA defines or clears the current row
// subset (SUBSETDEF); BBBB, CCCC, DDDD and EEEE are reserved and answer as unknown
// commands.
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kHere = 0;

// No argument: the subset in force is cleared, and the user is told; without one
// nothing happens. A quoted text that names no variable is not "no argument": the
// grammar keeps it aside as a file name, and it is refused as an undefined name.
void ClearSubset() {
  if (mParsedCommand().FileNameGiven) return REPERR(msg::kUndefinedName, sev::kSevere);
  if (!mRowMaskInForce()) return;
  INT4 status = 0;
  mRowMaskClear(status);
  PUTTITLE();
  OUTLINE();
  mPutText("Current subset cleared; all rows are used.");
  OUTLINE();
  OUTLINE();
}

// AAAA [C]: no argument clears the subset; a numeric column with rows defines it
// from its nonzero rows. A refused command leaves the mask as it was.
void SUBSETDEF(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count == 0) return ClearSubset();
  if (count > 1) return REPERR(msg::kTooManyArguments, sev::kSevere);
  const INT4 c = mArgRef(1);
  if (mArgKind(1) != VT_COL || mFGetRCTextWidth(VT_COL, c, kHere) != 0) return REPERR(msg::kColumnExpected, sev::kSevere);
  const INT4 rows = mFGetRCRowCt(VT_COL, c, kHere);
  if (rows == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  INT4 status = 0;
  mRowMaskFromColumn(WORK.Words(mFGetRCAddress(VT_COL, c, kHere) + 1), rows, status);
  if (status != 1) {
    mPutText("* ERROR * ");
    mPutText("Insufficient memory to define new ");
    mPutText("subset.");
    OUTFLUSH();
    return REPERR(msg::kUnnumbered, sev::kSevere);
  }
  PUTTITLE();
  OUTLINE();
  mPutText("Current subset defined by nonzero ");
  mPutText("rows of ");
  OUTVNAME(VT_COL, c, 0, 0, 0, WORK);
  OUTLINE();
  OUTLINE();
}

}  // namespace

void SUBSETCMD(const INT4& step, WorkArea& WORK) {
  if (step == 1) return SUBSETDEF(WORK);
  REPERR(msg::kUnknownCommand, sev::kError);
}
