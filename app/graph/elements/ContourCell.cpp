// One cell of the contour picture (see ContourCell.h).
//
// The cell is worked in its unit square: u = (x - X(i-1)) / width, w = (y -
// Y(j-1)) / height. The patch is the bicubic Hermite interpolant of the corner
// values and derivatives; along each side it is the cubic Hermite interpolant of
// that side's end data, so neighbouring cells agree on their common side.
//
// Level curves are followed from a crossing on a side by steps along the curve,
// each corrected back onto the level by a root search across the direction of
// travel, until the curve leaves the cell at another crossing of its level. In
// bands mode every band region of the cell is walked counterclockwise: along the
// border from a crossing to the next one (with the corners passed), then along
// the level curve that starts there to its other end, and so on back to the
// start; the region lies to the left of the walk.
#include "graph/elements/ContourCell.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

namespace {

constexpr INT4 kMaxLevels = 100;
constexpr size_t kMaxCrossings = 50;       // per side
constexpr size_t kBorderPoints = 500;      // of one band border
constexpr int kMaxSteps = 1000;            // of one followed piece
constexpr double kKeepArc = 0.02;          // arc between two kept points
constexpr double kKeepCorrection = 0.002;  // corrections summed between two kept points
constexpr double kAside = 0.01;            // 1% of a side: the look either side of a corner
const char kIrregular[] = "The data is too irregular; calculations cannot be completed.";

// Tolerances of the unit cell (A = L = 1).
constexpr double kEps = 0.001;             // root tolerance
constexpr double kHmin = 0.01, kHmax = 0.2, kH0 = 0.08;
constexpr double kBmin = 0.0003;
// The farthest a crossing may lie from the point where a followed curve leaves
// the cell and still end it.
constexpr double kMatchDistance = 0.25;

// The bicubic patch: p(u, w) = sum c[a][b] u^a w^b.
struct Patch {
  double c[4][4] = {};
  double Value(double u, double w) const {
    double p = 0;
    for (int a = 3; a >= 0; --a) p = p * u + ((c[a][3] * w + c[a][2]) * w + c[a][1]) * w + c[a][0];
    return p;
  }
  void Gradient(double u, double w, double& pu, double& pw) const {
    pu = pw = 0;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) {
        if (a > 0) pu += a * c[a][b] * std::pow(u, a - 1) * std::pow(w, b);
        if (b > 0) pw += b * c[a][b] * std::pow(u, a) * std::pow(w, b - 1);
      }
  }
};

// Hermite basis in power form: H0, H1 (values at 0 and 1), G0, G1 (slopes).
constexpr double kH[2][4] = {{1, 0, -3, 2}, {0, 0, 3, -2}};
constexpr double kG[2][4] = {{0, 1, -2, 1}, {0, 0, -1, 1}};

Patch MakePatch(const ContourCorners& c, double hx, double hy) {
  // Corner at (m, n) in the unit square: (0,0) = 3, (1,0) = 4, (1,1) = 1, (0,1) = 2.
  static constexpr int corner[2][2] = {{2, 1}, {3, 0}};  // corner[m][n], 0-based
  Patch p;
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 2; ++n) {
      const int k = corner[m][n];
      const double f = c.z[k], fu = hx * c.zx[k], fw = hy * c.zy[k], fuw = hx * hy * c.zxy[k];
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
          p.c[a][b] += f * kH[m][a] * kH[n][b] + fu * kG[m][a] * kH[n][b] + fw * kH[m][a] * kG[n][b] +
                       fuw * kG[m][a] * kG[n][b];
    }
  return p;
}

// A point of the border at position pos (see ContourCrossing).
void BorderPoint(double pos, double& u, double& w) {
  const int side = std::min(3, static_cast<int>(pos));
  const double r = pos - side;
  switch (side) {
    case 0: u = r; w = 0; break;
    case 1: u = 1; w = r; break;
    case 2: u = 1 - r; w = 1; break;
    default: u = 0; w = 1 - r; break;
  }
}

