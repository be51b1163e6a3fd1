// Printing the character contour plot (see ContourPlot.h): the Y scale in columns 1
// to 8 with its axis in column 9, X index j of the grid in column j - first + 11.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharRow.h"
#include "graph/chargraph/ContourPlot.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "worksheet/VariableRef.h"

namespace {

// The character of a response value: its band of levels, "-" below the lowest level
// and "+" above the highest (a missing value among them).
char BandSymbol(const ContourState& s, double z) {
  if (z < s.levelStart) return '-';
  if (z > s.levelEnd) return '+';
  const INT4 k = static_cast<INT4>(std::trunc((z - s.levelStart) / s.increment));
  if (k % 4 == 1) return s.blank ? ' ' : ',';
  if (k % 4 == 3) return s.blank ? ' ' : '.';
  return static_cast<char>('A' + k / 2);
}

}  // namespace

void CONTDRAW(WorkArea& WORK) {
  const ContourState& s = mContourState();
  const GridAxis& ya = s.yAxis;
  const GridAxis& xa = s.xAxis;
  const INT4 yDecimals = std::min(mCharDecimals(ya.step, 2), mCharDecimals(ya.origin, 6));
  const INT4 rows = mFGetRCRowCt(VT_COL, s.Z, 0);
  const double* z = WORK.Words(mFGetRCAddress(VT_COL, s.Z, 0) + 1);
  const double* y = WORK.Words(mFGetRCAddress(VT_COL, s.Y, 0) + 1);
  const double* x = WORK.Words(mFGetRCAddress(VT_COL, s.X, 0) + 1);
  const INT4 width = 10 + (xa.last - xa.first + 1) + 8;
  const std::string yName = mCharLabel(VT_COL, s.Y, WORK);
  bool nameShown = false;
  INT4 next = rows - 1;  // rows are taken from the last one back
  for (INT4 sIndex = ya.last; sIndex >= ya.first; --sIndex) {
    CharRow row(width);
    if (mCharRemainder(sIndex, 5) == 0) {
      std::string field(8, ' ');
      OUTNUMBER(sIndex * ya.step + ya.origin, 8, yDecimals, field.data());
      row.Put(1, field);
      row.Put(9, '+');
    } else {
      if (!nameShown && mCharRemainder(sIndex, 5) == 3) {
        row.Put(1, yName);
        nameShown = true;
      }
      row.Put(9, '-');
    }
    for (; next >= 0; --next) {
      const INT4 index = mCharNearest((y[next] - ya.origin) / ya.step);
      if (index < sIndex) break;
      if (index > sIndex) {
        OUTASSERT(FSTRING{const_cast<char*>("CONTOUR "), 8}, 8, FSTRING{const_cast<char*>("404000"), 6}, 6);
        return;
      }
      row.Put(mCharNearest((x[next] - xa.origin) / xa.step) - xa.first + 11, BandSymbol(s, z[next]));
    }
    row.Send();
  }
  CharRow axis(width);
  for (INT4 j = xa.first; j <= xa.last; ++j) axis.Put(j - xa.first + 11, mCharRemainder(j, 10) == 0 ? '+' : '-');
  axis.Put(xa.last - xa.first + 12, mCharLabel(VT_COL, s.X, WORK));
  axis.Send();
  const INT4 xDecimals = std::min(mCharDecimals(xa.step, 2), mCharDecimals(xa.origin, 6));
  const INT4 r = mCharRemainder(xa.first, 10) == 0 ? 10 : mCharRemainder(xa.first, 10);
  OUTSKIP(11 - r);
  for (INT4 j = xa.first; j <= xa.last; ++j) {
    if (mCharRemainder(j, 10) != 0) continue;
    OUTSKIP(2);
    OUTREAL(j * xa.step + xa.origin, 8, xDecimals);
  }
  OUTLINE();
  OUTLINE();
}
