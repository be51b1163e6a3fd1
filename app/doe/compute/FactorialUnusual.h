// The per-row diagnostics of one response of the factorial analysis: fitted
// value, residual, leverage, standardized and deleted residuals, Cook's distance
// and DFITS, and the flags of unusual observations ("R" a large standardized
// residual, "X" a large leverage). The driver stores and prints them.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

struct UnusualInput {
  INT4 left = 0;                        // m, rows the fit left out
  std::vector<double> y;                // n responses (missing: no row)
  // n rows of p coded model values, the caller's (the fit's rows are not copied)
  const std::vector<std::vector<double>>* X = nullptr;
  std::vector<double> b;                // p coded coefficients
  std::vector<double> R;                // the packed factor of X'X = R'R
  double residualSS = 0.0, residualDF = 0.0;
};

struct UnusualRow {
  double fit, residual, leverage;  // the leverage as reported (missing when s is 0)
  double stdevFit, sres, tres, cook, dfits;
  bool rFlag = false, xFlag = false;
};

// The rows' diagnostics; false after "Calculation impossible." (a diagonal of R
// below 1e-12), the rows before it kept.
bool FFACUNUSUAL(const UnusualInput& in, std::vector<UnusualRow>& rows, const std::function<void(std::string_view)>& error);
