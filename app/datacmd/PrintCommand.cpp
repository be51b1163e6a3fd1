// PRINT (see PrintCommand.h): the command, its pass over the arguments and the
// listing of stored constants. Columns and matrices are laid out in
// PrintColumns.cpp and PrintMatrix.cpp.
#include "datacmd/PrintCommand.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/DataCommands.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kColumnListLimit = 160;  // columns gathered before they are printed
constexpr INT4 kConstantTextLimit = 260;
constexpr INT4 kConstantDigits = 6;
constexpr double kUnsetMark = -1.234E+30;

// The width of the label VARNAM writes for the variable.
INT4 LabelLength(INT4 kind, INT4 number) {
  constexpr INT4 kField = 32;
  char field[kField];
  return VARNAM(kind, number, 0, 0, FSTRING{field, kField}, kField);
}

void Blanks(INT4 n) {
  for (INT4 i = 0; i < n; ++i) OUTCHAR(' ');
}

// The name field of the stored constants: the longest label among those with data.
INT4 ConstantNameField() {
  INT4 field = 0;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_CONST) continue;
    INT4 rows = 0;
    INT4 ignored = 0;
    VARDEFD(VT_CONST, mArgRef(i), rows, ignored);
    if (rows >= 1) field = std::max(field, LabelLength(VT_CONST, mArgRef(i)));
  }
  return field;
}

// One stored constant: its name in the name field, 4 blanks and its value or text.
void PrintConstant(INT4 i, INT4 nameField, WorkArea& WORK) {
  const INT4 k = mArgRef(i);
  if (mIsConstText(k)) {
    char text[kConstantTextLimit];
    INT4 length = 0;
    mFGetConstText(k, FSTRING{text, kConstantTextLimit}, length, kConstantTextLimit);
    OUTVNAME(VT_CONST, k, 0, nameField, 0, WORK);
    Blanks(4);
    mPutText(std::string_view(text, static_cast<size_t>(std::clamp(length, 0, kConstantTextLimit))));
    OUTLINE();
    return;
  }
  const INT4 before = mErrorCount();
  const double value = ARGREAL(i, WORK);
  if (mErrorCount() > before) return;
  OUTVNAME(VT_CONST, k, 0, nameField, 0, WORK);
  Blanks(4);
  const INT4 automatic = 0;
  OUTFIXED(value, automatic, kConstantDigits);
  OUTLINE();
}

// PRINT with arguments: constants and matrices as they are met, columns gathered.
void PrintArguments(bool brief, WorkArea& WORK) {
  const INT4 nameField = ConstantNameField();
  INT4 columns[kColumnListLimit];
  INT4 gathered = 0;
  INT4 undefined = 0;
  const INT4 briefFlag = brief ? 1 : 0;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 kind = mArgKind(i);
    const INT4 number = mArgRef(i);
    INT4 rows = 0;
    switch (kind) {
      case VT_CONST:
        VARDEFD(kind, number, rows, undefined);
        if (rows >= 1) PrintConstant(i, nameField, WORK);
        break;
      case VT_COL:
        VARDEFD(kind, number, rows, undefined);
        columns[gathered++] = number;
        if (gathered == kColumnListLimit) {
          PRINTCOLS(columns, gathered, briefFlag, WORK);
          gathered = 0;
        }
        break;
      case VT_MAT:
        VARDEFD(kind, number, rows, undefined);
        if (rows >= 1) PRINTMAT(number, WORK);
        break;
      default: REPERR(msg::kIllegalArgument, sev::kNote); break;
    }
  }
  if (gathered > 0) PRINTCOLS(columns, gathered, briefFlag, WORK);
  if (undefined > 0) {
    static const char kNote[] = "* NOTE  * One or more variables are undefined.";
    mPutText(kNote);
    OUTLINE();
    OUTLINE();
  }
}

}  // namespace

void VARDEFD(const INT4& kind, const INT4& number, INT4& rows, INT4& undefined) {
  const INT4 worksheet = 0;
  rows = 0;
  switch (kind) {
    case VT_COL:
    case VT_MAT: rows = mFGetRCRowCt(kind, number, worksheet); break;
    case VT_CONST: {
      if (mIsConstText(number)) {
        rows = 1;
        break;
      }
      double value = kUnsetMark;
      mFGetConstValue(number, value);
      rows = value > kUnsetMark ? 1 : 0;
      break;
    }
    default:
      OUTASSERT(FSTRING{const_cast<char*>("IOUTIL  "), 8}, 8, FSTRING{const_cast<char*>("008400"), 6}, 6);
      return;
  }
  if (rows < 1) ++undefined;
}

void PRINTCMD(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  if (mErrorState().NOSTOR > 0) return;
  // The dispatcher runs PRINT with SkipExecution 1; the echo after data entry
  // calls with it clear and gets the brief listing.
  const bool brief = pc.SkipExecution == 0;
  SHOWSESS();
  if (!brief && mSubcommandsFollow()) {
    WRITECMD(WORK);
    return;
  }
  if (mArgCount() < 1) {
    if (subc::MainWordIs("PRIN")) REPERR(msg::kTooFewArguments, sev::kSevere);
    return;
  }
  PUTTITLE();
  PrintArguments(brief, WORK);
}
