// The orthomax rotation (see FactorRotation.h).
#include "stats/multivar/steps/FactorRotation.h"

#include <algorithm>
#include <cmath>

namespace {

// sqrt(1/2) to full precision: with a value rounded to single precision a
// rotation by 45 degrees (or the turn by 45 degrees of the larger root) would not
// be orthogonal, and every such turn would shrink the loadings by 3e-8.
constexpr double kHalfRoot = 0.70710678118654752440;
// Below this ratio the quadruple angle is taken as 0 or a right angle.
constexpr double kSmallRatio = 0.0011599999852478504;
constexpr INT4 kSweepLimit = 1000;

struct Plane {
  double c = 1.0, s = 0.0;
  bool rotate = false;
};

// The rotation of the pair (x, y) of normalised columns that raises the criterion.
Plane Angle(const double* x, const double* y, INT4 p, double gamma) {
  double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
  for (INT4 i = 0; i < p; ++i) {
    const double u = x[i] * x[i] - y[i] * y[i], v = 2.0 * x[i] * y[i];
    A += u;
    B += v;
    C += u * u - v * v;
    D += 2.0 * u * v;
  }
  const double num = D - 2.0 * A * B * gamma / p;
  const double den = C - gamma * (A * A - B * B) / p;
  Plane r;
  if (std::fabs(num) + std::fabs(den) == 0.0) return r;
  const double t = std::fabs(num) - std::fabs(den);
  double cos4 = 0.0, sin4 = 0.0;
  if (t == 0.0) {
    cos4 = sin4 = kHalfRoot;
  } else if (t < 0.0) {
    const double ratio = std::fabs(num / den);
    if (ratio >= kSmallRatio) {
      const double theta = std::atan(ratio);
      cos4 = std::cos(theta);
      sin4 = std::sin(theta);
    } else if (den > 0.0) {
      return r;
    } else {
      r.c = r.s = kHalfRoot;
      r.rotate = true;
      return r;
    }
  } else {
    const double ratio = std::fabs(den / num);
    if (ratio >= kSmallRatio) {
      sin4 = 1.0 / std::sqrt(ratio * ratio + 1.0);
      cos4 = ratio * sin4;
    } else {
      cos4 = 0.0;
      sin4 = 1.0;
    }
  }
  const double c2 = std::sqrt((1.0 + cos4) / 2.0);
  const double cosPhi = std::sqrt((1.0 + c2) / 2.0);
  const double sinPhi = sin4 / (4.0 * c2 * cosPhi);
  if (den < 0.0) {
    r.c = (sinPhi + cosPhi) * kHalfRoot;
    r.s = (cosPhi - sinPhi) * kHalfRoot;
  } else {
    r.c = cosPhi;
    r.s = sinPhi;
  }
  if (num < 0.0) r.s = -r.s;
  r.rotate = true;
  return r;
}

// x <- x c + y s, y <- y c - x s over n elements.
void Turn(double* x, double* y, INT4 n, const Plane& g) {
  for (INT4 i = 0; i < n; ++i) {
    const double a = x[i], b = y[i];
    x[i] = a * g.c + b * g.s;
    y[i] = b * g.c - a * g.s;
  }
}

}  // namespace

void FACTROT(const double* L, const INT4& m, const INT4& p, const INT4& rotation, double& gamma, double* h, double* T,
             double* W, double* Lr, double* vr) {
  const size_t P = static_cast<size_t>(p), M = static_cast<size_t>(m);
  if (rotation == 3) gamma = m * 0.5;
  for (size_t i = 0; i < P; ++i) {
    double sum = 0.0;
    for (size_t k = 0; k < M; ++k) sum += L[i + k * P] * L[i + k * P];
    h[i] = std::sqrt(sum);
    for (size_t k = 0; k < M; ++k) Lr[i + k * P] = h[i] != 0.0 ? L[i + k * P] / h[i] : L[i + k * P];
  }
  for (size_t a = 0; a < M; ++a)
    for (size_t b = 0; b < M; ++b) T[a + b * M] = a == b ? 1.0 : 0.0;
  const INT4 pairs = m * (m - 1) / 2;
  for (INT4 sweep = 0; sweep < kSweepLimit; ++sweep) {
    INT4 alone = 0;
    for (size_t j = 0; j + 1 < M; ++j)
      for (size_t k = j + 1; k < M; ++k) {
        const Plane g = Angle(Lr + j * P, Lr + k * P, p, gamma);
        if (!g.rotate) {
          ++alone;
          continue;
        }
        Turn(Lr + j * P, Lr + k * P, p, g);
        // T <- T G, formed in W and copied back.
        std::copy(T, T + M * M, W);
        Turn(W + j * M, W + k * M, m, g);
        std::copy(W, W + M * M, T);
      }
    if (alone >= pairs) break;
  }
  for (size_t i = 0; i < P; ++i)
    if (h[i] != 0.0)
      for (size_t k = 0; k < M; ++k) Lr[i + k * P] *= h[i];
  for (size_t k = 0; k < M; ++k) {
    vr[k] = 0.0;
    for (size_t i = 0; i < P; ++i) vr[k] += Lr[i + k * P] * Lr[i + k * P];
  }
  for (size_t a = 0; a < M; ++a)
    for (size_t b = a + 1; b < M; ++b)
      if (vr[b] > vr[a]) {
        std::swap(vr[a], vr[b]);
        std::swap_ranges(Lr + a * P, Lr + (a + 1) * P, Lr + b * P);
      }
  INT4 negative = 0;
  for (size_t i = 0; i < P; ++i)
    if (Lr[i] < 0.0) ++negative;
  if (negative > p / 2)
    for (size_t e = 0; e < P * M; ++e) Lr[e] = -Lr[e];
}
