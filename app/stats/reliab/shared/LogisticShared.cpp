// Small routines shared by the logistic regressions and the reliability commands.
#include "stats/reliab/shared/LogisticShared.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compute/VariableAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"

namespace {

void PutText(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }

}  // namespace

// Brings p into the closed range from kProbabilityClamp to 1 - kProbabilityClamp, in place; a NaN
// fails both comparisons and stays NaN.
void PROBCLMP(double& p) {
  if (p > 1.0 - kProbabilityClamp)
    p = 1.0 - kProbabilityClamp;
  else if (p <= kProbabilityClamp)
    p = kProbabilityClamp;
}

bool TOTCHK(const double& total) {
  // The total arrives as a double so that a count beyond the largest 32-bit signed integer can
  // still be compared; a NaN is refused too.
  if (total <= 2147483647.0) return true;
  const std::string text = "Total number of observations must be < = 2147483647.";
  OUTERROR(static_cast<INT4>(text.size()), text.c_str());
  return false;
}

void CASESNT(const INT4& used, const INT4& rows, const INT4& frequencyFlag, INT4& difference) {
  // Set before the early return, so the caller gets the difference even when it is 0 and nothing
  // is printed; 20 rows with 17 used give 3.
  difference = rows - used;
  if (difference == 0) return;
  OUTINT(used, 5);
  PutText(" cases were used");
  OUTLINE();
  OUTINT(difference, 5);
  PutText(" cases contained missing values");
  if (frequencyFlag > 0) {
    OUTLINE();
    PutText("      or was a case with zero frequency.");
  }
  OUTLINE();
  OUTLINE();
}

void DIVHINT(const INT4& t) {
  if (t < 1) return;
  PutText("        * Set the maximum number of iterations less than ");
  OUTINT(t, 0);
  OUTFLUSH();
  PutText("        * to see the last defined solution.");
  OUTFLUSH();
}

// A k of 0 or below stores nothing and reports no error.
void STORECON(const INT4& k, const double& value) {
  if (k > 0) mSetConstValue(k, value);
}

INT4 DECFIX(const double& v, const INT4& s) {
  INT4 before = 0;
  INT4 decimals = 0;
  OUTDIGITS(v, s, before, decimals);
  // Magnitudes above 1 get at most 4 decimals; exactly 1 takes the path below.
  if (std::fabs(v) > 1.0) return std::min(decimals, 4);
  const INT4 e = decimals - s;
  // Swaps the s digits for 4, up to 6 decimals: s = 5 with 6 decimals gives e = 1, so 5. From e =
  // 6 on, the count from OUTDIGITS stands.
  if (e < 6) decimals = std::min(e + 4, 6);
  return decimals;
}

void PLOTFITL(INT4 context) {
  if (context == 1)
    PutText("For fitted line in probability plot for standardized residuals");
  else if (context == 2)
    PutText("For fitted line in exponential probability plot for Cox-Snell residuals");
  else
    return;
  // Reached for contexts 1 and 2 only; other values return without output.
  OUTFLUSH();
}

void STOREHNT() {
  PutText("       * Try storing the values and use parametric distribution analysis.");
  OUTFLUSH();
}