// The direction of travel along each side and its inward normal.
constexpr double kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr double kInward[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
constexpr double kAxisSign[4] = {1, 1, -1, -1};

double BorderValue(const Patch& p, double pos) {
  double u = 0, w = 0;
  BorderPoint(pos, u, w);
  return p.Value(u, w);
}

// The crossings of one side with every level (positions side .. side + 1).
// Whole sides on a level are returned in `onLevel`.
void SideCrossings(const Patch& p, int side, std::span<const double> levels, std::vector<ContourCrossing>& out,
                   std::vector<INT4>& onLevel) {
  // The side's cubic in r from 0 to 1, and the roots of its derivative.
  const double f0 = BorderValue(p, side), f1 = BorderValue(p, side + 1.0);
  double u = 0, w = 0, pu = 0, pw = 0;
  BorderPoint(side, u, w);
  p.Gradient(u, w, pu, pw);
  const double d0 = pu * kAlong[side][0] + pw * kAlong[side][1];
  BorderPoint(side + 1.0, u, w);
  p.Gradient(u, w, pu, pw);
  const double d1 = pu * kAlong[side][0] + pw * kAlong[side][1];
  const double D = f1 - f0;
  const double c1 = d0, c2 = 3 * D - 2 * d0 - d1, c3 = d0 + d1 - 2 * D;
  std::vector<double> cuts = {0.0};
  // Roots of c1 + 2 c2 r + 3 c3 r^2 inside (0, 1).
  const double qa = 3 * c3, qb = 2 * c2, qc = c1;
  if (qa != 0.0) {
    const double disc = qb * qb - 4 * qa * qc;
    if (disc > 0.0) {
      const double sq = std::sqrt(disc);
      for (const double r : {(-qb - sq) / (2 * qa), (-qb + sq) / (2 * qa)})
        if (r > 0.0 && r < 1.0) cuts.push_back(r);
    }
  } else if (qb != 0.0) {
    const double r = -qc / qb;
    if (r > 0.0 && r < 1.0) cuts.push_back(r);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(1.0);
  const auto value = [&](double r) { return BorderValue(p, side + r); };
  const auto slopeAt = [&](double r) {
    double su = 0, sw = 0, gu = 0, gw = 0;
    BorderPoint(side + r, su, sw);
    p.Gradient(su, sw, gu, gw);
    return (gu * kAlong[side][0] + gw * kAlong[side][1]) * kAxisSign[side];
  };
  for (size_t lv = 0; lv < levels.size(); ++lv) {
    const double level = levels[lv];
    const auto g = [&](double r) { return value(r) - level; };
    if (cuts.size() == 2 && f0 == level && f1 == level) {
      onLevel.push_back(static_cast<INT4>(lv + 1));
      continue;
    }
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double ra = cuts[k], rb = cuts[k + 1];
      const double ga = g(ra), gb = g(rb);
      ContourCrossing x;
      x.level = static_cast<INT4>(lv + 1);
      if ((ga < 0 && gb > 0) || (ga > 0 && gb < 0)) {
        const double r = GCROOT(g, ra, rb, ga, gb, kEps * 1e-3);
        x.pos = side + r;
        x.slope = slopeAt(r);
      } else if (gb == 0.0 && rb == 1.0 && ga != 0.0) {
        // The level meets the corner that ends the side: a crossing when the
        // surface changes sign across the corner.
        const double before = g(1.0 - kAside), after = BorderValue(p, std::fmod(side + 1.0 + kAside, 4.0)) - level;
        if (!((before < 0 && after > 0) || (before > 0 && after < 0))) continue;
        x.pos = side + 1.0;
        x.slope = (after - before) / (2 * kAside) * kAxisSign[side];
      } else {
        continue;
      }
      BorderPoint(x.pos, x.u, x.w);
      out.push_back(x);
    }
  }
  size_t count = 0;
  for (const ContourCrossing& x : out)
    if (static_cast<int>(x.pos) == side || (x.pos == side + 1.0)) ++count;
  if (count > kMaxCrossings) mGraphAssert("GCONTCAL", "401000");
}

// A followed piece: its points (unit square) from its start crossing to its end.
struct Piece {
  std::vector<double> u, w;
  int end = -1;  // index of the crossing it ends at, -1 for an end mark
};

bool Inside(double u, double w) { return u >= 0.0 && u <= 1.0 && w >= 0.0 && w <= 1.0; }

// The crossing where the step from (au, aw) inside the cell to (bu, bw) outside
// it leaves the unit square.
ContourCrossing ExitCrossing(double au, double aw, double bu, double bw, INT4 level) {
  double t = 1.0;
  const double du = bu - au, dw = bw - aw;
  if (du > 0) t = std::min(t, (1 - au) / du);
  if (du < 0) t = std::min(t, -au / du);
  if (dw > 0) t = std::min(t, (1 - aw) / dw);
  if (dw < 0) t = std::min(t, -aw / dw);
  ContourCrossing x;
  x.level = level;
  x.u = std::clamp(au + t * du, 0.0, 1.0);
  x.w = std::clamp(aw + t * dw, 0.0, 1.0);
  // Its place on the border: the side it lies on, by the nearest side.
  const double d[4] = {x.w, 1 - x.u, 1 - x.w, x.u};
  const int side = static_cast<int>(std::min_element(d, d + 4) - d);
  switch (side) {
    case 0: x.pos = x.u; break;
    case 1: x.pos = 1 + x.w; break;
    case 2: x.pos = 3 - x.u; break;
    default: x.pos = 4 - x.w; break;
  }
  x.slope = 0;  // it starts no piece of its own
  return x;
}

// Follows the level curve of crossing `from` through the cell.
Piece GCFOLLOW(const Patch& p, std::vector<ContourCrossing>& xs, std::vector<bool>& used, int from, double level) {
  const ContourCrossing s = xs[static_cast<size_t>(from)];
  Piece piece;
  piece.u.push_back(s.u);
  piece.w.push_back(s.w);
  const auto f = [&](double u, double w) { return p.Value(u, w) - level; };
  // Start direction: along the curve (perpendicular to the gradient), into the cell.
  double gu = 0, gw = 0;
  p.Gradient(s.u, s.w, gu, gw);
  const double into[2] = {0.5 - s.u, 0.5 - s.w};
  const int side = std::min(3, static_cast<int>(s.pos));
  const bool atCorner = s.pos == std::floor(s.pos);
  const double* inward = kInward[side];
  double tu = -gw, tw = gu;
  const double tl = std::hypot(tu, tw);
  if (tl == 0.0) {
    tu = into[0];
    tw = into[1];
  } else {
    tu /= tl;
    tw /= tl;
    const double dot = atCorner ? tu * into[0] + tw * into[1] : tu * inward[0] + tw * inward[1];
    if (dot < 0) {
      tu = -tu;
      tw = -tw;
    }
  }
  double nu = s.u, nw = s.w, h = kH0, arc = 0, corrections = 0;
  for (int step = 0; step < kMaxSteps; ++step) {
    const double pu = nu + h * tu, pw = nw + h * tw;
    const double mu = -tw, mw = tu;  // normal of travel
    const auto g = [&](double sigma) { return f(pu + sigma * mu, pw + sigma * mw); };
    double width = std::max(h, kBmin), sigma = 0;
    bool bracketed = false;
    while (width > kEps * 1e-3) {
      const double ga = g(-width), gb = g(width);
      if ((ga <= 0 && gb >= 0) || (ga >= 0 && gb <= 0)) {
        sigma = GCROOT(g, -width, width, ga, gb, kEps * 1e-3);
        bracketed = true;
        break;
      }
      width /= 2;
    }
    if (!bracketed) {
      if (h > kHmin) {
        h /= 2;
        continue;
      }
      return piece;  // end mark
    }
    const double qu = pu + sigma * mu, qw = pw + sigma * mw;
    const double cu = qu - nu, cw = qw - nw, len = std::hypot(cu, cw);
    if (len == 0.0) return piece;
    const double correction = std::fabs(sigma);
    if (!Inside(qu, qw)) {
      // The curve leaves the cell: it ends at the unused crossing of its level
      // nearest to the last step, or, when none lies near it (the curve runs onto
      // a side that lies on its level), at the point where the step leaves the
      // cell, which becomes a crossing of its own.
      // Of the crossings near the exit and not behind the last step's start, the
      // curve meets first the one nearest to that start.
      const ContourCrossing exit = ExitCrossing(nu, nw, qu, qw, s.level);
      double best = HUGE_VAL;
      for (size_t k = 0; k < xs.size(); ++k) {
        if (static_cast<int>(k) == from || used[k] || xs[k].level != s.level) continue;
        if (std::hypot(xs[k].u - exit.u, xs[k].w - exit.w) > kMatchDistance) continue;
        const double au = xs[k].u - nu, aw = xs[k].w - nw;
        if (au * cu + aw * cw < -2 * kBmin * len) continue;
        const double d = std::hypot(au, aw);
        if (d < best) {
          best = d;
          piece.end = static_cast<int>(k);
        }
      }
      if (piece.end < 0) {
        xs.push_back(exit);
        used.push_back(false);
        piece.end = static_cast<int>(xs.size() - 1);
      }
      {
        piece.u.push_back(xs[static_cast<size_t>(piece.end)].u);
        piece.w.push_back(xs[static_cast<size_t>(piece.end)].w);
      }
      return piece;
    }
    arc += len;
    corrections += correction;
    if (arc >= kKeepArc && corrections >= kKeepCorrection) {
      piece.u.push_back(qu);
      piece.w.push_back(qw);
      arc = corrections = 0;
    }
    tu = cu / len;
    tw = cw / len;
    const double factor = correction > 0 ? std::sqrt(0.8 * h / correction) : 2.0;
    h = factor > 1 ? std::min(h * factor, kHmax) : std::max(h * std::max(factor, 0.5), kHmin);
    nu = qu;
    nw = qw;
  }
  return piece;
}

// The absolute coordinates of unit-square points.
void ToData(const ContourCorners& c, const std::vector<double>& u, const std::vector<double>& w,
            std::vector<double>& x, std::vector<double>& y) {
  const double x0 = c.x[2], y0 = c.y[2], hx = c.x[0] - c.x[2], hy = c.y[0] - c.y[2];
  x.resize(u.size());
  y.resize(u.size());
  for (size_t k = 0; k < u.size(); ++k) {
    x[k] = x0 + u[k] * hx;
    y[k] = y0 + w[k] * hy;
  }
}

INT4 BandOf(double value, std::span<const double> levels) {
  INT4 band = 1;
  for (const double l : levels)
    if (l < value) ++band;
  return band;
}

void Irregular(ContourCellState& state) {
  mPutError(kIrregular);
  state.stop = true;
}

// The band regions of a cell whose pieces all close: false (nothing drawn) when
// one does not.
bool DrawBands(const ContourCorners& c, const Patch& p, const std::vector<ContourCrossing>& xs,
               const std::vector<Piece>& pieces, const std::vector<int>& starts, std::span<const double> levels,
               std::span<const INT4> bands, ContourCellState& state, ContourPieces& out) {
  const size_t n = xs.size();
  std::vector<size_t> order(n), rank(n);
  for (size_t k = 0; k < n; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return xs[a].pos < xs[b].pos; });
  for (size_t k = 0; k < n; ++k) rank[order[k]] = k;
  // The piece through each crossing, and whether the crossing is its start.
  std::vector<int> pieceOf(n, -1), partner(n, -1);
  std::vector<bool> isStart(n, false);
  for (size_t k = 0; k < pieces.size(); ++k) {
    const int a = starts[k], b = pieces[k].end;
    if (b < 0) return false;
    pieceOf[static_cast<size_t>(a)] = pieceOf[static_cast<size_t>(b)] = static_cast<int>(k);
    partner[static_cast<size_t>(a)] = b;
    partner[static_cast<size_t>(b)] = a;
    isStart[static_cast<size_t>(a)] = true;
  }
  struct Region {
    std::vector<double> u, w;
    INT4 band = 0;
  };
  std::vector<Region> regions;
  std::vector<bool> runUsed(n, false);
  for (const size_t first : order) {
    if (runUsed[first]) continue;
    Region r;
    size_t cur = first;
    std::vector<bool> pieceUsed(pieces.size(), false);  // a region meets each curve once
    for (;;) {
      runUsed[cur] = true;
      const size_t next = order[(rank[cur] + 1) % n];
      const double a = xs[cur].pos;
      double b = xs[next].pos;
      if (rank[next] <= rank[cur]) b += 4.0;
      r.u.push_back(xs[cur].u);
      r.w.push_back(xs[cur].w);
      for (double t = std::floor(a) + 1.0; t < b; t += 1.0) {
        double u = 0, w = 0;
        BorderPoint(std::fmod(t, 4.0), u, w);
        r.u.push_back(u);
        r.w.push_back(w);
      }
      if (r.band == 0 && b > a) {
        // The middle of the run; where that lies on a level (a side along a
        // level), a point 1% of the cell towards its middle.
        double u = 0, w = 0;
        BorderPoint(std::fmod((a + b) / 2.0, 4.0), u, w);
        double v = p.Value(u, w);
        for (const double l : levels)
          if (std::fabs(v - l) <= 1e-9 * (1 + std::fabs(l))) v = p.Value(u + kAside * (0.5 - u), w + kAside * (0.5 - w));
        r.band = BandOf(v, levels);
      }
      const int q = pieceOf[next];
      if (q < 0 || pieceUsed[static_cast<size_t>(q)]) return false;
      pieceUsed[static_cast<size_t>(q)] = true;
      const Piece& piece = pieces[static_cast<size_t>(q)];
      const size_t m = piece.u.size();
      for (size_t k = 0; k + 1 < m; ++k) {
        const size_t at = isStart[next] ? k : m - 1 - k;
        r.u.push_back(piece.u[at]);
        r.w.push_back(piece.w[at]);
      }
      if (r.u.size() > kBorderPoints) {
        Irregular(state);
        return true;
      }
      cur = static_cast<size_t>(partner[next]);
      if (cur == first) break;
      if (runUsed[cur]) return false;
    }
    if (r.band == 0) r.band = BandOf(p.Value(0.5, 0.5), levels);
    regions.push_back(std::move(r));
  }
  // The regions must tile the cell, each counterclockwise; a walk that went
  // astray (curves finer than the steps near a corner) fails this.
  double total = 0;
  for (const Region& r : regions) {
    double a = 0;
    for (size_t k = 0; k < r.u.size(); ++k) {
      const size_t m = (k + 1) % r.u.size();
      a += r.u[k] * r.w[m] - r.u[m] * r.w[k];
    }
    if (a < 0) return false;
    total += a / 2;
  }
  if (std::fabs(total - 1.0) > 1e-6) return false;
  std::vector<double> x, y;
  for (const Region& r : regions) {
    ToData(c, r.u, r.w, x, y);
    out.GCPIECE(x.data(), y.data(), static_cast<INT4>(x.size()), bands[static_cast<size_t>(r.band - 1)], 0);
  }
  return true;
}

