// Contour tracing and band filling. Expected values: Akima's slopes worked by hand,
// the straight level lines and band areas of a plane worked by hand, and for a
// curved surface the bicubic Hermite patch rebuilt here from the node data (a
// second evaluation, by the Hermite basis functions) to check that every point
// drawn lies on its level and every band border inside its band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourCell.h"
#include "graph/elements/ContourTrace.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace contour_test {

using Reals = std::vector<double>;
using Ints = std::vector<INT4>;

struct Drawn {
  Reals x, y;
  INT4 segment, kind;
};

class Recorder : public ContourPieces {
 public:
  std::vector<Drawn> pieces;
  void GCPIECE(const double* x, const double* y, INT4 n, INT4 segment, INT4 kind) override {
    pieces.push_back({Reals(x, x + n), Reals(y, y + n), segment, kind});
  }
};

struct Grid {
  Reals x, y, z;  // z column by column, x fastest
  INT4 NX() const { return static_cast<INT4>(x.size()); }
  INT4 NY() const { return static_cast<INT4>(y.size()); }
};

template <typename F>
Grid Sample(Reals x, Reals y, F f) {
  Grid g{std::move(x), std::move(y), {}};
  for (const double yv : g.y)
    for (const double xv : g.x) g.z.push_back(f(xv, yv));
  return g;
}

Ints Bands(size_t nlev) {
  Ints b;
  for (size_t k = 1; k <= nlev + 1; ++k) b.push_back(static_cast<INT4>(k));
  return b;
}

std::vector<Drawn> Draw(const Grid& g, const Reals& levels, INT4 mode) {
  Recorder r;
  const Ints bands = Bands(levels.size());
  GCONTSRF(g.x, g.NX(), g.y, g.NY(), g.z, g.NX(), levels, bands, static_cast<INT4>(levels.size()), mode, r);
  return r.pieces;
}

double Area(const Drawn& d) {
  double a = 0;
  for (size_t k = 0; k < d.x.size(); ++k) {
    const size_t n = (k + 1) % d.x.size();
    a += d.x[k] * d.y[n] - d.x[n] * d.y[k];
  }
  return a / 2;
}

// The surface as the picture defines it: in each cell the bicubic Hermite patch of
// the corner values and Akima's slopes.
class Surface {
 public:
  explicit Surface(const Grid& g)
      : g_(g), s_(ContourAkimaSlopes(g.x, g.NX(), g.y, g.NY(), g.z, g.NX())) {}
  double operator()(double x, double y) const {
    const size_t i = Cell(g_.x, x), j = Cell(g_.y, y);
    const double hx = g_.x[i + 1] - g_.x[i], hy = g_.y[j + 1] - g_.y[j];
    const double u = (x - g_.x[i]) / hx, w = (y - g_.y[j]) / hy;
    const auto h0 = [](double t) { return 1 - 3 * t * t + 2 * t * t * t; };
    const auto h1 = [](double t) { return 3 * t * t - 2 * t * t * t; };
    const auto g0 = [](double t) { return t - 2 * t * t + t * t * t; };
    const auto g1 = [](double t) { return t * t * t - t * t; };
    double v = 0;
    for (int m = 0; m < 2; ++m)
      for (int n = 0; n < 2; ++n) {
        const size_t k = (j + static_cast<size_t>(n)) * g_.x.size() + i + static_cast<size_t>(m);
        const double hu = m ? h1(u) : h0(u), hw = n ? h1(w) : h0(w);
        const double gu = m ? g1(u) : g0(u), gw = n ? g1(w) : g0(w);
        v += g_.z[k] * hu * hw + hx * s_.zx[k] * gu * hw + hy * s_.zy[k] * hu * gw + hx * hy * s_.zxy[k] * gu * gw;
      }
    return v;
  }

 private:
  static size_t Cell(const Reals& v, double t) {
    const size_t k = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), t) - v.begin());
    return std::clamp<size_t>(k, 1, v.size() - 1) - 1;
  }
  const Grid& g_;
  ContourNodeSlopes s_;
};

class ContourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
  }
  void TearDown() override {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
  }
};

