// Contour tracing and band filling on a rectangular mesh (module GCONTCAL).
//
// The surface between the mesh nodes is one bicubic Hermite patch per cell, from
// the node values and the partial derivatives z_x, z_y and z_xy that Akima's local
// method estimates at every node. In lines mode the level curves are followed
// through each cell (so they are smooth curves, not chords); in bands mode the
// region of each band in each cell is bounded by those curves and the cell's
// sides and drawn as one polygon. Cells that no level crosses are drawn whole,
// and a run of such cells of one band along a row as one quadrilateral.
//
// Everything drawn goes through a ContourPieces receiver, which the contour
// element points at the level and band segments of the graph; tests record it.
#pragma once
#include <cmath>
#include <span>
#include <vector>

#include "qvxtypes.h"

// Receives each drawn piece: n points (x, y in data units) as one filled polygon
// (kind 0) or one polyline (kind 1) for the segment with the given number (a band
// number of the caller's BANDS list).
class ContourPieces {
 public:
  virtual ~ContourPieces() = default;
  virtual void GCPIECE(const double* x, const double* y, INT4 n, INT4 segment, INT4 kind) = 0;
};

// Draws the contour picture of Z (node (i, j) at Z[(j - 1) LDZ + i - 1]) over the
// mesh X (NX values) by Y (NY values): the level lines (MODE 1) or the bands
// (MODE 0) of the NLEV strictly increasing LEVELS. Band k lies below LEVELS(k),
// band NLEV + 1 above the top level; BANDS(k) is the segment number of band k
// and of level k's lines. Errors go to the error recorder: mesh or levels not
// strictly increasing write their error line and record message 63; a border or
// line too long writes "The data is too irregular; calculations cannot be
// completed."; a floating-point fault records message 0; all with severity 4,
// ending the picture with what was drawn.
void GCONTSRF(std::span<const double> X, INT4 NX, std::span<const double> Y, INT4 NY, std::span<const double> Z,
              INT4 LDZ, std::span<const double> LEVELS, std::span<const INT4> BANDS, INT4 NLEV, INT4 MODE,
              ContourPieces& out);

// Akima's estimates at every node (same layout as Z with leading dimension NX):
// z_x along the rows, z_y along the columns and z_xy from the mixed slopes.
struct ContourNodeSlopes {
  std::vector<double> zx, zy, zxy;
};
ContourNodeSlopes ContourAkimaSlopes(std::span<const double> X, INT4 NX, std::span<const double> Y, INT4 NY,
                                     std::span<const double> Z, INT4 LDZ);

// A root of f between a and b (fa and fb of opposite signs or one of them 0),
// within tol: secant steps kept inside the bracket, bisection where they stall.
template <typename F>
double GCROOT(F&& f, double a, double b, double fa, double fb, double tol);

template <typename F>
double GCROOT(F&& f, double a, double b, double fa, double fb, double tol) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  double prev = a, fprev = fa;
  for (int guard = 0; guard < 200; ++guard) {
    // best: the end with the smaller |f|; c: the other one.
    double best = b, fbest = fb, other = a;
    if (std::abs(fa) < std::abs(fb)) {
      best = a;
      fbest = fa;
      other = b;
    }
    const double mid = (best + other) / 2.0;
    if (std::abs(mid - best) <= tol) return (a + b) / 2.0;
    double trial = mid;
    if (fbest != fprev) {
      double secant = best - fbest * (best - prev) / (fbest - fprev);
      if (std::abs(secant - best) < tol) secant = best + (mid > best ? tol : -tol);
      const double lo = best < mid ? best : mid, hi = best < mid ? mid : best;
      if (secant > lo && secant < hi) trial = secant;
    }
    prev = best;
    fprev = fbest;
    const double ft = f(trial);
    if (ft == 0.0) return trial;
    if ((ft < 0.0) == (fa < 0.0)) {
      a = trial;
      fa = ft;
    } else {
      b = trial;
      fb = ft;
    }
  }
  return (a + b) / 2.0;
}
