// The work area's housekeeping at the start of every command (see
// WorkAreaCommand.h). It belongs to the interpreter's command cycle, whose input
// units, reader mode and output line it uses; only the interpreter calls it.
#include "interp/WorkAreaCommand.h"

#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxbase.h"
#include "worksheet/ColumnSideMemo.h"
#include "worksheet/VariableRef.h"
#include "worksheet/ExistingVariables.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kLimitField = 7;                   // field of the big-value limit in a note
constexpr INT4 kLabelWidth = 8;

// The label of a variable as a note shows it: its name (at most eight characters)
// or its kind letter and number, without trailing blanks.
std::string Label(INT4 kind, INT4 number) {
  const char* name = mGetRCName(kind, number);
  if (*name) {
    std::string label(name, strnlen(name, kLabelWidth));
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (!label.empty()) return label;
  }
  const char letter = kind == VT_CONST ? mGetKonstantAbbr() : kind == VT_MAT ? mGetMatrixAbbr() : mGetColumnAbbr();
  return letter + std::to_string(number);
}

// " * NOTE * " [count] " ...larger than " limit " in <kind> " label " converted to missing"
void WriteNote(const char* count, INT4 converted, const char* larger, const char* where, const std::string& label) {
  mPutText(" * NOTE * ");
  if (count) {
    const INT4 width = 0;
    OUTINT(converted, width);
  }
  mPutText(larger);
  const double limit = GETBIG();
  const INT4 field = kLimitField;
  const INT4 digits = 0;
  OUTGNUM(limit, field, digits);
  mPutText(where);
  mPutText(label);
  mPutText(" converted to missing");
  OUTFLUSH();
}

}  // namespace

void BIGMIS(WorkArea& WORK, WorkArea&) {
  if (!mWorkGuardIntact(WORK)) mBookCheck("088000");
  if (WORK.base) WORK.SetWord(WORK.size + 1, mWorkGuardValue());

  if (GETINTR() == 1 && GETINPU() == GETTTYU()) {
    ErrorState& errors = mErrorState();
    errors.IERROR = errors.NOSTOR = errors.NOSTCR = 0;
  }

  // An absent constant reads as unset, or as the missing value, e or pi: never too
  // large; an absent column holds no values.
  mForEachExistingRCVariable(VT_CONST, mGetFirstConstID(), mGetLastConstID(), [](INT4 k) {
    double value = 0.0;
    mGetConstValue(k, value);
    if (value != kMissingValue && value != kReservedConstant && value >= GETBIG()) {
      mSetConstValue(k, kMissingValue);
      WriteNote(nullptr, 0, " Value larger than ", " in constant ", Label(VT_CONST, k));
    }
  });

  // At the start of a command whose columns and matrices nothing has reached since
  // the last command's passes, their counts and ranges are as those passes left them.
  const bool columnsAsBefore = mColumnPassesMaySkip();
  if (!columnsAsBefore) {
    mForEachExistingRCVariable(VT_COL, mGetFirstColID(), mGetLastColID(), [](INT4 c) {
      if (mGetRCMissingCt(VT_COL, c) >= 0) return;
      const INT4 converted = mFUpdateColMissingCt(c);
      if (converted > 0) WriteNote("", converted, " values larger than ", " in column ", Label(VT_COL, c));
    });
  }

  if (Worksheet* worksheet = mGetCurrentWorksheet()) {
    for (INT4 kind : {VT_COL, VT_CONST, VT_MAT})
      if (kind == VT_CONST || !columnsAsBefore) worksheet->mRecountVariableRange(kind);
  }
  const INT4 commandMode = 0;
  SETRDMD(commandMode);
  OUTRESET();
  const bool packOnly = mColumnPassesMaySkip();
  WRKPK0(WORK);
  if (packOnly) mColumnPassesLookedAgain();
}
