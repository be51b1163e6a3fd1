// The gridding of scattered data (see Gridding.h).
#include "graph/elements/Gridding.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "graph/elements/GridTriangle.h"
#include "graph/elements/Triangulation.h"
#include "graph/engine/EngineAssert.h"
#include "qvxmessages.h"

namespace {

// Gradient passes EPS 0, so a run ends before 15 sweeps only if a sweep changes nothing at all.
// Using up the sweeps is not treated as an error.
constexpr INT4 kSweeps = 15;

// An argument of 0 would wrap to a huge index, so the 0 that ends a boundary list must be tested
// for before it gets here.
size_t At(INT4 oneBased) { return static_cast<size_t>(oneBased - 1); }

// The adjacency lists and the end array inside IWK.
std::span<const INT4> Adjacency(std::span<const INT4> iwk, INT4 n) { return iwk.first(static_cast<size_t>(6 * n - 1)); }
// Entry i is the last position of point i's list, and that list begins just after entry i - 1.
// With n = 5 the lists take words 0 to 28 and the ends words 29 to 33.
std::span<const INT4> Ends(std::span<const INT4> iwk, INT4 n) {
  return iwk.subspan(static_cast<size_t>(6 * n - 1), static_cast<size_t>(n));
}

// Column c (1-based) of the N x 14 derivative array, with the next one: the two
// columns GRIDGRAD fills.
std::span<double> Columns(std::span<double> wk, INT4 n, INT4 c, INT4 count) {
  return wk.subspan(static_cast<size_t>((c - 1) * n), static_cast<size_t>(count * n));
}


// Equal neighbours fail too; a single value passes. Within's binary searches rely on this order.
bool Increasing(std::span<const double> v, INT4 n) {
  for (INT4 k = 1; k < n; ++k)
    if (v[At(k + 1)] - v[At(k)] <= 0.0) return false;
  return true;
}

// The mesh indexes (1-based) whose values lie in [low, high]: first..last, empty
// when first > last.
void Within(std::span<const double> v, INT4 n, double low, double high, INT4& first, INT4& last) {
  // For the mesh 0, 1, 2, 3, the range 0.5 to 2 gives first 2, last 3; the range 1.2 to 1.8 holds
  // no node and gives first 3, last 2.
  const auto begin = v.begin(), end = v.begin() + n;
  first = static_cast<INT4>(std::lower_bound(begin, end, low) - begin) + 1;
  last = static_cast<INT4>(std::upper_bound(begin, end, high) - begin);
}

// Runs one gradient estimation: values of column `from` (0 for Z) into columns
// `to` and `to` + 1.
void Gradient(INT4 n, std::span<const double> X, std::span<const double> Y, std::span<const double> values,
              std::span<const INT4> iwk, std::span<double> wk, INT4 to) {
  // What the two target columns hold is the starting estimate, so they must be set beforehand. The
  // values may be another column of the same array, but not one of the two being written.
  INT4 nit = kSweeps, ier = 0;
  GRIDGRAD(n, X, Y, values, Adjacency(iwk, n), Ends(iwk, n), 0.0, nit, Columns(wk, n, to, 2), ier);
}

}  // namespace

bool GraphComputationFault() {
  if (mFGetPendingFlag() == 0) return false;
  REPERR(msg::kUnnumbered, sev::kSevere);
  return true;
}

// Each point's gradient is chosen to minimise the summed bending (squared second derivative) of
// the cubics along its edges, which match the values and slopes at both ends. Gradients are
// updated in place, so later points in a sweep already use the new ones.
void GRIDGRAD(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> F,
              std::span<const INT4> IADJ, std::span<const INT4> IEND, double EPS, INT4& NIT, std::span<double> G,
              INT4& IER) {
  if (N < 3 || EPS < 0.0 || NIT < 0) {
    NIT = 0;
    IER = 2;
    return;
  }
  const auto gx = [&](INT4 k) -> double& { return G[At(k)]; };
  const auto gy = [&](INT4 k) -> double& { return G[At(k) + static_cast<size_t>(N)]; };
  for (INT4 sweep = 1; sweep <= NIT; ++sweep) {
    double change = 0.0;
    for (INT4 k = 1; k <= N; ++k) {
      const INT4 first = k > 1 ? IEND[At(k - 1)] + 1 : 1, last = IEND[At(k)];
      const double xk = X[At(k)], yk = Y[At(k)], fk = F[At(k)];
      const double gxk = gx(k), gyk = gy(k);
      double a11 = 0, a12 = 0, a22 = 0, r1 = 0, r2 = 0;
      for (INT4 p = first; p <= last; ++p) {
        const INT4 m = IADJ[At(p)];
        if (m == 0) continue;
        const double dx = X[At(m)] - xk, dy = Y[At(m)] - yk;
        const double t = dx * dx + dy * dy;
        // The inverse cube of the edge length: length 2 gives t = 4 and w = 1/8. Coincident
        // neighbours would divide by zero, which is why GRIDDERIV refuses them before any
        // estimate.
        const double w = 1.0 / (t * std::sqrt(t));
        a11 += dx * dx * w;
        a12 += dx * dy * w;
        a22 += dy * dy * w;
        // The residual vanishes for linear data with correct gradients: F = 2x, dx = 1 and both
        // slopes 2 give 1.5 * 2 - (1 + 2) = 0.
        const double r = 1.5 * (F[At(m)] - fk) - ((0.5 * gx(m) + gxk) * dx + (0.5 * gy(m) + gyk) * dy);
        r1 += r * dx * w;
        r2 += r * dy * w;
      }
      // Zero only when all neighbours lie on one line through the point.
      const double det = a11 * a22 - a12 * a12;
      const double dgx = (a22 * r1 - a12 * r2) / det, dgy = (a11 * r2 - a12 * r1) / det;
      gx(k) = gxk + dgx;
      gy(k) = gyk + dgy;
      // The change is relative to the old component; an old value of 0 counts as 1, so a start
      // from zeros cannot pass as converged under a small EPS.
      change = std::max(change, gxk != 0.0 ? std::fabs(dgx / gxk) : 1.0);
      change = std::max(change, gyk != 0.0 ? std::fabs(dgy / gyk) : 1.0);
    }
    if (change <= EPS) {
      NIT = sweep;
      IER = 0;
      return;
    }
  }
  IER = 1;
}

