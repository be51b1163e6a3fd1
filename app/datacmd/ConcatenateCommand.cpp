// CONCATENATE: the texts of two or more text columns joined row by row into a new
// text column whose width is the sum of the inputs' widths (at most 80). Each input
// keeps its whole width in the result, its value filled out with blanks. Every
// check comes before the output is prepared.
#include <array>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/DataCommands.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kLongestText = 80;
constexpr INT4 kHere = 0;

}  // namespace

void CONCCMD(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count < 3) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  if (mArgKind(count) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
  if (mErrorCount() > 0) return;
  const INT4 out = mArgRef(count);
  const INT4 rows = mFGetRCRowCt(VT_COL, mArgRef(1), kHere);
  if (rows == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  std::vector<INT4> inputs, widths;
  INT4 total = 0;
  for (INT4 i = 1; i < count; ++i) {
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
    const INT4 c = mArgRef(i);
    if (c == out) return mPutError("Last column must be different");
    const INT4 width = mFGetRCTextWidth(VT_COL, c, kHere);
    if (width < 1) return mPutError("Expecting text data");
    const INT4 length = mFGetRCRowCt(VT_COL, c, kHere);
    if (length == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
    if (length != rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    inputs.push_back(c);
    widths.push_back(width);
    total += width;
  }
  if (total > kLongestText) return REPERR(msg::kTextTooLong, sev::kSevere);
  TXTALC(rows, total, out, WORK);
  if (mErrorCount() > 0) return;
  std::array<char, kLongestText> buffer;
  for (INT4 r = 1; r <= rows; ++r) {
    INT4 position = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
      TXTGET(r, inputs[i], widths[i], FSTRING{buffer.data() + position, widths[i]}, WORK);
      position += widths[i];
    }
    TXTPUT(r, out, total, FSTRING{buffer.data(), total}, WORK);
  }
}
