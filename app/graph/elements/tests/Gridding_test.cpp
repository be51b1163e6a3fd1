// The gridding of scattered data. Expected values: a quintic polynomial and its
// derivatives worked by hand (the interpolant must reproduce any polynomial of
// degree 5 given exact derivatives), the data values themselves at data points,
// the caller's fill value outside the hull, and the joins of two triangles
// compared through their own coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/GridTriangle.h"
#include "graph/elements/Gridding.h"
#include "graph/elements/Triangulation.h"
#include "interp/InternalCheck.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace gridding_test {

using Reals = std::vector<double>;
using Ints = std::vector<INT4>;
constexpr double kFill = -999.0;

// f = 1 + 2x - y + x^2 y - 3 x y^3 + 0.5 x^5 - 0.7 x^2 y^3 + y^5 and its partial
// derivatives in the work array's order (differentiated by hand).
double Quintic(double x, double y) {
  return 1 + 2 * x - y + x * x * y - 3 * x * y * y * y + 0.5 * std::pow(x, 5) - 0.7 * x * x * y * y * y +
         std::pow(y, 5);
}
void QuinticDerivatives(double x, double y, double* d) {
  d[0] = 2 + 2 * x * y - 3 * y * y * y + 2.5 * std::pow(x, 4) - 1.4 * x * y * y * y;  // z_x
  d[1] = -1 + x * x - 9 * x * y * y - 2.1 * x * x * y * y + 5 * std::pow(y, 4);       // z_y
  d[2] = 2 * y + 10 * x * x * x - 1.4 * y * y * y;                                    // z_xx
  d[3] = 2 * x - 9 * y * y - 4.2 * x * y * y;                                         // z_xy
  d[4] = -18 * x * y - 4.2 * x * x * y + 20 * y * y * y;                              // z_yy
  d[5] = 30 * x * x;                                                                  // z_xxx
  d[6] = 2 - 4.2 * y * y;                                                             // z_xxy
  d[7] = -18 * y - 8.4 * x * y;                                                       // z_xyy
  d[8] = -18 * x - 4.2 * x * x + 60 * y * y;                                          // z_yyy
  d[9] = 60 * x;                                                                      // z_xxxx
  d[10] = 0;                                                                          // z_xxxy
  d[11] = -8.4 * y;                                                                   // z_xxyy
  d[12] = -18 - 8.4 * x;                                                              // z_xyyy
  d[13] = 120 * y;                                                                    // z_yyyy
}

// Internal checks recorded by module and location; each also counts as the
// failed check it is, so that the routine under test returns.
std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
    REPERR(msg::kSystemError, sev::kSevere);
  }
};

// Points in [0, 2] x [0, 1.5], the corners included, so the hull is that rectangle.
void ScatteredPoints(Reals& x, Reals& y) {
  x = {0, 2, 2, 0, 1, 0.5, 1.5, 0.3, 1.7, 1.1, 0.8, 1.3, 0.2, 1.9, 0.6, 1.0, 0, 2, 1.4, 0.9};
  y = {0, 0, 1.5, 1.5, 0.7, 0.3, 1.2, 1.1, 0.4, 0.2, 1.4, 0.9, 0.6, 1.0, 0.85, 1.5, 0.75, 0.6, 0.05, 0.45};
}

Reals Mesh(double low, double high, int n) {
  Reals v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) v[static_cast<size_t>(k)] = low + (high - low) * k / (n - 1);
  return v;
}

class GriddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RESERR();
    g_checks.clear();
  }
  void TearDown() override { RESERR(); }
  RecordedChecks recorded_;
  ServiceOverride<InternalCheckReport> installed_{mInternalCheckReport, mSetInternalCheckReport, recorded_};
};

