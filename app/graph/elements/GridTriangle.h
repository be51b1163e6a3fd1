// The degree-9 polynomial of one triangle of the gridding: it takes the value and
// the partial derivatives of orders 1 to 4 given at the three vertices, and along
// every edge its value, first and second normal derivative depend only on the
// edge's two end points, so neighbouring triangles join with continuous value,
// first and second derivatives.
//
// In the triangle's own coordinates (u, w), P = P3 + u (P1 - P3) + w (P2 - P3),
// the polynomial p(u, w) = sum of c(i, j) u^i w^j over i + j <= 9 (55
// coefficients) is the one that
// - matches at each vertex all derivatives up to order 4 (45 conditions);
// - has, along each edge, a first normal derivative of degree at most 7 and a
//   second normal derivative of degree at most 5 (9 conditions);
// - at the centroid equals the mean of the three vertices' degree-5 Taylor values
//   there, the fifth-order term of each taken from the differences of the fourth
//   derivatives between the vertices (1 condition fixing the multiple of the
//   bubble u^3 w^3 (1 - u - w)^3: symmetric in the vertices, linear in the data,
//   and exact, like every condition above, for polynomials of degree 5).
#pragma once
#include <array>
#include <span>

#include "qvxtypes.h"

// Derivative data per vertex: 14 values in the order z_x, z_y, z_xx, z_xy, z_yy,
// z_xxx, z_xxy, z_xyy, z_yyy, z_xxxx, z_xxxy, z_xxyy, z_xyyy, z_yyyy.
inline constexpr int kGridDerivatives = 14;
inline constexpr int kGridCoefficients = 55;

// One triangle, from its set-up to its evaluations.
struct GridTriangleState {
  double x3 = 0, y3 = 0;                     // vertex 3, the origin
  double eu[2] = {0, 0}, ew[2] = {0, 0};     // P1 - P3 and P2 - P3
  double inverse[2][2] = {{0, 0}, {0, 0}};   // (dx, dy) -> (u, w)
  // Directional derivatives d^(a+b) / du^a dw^b at each vertex (index 0..2 for
  // vertices 1..3), a + b <= 4.
  double d[3][5][5] = {};
  // c(i, j) at [i][j], i + j <= 9.
  double c[10][10] = {};
};

// Sets up the triangle from its vertices' x, y, z and derivative rows (TD: three
// rows of 14, vertex after vertex). K, the number of edges at vertex 3 to prepare,
// is always 2.
void GRIDEDGE(GridTriangleState& t, std::span<const double> TX, std::span<const double> TY,
              std::span<const double> TZ, std::span<const double> TD, INT4 K);
// Computes the 55 coefficients.
void GRIDCOEF(GridTriangleState& t, std::span<const double> TD);
// The polynomial at (x3 + DX, y3 + DY), in nested form: outer in u, inner in w.
void GRIDEVAL(const GridTriangleState& t, double DX, double DY, double& P);
