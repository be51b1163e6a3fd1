// Shared helpers of the multivariate routines (see MultivarSupport.h).
#include "stats/multivar/steps/MultivarSupport.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "worksheet/VariableRef.h"

namespace multivar {

void Label(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  OUTCHARS(text, 8);
}

INT4 Decimals(double x, INT4 s) {
  INT4 before = 0, decimals = 0;
  OUTDIGITS(x, s, before, decimals);
  return std::min(decimals, 7);
}

INT4 SetDecimals(double largest, double smallest, INT4 most, INT4& before) {
  INT4 high = 0, low = 0, unused = 0;
  OUTDIGITS(largest, 6, before, high);
  OUTDIGITS(smallest, 4, unused, low);
  return std::min({high, low, most});
}

// The address asked for is that of row 0; one word further lies row 1. Take the pointer after
// COLALC, which gives the column new storage.
double* Column(INT4 c, WorkArea& WORK) { return WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1); }

bool StoreColumn(INT4 c, const double* values, INT4 n, WorkArea& WORK) {
  COLALC(n, c, 0, 2, WORK);
  if (Failed()) return false;
  std::copy(values, values + n, Column(c, WORK));
  return true;
}

std::vector<double*> PrepareColumns(const std::vector<INT4>& columns, INT4 n, WorkArea& WORK) {
  std::vector<double*> prepared;
  prepared.reserve(columns.size());
  for (INT4 c : columns) {
    COLALC(n, c, 0, 2, WORK);
    // A result shorter than `columns` is the caller's sign of failure.
    if (Failed()) break;
    prepared.push_back(Column(c, WORK));
  }
  return prepared;
}

// Each column CAGETCOL offers is filled with one row, so the next call must offer another. If C500
// is offered first but named, it is held, C501 may be taken instead, and C500 is freed at the end.
INT4 TakeScratchColumn(const std::vector<INT4>& named, WorkArea& WORK) {
  std::vector<INT4> held;
  INT4 c = -1;
  for (;;) {
    CAGETCOL(c, WORK);
    if (c <= 0) break;
    COLALC(1, c, 0, 1, WORK);
    if (Failed()) {
      // c still holds the column whose allocation failed, so it is reset before the return.
      c = -1;
      break;
    }
    *Column(c, WORK) = 0.0;
    if (std::find(named.begin(), named.end(), c) == named.end()) break;
    // A named column stays occupied until the search ends; freed at once, it could be offered
    // again and the loop would not advance.
    held.push_back(c);
  }
  // Reached from every exit of the loop, so held columns are released after a failure too.
  for (INT4 h : held) CAFREECOL(h);
  return c;
}

}  // namespace multivar
