// The robust locally weighted regression smoother of the LOWESS element: local
// linear fits with tricube weights over a window of the nearest points, then
// robustness passes that weight each point by the bisquare of its residual over
// six median absolute residuals (W. S. Cleveland's method).
#pragma once
#include <span>

#include "qvxtypes.h"

// Smooths the first n points of x and y (sorted by x ascending, none missing)
// with span F (the fraction of the points each local fit uses, at least two of
// them) and nsteps robustness passes after the first fit; points closer than
// delta to the last fitted one are interpolated. fits and residuals receive n
// values each; a residual below 1E-11 of the largest |y| is stored as 0. With
// fewer than two points the fit is y and the residual 0.
void LOWSMOOTH(std::span<const double> x, std::span<const double> y, INT4 n, double F, INT4 nsteps, double delta,
               std::span<double> fits, std::span<double> residuals);

// One local fit at xs over the window nleft..nright (1-based) of the n points:
// ys the fitted value and ok true, or ok false (ys untouched) when every weight
// is 0. w receives the local weights; robust true multiplies them by the
// robustness weights rw.
void LOWLOCFIT(std::span<const double> x, std::span<const double> y, INT4 n, double xs, double& ys, INT4 nleft,
               INT4 nright, std::span<double> w, bool robust, std::span<const double> rw, bool& ok);
