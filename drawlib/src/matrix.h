// Modelling matrices: 4 x 4, row by row, applied to a point as a row vector
// (x, y, z, 1) . M, so the translation is the last row and a matrix applied
// after another is multiplied on the right.
#pragma once

#include <array>

namespace qd {

using Matrix = std::array<float, 16>;

Matrix IdentityMatrix();
bool IsIdentity(const Matrix& m);
// a then b: (p . a) . b.
Matrix Multiply(const Matrix& a, const Matrix& b);
Matrix Translation(double x, double y, double z);
Matrix Scaling(double x, double y, double z);
// Rotation by alpha degrees about x, then beta about y, then theta about z, each
// counter-clockwise looking from the axis's positive end towards the origin.
Matrix Rotation(double alpha, double beta, double theta);
// The same rotation about the point (x, y, z).
Matrix RotationAbout(double alpha, double beta, double theta, double x, double y, double z);
void TransformPoint(const Matrix& m, const double in[3], double out[3]);
// The inverse of the matrix's affine part; false when it is singular.
bool InvertAffine(const Matrix& m, Matrix* out);

}  // namespace qd
