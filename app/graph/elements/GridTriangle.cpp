// The degree-9 triangle polynomial of the gridding (see GridTriangle.h).
//
// The 55 conditions are linear in the coefficients; those at the vertices and the
// centroid do not depend on the triangle's shape, the nine edge conditions do
// (through the normal direction written in u and w). The system is solved by
// Gaussian elimination with partial pivoting.
#include "graph/elements/GridTriangle.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kDegree = 9;
constexpr int kOrder = 4;  // highest derivative order given at a vertex

// i (i - 1) ... (i - a + 1).
double Falling(int i, int a) {
  double f = 1.0;
  for (int r = 0; r < a; ++r) f *= i - r;
  return f;
}

double Binomial(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double b = 1.0;
  for (int r = 1; r <= k; ++r) b = b * (n - k + r) / r;
  return b;
}

double Power(double v, int n) {
  double p = 1.0;
  for (int r = 0; r < n; ++r) p *= v;
  return p;
}

// The vertices in (u, w): vertex 1 (1, 0), vertex 2 (0, 1), vertex 3 (0, 0).
constexpr double kVertexU[3] = {1.0, 0.0, 0.0};
constexpr double kVertexW[3] = {0.0, 1.0, 0.0};

// Value of the (i, j) monomial's derivative d^(a+b)/du^a dw^b at (u, w).
double MonomialDerivative(int i, int j, int a, int b, double u, double w) {
  if (i < a || j < b) return 0.0;
  return Falling(i, a) * Falling(j, b) * Power(u, i - a) * Power(w, j - b);
}

// Coefficient of t^m in u^i w^j along edge e: 0 from vertex 3 to vertex 1
// (u = t, w = 0), 1 from vertex 3 to vertex 2 (u = 0, w = t), 2 from vertex 1 to
// vertex 2 (u = 1 - t, w = t).
double EdgeCoefficient(int e, int i, int j, int m) {
  switch (e) {
    case 0: return j == 0 && i == m ? 1.0 : 0.0;
    case 1: return i == 0 && j == m ? 1.0 : 0.0;
    default: {
      const int r = m - j;
      if (r < 0 || r > i) return 0.0;
      return Binomial(i, r) * (r % 2 == 0 ? 1.0 : -1.0);
    }
  }
}

// The x-y data at one vertex: derivative d^n / dx^r dy^(n-r) of f.
double Partial(std::span<const double> row, double z, int n, int r) {
  if (n == 0) return z;
  static constexpr int kBase[kOrder + 1] = {0, 0, 2, 5, 9};  // column of the first order-n entry, 0-based
  return row[static_cast<size_t>(kBase[n] + (n - r))];
}

// (ax dx + ay dy)^a (bx dx + by dy)^b applied to the vertex data.
double Directional(std::span<const double> row, double z, const double ea[2], int a, const double eb[2], int b) {
  double coef[kOrder + 1] = {1.0, 0, 0, 0, 0};  // coef[r]: dx^r dy^(n - r)
  int n = 0;
  const auto multiply = [&](const double e[2]) {
    double next[kOrder + 1] = {0, 0, 0, 0, 0};
    for (int r = 0; r <= n; ++r) {
      next[r + 1] += coef[r] * e[0];
      next[r] += coef[r] * e[1];
    }
    ++n;
    for (int r = 0; r <= n; ++r) coef[r] = next[r];
  };
  for (int k = 0; k < a; ++k) multiply(ea);
  for (int k = 0; k < b; ++k) multiply(eb);
  double sum = 0.0;
  for (int r = 0; r <= n; ++r) sum += coef[r] * Partial(row, z, n, r);
  return sum;
}

// Index of coefficient (i, j) among the 55, by total degree.
struct Index {
  int of[kDegree + 1][kDegree + 1];
  int i[kGridCoefficients], j[kGridCoefficients];
  Index() {
    int k = 0;
    for (int d = 0; d <= kDegree; ++d)
      for (int jj = 0; jj <= d; ++jj) {
        of[d - jj][jj] = k;
        i[k] = d - jj;
        j[k] = jj;
        ++k;
      }
  }
};
const Index& Indexes() {
  static const Index index;
  return index;
}

using Matrix = double[kGridCoefficients][kGridCoefficients + 1];

// The row of an edge condition: the coefficient of t^m of the directional
// derivative operator sum(weight * d^(a+b)/du^a dw^b) along edge e.
void EdgeRow(double* row, int e, int m, const int (*terms)[2], const double* weights, int count) {
  const Index& x = Indexes();
  for (int k = 0; k < kGridCoefficients; ++k) {
    double v = 0.0;
    for (int q = 0; q < count; ++q) {
      const int a = terms[q][0], b = terms[q][1];
      if (x.i[k] < a || x.j[k] < b) continue;
      v += weights[q] * Falling(x.i[k], a) * Falling(x.j[k], b) * EdgeCoefficient(e, x.i[k] - a, x.j[k] - b, m);
    }
    row[k] = v;
  }
}

// Solves the augmented system in place; the solution ends in the last column.
void Solve(Matrix& m) {
  constexpr int n = kGridCoefficients;
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    if (pivot != col)
      for (int c = 0; c <= n; ++c) std::swap(m[col][c], m[pivot][c]);
    const double p = m[col][col];
    if (p == 0.0) continue;  // cannot happen for a triangle of positive area
    for (int r = col + 1; r < n; ++r) {
      const double f = m[r][col] / p;
      if (f == 0.0) continue;
      for (int c = col; c <= n; ++c) m[r][c] -= f * m[col][c];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = m[r][n];
    for (int c = r + 1; c < n; ++c) s -= m[r][c] * m[c][n];
    m[r][n] = m[r][r] != 0.0 ? s / m[r][r] : 0.0;
  }
}

