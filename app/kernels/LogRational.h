// The rational approximation shared by XMINLOG1P and XM1MINLOG: both reduce their
// argument to u with a correction w1, set r = u/(u + 2) and t = r^2, and return
// 2t (1/(1 - r) - r w(t)) + w1, where w is this degree-2 over degree-2 function.
#pragma once

namespace cdflib::detail {

inline double ReducedLogForm(double u, double w1) {
  constexpr double p0 = 0.333333333333333, p1 = -0.224696413112536, p2 = 0.00620886815375787;
  constexpr double q1 = -1.27408923933623, q2 = 0.354508718369557;
  const double r = u / (u + 2.0);
  const double t = r * r;
  const double w = ((p2 * t + p1) * t + p0) / ((q2 * t + q1) * t + 1.0);
  return t * 2.0 * (1.0 / (1.0 - r) - r * w) + w1;
}

// The correction constants of the two off-centre reductions.
constexpr double kReducedLogLow = 0.0566749439387324;
constexpr double kReducedLogHigh = 0.0456512608815524;

}  // namespace cdflib::detail
