// The character graph of autocorrelations, partial autocorrelations and cross
// correlations (see TimeSeries.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "interp/MainLoop.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "stats/quality/TimeSeries.h"

namespace {

constexpr INT4 kColumnKind = 3;
constexpr INT4 kZeroColumn = 38;  // the column of correlation 0, under the middle "+"

void Name(INT4 column, WorkArea& WORK) {
  const INT4 unused = 0, width = 0, flags = 0;
  OUTVNAME(kColumnKind, column, unused, width, flags, WORK);
}

void TitleLine(INT4 kind, INT4 first, INT4 second, WorkArea& WORK) {
  if (kind < 0) {
    mPutText("CCF - correlates ");
    Name(first, WORK);
    mPutText("(t) and ");
    Name(second, WORK);
    mPutText("(t+k)");
  } else {
    if (kind == kGraphPacf) mPutText("P");
    mPutText("ACF of ");
    Name(first, WORK);
  }
  OUTLINE();
}

// Labels -1.0 .. 1.0: the first value -0.999 and each next 0.2 larger, in single
// precision, so that no label reads -0.0.
void ScaleLines() {
  OUTSKIP(9);
  float label = -0.999f;
  for (int i = 0; i < 11; ++i, label += 0.2f) OUTREAL(static_cast<double>(label), 5, 1);
  OUTLINE();
  OUTSKIP(12);
  for (int i = 0; i < 10; ++i) mPutText("+----");
  mPutText("+");
  OUTLINE();
}

// A value that could not be computed (the missing value) shows "*" and no bar.
void ValueLine(INT4 lag, double value) {
  OUTINT(lag, 3);
  if (value >= kMissingValue) {
    OUTREAL(value, 8, 3);
    OUTLINE();
    return;
  }
  const double c = std::clamp(value, -1.0, 1.0);
  OUTREAL(c, 8, 3);
  const INT4 L = static_cast<INT4>(std::fabs(c) * 25.00000055879356 + 0.5);
  OUTTAB(c >= 0.0 ? kZeroColumn : kZeroColumn - L);
  for (INT4 i = 0; i <= L; ++i) OUTCHAR('X');
  OUTLINE();
}

}  // namespace

void CORRGRAPH(std::span<const double> c, INT4 kind, INT4 firstColumn, INT4 secondColumn, WorkArea& WORK) {
  const INT4 N = static_cast<INT4>(c.size());
  PUTTITLE();
  OUTPAGE(N + 6);
  OUTLINE();
  TitleLine(kind, firstColumn, secondColumn, WORK);
  OUTLINE();
  ScaleLines();
  for (INT4 i = 1; i <= N; ++i) ValueLine(kind < 0 ? i - 1 - N / 2 : i, c[static_cast<size_t>(i - 1)]);
  OUTLINE();
}
