// The fit's summary line (see FitSummaryLine.h).
#include "stats/anova/FitSummaryLine.h"

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"

// Builds a single output line piece by piece; rsq and rsqAdj print unscaled, so callers pass
// percents, and are ignored when withRsq is false.
void mPutFitSummaryLine(double S, bool withRsq, double rsq, double rsqAdj) {
  mPutText("S = ");
  OUTFIXED(S, 0, 4);
  if (withRsq) {
    OUTTAB(17);
    mPutText("R-Sq = ");
    OUTREAL(rsq, 0, 1);
    mPutText("%");
    OUTTAB(34);
    mPutText("R-Sq(adj) = ");
    OUTREAL(rsqAdj, 0, 1);
    mPutText("%");
  }
  OUTLINE();
}
