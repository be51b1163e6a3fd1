// The routines of REGRESS behind its two dispatcher entries (REGRPARSE and
// REGREXEC in RegressionCommands.h), in the order REGREXEC runs them, and the
// small helpers they share. They read and fill the command's RegressState.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"
#include "stats/regress/RegressState.h"

// One PREDICT subcommand line and, when it ends with ";", its option lines.
void PREDRD(RegressState& s, INT4& errorFlag, INT4& endFlag, WorkArea& WORK);

// The printed summary: the equation; the rows-used line and coefficient table; the
// S line, analysis of variance and sequential sums of squares.
void REGEQN(const RegressState& s, WorkArea& WORK);
void REGCOEF(const RegressState& s, WorkArea& WORK);
void REGANOVA(const RegressState& s, WorkArea& WORK);

// The row diagnostics, the unusual observations and Durbin-Watson.
void REGDIAG(const RegressState& s, WorkArea& WORK);

// The "Predicted Values" block of the PREDICT lines.
void REGPRED(const RegressState& s, WorkArea& WORK);

// (X'X)^-1 into the XPXI matrix.
void REGXPXI(const RegressState& s, WorkArea& WORK);

// The pure-error test (PURE): REGANOVA calls PUREERR after its error row, which
// prints the "Lack of Fit" and "Pure Error" rows when the test can be done and
// returns an outcome code (1 no replicates, 2 no degrees of freedom for lack of
// fit, 3 pure error (nearly) zero, 4 done with unreplicated rows, 5 no room), and
// PUREMSG after the total row, which prints the code's lines.
void PUREERR(const RegressState& s, INT4 ssDecimals, INT4& code, INT4& unreplicated, WorkArea& WORK);
void PUREMSG(INT4 code, INT4 unreplicated);

// The data-subsetting tests (XLOF): LOFCHECK's preconditions (skip 1: no test
// runs), then the curvature and interaction tests per predictor, which start the
// smallest P value afresh, and the outer X-values test with the verdict.
void LOFCHECK(const RegressState& s, INT4& skip);
void LOFCURV(const RegressState& s, double& minP, WorkArea& WORK);
void LOFOUTER(const RegressState& s, double& minP, WorkArea& WORK);

namespace regress {

// The missing code itself: the regressions take a value above it, such as an F
// beyond it, as the number it is.
inline bool IsMissingCode(double x) { return x == kMissingValue; }

// The values of column c of the current worksheet (row r at element r - 1).
double* Column(INT4 c, WorkArea& WORK);
// The decimals that OUTDIGITS gives x with s significant digits.
INT4 Decimals(double x, INT4 s);
// The column's name, or C and its number.
std::string Name(INT4 column);
// Writes the column's 8-character label (its name or C and its number), aligned
// left (justification -1) or right (1).
void Label(INT4 column, INT4 justification, WorkArea& WORK);
// A scratch column of `rows` missing values for a residual plot that is none of
// the named columns (a named column that happens to be the free one is held
// meanwhile and given back); -1 when none is free.
INT4 ScratchColumn(const std::vector<INT4>& named, INT4 rows, WorkArea& WORK);
// The start of a regression's command line, "C K C ... C" with up to `extra` more
// arguments after the K predictors: the response column, K at least 1 and the K
// predictor columns (appended to `predictors`). Returns K, or 0 with the error
// recorded when the line is refused.
INT4 ReadResponseAndPredictors(INT4 extra, INT4& response, std::vector<INT4>& predictors, WorkArea& WORK);

}  // namespace regress
