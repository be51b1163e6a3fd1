// PRINTMAT (see PrintCommand.h): a matrix as blocks of columns, all elements with
// one number of decimals in one field width.
#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/VariableAccess.h"
#include "datacmd/PrintCommand.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSignificant = 6;
constexpr INT4 kMostDecimals = 9;
constexpr INT4 kWidestField = 13;

// Decimals that show x with s significant digits.
INT4 Decimals(double x, INT4 s) {
  // Starting values for OUTDIGITS to replace; only the decimals are wanted here.
  INT4 before = 1;
  INT4 after = 0;
  OUTDIGITS(x, s, before, after);
  return after;
}

// Integer digits i and decimals d for the n elements.
void Digits(const double* values, INT4 n, INT4 rows, INT4 cols, INT4& i, INT4& d) {
  double smallest = 0.0;
  double largest = 0.0;
  XMINMX(values, n, smallest, largest);
  const double L = std::max(std::fabs(smallest), std::fabs(largest));
  i = 1;
  d = 0;
  // A matrix of zeros leaves with one integer digit and no decimals.
  if (L == 0) return;
  OUTDIGITS(L, kSignificant, i, d);
  // Only a square matrix has its diagonal looked at; otherwise the digits of the largest magnitude
  // decide alone.
  if (rows != cols) return;
  // A positive diagonal element not above the smallest element stands for it.
  double m = smallest;
  for (INT4 k = 0; k < rows; ++k) {
    const double diagonal = values[k * rows + k];
    if (diagonal > 0 && diagonal <= m) m = diagonal;
  }
  // The diagonal can only add decimals. Each pair takes the smaller count, so a tiny m cannot ask
  // for more decimals than L gets with 7 or 8 digits.
  d = std::max({d, std::min(Decimals(m, 4), Decimals(L, 7)), std::min(Decimals(m, 3), Decimals(L, 8))});
}

}  // namespace

void PRINTMAT(const INT4& m, WorkArea& WORK) {
  const INT4 worksheet = 0;
  const INT4 rows = mFGetRCRowCt(VT_MAT, m, worksheet);
  const INT4 cols = mFGetRCColCt(VT_MAT, m, worksheet);
  const INT4 W = mOutputLine().OutputWidth;
  OUTPAGE(rows + 2);
  OUTLINE();
  mPutText(" Matrix ");
  const INT4 natural = 0;
  OUTVNAME(VT_MAT, m, 0, natural, 0, WORK);
  OUTLINE();
  OUTCHAR(' ');
  OUTLINE();
  if (rows < 1 || cols < 1) return;

  const INT4 start = mFGetRCAddress(VT_MAT, m, worksheet);
  const INT4 n = rows * cols;
  // The elements begin one word after the address and run column by column, hence start + (j - 1)
  // * rows + r below.
  const double* values = WORK.Words(start + 1);
  INT4 i = 1;
  INT4 d = 0;
  Digits(values, n, rows, cols, i, d);
  double smallest = 0.0;
  double largest = 0.0;
  XMINMX(values, n, smallest, largest);
  INT4 e = 0;
  VALFMT(values, n, n, e, std::max(std::fabs(smallest), std::fabs(largest)));
  if (e < -4) --e;
  // -e caps the decimals: e = -2 with d = 4 gives 2, and an e of zero or more gives none.
  d = std::max(std::min({-e, d, kMostDecimals}), 0);

  // With i = 2 and d = 3 the field is 2 + 3 + 2 + 1 = 8. Five columns on an 80-wide line would
  // need 45, so it widens to 9: 8 for the number, 1 for the blank after it.
  INT4 w = i + d + 2 + (d >= 1 ? 1 : 0);
  if (w <= 9 && cols * (w + 1) <= W) ++w;
  w = std::min(w, kWidestField);
  if (w < 5) w = 4;
  const INT4 perLine = std::max(W / w, 1);
  for (INT4 first = 1; first <= cols; first += perLine) {
    const INT4 last = std::min(cols, first + perLine - 1);
    OUTPAGE(rows + 1);
    for (INT4 r = 1; r <= rows; ++r) {
      for (INT4 j = first; j <= last; ++j) {
        OUTREAL(WORK.Word(start + (j - 1) * rows + r), w - 1, d);
        OUTCHAR(' ');
      }
      OUTLINE();
      if (mOutputLine().StopPrinting) return;
    }
    OUTLINE();
  }
}
