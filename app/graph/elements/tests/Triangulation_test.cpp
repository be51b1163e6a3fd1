// The scattered-point triangulation: the adjacency lists of small fans worked by
// hand from the insertion rules, the location cases, the swap rule on four
// points of one circle, and, after every build, the structural checks and the
// empty-circumcircle property; the triangles of a set in general position agree
// with R's deldir (package deldir 1.0-6).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "graph/elements/Triangulation.h"

namespace triangulation_test {

using Ints = std::vector<INT4>;
using Reals = std::vector<double>;
using Triangle = std::array<INT4, 3>;

struct Mesh {
  Reals x, y;
  Ints adj, end;
  INT4 status = -1;
  INT4 N() const { return static_cast<INT4>(x.size()); }
  INT4 A(INT4 p) const { return adj[static_cast<size_t>(p - 1)]; }
  INT4 E(INT4 k) const { return k == 0 ? 0 : end[static_cast<size_t>(k - 1)]; }
  Ints List(INT4 k) const { return Ints(adj.begin() + E(k - 1), adj.begin() + E(k)); }
};

Mesh Build(Reals x, Reals y) {
  Mesh m{std::move(x), std::move(y), {}, {}, -1};
  m.adj.assign(6 * m.x.size() + 1, -7);
  m.end.assign(m.x.size() + 1, -7);
  GTRIMESH(m.N(), m.x, m.y, m.adj, m.end, m.status);
  return m;
}

double Orient(const Mesh& m, INT4 a, INT4 b, INT4 c) {
  const auto i = [](INT4 k) { return static_cast<size_t>(k - 1); };
  return (m.x[i(b)] - m.x[i(a)]) * (m.y[i(c)] - m.y[i(a)]) - (m.x[i(c)] - m.x[i(a)]) * (m.y[i(b)] - m.y[i(a)]);
}

// Sorted vertex triples of every triangle, each found at its smallest vertex.
std::vector<Triangle> Triangles(const Mesh& m) {
  std::vector<Triangle> out;
  for (INT4 i = 1; i <= m.N(); ++i) {
    const Ints l = m.List(i);
    for (size_t p = 0; p < l.size(); ++p) {
      const INT4 a = l[p], b = l[(p + 1) % l.size()];
      if (a == 0 || b == 0 || a < i || b < i) continue;
      Triangle t{i, a, b};
      std::sort(t.begin(), t.end());
      out.push_back(t);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Positive when d lies strictly inside the circle through the counterclockwise a, b, c.
double InCircle(const Mesh& m, INT4 a, INT4 b, INT4 c, INT4 d) {
  const auto i = [](INT4 k) { return static_cast<size_t>(k - 1); };
  const double ax = m.x[i(a)] - m.x[i(d)], ay = m.y[i(a)] - m.y[i(d)];
  const double bx = m.x[i(b)] - m.x[i(d)], by = m.y[i(b)] - m.y[i(d)];
  const double cx = m.x[i(c)] - m.x[i(d)], cy = m.y[i(c)] - m.y[i(d)];
  return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
         (cx * cx + cy * cy) * (ax * by - bx * ay);
}

// What every finished triangulation must satisfy.
void ExpectValid(const Mesh& m, const char* name) {
  ASSERT_EQ(m.status, 0) << name;
  INT4 boundary = 0, entries = 0;
  for (INT4 k = 1; k <= m.N(); ++k) {
    const Ints l = m.List(k);
    ASSERT_GE(l.size(), 2u) << name << " node " << k;
    entries += static_cast<INT4>(l.size());
    const bool isBoundary = l.back() == 0;
    boundary += isBoundary ? 1 : 0;
    const size_t used = isBoundary ? l.size() - 1 : l.size();
    for (size_t p = 0; p < used; ++p) {
      const INT4 a = l[p];
      ASSERT_GE(a, 1) << name << " node " << k;  // 0 only at the end of a boundary list
      const Ints back = m.List(a);
      EXPECT_NE(std::find(back.begin(), back.end(), k), back.end()) << name << " edge " << k << "-" << a;
      if (p + 1 < used || !isBoundary) {
        const INT4 b = l[(p + 1) % used];
        EXPECT_GT(Orient(m, k, a, b), 0.0) << name << " list of " << k << " not counterclockwise at " << a;
      }
    }
  }
  EXPECT_EQ(m.E(m.N()), entries) << name;
  EXPECT_LE(entries, 6 * m.N()) << name;
  const std::vector<Triangle> tri = Triangles(m);
  EXPECT_EQ(static_cast<INT4>(tri.size()), 2 * m.N() - 2 - boundary) << name;
  double scale = 0;
  for (INT4 k = 0; k < m.N(); ++k) scale = std::max({scale, std::fabs(m.x[k]), std::fabs(m.y[k])});
  const double tolerance = 1e-12 * std::pow(scale, 4);
  for (const Triangle& t : tri) {
    Triangle c = t;
    if (Orient(m, c[0], c[1], c[2]) < 0) std::swap(c[1], c[2]);
    for (INT4 d = 1; d <= m.N(); ++d) {
      if (d == c[0] || d == c[1] || d == c[2]) continue;
      EXPECT_LE(InCircle(m, c[0], c[1], c[2], d), tolerance)
          << name << " point " << d << " inside the circle of " << c[0] << " " << c[1] << " " << c[2];
    }
  }
}

TEST(Triangulation, ShiftMovesOverlappingRangesAndIgnoresEmptyOnes) {
  struct Case {
    INT4 first, last, k;
    Ints expected;
  };
  const Case cases[] = {
      {2, 8, 3, {1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8, 12}},   // up, overlapping, more than five entries
      {4, 11, -2, {1, 4, 5, 6, 7, 8, 9, 10, 11, 10, 11, 12}},  // down, overlapping
      {3, 5, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // k = 0
      {6, 5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // empty range
  };
  for (const Case& c : cases) {
    Ints a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    TRISHIFT(c.first, c.last, c.k, a);
    EXPECT_EQ(a, c.expected) << c.first << ".." << c.last << " by " << c.k;
  }
}

TEST(Triangulation, CollinearLeadingPointsFormAChainAndAFan) {
  struct Case {
    const char* name;
    Reals x, y;
    Ints adj, end;
  };
  const Case cases[] = {
      // (2,0), (0,0), (1,0) lie on one line; the chain runs 1, 3, 2 and node 4
      // lies to its right, so the fan is written as it stands.
      {"three on a line", {2, 0, 1, 1}, {0, 0, 0, 1}, {4, 3, 0, 3, 4, 0, 1, 4, 2, 0, 2, 3, 1, 0}, {3, 6, 10, 14}},
      // Node 3 lies before the first end, 4 beyond the last, 5 between 2 and 4:
      // chain 3, 1, 2, 5, 4; node 6 lies to its left, so the chain is reversed.
      {"before, beyond and between",
       {0, 1, -1, 3, 2, 0},
       {0, 1, -1, 3, 2, 1},
       {2, 6, 3, 0, 5, 6, 1, 0, 1, 6, 0, 6, 5, 0, 4, 6, 2, 0, 3, 1, 2, 5, 4, 0},
       {4, 8, 11, 14, 18, 24}},
  };
  for (const Case& c : cases) {
    const Mesh m = Build(c.x, c.y);
    EXPECT_EQ(m.status, 0) << c.name;
    EXPECT_EQ(Ints(m.adj.begin(), m.adj.begin() + static_cast<long>(c.adj.size())), c.adj) << c.name;
    EXPECT_EQ(Ints(m.end.begin(), m.end.begin() + static_cast<long>(c.end.size())), c.end) << c.name;
    ExpectValid(m, c.name);
  }
}

TEST(Triangulation, APointOnAHullEdgeSplitsItWithoutAnEmptyTriangle) {
  // Node 4 lies on the hull edge 1 -> 2 of the triangle (1, 2, 3): it becomes a
  // boundary node between 1 and 2, joined to 3; joining it to all three vertices
  // would leave the triangle (4, 1, 2) of no area on the hull.
  const Mesh m = Build({0, 4, 0, 2}, {0, 0, 4, 0});
  EXPECT_EQ(Ints(m.adj.begin(), m.adj.begin() + 14), (Ints{4, 3, 0, 3, 4, 0, 1, 4, 2, 0, 2, 3, 1, 0}));
  EXPECT_EQ(m.end, (Ints{3, 6, 10, 14, -7}));
  ExpectValid(m, "point on a hull edge");
  // Points on every side of a rectangle, in scattered order.
  ExpectValid(Build({0, 2, 2, 0, 1, 0.5, 1.5, 0.3, 1.7, 1.1, 0.8, 1.3, 0.2, 1.9, 0.6, 1.0, 0, 2, 1.4, 0.9},
                    {0, 0, 1.5, 1.5, 0.7, 0.3, 1.2, 1.1, 0.4, 0.2, 1.4, 0.9, 0.6, 1.0, 0.85, 1.5, 0.75, 0.6, 0.05, 0.45}),
              "rectangle sides");
}

TEST(Triangulation, TooFewOrCollinearPointsReturnTheirStatus) {
  EXPECT_EQ(Build({0, 1}, {0, 1}).status, 1);
  EXPECT_EQ(Build({0, 1, 2, -3, 5}, {0, 2, 4, -6, 10}).status, 2);
  EXPECT_EQ(Build({3, 1, 2}, {0, 0, 0}).status, 2);
}

TEST(Triangulation, FourPointsOnACircleKeepTheFirstDiagonal) {
  // (5,0), (3,4), (-4,3), (0,-5) lie on the circle of radius 5; the angles facing
  // either diagonal add up to exactly 180 degrees, so no swap is made.
  struct Case {
    Reals x, y;
    INT4 a, b;  // the diagonal that the first triangle brings
  };
  const Case cases[] = {
      {{5, 3, -4, 0}, {0, 4, 3, -5}, 1, 3},
      {{5, 3, 0, -4}, {0, 4, -5, 3}, 2, 3},
  };
  for (const Case& c : cases) {
    const Mesh m = Build(c.x, c.y);
    ASSERT_EQ(m.status, 0);
    const Ints l = m.List(c.a);
    EXPECT_NE(std::find(l.begin(), l.end(), c.b), l.end()) << c.a << "-" << c.b;
    EXPECT_EQ(Triangles(m).size(), 2u);
  }
}

TEST(Triangulation, LocatesPointsInsideOnEdgesAndOutside) {
  // Triangles (1,2,3) and (2,4,3); the hull runs 1, 2, 4, 3.
  const Mesh m = Build({0, 4, 0, 5}, {0, 0, 4, 5});
  ASSERT_EQ(Triangles(m), (std::vector<Triangle>{{1, 2, 3}, {2, 3, 4}}));
  struct Case {
    const char* name;
    double px, py;
    std::set<Triangle> allowed;  // sorted vertices; {i2, i1, 0} for an outside point
  };
  const Case cases[] = {
      {"inside the first", 1, 1, {{1, 2, 3}}},
      {"inside the second", 4, 4, {{2, 3, 4}}},
      {"on the shared edge", 2, 2, {{1, 2, 3}, {2, 3, 4}}},
      {"on a node", 4, 0, {{1, 2, 3}, {2, 3, 4}}},
      {"on a hull edge", 2, 0, {{1, 2, 3}}},
      {"sees one edge", 2, -1, {{1, 2, 0}}},
      {"sees two edges", 6, -1, {{1, 4, 0}}},
  };
  for (const Case& c : cases) {
    for (INT4 start = 0; start <= 4; ++start) {
      INT4 i1 = -1, i2 = -1, i3 = -1;
      TRIFIND(start, m.N(), c.px, c.py, m.x, m.y, m.adj, m.end, i1, i2, i3);
      if (i3 == 0) {
        EXPECT_TRUE(c.allowed.count({i2, i1, 0})) << c.name << " from " << start << ": " << i2 << ".." << i1;
        continue;
      }
      Triangle t{i1, i2, i3};
      EXPECT_GT(Orient(m, i1, i2, i3), 0.0) << c.name;
      std::sort(t.begin(), t.end());
      EXPECT_TRUE(c.allowed.count(t)) << c.name << " from " << start << ": " << i1 << " " << i2 << " " << i3;
    }
  }
}

TEST(Triangulation, AgreesWithDeldirInGeneralPosition) {
  // R: library(deldir)
  //   x <- c(0.12, 0.93, 0.47, 0.71, 0.25, 0.58, 0.84, 0.05, 0.36, 0.66, 0.19, 0.79)
  //   y <- c(0.31, 0.12, 0.88, 0.54, 0.67, 0.22, 0.91, 0.83, 0.45, 0.73, 0.04, 0.37)
  //   t <- triang.list(deldir(x, y)); sorted sort(t[[i]]$ptNum)
  const Mesh m = Build({0.12, 0.93, 0.47, 0.71, 0.25, 0.58, 0.84, 0.05, 0.36, 0.66, 0.19, 0.79},
                       {0.31, 0.12, 0.88, 0.54, 0.67, 0.22, 0.91, 0.83, 0.45, 0.73, 0.04, 0.37});
  ExpectValid(m, "deldir set");
  const std::vector<Triangle> deldir = {{1, 5, 8},  {1, 5, 9},  {1, 9, 11}, {2, 6, 11}, {2, 6, 12}, {2, 7, 12},
                                        {3, 5, 8},  {3, 5, 10}, {3, 7, 10}, {4, 6, 9},  {4, 6, 12}, {4, 7, 10},
                                        {4, 7, 12}, {4, 9, 10}, {5, 9, 10}, {6, 9, 11}};
  EXPECT_EQ(Triangles(m), deldir);
}

TEST(Triangulation, LargerSetsStayValid) {
  struct Case {
    const char* name;
    Reals x, y;
  };
  std::vector<Case> cases;
  std::uint32_t s = 12345u;
  const auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 16777216.0;
  };
  Case random{"random 300", {}, {}};
  for (int i = 0; i < 300; ++i) {
    random.x.push_back(100.0 * next());
    random.y.push_back(50.0 * next() - 20.0);
  }
  cases.push_back(random);
  // A regular grid: many points on common circles and lines; row by row.
  Case grid{"grid 7 x 6", {}, {}};
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 7; ++i) {
      grid.x.push_back(i);
      grid.y.push_back(j);
    }
  cases.push_back(grid);
  // Points along a spiral, each outside the hull of those before.
  Case spiral{"spiral", {}, {}};
  for (int i = 1; i <= 60; ++i) {
    spiral.x.push_back(i * std::cos(0.7 * i));
    spiral.y.push_back(i * std::sin(0.7 * i));
  }
  cases.push_back(spiral);
  for (const Case& c : cases) ExpectValid(Build(c.x, c.y), c.name);
}

}  // namespace triangulation_test
