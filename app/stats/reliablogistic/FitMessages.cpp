// Hint and context lines of the iterative fits (see FitMessages.h).
#include "stats/reliablogistic/FitMessages.h"

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "stats/reliablogistic/LifeOutput.h"

// The two tests are independent and there is no fallback, so a kind other than 1 or 2 writes
// nothing.
void MLFITCTX(const INT4& kind) {
  if (kind == 1) mPutForcedLine("For fitted line in probability plot for standardized residuals");
  if (kind == 2) mPutForcedLine("For fitted line in exponential probability plot for Cox-Snell residuals");
}

void MLSTOREHINT(const INT4& indent) {
  OUTSKIP(indent);
  mPutForcedLine("       * Try storing the values and use parametric distribution analysis.");
}

void MLSTARTHINT(const INT4& nUserStart) {
  mPutForcedLine(nUserStart < 1 ? "        * Try specifying starting values."
                                : "        * Try specifying different starting values.");
}

void MLITERHINT(const INT4& iteration) {
  if (iteration < 1) return;
  // The number joins this pending text without padding because its width is 0. OUTFLUSH then ends
  // that line, so the closing forced line starts on one of its own.
  mPutText("        * Set the maximum number of iterations less than ");
  OUTINT(iteration, 0);
  OUTFLUSH();
  mPutForcedLine("        * to see the last defined solution.");
}