// A cell that no level crosses, in bands mode: joined to the pending
// quadrilateral when that has its band and ends at its left side.
void WholeCell(const ContourCorners& c, INT4 band, std::span<const INT4> bands, ContourCellState& state,
               ContourPieces& out) {
  const double x4[4] = {c.x[2], c.x[3], c.x[0], c.x[1]}, y4[4] = {c.y[2], c.y[3], c.y[0], c.y[1]};
  if (state.quad.pending && state.quad.band == band && state.quad.x[1] == x4[0])
    GCQJOIN(x4, y4, state);
  else
    GCQPUT(x4, y4, bands, band, state, out);
}

}  // namespace

void GCQPUT(const double x4[4], const double y4[4], std::span<const INT4> BANDS, INT4 band, ContourCellState& state,
            ContourPieces& out) {
  GCQFLUSH(BANDS, state, out);
  std::copy(x4, x4 + 4, state.quad.x);
  std::copy(y4, y4 + 4, state.quad.y);
  state.quad.band = band;
  state.quad.pending = true;
}

void GCQJOIN(const double x4[4], const double y4[4], ContourCellState& state) {
  // The run's right side (its corners 4 and 1) becomes this cell's.
  state.quad.x[1] = x4[1];
  state.quad.y[1] = y4[1];
  state.quad.x[2] = x4[2];
  state.quad.y[2] = y4[2];
}

