// What the Z and t procedures and the runs test share (see SimpleTests.h).
#include <cstring>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SimpleTests.h"

namespace simptest {

// Wraps the storage, label and digit routines for the test procedures, so that callers need not
// repeat their fixed arguments. The functions share no state apart from the error record, which
// MeanAndSd alters and puts back.
Counts ColumnCounts(INT4 column) {
  Counts c;
  const INT4 kind = colcmd::kColumn;
  mFGetColStorage(kind, column, c.n, c.missing);
  return c;
}

void MeanAndSd(INT4 column, double& mean, double& sd, WorkArea& WORK) {
  ErrorState& e = mErrorState();
  // The restore below wipes any count MEANSD leaves in these two fields, so a caller must test sd
  // for the missing value, as ONESAMPOUT does.
  const INT4 failed = e.IERROR, blocked = e.NOSTOR;
  e.IERROR = e.NOSTOR = 0;
  const INT4 useMask = 1;
  MEANSD(column, useMask, mean, sd, WORK);
  e.IERROR = failed;
  e.NOSTOR = blocked;
}

INT4 Label(INT4 column, char (&text)[8], WorkArea& WORK) {
  const INT4 unused = 0, width = 8, nameOrNumber = 1, left = -1, kind = colcmd::kColumn;
  VARLBL(kind, column, FSTRING{text, 8}, unused, width, nameOrNumber, left, WORK, WORK);
  // The text has no terminating null; use this length, or all 8 characters as PutLabel does to
  // keep table columns aligned.
  return LENTRM(FSTRING{text, 8}, width);
}

void PutLabel(INT4 column, WorkArea& WORK) {
  char text[8];
  Label(column, text, WORK);
  mPutText(std::string_view(text, 8));
}

std::string_view AlternativeText(INT4 alternative) {
  return alternative < 0 ? "<" : alternative == 0 ? "not =" : ">";
}

INT4 DecimalsFor(double x, INT4 s) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, s, before, after);
  return after;
}

INT4 DigitsBefore(double x, INT4 s) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, s, before, after);
  return before;
}

void Check(const char* location) {
  // Exactly 6 characters of location are passed, so it must have at least that many, as SIMP01
  // does.
  OUTASSERT(FSTRING{const_cast<char*>("SIMPSTAT"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

}  // namespace simptest
