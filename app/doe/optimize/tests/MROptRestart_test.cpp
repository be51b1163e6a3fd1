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

// The composite: the importance-weighted geometric mean.
double Composite(const Surface& s, const Values& x) {
  double logSum = 0.0, importance = 0.0;
  for (const Response& r : s.responses) {
    const double d = Desirability(r, Predict(r.coef, x));
    if (d == 0.0) return 0.0;
    logSum += r.importance * std::log(d);
    importance += r.importance;
  }
  return std::exp(logSum / importance);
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
std::vector<Surface> Surfaces() {
  std::mt19937 engine(149);
  const auto uniform = [&](double a, double b) { return a + (b - a) * (engine() / 4294967296.0); };
  const double weights[] = {0.1, 0.3, 1.0, 3.0, 10.0};
  const double importances[] = {0.5, 1.0, 2.0};
  std::vector<Surface> surfaces;
  for (int n = 0; n < 18; ++n) {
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

TEST(MROptRestart, NeitherALocalNorAGridSearchImprovesTheReportedOptimum) {
  int n = 0;
  for (const Surface& s : Surfaces()) {
    MROptimizer o;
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
    o.pFactorMin.assign(static_cast<size_t>(s.k), -s.half);
    o.pFactorMax.assign(static_cast<size_t>(s.k), s.half);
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

}  // namespace