void GCQFLUSH(std::span<const INT4> BANDS, ContourCellState& state, ContourPieces& out) {
  if (!state.quad.pending) return;
  state.quad.pending = false;
  out.GCPIECE(state.quad.x, state.quad.y, 4, BANDS[static_cast<size_t>(state.quad.band - 1)], 0);
}

void GCCELL(const ContourCorners& c, std::span<const double> LEVELS, std::span<const INT4> BANDS, INT4 NLEV,
            INT4 MODE, bool allSides, ContourCellState& state, ContourPieces& out) {
  if (NLEV > kMaxLevels) {
    mGraphAssert("GCONTCAL", "366200");
    return;
  }
  if (c.y[0] != c.y[1]) mGraphAssert("GCONTCAL", "378200");
  if (!(c.x[1] < c.x[0])) mGraphAssert("GCONTCAL", "378400");
  const double hx = c.x[0] - c.x[2], hy = c.y[0] - c.y[2];
  if (!(hx > 0 && hy > 0)) mGraphAssert("GCONTCAL", "379200");
  if (Failed()) return;
  const std::span<const double> levels = LEVELS.first(static_cast<size_t>(NLEV));
  const Patch p = MakePatch(c, hx, hy);
  // A level through corner 2 or 3 needs side 4's own corner crossings.
  for (const double l : levels)
    if (l == c.z[1] || l == c.z[2]) allSides = true;
  std::vector<ContourCrossing> xs;
  std::vector<INT4> onLevel[4];
  for (int side = 0; side < 3; ++side) SideCrossings(p, side, levels, xs, onLevel[side]);
  if (allSides) {
    SideCrossings(p, 3, levels, xs, onLevel[3]);
  } else {
    for (const ContourCrossing& x : state.previousSide2) {
      if (x.pos == 2.0) continue;  // the start of side 4: side 3 has it
      ContourCrossing y = x;
      y.pos = 5.0 - x.pos;
      BorderPoint(y.pos, y.u, y.w);
      xs.push_back(y);
    }
  }
  if (Failed()) return;
  // This cell's side 2 (without the corner crossing at its start, which side 1
  // owns) is the next cell's side 4.
  std::vector<ContourCrossing> keep;
  for (const ContourCrossing& x : xs)
    if (x.pos > 1.0 && x.pos <= 2.0) keep.push_back(x);

  std::vector<double> x, y;
  if (MODE == 1) {
    for (int side = 0; side < 4; ++side)
      for (const INT4 lv : onLevel[side]) {
        std::vector<double> u(2), w(2);
        BorderPoint(side, u[0], w[0]);
        BorderPoint(side + 1.0, u[1], w[1]);
        ToData(c, u, w, x, y);
        out.GCPIECE(x.data(), y.data(), 2, BANDS[static_cast<size_t>(lv - 1)], 1);
      }
  }
  if (xs.empty()) {
    if (MODE == 0) {
      // No level crosses the border: the border's mean lies inside its band even
      // where the border touches a level.
      double sum = 0;
      for (int k = 0; k < 80; ++k) sum += BorderValue(p, k / 20.0);
      WholeCell(c, BandOf(sum / 80, levels), BANDS, state, out);
    }
    state.previousSide2 = keep;
    return;
  }
  std::vector<bool> used(xs.size(), false);
  std::vector<Piece> pieces;
  std::vector<int> starts;
  for (size_t k = 0; k < xs.size(); ++k) {
    if (used[k] || xs[k].slope == 0.0) continue;
    used[k] = true;
    Piece piece = GCFOLLOW(p, xs, used, static_cast<int>(k), levels[static_cast<size_t>(xs[k].level - 1)]);
    if (piece.end >= 0) used[static_cast<size_t>(piece.end)] = true;
    if (MODE == 1) {
      ToData(c, piece.u, piece.w, x, y);
      if (x.size() >= 2)
        out.GCPIECE(x.data(), y.data(), static_cast<INT4>(x.size()), BANDS[static_cast<size_t>(xs[k].level - 1)], 1);
    }
    pieces.push_back(std::move(piece));
    starts.push_back(static_cast<int>(k));
  }
  if (MODE == 0) {
    const bool paired = std::all_of(used.begin(), used.end(), [](bool b) { return b; });
    if (!paired || !DrawBands(c, p, xs, pieces, starts, levels, BANDS, state, out))
      WholeCell(c, BandOf(p.Value(0.5, 0.5), levels), BANDS, state, out);
  }
  state.previousSide2 = keep;
}
