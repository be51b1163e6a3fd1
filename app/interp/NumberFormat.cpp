// Number formatting for the output line (see NumberFormat.h).
#include "interp/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "qvxconsts.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"

namespace {

// Puts a field of w columns made by `format` at Column.
template <typename Format>
void PutField(INT4 w, Format format) {
  std::string field(static_cast<size_t>(std::max(w, 0)), ' ');
  format(field.data());
  OUTTEXT(w, field.data());
}

}  // namespace

void OUTREAL(const double& x, const INT4& w, const INT4& d) {
  INT4 width = w;
  if (w == 0) {
    INT4 B1 = 1, B2 = 1, A = 0;
    OUTDIGITS(x, 6, B1, A);
    OUTDIGITS(x, B1 + d, B2, A);  // sees a digit added by rounding at d decimals
    width = std::min(B2 + d + (x < 0 ? 1 : 0) + (d > 0 ? 1 : 0), 12);
  }
  PutField(width, [&](char* field) { OUTNUMBER(x, width, d, field); });
}

void OUTFIXED(const double& x, const INT4& w, const INT4& k) {
  const INT4 S = k > 0 ? k : std::min(w, 7);
  INT4 D = 0;
  if (x != 0) {
    INT4 B = 1;
    OUTDIGITS(x, S, B, D);
  }
  D = std::min(D, 9);
  if (w > 0) D = std::min(D, x >= 0 ? w - 2 : w - 3);
  D = std::max(D, 0);
  OUTREAL(x, w, D);
}

void OUTVALUE(const double& x, const INT4& w, const INT4& k) {
  const double n = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
  // Only a whole number that an integer can hold takes the integer form; larger
  // values (the missing value among them) go to the fixed form, which handles them.
  constexpr double kLargestInteger = 2147483647.0;
  if (std::fabs(x - n) <= (1 + x) * 1e-12 && std::fabs(n) <= kLargestInteger)
    OUTINT(static_cast<INT4>(n), w);
  else
    OUTFIXED(x, w, k);
}

void OUTINT(const INT4& n, const INT4& w) {
  // The added tenth keeps the rounding of the fixed field from ever lowering a
  // whole number, for negative numbers too (-5 becomes -4.9, shown as -5).
  const double tenth = 0.1f;
  OUTREAL(n + tenth, w, 0);
}

void OUTGNUM(const double& x, const INT4& w, const INT4& k) {
  const INT4 S = k > 0 ? k : std::min(w, 7);
  PutField(w, [&](char* field) { FMTEXPON(x, w, S, field); });
}

void OUTSIGDIG(const double& x, const INT4& w, const INT4& k) {
  INT4 B = 1, D = 0, E = 0;
  if (x != 0) {
    const double magnitude = std::fabs(x);
    const INT4 one = 1;
    VALFMT(&x, one, one, E, magnitude);
    OUTDIGITS(magnitude, k, B, D);
  }
  D = std::max(std::min({-E, D, 9}), 0);
  INT4 W = B + D + (D > 0 ? 1 : 0) + (x < 0 ? 1 : 0);
  if (w > 0) W = std::min(W, w);
  OUTREAL(x, W, D);
}

void VALSFMT(const INT4& start, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D) {
  VALSFMT(n > 0 ? mWorkArea().Words(start) : nullptr, n, big, sig, maxDec, maxW, W, D);
}

void VALSFMT(const double* values, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D) {
  INT4 neg = 0;
  for (INT4 i = 0; i < n; ++i)
    if (values[i] < 0) neg = 1;
  INT4 E = 0;
  VALFMT(values, n, n, E, big);
  INT4 B = 1, D0 = 0;
  if (big != 0) OUTDIGITS(big, sig, B, D0);
  D = std::max(std::min({-E, D0, maxDec}), 0);
  W = std::min(B + D + neg + (D > 0 ? 1 : 0), maxW);
}
