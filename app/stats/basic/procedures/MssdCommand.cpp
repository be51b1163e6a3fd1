// MSSD: the mean successive squared difference of each column, over the runs of
// consecutive nonmissing rows, printed or stored in stored constants.
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/SubcommandSupport.h"
#include "kernels/NumberFields.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/BadColumnNotes.h"
#include "stats/basic/procedures/SimpleTests.h"

using namespace colcmd;
using namespace simptest;

namespace {


// The column's missing values: the count kept with it, or counted when a command
// has just prepared the column.
INT4 MissingCount(INT4 column, const double* x, INT4 n) {
  const INT4 kept = mFGetRCMissingCt(kColumn, column, 0);
  if (kept >= 0) return kept;
  INT4 count = 0;
  for (INT4 i = 0; i < n; ++i) count += mIsMissingValue(x[i]) ? 1 : 0;
  return count;
}

enum class Usability { kEmpty, kInsufficient, kUsable };

Usability Classify(INT4 column, WorkArea& WORK) {
  const INT4 n = Rows(column);
  if (n == 0) return Usability::kEmpty;
  const double* x = ColumnValues(column, WORK);
  const INT4 nm = n - MissingCount(column, x, n);
  if (nm < 2) return Usability::kInsufficient;
  // With more than about half the rows present two of them must be neighbours.
  if (n == nm || (n + 1) / 2 + 1 <= nm) return Usability::kUsable;
  for (INT4 i = 1; i < n; ++i)
    if (!mIsMissingValue(x[i - 1]) && !mIsMissingValue(x[i])) return Usability::kUsable;
  return Usability::kInsufficient;
}

// S / (2 T) over all neighbouring pairs of nonmissing values; missing without one.
double Mssd(INT4 column, WorkArea& WORK) {
  const INT4 n = Rows(column);
  const double* x = ColumnValues(column, WORK);
  double sum = 0.0;
  INT4 pairs = 0;
  for (INT4 i = 1; i < n; ++i) {
    if (mIsMissingValue(x[i - 1]) || mIsMissingValue(x[i])) continue;
    const double d = x[i] - x[i - 1];
    sum += d * d;
    ++pairs;
  }
  return pairs == 0 ? kMissingValue : sum / (2.0 * pairs);
}

// One result: alone as "MSSD for label = value", else as a row of a table headed
// before its first row.
void MSSDLINE(INT4 usable, INT4 column, double value, bool& headed, WorkArea& WORK) {
  INT4 w = 10, d = 9;
  if (value >= 1e-12) {
    INT4 b = 0;
    OUTDIGITS(value, 3, b, d);
    w = b + d + 1;
  }
  if (usable == 1) {
    OUTLINE();
    mPutText("MSSD for ");
    char text[8];
    const INT4 length = Label(column, text, WORK);
    mPutText(std::string_view(text, static_cast<size_t>(length)));
    mPutText(" = ");
    OUTREAL(value, w, d);
    OUTLINE();
    return;
  }
  if (!headed) {
    OUTPAGE(usable + 2);
    OUTLINE();
    mPutText(" Column          MSSD");
    OUTLINE();
    headed = true;
  }
  PutLabel(column, WORK);
  OUTREAL(value, 12, d);
  OUTLINE();
}

}  // namespace

void MSSDCMD(WorkArea& WORK) {
  mErrorState().ERMODE = kStoring;
  const INT4 n = mArgCount();
  if (n == 0) return Fail(msg::kIllegalArgumentCount);
  INT4 p = 0;
  for (INT4 i = 1; i <= n && mArgKind(i) == kColumn; ++i) p = i;
  const bool storing = p < n;
  if (!storing) {
    mErrorState().ERMODE = kPrinting;
  } else {
    if (p == 0 || n != 2 * p) return Fail(msg::kIllegalSequence);
    for (INT4 i = p + 1; i <= n; ++i)
      if (mArgKind(i) != kConstant) return Fail(msg::kIllegalSequence);
  }
  if (Failed()) return;
  const bool stopAtFirst = storing && !subc::FromKeyboard();
  ColumnNoteList empty, insufficient;
  INT4 usable = 0, firstUsable = 0;
  for (INT4 i = 1; i <= p; ++i) {
    const Usability u = Classify(mArgRef(i), WORK);
    if (u == Usability::kUsable) {
      if (usable++ == 0) firstUsable = i;
      continue;
    }
    (u == Usability::kEmpty ? empty : insufficient).Add(mArgRef(i));
    if (stopAtFirst) {
      BADCOLNOTES(empty, insufficient, true, WORK);
      return REPERR(msg::kImpossible, sev::kSevere);
    }
  }
  if (usable == 0) {
    BADCOLNOTES(empty, insufficient, storing, WORK);
    if (stopAtFirst) REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  bool headed = false;
  for (INT4 i = 1; i <= p; ++i) {
    const double value = i < firstUsable ? kMissingValue : Mssd(mArgRef(i), WORK);
    if (storing) {
      mFSetConstValue(mArgRef(p + i), value);
    } else if (!mIsMissingValue(value)) {
      MSSDLINE(usable, mArgRef(i), value, headed, WORK);
    }
  }
  if (empty.count > 0 || insufficient.count > 0) BADCOLNOTES(empty, insufficient, false, WORK);
}
