// The lowess smoother (see Lowess.h).
#include "graph/elements/Lowess.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The weight borders are single-precision constants: they move only the borders
// between full, tapered and zero weights.
constexpr double kNear = static_cast<double>(0.999f);
constexpr double kFar = static_cast<double>(0.001f);
// The program's relative precision; residuals below ten of it (relative to the
// largest |y|) are rounding noise and stored as 0.
constexpr double kPrecision = 1e-12;

double Cube(double v) { return v * v * v; }
double Square(double v) { return v * v; }

// 1-based views of the caller's arrays.
struct Points {
  std::span<const double> x, y;
  double X(INT4 i) const { return x[static_cast<size_t>(i - 1)]; }
  double Y(INT4 i) const { return y[static_cast<size_t>(i - 1)]; }
};

// Robustness weights from the residuals: bisquare of |r| over six times the
// median absolute residual. When every residual is 0 every weight is 1.
void RobustnessWeights(const std::vector<double>& r, std::vector<double>& rw) {
  const size_t n = r.size();
  std::vector<double> a(n);
  for (size_t i = 0; i < n; ++i) a[i] = std::fabs(r[i]);
  std::sort(a.begin(), a.end());
  const size_t m1 = n / 2 + 1, m2 = n - m1 + 1;  // 1-based: the middle one or two
  const double cmad = 3.0 * (a[m1 - 1] + a[m2 - 1]);
  const double c9 = kNear * cmad, c1 = kFar * cmad;
  for (size_t i = 0; i < n; ++i) {
    const double v = std::fabs(r[i]);
    rw[i] = v <= c1 ? 1.0 : (v > c9 ? 0.0 : Square(1.0 - Square(v / cmad)));
  }
}

// One pass of local fits over every point (those within delta of the last fitted
// point interpolated); fits(i) := y(i) where a local fit has no weight.
void FitPass(const Points& p, INT4 n, INT4 ns, double delta, bool robust, const std::vector<double>& rw,
             std::vector<double>& w, std::vector<double>& fits) {
  auto fit = [&fits](INT4 i) -> double& { return fits[static_cast<size_t>(i - 1)]; };
  INT4 nleft = 1, nright = ns, last = 0, i = 1;
  for (;;) {
    while (nright < n && p.X(i) - p.X(nleft) > p.X(nright + 1) - p.X(i)) ++nleft, ++nright;
    bool ok = false;
    LOWLOCFIT(p.x, p.y, n, p.X(i), fit(i), nleft, nright, w, robust, rw, ok);
    if (!ok) fit(i) = p.Y(i);
    if (last < i - 1) {
      const double denominator = p.X(i) - p.X(last);
      for (INT4 j = last + 1; j < i; ++j) {
        const double alpha = (p.X(j) - p.X(last)) / denominator;
        fit(j) = alpha * fit(i) + (1.0 - alpha) * fit(last);
      }
    }
    last = i;
    const double cut = p.X(last) + delta;
    for (i = last + 1; i <= n; ++i) {
      if (p.X(i) > cut) break;
      if (p.X(i) == p.X(last)) {
        fit(i) = fit(last);
        last = i;
      }
    }
    i = std::max(last + 1, i - 1);
    if (last >= n) return;
  }
}

}  // namespace

void LOWLOCFIT(std::span<const double> x, std::span<const double> y, INT4 n, double xs, double& ys, INT4 nleft,
               INT4 nright, std::span<double> w, bool robust, std::span<const double> rw, bool& ok) {
  const Points p{x, y};
  auto W = [&w](INT4 j) -> double& { return w[static_cast<size_t>(j - 1)]; };
  const double range = p.X(n) - p.X(1);
  const double h = std::max(xs - p.X(nleft), p.X(nright) - xs);
  const double h9 = kNear * h, h1 = kFar * h;
  double a = 0.0;
  INT4 j = nleft;
  for (; j <= n; ++j) {
    W(j) = 0.0;
    const double r = std::fabs(p.X(j) - xs);
    if (r <= h9) {
      W(j) = r <= h1 ? 1.0 : Cube(1.0 - Cube(r / h));
      if (robust) W(j) *= rw[static_cast<size_t>(j - 1)];
      a += W(j);
    } else if (p.X(j) > xs) {
      break;
    }
  }
  const INT4 nrt = j - 1;
  ok = a > 0.0;
  if (!ok) return;
  for (j = nleft; j <= nrt; ++j) W(j) /= a;
  if (h > 0.0) {
    // Local linear fit: tilt the weights by the weighted slope through the centre.
    a = 0.0;
    for (j = nleft; j <= nrt; ++j) a += W(j) * p.X(j);
    double b = xs - a, c = 0.0;
    for (j = nleft; j <= nrt; ++j) c += W(j) * Square(p.X(j) - a);
    if (std::sqrt(c) > kFar * range) {
      b /= c;
      for (j = nleft; j <= nrt; ++j) W(j) *= b * (p.X(j) - a) + 1.0;
    }
  }
  ys = 0.0;
  for (j = nleft; j <= nrt; ++j) ys += W(j) * p.Y(j);
}

void LOWSMOOTH(std::span<const double> x, std::span<const double> y, INT4 n, double F, INT4 nsteps, double delta,
               std::span<double> fits, std::span<double> residuals) {
  if (n <= 0) return;
  const size_t count = static_cast<size_t>(n);
  if (n < 2) {
    fits[0] = y[0];
    residuals[0] = 0.0;
    return;
  }
  const Points p{x.first(count), y.first(count)};
  const INT4 ns = std::clamp(static_cast<INT4>(static_cast<double>(n) * F), 2, n);
  std::vector<double> fit(count), r(count), w(count), rw(count, 1.0);
  double ymax = 0.0;
  for (size_t i = 0; i < count; ++i) ymax = std::max(ymax, std::fabs(y[i]));
  const double tiny = 10.0 * kPrecision * ymax;
  for (INT4 pass = 1; pass <= nsteps + 1; ++pass) {
    FitPass(p, n, ns, delta, pass > 1, rw, w, fit);
    for (size_t i = 0; i < count; ++i) {
      r[i] = y[i] - fit[i];
      if (std::fabs(r[i]) < tiny) r[i] = 0.0;
    }
    if (pass > nsteps) break;
    RobustnessWeights(r, rw);
  }
  std::copy(fit.begin(), fit.end(), fits.begin());
  std::copy(r.begin(), r.end(), residuals.begin());
}
