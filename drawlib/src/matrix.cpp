// Modelling matrices (see matrix.h).
#include "matrix.h"

#include <cmath>

namespace qd {

// Builds, combines, applies and inverts the modelling matrices. Rotations are composed from
// single-axis turns and translations through Multiply, in the order they act on a point. Sums are
// worked out in double and stored as float, so results carry single-precision rounding.
Matrix IdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The comparison is exact: a rotation by 360 degrees leaves a tiny sine and does not count as
// identity.
bool IsIdentity(const Matrix& m) { return m == IdentityMatrix(); }

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[r * 4 + k]) * b[k * 4 + c];
      out[r * 4 + c] = static_cast<float>(sum);
    }
  return out;
}

Matrix Translation(double x, double y, double z) {
  Matrix m = IdentityMatrix();
  m[12] = static_cast<float>(x), m[13] = static_cast<float>(y), m[14] = static_cast<float>(z);
  return m;
}

Matrix Scaling(double x, double y, double z) {
  Matrix m = IdentityMatrix();
  m[0] = static_cast<float>(x), m[5] = static_cast<float>(y), m[10] = static_cast<float>(z);
  return m;
}

namespace {

// About one axis (0 x, 1 y, 2 z): the two other coordinates a, b turn as
// a' = a cos - b sin, b' = a sin + b cos, with (a, b) = (y, z), (z, x), (x, y).
Matrix AxisRotation(int axis, double degrees) {
  const double kPi = 3.14159265358979323846;
  double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  // The cyclic order keeps the turning sense alike for each axis: axis 1 gives a = 2 (z), b = 0
  // (x).
  int a = (axis + 1) % 3, b = (axis + 2) % 3;
  Matrix m = IdentityMatrix();
  m[a * 4 + a] = static_cast<float>(c);
  // Points are row vectors, so the positive sine sits in row a: 90 degrees about z takes (1, 0, 0)
  // to (0, 1, 0).
  m[a * 4 + b] = static_cast<float>(s);
  m[b * 4 + a] = static_cast<float>(-s);
  m[b * 4 + b] = static_cast<float>(c);
  return m;
}

}  // namespace

Matrix Rotation(double alpha, double beta, double theta) {
  return Multiply(Multiply(AxisRotation(0, alpha), AxisRotation(1, beta)), AxisRotation(2, theta));
}

// For 180 degrees about z at (1, 0, 0), the point (3, 0, 0) moves to (2, 0, 0), turns to (-2, 0,
// 0) and returns as (-1, 0, 0).
Matrix RotationAbout(double alpha, double beta, double theta, double x, double y, double z) {
  return Multiply(Multiply(Translation(-x, -y, -z), Rotation(alpha, beta, theta)), Translation(x, y, z));
}

void TransformPoint(const Matrix& m, const double in[3], double out[3]) {
  // The result is gathered here first, so `in` and `out` may be the same array.
  double p[3];
  for (int c = 0; c < 3; ++c) p[c] = in[0] * m[c] + in[1] * m[4 + c] + in[2] * m[8 + c] + m[12 + c];
  for (int c = 0; c < 3; ++c) out[c] = p[c];
}

bool InvertAffine(const Matrix& m, Matrix* out) {
  auto at = [&m](int r, int c) { return static_cast<double>(m[r * 4 + c]); };
  double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
  // Also refuses a NaN determinant; `out` is then left untouched.
  if (!(std::fabs(det) > 1e-30)) return false;
  double inv[3][3];
  inv[0][0] = (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) / det;
  inv[0][1] = (at(0, 2) * at(2, 1) - at(0, 1) * at(2, 2)) / det;
  inv[0][2] = (at(0, 1) * at(1, 2) - at(0, 2) * at(1, 1)) / det;
  inv[1][0] = (at(1, 2) * at(2, 0) - at(1, 0) * at(2, 2)) / det;
  inv[1][1] = (at(0, 0) * at(2, 2) - at(0, 2) * at(2, 0)) / det;
  inv[1][2] = (at(0, 2) * at(1, 0) - at(0, 0) * at(1, 2)) / det;
  inv[2][0] = (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0)) / det;
  inv[2][1] = (at(0, 1) * at(2, 0) - at(0, 0) * at(2, 1)) / det;
  inv[2][2] = (at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0)) / det;
  Matrix r = IdentityMatrix();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i * 4 + j] = static_cast<float>(inv[i][j]);
  // The inverse translation is the old one, negated and passed through the inverse 3 x 3 part:
  // scale 2 with shift 6 inverts to scale 0.5 with shift -3.
  for (int c = 0; c < 3; ++c) {
    double t = 0;
    for (int k = 0; k < 3; ++k) t += at(3, k) * inv[k][c];
    r[12 + c] = static_cast<float>(-t);
  }
  *out = r;
  return true;
}

}  // namespace qd