TEST_F(GriddingTest, ExactDerivativesOfAQuinticReproduceItInsideTheHull) {
  Reals x, y;
  ScatteredPoints(x, y);
  const INT4 n = static_cast<INT4>(x.size());
  Reals z(x.size()), wk(14 * x.size());
  for (size_t p = 0; p < x.size(); ++p) {
    z[p] = Quintic(x[p], y[p]);
    double d[14];
    QuinticDerivatives(x[p], y[p], d);
    for (size_t c = 0; c < 14; ++c) wk[c * x.size() + p] = d[c];
  }
  Ints iwk(7 * x.size());
  INT4 status = -1;
  GTRIMESH(n, x, y, std::span<INT4>(iwk).first(6 * x.size() - 1), std::span<INT4>(iwk).subspan(6 * x.size() - 1),
           status);
  ASSERT_EQ(status, 0);
  // Nodes from -0.5 to 2.5 in x and -0.25 to 1.75 in y (steps 0.25 and 0.125,
  // exact in binary): the rectangle's border and inside are written, the rest
  // keeps the fill value.
  const Reals xi = Mesh(-0.5, 2.5, 13), yi = Mesh(-0.25, 1.75, 17);
  const INT4 ldz = 14;
  Reals zi(static_cast<size_t>(ldz) * yi.size(), kFill);
  GridTriangleNodes(n, x, y, z, 13, 17, xi, yi, zi, ldz, wk, iwk);
  EXPECT_FALSE(Failed());
  int inside = 0;
  for (size_t j = 0; j < yi.size(); ++j)
    for (size_t i = 0; i < xi.size(); ++i) {
      const double v = zi[j * ldz + i];
      const bool within = xi[i] >= -1e-12 && xi[i] <= 2 + 1e-12 && yi[j] >= -1e-12 && yi[j] <= 1.5 + 1e-12;
      if (!within) {
        EXPECT_EQ(v, kFill) << xi[i] << ", " << yi[j];
        continue;
      }
      ++inside;
      const double f = Quintic(xi[i], yi[j]);
      EXPECT_NEAR(v, f, 1e-9 * std::max(1.0, std::fabs(f))) << xi[i] << ", " << yi[j];
    }
  EXPECT_EQ(inside, 9 * 13);  // x = 0, 0.25, ..., 2 and y = 0, 0.125, ..., 1.5
  for (size_t j = 0; j < yi.size(); ++j) EXPECT_EQ(zi[j * ldz + 13], kFill);  // beyond NX: untouched
}

TEST_F(GriddingTest, NodesOnDataPointsGetTheirValues) {
  // A 4 x 3 grid of data points with one moved inside, gridded on the mesh of the
  // grid's own lines: every node on a data point gets that point's z.
  const Reals x = {0, 1, 2, 3, 0, 1.4, 2, 3, 0, 1, 2, 3}, y = {0, 0, 0, 0, 1, 1.3, 1, 1, 2, 2, 2, 2};
  Reals z(x.size());
  for (size_t p = 0; p < x.size(); ++p) z[p] = std::sin(x[p]) + y[p] * y[p] - 0.5 * x[p] * y[p];
  const INT4 n = static_cast<INT4>(x.size());
  const Reals xi = {0, 1, 2, 3}, yi = {0, 1, 2};
  Reals zi(12, kFill), wk(14 * x.size());
  Ints iwk(7 * x.size());
  GRIDINTP(n, x, y, z, 4, 3, xi, yi, zi, 4, wk, static_cast<INT4>(wk.size()), iwk, static_cast<INT4>(iwk.size()));
  ASSERT_FALSE(Failed()) << mErrorState().ERNUM[0] << " " << g_checks.size();
  for (size_t p = 0; p < x.size(); ++p) {
    if (p == 5) continue;  // the moved point is not on the mesh
    const size_t i = static_cast<size_t>(x[p]), j = static_cast<size_t>(y[p]);
    // The value condition at a vertex is exact; what remains is the rounding of the
    // 55-unknown elimination, well inside 1E-10.
    EXPECT_NEAR(zi[j * 4 + i], z[p], 1e-10 * std::max(1.0, std::fabs(z[p]))) << "point " << p + 1;
  }
  // Node (1, 1) is inside the hull, not on a point: written, finite.
  EXPECT_NE(zi[1 * 4 + 1], kFill);
  EXPECT_TRUE(std::isfinite(zi[1 * 4 + 1]));
}

