// Point evaluation and desirability (see MROptEval.h).
#include "doe/optimize/MROptEval.h"

#include <cmath>
#include <vector>

#include "doe/optimize/QuadraticColumn.h"

namespace {
constexpr INT4 kMinimize = 1;
constexpr INT4 kTarget = 2;
constexpr INT4 kMaximize = 3;

// The length of coef sets how many products are summed, so terms must hold at least as many
// values, in the same order.
double Dot(const std::vector<double>& coef, std::span<const double> terms) {
  double s = 0.0;
  for (size_t t = 0; t < coef.size(); ++t) s += coef[t] * terms[t];
  return s;
}
}  // namespace

// The weight bends the ramp between limit and target: minimizing with T = 10, U = 20 and y = 15
// gives 0.5 at weight 1 and 0.25 at weight 2.
double mMROptDesirability(const MROptimizer& o, double y, INT4 r) {
  const double L = o.dMinAccept[r], U = o.dMaxAccept[r], T = o.dTarget[r], w = o.dWeight[r];
  switch (o.i4Goal[r]) {
    case kMinimize:
      if (y > U) return 0.0;
      if (T <= y) return std::pow((U - y) / (U - T), w);
      return 1.0;
    case kTarget:
      if (L <= y && y <= T) return std::pow((y - L) / (T - L), w);
      if (T < y && y <= U) return std::pow((U - y) / (U - T), w);
      return 0.0;
    case kMaximize:
      if (y < L) return 0.0;
      if (y <= T) return std::pow((y - L) / (T - L), w);
      return 1.0;
    default:
      return 0.0;
  }
}

double mMROptComposite(const MROptimizer& o, std::span<const double> d) {
  const INT4 m = o.i4ResponseCt;
  if (o.bArithmetic) {
    double sum = 0.0;
    for (INT4 r = 0; r < m; ++r) {
      // One zero factor makes a product vanish but not a sum, so a response with desirability 0
      // has to zero the mean explicitly.
      if (d[r] == 0.0) return 0.0;
      sum += o.dImportance[r] * d[r];
    }
    return sum / o.dImportanceSum;
  }
  double product = 1.0;
  for (INT4 r = 0; r < m; ++r) product *= std::pow(d[r], o.dImportance[r]);
  // The root makes this a weighted geometric mean: desirabilities 0.25 and 1 with importances 1
  // and 1 give the square root of 0.25, or 0.5.
  return std::pow(product, 1.0 / o.dImportanceSum);
}

double mMROptEvalPoint(const MROptimizer& o, std::span<const double> x, std::span<double> terms,
                       std::span<double> y, std::span<double> d) {
  mQuadTerms(x.first(static_cast<size_t>(o.i4FactorCt)), terms);
  for (INT4 r = 0; r < o.i4ResponseCt; ++r) {
    y[r] = Dot(o.pCoef[r], terms);
    d[r] = mMROptDesirability(o, y[r], r);
  }
  return mMROptComposite(o, d);
}

void mMROptEvalSimplex(MROptimizer& o) {
  const INT4 k = o.i4FactorCt;
  std::vector<double> x(static_cast<size_t>(k));
  for (INT4 v = 0; v <= k; ++v) {
    // pVertexX is indexed by factor first, the other vertex arrays by vertex, so the point has to
    // be gathered into x.
    for (INT4 p = 0; p < k; ++p) x[p] = o.pVertexX[p][v];
    o.pVertexD[v] = mMROptEvalPoint(o, x, o.pVertexTerms[v], o.pVertexY[v], o.pVertexDes[v]);
  }
}

MROptQuadratic mMROptPartialQuadratic(const MROptimizer& o, INT4 r, INT4 j, std::span<const double> x) {
  const INT4 k = o.i4FactorCt;
  const std::vector<double>& c = o.pCoef[r];
  MROptQuadratic q;
  // Coefficients run constant, k linear, k squared, then cross products: with k = 2, j = 0 and
  // x[1] = 3, a gains 3 c[2] + 9 c[4] below.
  q.a = c[0];
  q.b = c[static_cast<size_t>(1 + j)];
  q.c = c[static_cast<size_t>(1 + k + j)];
  for (INT4 p = 0; p < k; ++p) {
    if (p == j) continue;
    q.a += c[static_cast<size_t>(1 + p)] * x[p] + c[static_cast<size_t>(1 + k + p)] * x[p] * x[p];
  }
  for (INT4 p = 0; p < k; ++p)
    for (INT4 s = p + 1; s < k; ++s) {
      // A cross term holding factor j is linear in it once its partner is fixed, so it adds to the
      // slope; x[j] itself is never read.
      const double cross = c[static_cast<size_t>(mQuadCrossPosition(k, p, s))];
      if (p == j)
        q.b += cross * x[s];
      else if (s == j)
        q.b += cross * x[p];
      else
        q.a += cross * x[p] * x[s];
    }
  return q;
}