TEST_F(ContourTest, AkimaSlopesOfARowOfFiveNodes) {
  // z = 0, 1, 1, 3, 2 at x = 0..4: slopes 1, 0, 2, -1, extended to 3, 2 on the
  // left and -4, -7 on the right. Node weights w2 = |m4 - m3|, w3 = |m2 - m1|:
  // node 1: 1, 1 -> (2 + 1)/2 = 1.5; node 2: 2, 1 -> (2*1 + 1*0)/3 = 2/3;
  // node 3: 3, 1 -> (3*0 + 1*2)/4 = 0.5; node 4: 3, 2 -> (3*2 + 2*(-1))/5 = 0.8;
  // node 5: 3, 3 -> (-1 - 4)/2 = -2.5. The second row is the first plus 2 at
  // y = 1: z_y = 2 everywhere and no mixed slope.
  const Reals x = {0, 1, 2, 3, 4}, y = {0, 1};
  const Reals z = {0, 1, 1, 3, 2, 2, 3, 3, 5, 4};
  const ContourNodeSlopes s = ContourAkimaSlopes(x, 5, y, 2, z, 5);
  const Reals zx = {1.5, 2.0 / 3.0, 0.5, 0.8, -2.5};
  for (size_t i = 0; i < 5; ++i)
    for (size_t j = 0; j < 2; ++j) {
      EXPECT_NEAR(s.zx[j * 5 + i], zx[i], 1e-14) << "node " << i + 1 << " row " << j + 1;
      EXPECT_NEAR(s.zy[j * 5 + i], 2.0, 1e-14) << "node " << i + 1;
      EXPECT_NEAR(s.zxy[j * 5 + i], 0.0, 1e-14) << "node " << i + 1;
    }
}

// z = x + 2y on x = 1..5, y = 1..4 with levels 6, 9, 12: the level lines are the
// straight lines x + 2y = L; level 6 runs from (4, 1) to (1, 2.5) through the
// node (2, 2), level 9 from (5, 2) to (1, 4), level 12 from (5, 3.5) to (4, 4).
const Grid kPlane = Sample({1, 2, 3, 4, 5}, {1, 2, 3, 4}, [](double x, double y) { return x + 2 * y; });
const Reals kPlaneLevels = {6, 9, 12};

TEST_F(ContourTest, LinesOfAPlaneAreStraightAndMeetAtCellSides) {
  const std::vector<Drawn> drawn = Draw(kPlane, kPlaneLevels, 1);
  struct Expected {
    INT4 level;
    size_t pieces;
    double length;
  };
  const Expected expected[] = {{1, 3, std::hypot(3.0, 1.5)}, {2, 4, std::hypot(4.0, 2.0)}, {3, 1, std::hypot(1.0, 0.5)}};
  for (const Expected& e : expected) {
    size_t pieces = 0;
    double length = 0;
    std::map<std::pair<double, double>, int> ends;
    for (const Drawn& d : drawn) {
      if (d.segment != e.level) continue;
      ASSERT_EQ(d.kind, 1);
      ASSERT_EQ(d.x.size(), 2u) << "a straight piece keeps only its ends";
      ++pieces;
      length += std::hypot(d.x[1] - d.x[0], d.y[1] - d.y[0]);
      for (size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(d.x[k] + 2 * d.y[k], kPlaneLevels[static_cast<size_t>(e.level - 1)], 1e-9);
        ++ends[{std::round(d.x[k] * 1e6) / 1e6, std::round(d.y[k] * 1e6) / 1e6}];
      }
    }
    EXPECT_EQ(pieces, e.pieces) << "level " << e.level;
    EXPECT_NEAR(length, e.length, 1e-9) << "level " << e.level;
    // The line is one chain: two ends once, every joint twice (the node (2, 2)
    // of level 6 included: its crossing is recorded once).
    int singles = 0;
    for (const auto& [point, count] : ends) {
      EXPECT_LE(count, 2) << "level " << e.level << " at " << point.first << ", " << point.second;
      singles += count == 1;
    }
    EXPECT_EQ(singles, 2) << "level " << e.level;
  }
}

TEST_F(ContourTest, BandsOfAPlaneTileTheMeshWithTheirAreas) {
  // Areas by hand: band 1 the triangle (1,1), (4,1), (1,2.5): 2.25; x + 2y < 9
  // covers 8, < 12 covers 11.75 of the 4 x 3 mesh.
  const std::vector<Drawn> drawn = Draw(kPlane, kPlaneLevels, 0);
  double area[5] = {0, 0, 0, 0, 0};
  for (const Drawn& d : drawn) {
    ASSERT_EQ(d.kind, 0);
    ASSERT_GE(d.segment, 1);
    ASSERT_LE(d.segment, 4);
    EXPECT_GT(Area(d), 0.0) << "a border runs counterclockwise";
    area[d.segment] += Area(d);
    // Every border point lies within its band (or on a bounding level).
    for (size_t k = 0; k < d.x.size(); ++k) {
      const double z = d.x[k] + 2 * d.y[k];
      if (d.segment > 1) {
        EXPECT_GE(z, kPlaneLevels[static_cast<size_t>(d.segment - 2)] - 1e-9);
      }
      if (d.segment < 4) {
        EXPECT_LE(z, kPlaneLevels[static_cast<size_t>(d.segment - 1)] + 1e-9);
      }
    }
  }
  EXPECT_NEAR(area[1], 2.25, 1e-9);
  EXPECT_NEAR(area[2], 5.75, 1e-9);
  EXPECT_NEAR(area[3], 3.75, 1e-9);
  EXPECT_NEAR(area[4], 0.25, 1e-9);
}

