// Column steps, the Insert Columns check and the missing-value test (see
// DataEditorColumns.h).
#define QVX_MODULE "DataEditorColumns"

#include "dataedit/DataEditorColumns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "compute/VariableAccess.h"
#include "interp/InterpreterAccess.h"
#include "macro/MacroStatements.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"

namespace {
// Steps between column numbers, checks whether columns can be inserted and recognises the missing
// value. While GETMACK gives this answer, both stepping functions return MCSUFSTEP's result as it
// comes, without a range check.
constexpr INT4 kLocalMacro = 1;  // GETMACK's answer while a local macro runs
}  // namespace

INT4 mGetOffsetCol(INT4 column, INT4 offset) {
  if (GETMACK() == kLocalMacro) return MCSUFSTEP(column, offset);
  const INT4 requested = column + offset;
  if (requested <= 0 || requested > kDEMaxColumns)
    mAssert("!( theRequestedCol <= 0 || theRequestedCol > SEL_NCOL )", QVX_MODULE, __LINE__, MFALSE, 0);
  // The assertion does not stop the call: column 2 with offset -5 returns 0, but 1001 is returned
  // unchanged.
  return std::max(requested, 0);
}

INT4 mGetNextCol(INT4 column) {
  if (GETMACK() == kLocalMacro) return MCSUFSTEP(column, 1);
  return column + 1;
}

MBOOL mDECanInsertColumns() {
  const DE& de = mReadCurrentDE();
  if (de.bBlockingByRows) return MFALSE;
  const INT4 first = std::min(de.i4AnchorCol, de.i4CornerCol);
  // The corner may lie left of the anchor: anchor 5 and corner 3 give first 3 and span 3.
  const INT4 span = std::abs(de.i4CornerCol - de.i4AnchorCol) + 1;
  if (first > de.i4LastCol + 1) return MFALSE;
  return mHasRoomForVars(VT_COL, span);
}

MBOOL mDEIsMissing(double value) {
  static const double missing = mGetConstsXMiss();  // fetched once, on the first call
  // Comparing bytes avoids floating-point equality, under which a NaN never equals itself.
  return std::memcmp(&value, &missing, sizeof value) == 0 ? MTRUE : MFALSE;
}