// The centroid value of the mean degree-5 Taylor expansion of the vertices.
double CentroidTarget(const GridTriangleState& t) {
  double sum = 0.0;
  for (int v = 0; v < 3; ++v) {
    const double hu = 1.0 / 3.0 - kVertexU[v], hw = 1.0 / 3.0 - kVertexW[v];
    double taylor = 0.0;
    for (int a = 0; a <= kOrder; ++a)
      for (int b = 0; a + b <= kOrder; ++b)
        taylor += Power(hu, a) * Power(hw, b) / (Falling(a, a) * Falling(b, b)) * t.d[v][a][b];
    // The fourth derivative along h is linear over the triangle for a quintic; its
    // change from the vertex to the centroid is the fifth derivative along h.
    double fourth[3] = {0, 0, 0};
    for (int at = 0; at < 3; ++at)
      for (int a = 0; a <= kOrder; ++a)
        fourth[at] += Binomial(kOrder, a) * Power(hu, a) * Power(hw, kOrder - a) * t.d[at][a][kOrder - a];
    const double mean = (fourth[0] + fourth[1] + fourth[2]) / 3.0;
    taylor += (mean - fourth[v]) / 120.0;
    sum += taylor;
  }
  return sum / 3.0;
}

}  // namespace

void GRIDEDGE(GridTriangleState& t, std::span<const double> TX, std::span<const double> TY,
              std::span<const double> TZ, std::span<const double> TD, INT4 /*K*/) {
  t.x3 = TX[2];
  t.y3 = TY[2];
  t.eu[0] = TX[0] - TX[2];
  t.eu[1] = TY[0] - TY[2];
  t.ew[0] = TX[1] - TX[2];
  t.ew[1] = TY[1] - TY[2];
  const double det = t.eu[0] * t.ew[1] - t.ew[0] * t.eu[1];
  t.inverse[0][0] = t.ew[1] / det;
  t.inverse[0][1] = -t.ew[0] / det;
  t.inverse[1][0] = -t.eu[1] / det;
  t.inverse[1][1] = t.eu[0] / det;
  for (int v = 0; v < 3; ++v) {
    const std::span<const double> row = TD.subspan(static_cast<size_t>(v) * kGridDerivatives, kGridDerivatives);
    for (int a = 0; a <= kOrder; ++a)
      for (int b = 0; a + b <= kOrder; ++b) t.d[v][a][b] = Directional(row, TZ[static_cast<size_t>(v)], t.eu, a, t.ew, b);
  }
}

void GRIDCOEF(GridTriangleState& t, std::span<const double> /*TD*/) {
  Matrix m;
  const Index& x = Indexes();
  int row = 0;
  for (int v = 0; v < 3; ++v)
    for (int a = 0; a <= kOrder; ++a)
      for (int b = 0; a + b <= kOrder; ++b, ++row) {
        for (int k = 0; k < kGridCoefficients; ++k)
          m[row][k] = MonomialDerivative(x.i[k], x.j[k], a, b, kVertexU[v], kVertexW[v]);
        m[row][kGridCoefficients] = t.d[v][a][b];
      }
  // Edge conditions: the normal direction of each edge in x and y, written as
  // alpha d/du + beta d/dw.
  const double tangents[3][2] = {
      {t.eu[0], t.eu[1]}, {t.ew[0], t.ew[1]}, {t.ew[0] - t.eu[0], t.ew[1] - t.eu[1]}};
  static constexpr int kFirst[2][2] = {{1, 0}, {0, 1}};
  static constexpr int kSecond[3][2] = {{2, 0}, {1, 1}, {0, 2}};
  for (int e = 0; e < 3; ++e) {
    const double nx = -tangents[e][1], ny = tangents[e][0];
    double alpha = t.inverse[0][0] * nx + t.inverse[0][1] * ny;
    double beta = t.inverse[1][0] * nx + t.inverse[1][1] * ny;
    const double length = std::hypot(alpha, beta);
    alpha /= length;
    beta /= length;
    const double first[2] = {alpha, beta};
    const double second[3] = {alpha * alpha, 2.0 * alpha * beta, beta * beta};
    EdgeRow(m[row], e, 8, kFirst, first, 2);
    m[row++][kGridCoefficients] = 0.0;
    for (const int power : {7, 6}) {
      EdgeRow(m[row], e, power, kSecond, second, 3);
      m[row++][kGridCoefficients] = 0.0;
    }
  }
  for (int k = 0; k < kGridCoefficients; ++k) m[row][k] = Power(1.0 / 3.0, x.i[k] + x.j[k]);
  m[row][kGridCoefficients] = CentroidTarget(t);
  Solve(m);
  for (int k = 0; k < kGridCoefficients; ++k) t.c[x.i[k]][x.j[k]] = m[k][kGridCoefficients];
}

void GRIDEVAL(const GridTriangleState& t, double DX, double DY, double& P) {
  const double u = t.inverse[0][0] * DX + t.inverse[0][1] * DY;
  const double w = t.inverse[1][0] * DX + t.inverse[1][1] * DY;
  double p = 0.0;
  for (int i = kDegree; i >= 0; --i) {
    double inner = 0.0;
    for (int j = kDegree - i; j >= 0; --j) inner = inner * w + t.c[i][j];
    p = p * u + inner;
  }
  P = p;
}