void GRIDDERIV(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z,
               std::span<double> WK, INT4 LWK, std::span<INT4> IWK, INT4 LIWK) {
  if (N < 3) mGraphAssert("GCGRID", "071500");
  if (14 * N > LWK) mGraphAssert("GCGRID", "072000");
  if (7 * N > LIWK) mGraphAssert("GCGRID", "072500");
  if (Failed()) return;
  const std::span<INT4> adjacency = IWK.first(static_cast<size_t>(6 * N - 1));
  const std::span<INT4> ends = IWK.subspan(static_cast<size_t>(6 * N - 1), static_cast<size_t>(N));
  INT4 status = 0;
  GTRIMESH(N, X, Y, adjacency, ends, status);
  if (status == 2) {
    REPERR(msg::kCollinearPoints, sev::kSevere);
    return;
  }
  // Each edge is examined from its lower-numbered end, so point N needs no turn; j < i also skips
  // the closing 0.
  for (INT4 i = 1; i < N; ++i) {
    const INT4 first = i > 1 ? ends[At(i - 1)] + 1 : 1, last = ends[At(i)];
    for (INT4 p = first; p <= last; ++p) {
      const INT4 j = adjacency[At(p)];
      if (j < i) continue;
      if (std::fabs(X[At(i)] - X[At(j)]) + std::fabs(Y[At(i)] - Y[At(j)]) == 0.0) {
        REPERR(msg::kDuplicatePoints, sev::kSevere);
        return;
      }
    }
  }
  std::fill(WK.begin(), WK.begin() + 14 * N, 0.0);
  const auto column = [&](INT4 c) { return std::span<const double>(Columns(WK, N, c, 1)); };
  const auto copy = [&](INT4 to, auto value) {
    for (INT4 p = 0; p < N; ++p) WK[static_cast<size_t>((to - 1) * N + p)] = value(p);
  };
  const auto col = [&](INT4 c, INT4 p) { return WK[static_cast<size_t>((c - 1) * N + p)]; };
  Gradient(N, X, Y, Z, IWK, WK, 1);            // z_x, z_y
  Gradient(N, X, Y, column(1), IWK, WK, 3);    // z_xx, z_xy
  Gradient(N, X, Y, column(2), IWK, WK, 5);    // z_yx, z_yy
  // The two estimates of z_xy are averaged into column 4 before column 5 is overwritten with z_yy.
  // Column 6 is then cleared as the start for z_xxx.
  copy(4, [&](INT4 p) { return (col(4, p) + col(5, p)) / 2.0; });
  copy(5, [&](INT4 p) { return col(6, p); });
  copy(6, [](INT4) { return 0.0; });
  Gradient(N, X, Y, column(3), IWK, WK, 6);    // z_xxx, z_xxy
  Gradient(N, X, Y, column(5), IWK, WK, 8);    // z_xyy, z_yyy
  // Columns 10 to 13 serve as scratch here: only the mean of the two z_xxyy estimates survives, in
  // column 12. The others are zeroed and estimated afresh from z_xxx and z_yyy.
  Gradient(N, X, Y, column(7), IWK, WK, 10);   // z_xxxy, z_xxyy
  Gradient(N, X, Y, column(8), IWK, WK, 12);   // z_xxyy, z_xyyy
  copy(12, [&](INT4 p) { return (col(12, p) + col(11, p)) / 2.0; });
  for (const INT4 c : {10, 11, 13}) copy(c, [](INT4) { return 0.0; });
  Gradient(N, X, Y, column(6), IWK, WK, 10);   // z_xxxx, z_xxxy
  Gradient(N, X, Y, column(9), IWK, WK, 13);   // z_xyyy, z_yyyy
}

