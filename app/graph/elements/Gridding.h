// The gridding of scattered (x, y, z) data onto a rectangular mesh for contour
// and surface plots of irregular data: the points are triangulated, the partial
// derivatives of orders 1 to 4 are estimated at every point, and each triangle
// carries a degree-9 polynomial that joins its neighbours with continuous value,
// first and second derivatives (GridTriangle.h). Nodes outside the convex hull of
// the points are not written: they keep the caller's fill value.
//
// Errors go to the error recorder: the argument checks are internal assertions of
// module GCGRID (message 63, severity 4); all points on one line message 169,
// a repeated point message 170, a floating-point fault message 0, all severity 4.
#pragma once
#include <span>

#include "qvxtypes.h"

// Interpolates the N points onto the NX by NY mesh XI x YI: node (i, j) goes to
// ZI[(j - 1) LDZ + i - 1]. WK: 14 N doubles (the derivatives, N rows of 14,
// column after column); IWK: 7 N integers (the adjacency lists in the first 6 N,
// the end array in the next N).
void GRIDINTP(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z, INT4 NX,
              INT4 NY, std::span<const double> XI, std::span<const double> YI, std::span<double> ZI, INT4 LDZ,
              std::span<double> WK, INT4 LWK, std::span<INT4> IWK, INT4 LIWK);

// Triangulates the points into IWK and estimates the 14 derivatives of every point
// into WK (column c of point p at WK[(c - 1) N + p - 1]).
void GRIDDERIV(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z,
               std::span<double> WK, INT4 LWK, std::span<INT4> IWK, INT4 LIWK);

// Estimates the gradient of the values F at the points of the triangulation
// (IADJ, IEND) by sweeps of local weighted fits, starting from and updating G
// (x derivatives in G[0..N-1], y derivatives in G[N..2N-1]). NIT: the most
// sweeps in, the sweeps made out on convergence (change measure <= EPS). IER 0
// converged, 1 not within NIT sweeps, 2 bad input (N < 3, EPS < 0 or NIT < 0;
// NIT is then 0).
void GRIDGRAD(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> F,
              std::span<const INT4> IADJ, std::span<const INT4> IEND, double EPS, INT4& NIT, std::span<double> G,
              INT4& IER);

// The interpolation proper, on a triangulation and derivatives already in IWK and
// WK: every node inside or on a triangle gets the triangle's polynomial. Returns
// after recording message 0 when a floating-point fault is pending.
void GridTriangleNodes(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z,
                       INT4 NX, INT4 NY, std::span<const double> XI, std::span<const double> YI,
                       std::span<double> ZI, INT4 LDZ, std::span<const double> WK, std::span<const INT4> IWK);

// Reads the floating-point fault flag after a step of a long graph computation:
// when a fault is pending, records message 0 with severity 4 and returns true (the
// computation ends).
bool GraphComputationFault();
