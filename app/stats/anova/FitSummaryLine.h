// The line that sums up a least-squares fit: S, and R-Sq and R-Sq(adj) in percent
// where the fit has them. The regression and the design analyses print it alike.
#pragma once

// "S = " and S (4 decimals), then at columns 17 and 34 "R-Sq = " and
// "R-Sq(adj) = " with their percents (1 decimal) when withRsq; the line ends.
void mPutFitSummaryLine(double S, bool withRsq, double rsq, double rsqAdj);
