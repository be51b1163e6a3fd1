// The whole search (first climb, the start, restarts from the best point) on seeded
// random quadratic surfaces of two and three factors, one to three responses, every
// goal kind, weights from 0.1 to 10 and unequal importances: no search written here,
// apart from the optimizer, gains more than 1E-4 of composite desirability from the
// reported point. That search is a grid of 11 points a side over a window of 0.2
// coded units about the point, which moves to the window's best point while that
// lies on the window's edge (inside the design space) and narrows by half while it
// lies inside, until the window is below 1E-9 wide: it follows a ridge or an edge of
// the design space uphill, where the simplex alone stopped short. Nor does a fine
// grid over the whole design space (401 points a side for two factors, 81 for
// three) beat it by more than 1E-4: some of these surfaces have a second, higher
// hill that the climb from the grid's best point never reaches (surfaces 3, 11 and
// 17 reported 0.889571, 0.989591 and 0.883244 against grid optima 0.9999,
// 0.999887 and 0.914467 when the search climbed from that start alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "doe/optimize/MROptEval.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/MROptStart.h"
#include "doe/optimize/MROptimizer.h"

namespace {

using Values = std::vector<double>;

struct Response {
  Values coef;  // 1, x1..xk, x1^2..xk^2, then x1x2, x1x3, ..., x(k-1)xk
  int goal;     // 1 minimize, 2 target, 3 maximize
  double L, T, U, weight, importance;
};

struct Surface {
  int k;
  double half;  // the design space is [-half, half] in every factor
  std::vector<Response> responses;
  bool arithmetic = false;  // the composite is the weighted mean (ARITHMETIC)
};

double Predict(const Values& c, const Values& x) {
  const size_t k = x.size();
  double y = c[0];
  for (size_t i = 0; i < k; ++i) y += c[1 + i] * x[i] + c[1 + k + i] * x[i] * x[i];
  size_t t = 1 + 2 * k;
  for (size_t i = 0; i < k; ++i)
    for (size_t j = i + 1; j < k; ++j) y += c[t++] * x[i] * x[j];
  return y;
}

// The individual desirability by its definition: 0 outside the acceptable range,
// 1 at the target (and beyond it for a one-sided goal), ((distance from the
// unacceptable end) / (distance of the target from it))^weight between.
double Desirability(const Response& r, double y) {
  if (r.goal == 1) return y > r.U ? 0.0 : y <= r.T ? 1.0 : std::pow((r.U - y) / (r.U - r.T), r.weight);
  if (r.goal == 3) return y < r.L ? 0.0 : y >= r.T ? 1.0 : std::pow((y - r.L) / (r.T - r.L), r.weight);
  if (y < r.L || y > r.U) return 0.0;
  return y <= r.T ? std::pow((y - r.L) / (r.T - r.L), r.weight) : std::pow((r.U - y) / (r.U - r.T), r.weight);
}

// The composite: the importance-weighted geometric mean, or with ARITHMETIC the
// weighted mean; 0 when any desirability is 0.
double Composite(const Surface& s, const Values& x) {
  double logSum = 0.0, sum = 0.0, importance = 0.0;
  for (const Response& r : s.responses) {
    const double d = Desirability(r, Predict(r.coef, x));
    if (d == 0.0) return 0.0;
    logSum += r.importance * std::log(d);
    sum += r.importance * d;
    importance += r.importance;
  }
  return s.arithmetic ? sum / importance : std::exp(logSum / importance);
}

// Calls f on every point of the grid of `points` values a side over the box
// [centre - width, centre + width] clipped to the design space.
void Grid(const Surface& s, const Values& centre, double width, int points, const std::function<void(const Values&)>& f) {
  Values x(static_cast<size_t>(s.k));
  std::vector<int> index(static_cast<size_t>(s.k), 0);
  for (;;) {
    for (int i = 0; i < s.k; ++i) {
      const double lo = std::max(-s.half, centre[i] - width), hi = std::min(s.half, centre[i] + width);
      x[i] = lo + (hi - lo) * index[i] / (points - 1);
    }
    f(x);
    int i = 0;
    while (i < s.k && ++index[i] == points) index[i++] = 0;
    if (i == s.k) return;
  }
}

// The best composite desirability the window grid reaches from x: 11 points a side
// over a window of half-width `width` about its centre, which moves to the window's
// best point while that lies on the window's edge (inside the design space) and
// narrows by half while it lies inside, until the window is below 1E-9 wide.
double BestNear(const Surface& s, Values centre, double width) {
  double D = Composite(s, centre);
  for (int step = 0; step < 5000 && width > 1e-9; ++step) {
    Values next = centre;
    double nextD = D;
    Grid(s, centre, width, 11, [&](const Values& x) {
      const double d = Composite(s, x);
      if (d > nextD) nextD = d, next = x;
    });
    bool edge = false;
    for (int i = 0; i < s.k; ++i)
      if (std::fabs(next[i]) < s.half && std::fabs(next[i] - centre[i]) > 0.99 * width) edge = true;
    if (!edge) width /= 2.0;
    centre = next;
    D = nextD;
  }
  return D;
}

// The best composite desirability of a fine grid over the whole design space:
// 401 points a side for two factors, 81 for three.
double BestOfFineGrid(const Surface& s) {
  double best = 0.0;
  Grid(s, Values(static_cast<size_t>(s.k), 0.0), s.half, s.k == 2 ? 401 : 81,
       [&](const Values& x) { best = std::max(best, Composite(s, x)); });
  return best;
}

// The seeded surfaces: a quadratic of random coefficients about 50 for every
// response, and acceptable ranges and targets set from the response's range over
// the design space. mt19937's sequence is fixed by the standard; the numbers are
// mapped to [0, 1) here.
std::vector<Surface> Surfaces(unsigned seed, int count) {
  std::mt19937 engine(seed);
  const auto uniform = [&](double a, double b) { return a + (b - a) * (engine() / 4294967296.0); };
  const double weights[] = {0.1, 0.3, 1.0, 3.0, 10.0};
  const double importances[] = {0.5, 1.0, 2.0};
  std::vector<Surface> surfaces;
  for (int n = 0; n < count; ++n) {
    Surface s;
    s.k = 2 + n % 2;
    s.half = std::pow(2.0, s.k / 4.0);
    const int m = 1 + (n / 2) % 3;
    for (int r = 0; r < m; ++r) {
      Response q;
      const int terms = 1 + 2 * s.k + s.k * (s.k - 1) / 2;
      q.coef.push_back(50.0);
      for (int t = 1; t < terms; ++t) q.coef.push_back(uniform(-3.0, 3.0));
      double lo = INFINITY, hi = -INFINITY;
      Grid(s, Values(static_cast<size_t>(s.k), 0.0), s.half, 21, [&](const Values& x) {
        const double y = Predict(q.coef, x);
        lo = std::min(lo, y), hi = std::max(hi, y);
      });
      const double range = hi - lo;
      q.goal = 1 + (n + r) % 3;
      if (q.goal == 1) {
        q.T = lo + uniform(0.0, 0.3) * range;
        q.U = q.T + uniform(0.4, 0.9) * range;
        q.L = q.T - 1.0;
      } else if (q.goal == 3) {
        q.T = hi - uniform(0.0, 0.3) * range;
        q.L = q.T - uniform(0.4, 0.9) * range;
        q.U = q.T + 1.0;
      } else {
        q.T = lo + uniform(0.2, 0.8) * range;
        q.L = q.T - uniform(0.2, 0.6) * range;
        q.U = q.T + uniform(0.2, 0.6) * range;
      }
      q.weight = weights[engine() % 5];
      q.importance = importances[engine() % 3];
      s.responses.push_back(q);
    }
    surfaces.push_back(s);
  }
  return surfaces;
}

// The optimizer of surface s, allocated, with its models and design space.
void Fill(MROptimizer& o, const Surface& s) {
  o.i4FactorCt = s.k;
  o.i4ResponseCt = static_cast<INT4>(s.responses.size());
  o.i4TermCt = static_cast<INT4>(s.responses[0].coef.size());
  for (const Response& r : s.responses) {
    o.i4Goal.push_back(r.goal);
    o.dMinAccept.push_back(r.L);
    o.dTarget.push_back(r.T);
    o.dMaxAccept.push_back(r.U);
    o.dWeight.push_back(r.weight);
    o.dImportance.push_back(r.importance);
    o.dImportanceSum += r.importance;
  }
  ASSERT_EQ(mMROptAllocate(o), 1);
  for (size_t r = 0; r < s.responses.size(); ++r) o.pCoef[r] = s.responses[r].coef;
  o.bArithmetic = s.arithmetic ? 1 : 0;
  o.pFactorMin.assign(static_cast<size_t>(s.k), -s.half);
  o.pFactorMax.assign(static_cast<size_t>(s.k), s.half);
}

// The search with START at `start`, as MROP runs it: the start given, the first
// simplex about it, the climb and its restarts. Returns the reported point and
// leaves its D at the best vertex.
Values SearchFrom(MROptimizer& o, const Surface& s, const Values& start) {
  Fill(o, s);
  o.bStart = 1;
  o.dStart = start;
  mMROptMakeSimplex(o);
  mMROptEvalSimplex(o);
  mMROptFindOptimum(o);
  Values x(static_cast<size_t>(s.k));
  for (int i = 0; i < s.k; ++i) x[i] = o.pVertexX[i][o.i4BestVertex];
  return x;
}

TEST(MROptRestart, NeitherALocalNorAGridSearchImprovesTheReportedOptimum) {
  int n = 0;
  for (const Surface& s : Surfaces(149, 18)) {
    MROptimizer o;
    Fill(o, s);
    // The start as the optimizer chooses it without design runs: the diagonal grid.
    Values signs(static_cast<size_t>(s.k)), terms(static_cast<size_t>(o.i4TermCt)), y(s.responses.size()),
        d(s.responses.size());
    mMROptGridSearch(o, -1, 0, signs, terms, y, d);
    mMROptPlaceSimplex(o, o.pStartX);
    mMROptEvalSimplex(o);
    mMROptFindOptimum(o);

    Values x(static_cast<size_t>(s.k));
    for (int i = 0; i < s.k; ++i) {
      x[i] = o.pVertexX[i][o.i4BestVertex];
      EXPECT_LE(std::fabs(x[i]), s.half) << "surface " << n;
    }
    const double reported = o.pVertexD[o.i4BestVertex];
    EXPECT_NEAR(reported, Composite(s, x), 1e-12) << "surface " << n;
    EXPECT_GE(reported, BestNear(s, x, 0.2 * s.half) - 1e-4) << "surface " << n;
    EXPECT_GE(reported, BestOfFineGrid(s) - 1e-4) << "surface " << n;
    ++n;
  }
}

// With START the search stays on START's hill but reaches its top: a second search
// started at the reported point gains no more than the search's own stop tolerance
// (1E-5 relatively). Seeded surfaces as above, each with a START drawn inside its
// design space where D is above 0 (on a plateau of 0 there is no hill and no point
// is reported). Before the search followed ridges and kept vertices outside the
// design space at 0, four of these twenty gained from 8E-5 to 0.035 (surfaces 3, 10
// and 11 and 16), one of them from a reported point outside the design space.
TEST(MROptRestart, ARestartFromTheReportedPointGainsNothing) {
  std::mt19937 engine(4);
  int n = 0;
  for (const Surface& s : Surfaces(4, 20)) {
    Values start(static_cast<size_t>(s.k));
    for (int tries = 0; tries < 1000 && !(Composite(s, start) > 0.0); ++tries)
      for (double& x : start) x = s.half * (2.0 * (engine() / 4294967296.0) - 1.0);
    ASSERT_GT(Composite(s, start), 0.0) << "surface " << n;
    MROptimizer first, second;
    const Values reported = SearchFrom(first, s, start);
    const double D = first.pVertexD[first.i4BestVertex];
    for (int i = 0; i < s.k; ++i) EXPECT_LE(std::fabs(reported[i]), s.half) << "surface " << n;
    EXPECT_NEAR(D, Composite(s, reported), 1e-12) << "surface " << n;
    SearchFrom(second, s, reported);
    EXPECT_LE(second.pVertexD[second.i4BestVertex], D * (1.0 + first.dTolerance)) << "surface " << n;
    ++n;
  }
}

// Two responses of three factors over the central composite design of three
// factors, whose axial runs the design columns hold as 1.6817928552627563: the
// quadratics the response-surface regression stored for the responses of the
// session (a least-squares fit written apart, mropt_points.py, agrees within 3E-9),
// a larger-is-better response of weight 0.1 and a target of weight 0.3. The target's
// ridge rises to D 1; from START (0.44, -0.16, -0.72) the search followed it only
// to D 0.997904 at (1.681724, 0.667786, -0.216533), next to the edge C1 = 1.68179,
// while D rises along the straight line from there to (1.6809, 0.9730, -0.3416),
// where it is 0.999999629168 (mropt_points.py with these coefficients).
TEST(MROptRestart, StartClimbsTheTargetRidgeToItsTop) {
  Surface s{3, 1.6817928552627563, {}};
  s.responses.push_back({{50.138539526759054, 0.56023154617549631, 2.7676437961537217, -0.58519799995429955,
                          2.8392788328774214, 0.96596854380476438, -0.051448938625882172, -2.0024999999999964,
                          0.30599999999999772, -1.4964999999999975},
                         3, 48.74, 59.71, 65.71, 0.1, 2.0});
  s.responses.push_back({{50.190326240746138, 0.21592739765031496, 0.52737981899868314, -2.9112604040391270,
                          -1.4282812858337028, -0.66012532406989788, 0.24247428896577039, -1.9726250000000003,
                          -2.0206249999999968, -1.9776250000000011},
                         2, 44.42, 46.02, 54.16, 0.3, 1.0});
  EXPECT_NEAR(Composite(s, {1.6809, 0.9730, -0.3416}), 0.999999629168, 1e-12);
  MROptimizer first, second;
  const Values reported = SearchFrom(first, s, {0.44, -0.16, -0.72});
  const double D = first.pVertexD[first.i4BestVertex];
  EXPECT_NEAR(D, Composite(s, reported), 1e-12);
  EXPECT_GE(D, 0.999999629168);
  for (double x : reported) EXPECT_LE(std::fabs(x), s.half);
  SearchFrom(second, s, reported);
  EXPECT_LE(second.pVertexD[second.i4BestVertex], D * (1.0 + first.dTolerance));
}

// Two responses of three factors over the central composite design of three
// factors (axial runs at 1.6817928552627563) with ARITHMETIC: the quadratics the
// response-surface regression stored for the responses of the session, a
// larger-is-better response (42.66, 64.9) and a target (43.13, 52.47, 57.59), both
// of weight 1. From START (0.82, -0.95, -0.33) the hill rises to D 0.6466359769 at
// (0.41143, -0.31321, 0.24495) on the target's ridge (a Nelder-Mead climb of steps
// 0.01 and then 0.001, restarted until it stood still, and no higher point among
// 200000 random ones within 0.02 of it: written apart in Python). A second hill
// tops out on the edge C3 = 1.68179 at about D 0.76696 near (-0.4640, -0.5624); on
// the straight line between the two tops D falls to 0.5761. The restarts along the
// ridge crossed to the second hill, and the search reported D 0.766978 there.
TEST(MROptRestart, StartStaysOnItsHillAndReachesItsTop) {
  Surface s{3, 1.6817928552627563, {}, true};
  s.responses.push_back({{49.944683552586199, 1.0911113721509289, 0.35953144226610273, -2.9406135280587180,
                          -2.0232958158881305, -2.6514033096128355, 2.8180699295935074, -0.063124999999999168,
                          -1.4753749999999977, -2.5513749999999980},
                         3, 42.66, 64.9, 67.9, 1.0, 1.0});
  s.responses.push_back({{50.052366864724632, 2.5715016337811480, -1.9821484518508661, 2.1234969645320292,
                          -0.61859686550620741, 1.4068240360177029, -1.1672382585778047, 1.0783749999999972,
                          1.5961250000000029, -3.0436249999999987},
                         2, 43.13, 52.47, 57.59, 1.0, 1.0});
  const Values top{0.4114279695561644, -0.3132118037652397, 0.24494818915784072};
  const Values other{-0.4640, -0.5624, 1.6817928552627563};
  EXPECT_NEAR(Composite(s, top), 0.6466359769, 1e-10);
  EXPECT_GT(Composite(s, other), 0.7669);
  Values between(3);
  for (int i = 0; i < 3; ++i) between[i] = top[i] + 0.4 * (other[i] - top[i]);
  EXPECT_LT(Composite(s, between), 0.577);

  MROptimizer o;
  const Values reported = SearchFrom(o, s, {0.82, -0.95, -0.33});
  const double D = o.pVertexD[o.i4BestVertex];
  EXPECT_NEAR(D, Composite(s, reported), 1e-12);
  EXPECT_NEAR(D, 0.6466359769, 0.6466359769 * o.dTolerance);
  double distance = 0.0;
  for (int i = 0; i < 3; ++i) distance = std::max(distance, std::fabs(reported[i] - top[i]));
  EXPECT_LT(distance, 0.01);
}

}  // namespace