TEST_F(GriddingTest, ThreePointsFillOneTriangle) {
  // Triangle (0,0), (4,0), (0,4); nodes on the mesh 0..4 by 0..4 with x + y <= 4
  // are inside (15 of 25), the others keep the fill value; the vertices keep
  // their data values.
  const Reals x = {0, 4, 0}, y = {0, 0, 4}, z = {1, 9, -3};
  const Reals xi = {0, 1, 2, 3, 4}, yi = {0, 1, 2, 3, 4};
  Reals zi(25, kFill), wk(42);
  Ints iwk(21);
  GRIDINTP(3, x, y, z, 5, 5, xi, yi, zi, 5, wk, 42, iwk, 21);
  ASSERT_FALSE(Failed());
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      const double v = zi[static_cast<size_t>(j * 5 + i)];
      if (i + j > 4)
        EXPECT_EQ(v, kFill) << i << ", " << j;
      else
        EXPECT_TRUE(v != kFill && std::isfinite(v)) << i << ", " << j;
    }
  EXPECT_NEAR(zi[0], 1.0, 1e-12);
  EXPECT_NEAR(zi[4], 9.0, 1e-12);
  EXPECT_NEAR(zi[20], -3.0, 1e-12);
}

// Derivatives of one triangle's polynomial in x and y: order (a, b) meaning
// d^(a+b) / dx^a dy^b, from the coefficients.
double PolyDerivative(const GridTriangleState& t, double px, double py, int a, int b) {
  const double dx = px - t.x3, dy = py - t.y3;
  const double u = t.inverse[0][0] * dx + t.inverse[0][1] * dy, w = t.inverse[1][0] * dx + t.inverse[1][1] * dy;
  const auto partial = [&](int du, int dw) {
    double s = 0;
    for (int i = du; i <= 9; ++i)
      for (int j = dw; i + j <= 9; ++j) {
        double f = t.c[i][j];
        for (int r = 0; r < du; ++r) f *= i - r;
        for (int r = 0; r < dw; ++r) f *= j - r;
        s += f * std::pow(u, i - du) * std::pow(w, j - dw);
      }
    return s;
  };
  // d/dx = inv00 d/du + inv10 d/dw; d/dy = inv01 d/du + inv11 d/dw.
  const double ax[2] = {t.inverse[0][0], t.inverse[1][0]}, ay[2] = {t.inverse[0][1], t.inverse[1][1]};
  double coef[3][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // coef[du][dw]
  const auto apply = [&](const double e[2]) {
    double next[3][3] = {};
    for (int p = 0; p < 3; ++p)
      for (int q = 0; p + q < 3; ++q) {
        if (coef[p][q] == 0) continue;
        if (p + 1 < 3) next[p + 1][q] += coef[p][q] * e[0];
        if (q + 1 < 3) next[p][q + 1] += coef[p][q] * e[1];
      }
    std::copy(&next[0][0], &next[0][0] + 9, &coef[0][0]);
  };
  for (int k = 0; k < a; ++k) apply(ax);
  for (int k = 0; k < b; ++k) apply(ay);
  double s = 0;
  for (int p = 0; p < 3; ++p)
    for (int q = 0; p + q < 3; ++q)
      if (coef[p][q] != 0) s += coef[p][q] * partial(p, q);
  return s;
}

TEST_F(GriddingTest, NeighbouringTrianglesJoinWithTwoContinuousDerivatives) {
  // Triangles (A, B, C) and (B, D, C) share the edge B-C; the derivative data at
  // the four points are arbitrary (no common function), so only the construction
  // makes the joins agree.
  const double px[4] = {0.0, 2.0, 0.5, 2.6}, py[4] = {0.0, 0.3, 1.8, 1.9};
  double pz[4], data[4][14];
  std::uint32_t s = 99u;
  const auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 16777216.0 * 4.0 - 2.0;
  };
  for (int v = 0; v < 4; ++v) {
    pz[v] = next();
    for (double& d : data[v]) d = next();
  }
  const auto setUp = [&](int a, int b, int c) {
    GridTriangleState t;
    const double tx[3] = {px[a], px[b], px[c]}, ty[3] = {py[a], py[b], py[c]}, tz[3] = {pz[a], pz[b], pz[c]};
    double td[42];
    for (int k = 0; k < 14; ++k) {
      td[k] = data[a][k];
      td[14 + k] = data[b][k];
      td[28 + k] = data[c][k];
    }
    GRIDEDGE(t, tx, ty, tz, td, 2);
    GRIDCOEF(t, td);
    return t;
  };
  const GridTriangleState first = setUp(0, 1, 2), second = setUp(1, 3, 2);
  for (const double along : {0.0, 0.13, 0.5, 0.77, 1.0}) {
    const double ex = px[1] + along * (px[2] - px[1]), ey = py[1] + along * (py[2] - py[1]);
    for (int order = 0; order <= 2; ++order)
      for (int a = 0; a <= order; ++a) {
        const double u = PolyDerivative(first, ex, ey, a, order - a), v = PolyDerivative(second, ex, ey, a, order - a);
        EXPECT_NEAR(u, v, 1e-8 * std::max(1.0, std::fabs(u))) << "at " << along << " d/dx^" << a << " dy^" << order - a;
      }
  }
  // And at a vertex, the data themselves: z_xy at B.
  EXPECT_NEAR(PolyDerivative(first, px[1], py[1], 1, 1), data[1][3], 1e-9);
}

