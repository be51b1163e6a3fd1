// The unbiasing constants (see QcConstants.h).
#include "stats/quality/QcConstants.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kRecurrenceLimit = 250;

// n = 2 to 25: d2, d3, d4, as single-precision constants.
constexpr float kTable[24][3] = {
    {1.128f, 0.8525f, 0.954f}, {1.693f, 0.8884f, 1.588f}, {2.059f, 0.8794f, 1.978f}, {2.326f, 0.8641f, 2.257f},
    {2.534f, 0.848f, 2.472f},  {2.704f, 0.8332f, 2.645f}, {2.847f, 0.8198f, 2.791f}, {2.97f, 0.8078f, 2.915f},
    {3.078f, 0.7971f, 3.024f}, {3.173f, 0.7873f, 3.121f}, {3.258f, 0.7785f, 3.207f}, {3.336f, 0.7704f, 3.285f},
    {3.407f, 0.763f, 3.356f},  {3.472f, 0.7562f, 3.422f}, {3.532f, 0.7499f, 3.482f}, {3.588f, 0.7441f, 3.538f},
    {3.64f, 0.7386f, 3.591f},  {3.689f, 0.7335f, 3.64f},  {3.735f, 0.7287f, 3.686f}, {3.778f, 0.7242f, 3.73f},
    {3.819f, 0.7199f, 3.771f}, {3.858f, 0.7159f, 3.811f}, {3.895f, 0.7121f, 3.847f}, {3.931f, 0.7084f, 3.883f}};

// d2 for n = 26 to 50.
constexpr float kD2[25] = {3.965f, 3.997f, 4.028f, 4.058f, 4.086f, 4.113f, 4.139f, 4.164f, 4.189f,
                           4.213f, 4.236f, 4.258f, 4.28f,  4.301f, 4.322f, 4.342f, 4.361f, 4.38f,
                           4.398f, 4.415f, 4.432f, 4.449f, 4.466f, 4.482f, 4.498f};

// Widening keeps the single-precision rounding of the constants; double literals would change
// results from about the eighth digit.
double W(float v) { return static_cast<double>(v); }

// a3 n^3 + a2 n^2 + a1 n + a0 with the single-precision coefficients.
double Cubic(double n, float a3, float a2, float a1, float a0) {
  return ((W(a3) * n + W(a2)) * n + W(a1)) * n + W(a0);
}

}  // namespace

// Callers start the outputs at 0 and must test Failed() before dividing by them, because a refused
// n leaves them untouched.
void QCRANGECONST(const INT4& n, double& d2, double& d3, double& d4) {
  if (n < 2) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (n > 100) return REPERR(msg::kRbarSubgroupSize, sev::kSevere);
  if (n <= 25) {
    // The first row belongs to n = 2 and the last, row 23, to n = 25.
    const float* row = kTable[n - 2];
    d2 = W(row[0]), d3 = W(row[1]), d4 = W(row[2]);
    return;
  }
  const double x = n;
  d3 = Cubic(x, -1.9e-7f, 5.098e-5f, -0.0051871f, 0.80818f);
  d4 = Cubic(x, 1.88e-6f, -0.00049243f, 0.051313f, 2.88606f);
  // The list covers n = 26 (index 0) to 50 (index 24). Above that the zero leading coefficient
  // makes the cubic a quadratic, which gives about 5.006 for n = 100.
  d2 = n <= 50 ? W(kD2[n - 26]) : Cubic(x, 0.0f, -9.823e-5f, 0.0250141f, 3.4873f);
}

void QCC4C5(const INT4& n, double& c4, double& c5) {
  if (n < 2) return REPERR(msg::kIllegalArgumentCount, sev::kError);
  double c = W(0.7978845834732056f);
  if (n < kRecurrenceLimit) {
    // The loop does not run for n = 2. For n = 3 it gives sqrt(1/2) / 0.79788 = 0.88623.
    for (INT4 m = 3; m <= n; ++m) c = std::sqrt(static_cast<double>(m - 2) / (m - 1)) / c;
  } else {
    // c4 = sqrt(2/(n - 1)) Gamma(n/2) / Gamma((n - 1)/2)
    const double x = n;
    // The logarithms are subtracted before the exponential because the gamma values themselves
    // overflow a double once n passes about 343.
    c = std::sqrt(2.0 / (x - 1.0)) * std::exp(std::lgamma(x / 2.0) - std::lgamma((x - 1.0) / 2.0));
  }
  c4 = c;
  // The floor of 0 keeps a c rounded above 1 from producing the square root of a negative number.
  c5 = std::sqrt(std::max(0.0, 1.0 - c * c));
}