TEST_F(ContourTest, CurvedLinesStayOnTheirLevelsAndBandsCloseInsideTheirBands) {
  const Grid g = Sample({0, 0.7, 1.4, 2.1, 2.8, 3.5, 4.2, 4.9, 5.6}, {0, 1.0, 2.2, 3.6, 5.2, 7.0},
                        [](double x, double y) { return std::sin(x) * std::cos(0.6 * y) + 0.1 * x; });
  const Surface surface(g);
  const Reals levels = {-0.6, -0.3, 0, 0.3, 0.6, 0.9};
  // Root tolerance: 0.001 of the cell, so a point lies within 0.001 of the cell
  // size from its curve: |p - level| <= 0.001 * (cell size) * |gradient|; the
  // gradients here stay below 2 and the cells below 1.8 units.
  const double tolerance = 0.001 * 1.8 * 2.0;
  int lines = 0;
  for (const Drawn& d : Draw(g, levels, 1)) {
    ASSERT_EQ(d.kind, 1);
    ++lines;
    for (size_t k = 0; k < d.x.size(); ++k)
      EXPECT_NEAR(surface(d.x[k], d.y[k]), levels[static_cast<size_t>(d.segment - 1)], tolerance)
          << "level " << d.segment << " point " << k << " (" << d.x[k] << ", " << d.y[k] << ")";
  }
  EXPECT_GT(lines, 20);
  EXPECT_FALSE(Failed());
  double total = 0;
  for (const Drawn& d : Draw(g, levels, 0)) {
    ASSERT_EQ(d.kind, 0);
    EXPECT_GE(d.x.size(), 3u);
    EXPECT_GT(Area(d), 0.0);
    total += Area(d);
    for (size_t k = 0; k < d.x.size(); ++k) {
      const double z = surface(d.x[k], d.y[k]);
      const size_t band = static_cast<size_t>(d.segment);
      if (band > 1) {
        EXPECT_GE(z, levels[band - 2] - tolerance) << "band " << band;
      }
      if (band <= levels.size()) {
        EXPECT_LE(z, levels[band - 1] + tolerance) << "band " << band;
      }
    }
  }
  EXPECT_NEAR(total, 5.6 * 7.0, 1e-9);  // the bands tile the mesh
  EXPECT_FALSE(Failed());
}

TEST_F(ContourTest, TheTracerWorksAlikeAtEveryScaleOfTheData) {
  // The tolerances apply to each cell scaled to its size: the same surface on x
  // in millions and y in thousandths gives the same pieces, point for point.
  const auto f = [](double x, double y) { return std::sin(x) * std::cos(0.6 * y) + 0.1 * x; };
  const Reals x = {0, 0.7, 1.4, 2.1, 2.8, 3.5}, y = {0, 1.0, 2.2, 3.6};
  Reals xs, ys;
  for (const double v : x) xs.push_back(v * 1e6);
  for (const double v : y) ys.push_back(v * 1e-3);
  const Grid g = Sample(x, y, f);
  const Grid scaled = Sample(xs, ys, [&](double a, double b) { return f(a * 1e-6, b * 1e3); });
  const Reals levels = {-0.3, 0, 0.3, 0.6};
  for (const INT4 mode : {1, 0}) {
    const std::vector<Drawn> plain = Draw(g, levels, mode), big = Draw(scaled, levels, mode);
    ASSERT_EQ(plain.size(), big.size()) << "mode " << mode;
    for (size_t k = 0; k < plain.size(); ++k) {
      ASSERT_EQ(plain[k].x.size(), big[k].x.size()) << "mode " << mode << " piece " << k;
      EXPECT_EQ(plain[k].segment, big[k].segment);
      for (size_t m = 0; m < plain[k].x.size(); ++m) {
        EXPECT_NEAR(big[k].x[m] * 1e-6, plain[k].x[m], 1e-9);
        EXPECT_NEAR(big[k].y[m] * 1e3, plain[k].y[m], 1e-9);
      }
    }
  }
}