void GridTriangleNodes(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z,
                       INT4 NX, INT4 NY, std::span<const double> XI, std::span<const double> YI,
                       std::span<double> ZI, INT4 LDZ, std::span<const double> WK, std::span<const INT4> IWK) {
  const std::span<const INT4> adjacency = Adjacency(IWK, N), ends = Ends(IWK, N);
  GridTriangleState triangle;
  double td[3 * kGridDerivatives];
  // The lowest-numbered vertex of a triangle has two higher ones, so it is at most N - 2.
  for (INT4 i = 1; i <= N - 2; ++i) {
    const INT4 first = i > 1 ? ends[At(i - 1)] + 1 : 1, last = ends[At(i)];
    for (INT4 p = first; p <= last; ++p) {
      // Consecutive neighbours j, k form a triangle with i, the last pairing with the first.
      // Requiring both to exceed i visits each triangle once.
      const INT4 j = adjacency[At(p)], k = p < last ? adjacency[At(p + 1)] : adjacency[At(first)];
      if (j < i || k < i) continue;  // also the 0 that ends a boundary list
      const INT4 v[3] = {i, j, k};
      const double tx[3] = {X[At(i)], X[At(j)], X[At(k)]}, ty[3] = {Y[At(i)], Y[At(j)], Y[At(k)]};
      INT4 c1 = 0, c2 = 0, r1 = 0, r2 = 0;
      Within(XI, NX, std::min({tx[0], tx[1], tx[2]}), std::max({tx[0], tx[1], tx[2]}), c1, c2);
      if (c1 > c2) continue;
      Within(YI, NY, std::min({ty[0], ty[1], ty[2]}), std::max({ty[0], ty[1], ty[2]}), r1, r2);
      bool ready = false;
      for (INT4 row = r1; row <= r2; ++row) {
        const double qy = YI[At(row)];
        for (INT4 col = c1; col <= c2; ++col) {
          const double qx = XI[At(col)];
          const auto cross = [&](int a, int b) {
            return (tx[a] - qx) * (ty[b] - qy) - (tx[b] - qx) * (ty[a] - qy);
          };
          // Inside a counterclockwise triangle all three products are positive. Zero is accepted,
          // so a node on a shared edge is written by both triangles, whose polynomials agree there
          // up to rounding.
          if (cross(0, 1) < 0.0 || cross(1, 2) < 0.0 || cross(2, 0) < 0.0) continue;
          // The coefficients are computed only at the first node found inside, so triangles that
          // cover no node skip that work.
          if (!ready) {
            const double tz[3] = {Z[At(i)], Z[At(j)], Z[At(k)]};
            for (int a = 0; a < 3; ++a)
              for (int c = 0; c < kGridDerivatives; ++c) td[a * kGridDerivatives + c] = WK[static_cast<size_t>(c * N) + At(v[a])];
            GRIDEDGE(triangle, tx, ty, tz, td, 2);
            GRIDCOEF(triangle, td);
            ready = true;
          }
          // The offsets are taken from the third vertex, the origin of the polynomial's
          // coordinates.
          GRIDEVAL(triangle, qx - tx[2], qy - ty[2], ZI[static_cast<size_t>((row - 1) * LDZ) + At(col)]);
        }
        if (GraphComputationFault()) return;
      }
    }
    if (GraphComputationFault()) return;
  }
}

void GRIDINTP(INT4 N, std::span<const double> X, std::span<const double> Y, std::span<const double> Z, INT4 NX,
              INT4 NY, std::span<const double> XI, std::span<const double> YI, std::span<double> ZI, INT4 LDZ,
              std::span<double> WK, INT4 LWK, std::span<INT4> IWK, INT4 LIWK) {
  if (N < 3) mGraphAssert("GCGRID", "512500");
  if (NX < 1) mGraphAssert("GCGRID", "513000");
  if (NY < 1) mGraphAssert("GCGRID", "513500");
  if (NX > LDZ) mGraphAssert("GCGRID", "514000");
  if (6 * N > LWK) mGraphAssert("GCGRID", "514500");
  if (7 * N > LIWK) mGraphAssert("GCGRID", "515000");
  // The size checks must stop the run before the meshes are read with NX and NY.
  if (Failed()) return;
  if (!Increasing(XI, NX)) mGraphAssert("GCGRID", "519000");
  if (Failed()) return;
  if (!Increasing(YI, NY)) mGraphAssert("GCGRID", "523000");
  if (Failed()) return;
  GRIDDERIV(N, X, Y, Z, WK, LWK, IWK, LIWK);
  if (Failed()) return;
  GridTriangleNodes(N, X, Y, Z, NX, NY, XI, YI, ZI, LDZ, WK, IWK);
}