TEST_F(GriddingTest, RefusedDataRecordTheirMessagesAndWriteNothing) {
  struct Case {
    const char* name;
    Reals x, y, xi;
    INT4 message;             // recorded message, 0 for none expected
    const char* check;        // internal check, "" for none
  };
  const Case cases[] = {
      {"collinear", {0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2}, msg::kCollinearPoints, ""},
      {"repeated point", {0, 1, 0, 1, 1}, {0, 0, 1, 1, 0}, {0, 1, 2}, msg::kDuplicatePoints, ""},
      {"mesh x not increasing", {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1}, msg::kSystemError, "GCGRID  519000"},
      {"mesh x decreasing", {0, 1, 0, 1}, {0, 0, 1, 1}, {2, 1, 0}, msg::kSystemError, "GCGRID  519000"},
  };
  for (const Case& c : cases) {
    RESERR();
    g_checks.clear();
    const INT4 n = static_cast<INT4>(c.x.size());
    const Reals z(c.x.size(), 1.0), yi = {0, 0.5, 1};
    Reals zi(9, kFill), wk(14 * c.x.size());
    Ints iwk(7 * c.x.size());
    GRIDINTP(n, c.x, c.y, z, 3, 3, c.xi, yi, zi, 3, wk, static_cast<INT4>(wk.size()), iwk, static_cast<INT4>(iwk.size()));
    EXPECT_TRUE(Failed()) << c.name;
    EXPECT_EQ(mErrorState().ERNUM[0], c.message) << c.name;
    EXPECT_EQ(mErrorState().ERSEV[0], 4) << c.name;
    EXPECT_EQ(g_checks, std::string(c.check).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.check})
        << c.name;
    EXPECT_EQ(zi, Reals(9, kFill)) << c.name;
  }
}

TEST_F(GriddingTest, GradientSweepsStopWhenSettledAndRefuseBadInput) {
  // z = 2 + 3x - y on a triangulated square with its centre: the exact gradient
  // is a fixed point of the sweep, so one sweep settles it (to rounding).
  const Reals x = {0, 1, 1, 0, 0.5}, y = {0, 0, 1, 1, 0.4};
  Reals f(5);
  for (size_t p = 0; p < 5; ++p) f[p] = 2 + 3 * x[p] - y[p];
  Ints adj(29), end(5);
  INT4 status = -1;
  GTRIMESH(5, x, y, adj, end, status);
  ASSERT_EQ(status, 0);
  Reals g = {3, 3, 3, 3, 3, -1, -1, -1, -1, -1};
  INT4 nit = 15, ier = -1;
  GRIDGRAD(5, x, y, f, adj, end, 1e-10, nit, g, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(nit, 1);
  for (size_t p = 0; p < 5; ++p) {
    EXPECT_NEAR(g[p], 3.0, 1e-12);
    EXPECT_NEAR(g[5 + p], -1.0, 1e-12);
  }
  // From zero the sweeps approach it but do not settle to a zero change.
  Reals g0(10, 0.0);
  nit = 15;
  GRIDGRAD(5, x, y, f, adj, end, 0.0, nit, g0, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(nit, 15);
  for (size_t p = 0; p < 5; ++p) EXPECT_NEAR(g0[p], 3.0, 1e-3);
  struct Bad {
    INT4 n;
    double eps;
    INT4 nit;
  };
  for (const Bad& b : {Bad{2, 0.0, 5}, Bad{5, -1.0, 5}, Bad{5, 0.0, -1}}) {
    nit = b.nit;
    ier = -1;
    GRIDGRAD(b.n, x, y, f, adj, end, b.eps, nit, g, ier);
    EXPECT_EQ(ier, 2);
    EXPECT_EQ(nit, 0);
  }
}

}  // namespace gridding_test