TEST_F(ContourTest, WholeCellsOfOneBandAlongARowMergeIntoOneQuadrilateral) {
  // z = y on 6 x 3 nodes, all below the first level: one quadrilateral per row.
  const Grid g = Sample({0, 1, 2, 3.5, 4, 6}, {0, 1, 3}, [](double, double y) { return y; });
  const std::vector<Drawn> drawn = Draw(g, {10, 20}, 0);
  ASSERT_EQ(drawn.size(), 2u);
  for (size_t r = 0; r < 2; ++r) {
    EXPECT_EQ(drawn[r].segment, 1);
    EXPECT_EQ(drawn[r].x, (Reals{0, 6, 6, 0}));
    EXPECT_EQ(drawn[r].y, r == 0 ? (Reals{0, 0, 1, 1}) : (Reals{1, 1, 3, 3}));
  }
  EXPECT_TRUE(Draw(g, {10, 20}, 1).empty()) << "lines mode draws nothing for whole cells";
  // Above the top level: band 3.
  const std::vector<Drawn> above = Draw(g, {-5, -2}, 0);
  ASSERT_EQ(above.size(), 2u);
  EXPECT_EQ(above[0].segment, 3);
}

TEST_F(ContourTest, ALevelAlongACellSideDrawsThatSide) {
  // z = y with level 1, the value of the whole middle row of nodes.
  const Grid g = Sample({0, 1, 2}, {0, 1, 2}, [](double, double y) { return y; });
  const std::vector<Drawn> drawn = Draw(g, {1}, 1);
  ASSERT_FALSE(drawn.empty());
  double covered[2] = {0, 0};
  for (const Drawn& d : drawn) {
    ASSERT_EQ(d.x.size(), 2u);
    EXPECT_EQ(d.y, (Reals{1, 1}));
    const double low = std::min(d.x[0], d.x[1]);
    covered[low < 0.5 ? 0 : 1] = std::fabs(d.x[1] - d.x[0]);
  }
  EXPECT_EQ(covered[0], 1.0);
  EXPECT_EQ(covered[1], 1.0);
}

TEST_F(ContourTest, AClosedCurveInsideOneCellIsNotDrawn) {
  // Corners 0 with no slopes and twists +k, -k, +k, -k make the patch
  // k u (1 - u) w (1 - w): 0 on the whole border, k / 16 in the middle.
  const double k = 1.6;
  ContourCorners c{{1, 0, 0, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {k, -k, k, -k}};
  const Reals levels = {0.05};
  const Ints bands = {1, 2};
  for (const INT4 mode : {1, 0}) {
    Recorder r;
    ContourCellState state;
    GCCELL(c, levels, bands, 1, mode, true, state, r);
    GCQFLUSH(bands, state, r);
    if (mode == 1) {
      EXPECT_TRUE(r.pieces.empty());
    } else {
      ASSERT_EQ(r.pieces.size(), 1u);
      EXPECT_EQ(r.pieces[0].segment, 1);  // the border's band
      EXPECT_EQ(r.pieces[0].x.size(), 4u);
    }
  }
}

TEST_F(ContourTest, MeshAndLevelsOutOfSequenceWriteTheirErrorLines) {
  struct Case {
    Reals x, y, levels;
    const char* line;
  };
  const Case cases[] = {
      {{1, 2, 2}, {1, 2}, {3}, "* ERROR * Identical X values."},
      {{1, 3, 2}, {1, 2}, {3}, "* ERROR * X values out of sequence."},
      {{1, 2, 3}, {2, 2}, {3}, "* ERROR * Identical Y values."},
      {{1, 2, 3}, {2, 1}, {3}, "* ERROR * Y values out of sequence."},
      {{1, 2, 3}, {1, 2}, {3, 3}, "* ERROR * Identical Z values."},
      {{1, 2, 3}, {1, 2}, {4, 3}, "* ERROR * Z values out of sequence."},
  };
  for (const Case& c : cases) {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    const Grid g = Sample(c.x, c.y, [](double x, double y) { return x + y; });
    EXPECT_TRUE(Draw(g, c.levels, 0).empty()) << c.line;
    EXPECT_TRUE(Failed()) << c.line;
    EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError) << c.line;
    std::vector<std::string> lines;
    for (const std::string& l : mSessionTranscript())
      if (!l.empty()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }
}

TEST_F(ContourTest, TooSmallMeshesAndNoLevelsAreInternalErrors) {
  struct Case {
    Reals x, y, levels;
    const char* line;
  };
  const Case cases[] = {
      {{1}, {1, 2}, {3}, "* ASSERTION FAILED IN MODULE GCONTCAL AT LINE 245200"},
      {{1, 2}, {1}, {3}, "* ASSERTION FAILED IN MODULE GCONTCAL AT LINE 245400"},
      {{1, 2}, {1, 2}, {}, "* ASSERTION FAILED IN MODULE GCONTCAL AT LINE 248400"},
  };
  for (const Case& c : cases) {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    const Grid g = Sample(c.x, c.y, [](double x, double y) { return x + y; });
    EXPECT_TRUE(Draw(g, c.levels, 1).empty()) << c.line;
    EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError) << c.line;
    std::vector<std::string> lines;
    for (const std::string& l : mSessionTranscript())
      if (!l.empty()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }
}

}  // namespace contour_test
