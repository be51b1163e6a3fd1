// ARIMA estimation (see Arima.h): the sum of squared residuals, back forecasts
// included, minimised by a damped Gauss-Newton method of the Marquardt kind with
// central-difference derivatives, normal equations in correlation form, a cap on
// the AR and MA steps and, when a step fails, a choice between halving it and
// raising the damping by the angle between the step and the gradient.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "interp/InterpreterAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "kernels/NumberFields.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

constexpr INT4 kMostIterations = 25;
constexpr INT4 kMostRetries = 16;
// The most that an AR or MA parameter may move in one step.
constexpr double kStepCap = 0.15;
// In degrees, as STEPANGLE returns them.
constexpr double kAngleLimit = 30.0;
constexpr double kRelative = 0.001;
constexpr double kAbsolute = 1e-5;
constexpr double kExactFit = 1e-30;
constexpr double kSingular = 1e-8;
constexpr double kScaleLimit = 1e-20;
// Serves as the sum of squares of a step that could not be solved, so large that the step does not
// count as an improvement.
constexpr double kFailedStep = 1e35;

// The state of one estimation.
struct Fit {
  Fit(const ArimaOptions& options, ArimaModel& model) : o(options), m(model) {}
  const ArimaOptions& o;
  ArimaModel& m;
  INT4 npar = 0;
  // The AR and MA parameters come first in beta and the constant, if there is one, last, so an
  // index below narma is an AR or MA term.
  INT4 narma = 0;
  // The sum of squares at m.beta, which a trial has to beat.
  double SSE = 0.0;
  // The damping carries over from one iteration to the next, while f, the fraction of the solved
  // step that is taken, starts again at 0.95 in each.
  double lambda = 0.01;
  double f = 0.95;
  INT4 perRow = 6;
  INT4 decimals = 0;
  ScratchVector<double> derivatives;  // npar columns of E + 1 values
  // A and g are the scaled normal matrix and right-hand side, D the scale factors, s the solution
  // in scaled units, delta the step in parameter units before the cap, and trial the parameters
  // under test.
  std::vector<double> A, g, D, s, delta, trial;
  double trialSSE = 0.0;
  double angle = 0.0;
};

double& At(std::vector<double>& matrix, INT4 i, INT4 j) { return matrix[static_cast<size_t>(j * kCrossDim + i)]; }

void PrintRow(const Fit& fit, INT4 iteration) {
  OUTINT(iteration, 5);
  OUTREAL(PRINTABLE(fit.SSE), 16, fit.decimals);
  for (INT4 j = 0; j < fit.npar; ++j) {
    if (j > 0 && j % fit.perRow == 0) {
      OUTLINE();
      // The indent of 21 is the width of the iteration number (5) plus that of the sum of squares
      // (16), so continued values line up under the first ones.
      OUTSKIP(21);
    }
    double value = fit.m.beta[static_cast<size_t>(j)];
    // The row shows the constant term of the model, not the deviation that is being estimated.
    if (fit.m.constant && j == fit.npar - 1) value = ARIMACONST(value + fit.m.wbar, fit.m.beta, fit.o);
    OUTSKIP(1);
    OUTREAL(PRINTABLE(value), 8, 3);
  }
  OUTLINE();
}

// The derivative columns (residuals at beta - delta less those at beta + delta)
// and the residuals at beta; the sums then run from the largest first index.
bool Derivatives(Fit& fit, std::vector<double>& step) {
  ArimaModel& m = fit.m;
  const size_t len = static_cast<size_t>(m.E) + 1;
  INT4 first = 1;
  for (INT4 j = 0; j < fit.npar; ++j) {
    double& b = m.beta[static_cast<size_t>(j)];
    const double keep = b;
    // The step is 2 percent of the parameter: 0.5 is tried at 0.51 and 0.49.
    step[static_cast<size_t>(j)] = 0.02 * keep;
    double* column = fit.derivatives.data() + static_cast<size_t>(j) * len;
    b = keep + step[static_cast<size_t>(j)];
    // Clearing m.current before each run lets the back forecasts follow the shifted parameter, so
    // the derivatives match the sum of squares being minimised, which includes them.
    m.current = false;
    if (!ARIMARESID(m, m.beta)) return false;
    first = std::max(first, m.F);
    // The whole residual array is copied, so it must not be longer than the E + 1 places of a
    // column.
    std::copy(m.e.begin(), m.e.end(), column);
    b = keep - step[static_cast<size_t>(j)];
    m.current = false;
    if (!ARIMARESID(m, m.beta)) return false;
    first = std::max(first, m.F);
    for (INT4 t = m.F; t <= m.E; ++t) column[t] = m.e[static_cast<size_t>(t)] - column[t];
    b = keep;
  }
  m.current = false;
  if (!ARIMARESID(m, m.beta)) return false;
  // The runs can start at different indices. Below the start of its second run a column still
  // holds plain residuals instead of differences, so the sums begin at the largest start seen.
  m.F = std::max(first, m.F);
  return true;
}

// The normal equations in correlation form; false when a column is too small to
// scale.
bool NormalEquations(Fit& fit, const std::vector<double>& step) {
  // The columns hold minus the derivative times 2 step, so dividing by dj makes g the downhill
  // direction, and the solved step is added to the parameters. The residuals in m.e must be those
  // at m.beta, as Derivatives leaves them.
  ArimaModel& m = fit.m;
  const size_t len = static_cast<size_t>(m.E) + 1;
  for (INT4 j = 0; j < fit.npar; ++j) {
    const double* cj = fit.derivatives.data() + static_cast<size_t>(j) * len;
    const double dj = 2.0 * step[static_cast<size_t>(j)];
    double ge = 0.0;
    for (INT4 t = m.F; t <= m.E; ++t) ge += cj[t] * m.e[static_cast<size_t>(t)];
    fit.g[static_cast<size_t>(j)] = ge / dj;
    for (INT4 k = 0; k <= j; ++k) {
      const double* ck = fit.derivatives.data() + static_cast<size_t>(k) * len;
      double sum = 0.0;
      for (INT4 t = m.F; t <= m.E; ++t) sum += cj[t] * ck[t];
      At(fit.A, j, k) = At(fit.A, k, j) = sum / (dj * 2.0 * step[static_cast<size_t>(k)]);
    }
  }
  for (INT4 j = 0; j < fit.npar; ++j) {
    const double ajj = At(fit.A, j, j);
    // All the scale factors are taken from the diagonal before the next loop starts to overwrite
    // it.
    fit.D[static_cast<size_t>(j)] = ajj > 0.0 ? std::sqrt(ajj) : 0.0;
  }
  for (INT4 j = 0; j < fit.npar; ++j) {
    for (INT4 k = 0; k <= j; ++k) {
      const double scale = fit.D[static_cast<size_t>(j)] * fit.D[static_cast<size_t>(k)];
      // Written as a negation so that a NaN is refused as well. The case k = j tests D(j) squared,
      // which ensures that the division of g(j) below is not by zero.
      if (!(scale >= kScaleLimit)) return false;
      At(fit.A, j, k) = At(fit.A, k, j) = At(fit.A, j, k) / scale;
    }
    fit.g[static_cast<size_t>(j)] /= fit.D[static_cast<size_t>(j)];
  }
  return true;
}

// One trial step with damping lambda: the new parameters and their sum of squares
// (1E+35 for a singular system); false after the model failure.
bool ARIMASTEP(Fit& fit, double lambda) {
  const INT4 n = fit.npar;
  std::vector<double> M(fit.A);
  // In correlation form the undamped diagonal is 1, so the damping weighs equally on all
  // parameters whatever their units.
  for (INT4 j = 0; j < n; ++j) At(M, j, j) = 1.0 + lambda;
  INT4 rank = 0;
  GJINVERT(M.data(), n, kSingular, rank, kCrossDim);
  if (rank < n) {
    if (fit.o.brief >= 4) {
      mPutText("Singular matrix encountered");
      OUTLINE();
    }
    fit.trialSSE = kFailedStep;
    return true;
  }
  double largest = 0.0;
  for (INT4 j = 0; j < n; ++j) {
    double sj = 0.0;
    for (INT4 k = 0; k < n; ++k) sj += At(M, j, k) * fit.g[static_cast<size_t>(k)];
    fit.s[static_cast<size_t>(j)] = sj;
    // Dividing by D turns the scaled solution back into parameter units.
    fit.delta[static_cast<size_t>(j)] = fit.f * sj / fit.D[static_cast<size_t>(j)];
    // The constant is left out of the cap because its size depends on the units of the data, while
    // AR and MA terms are of order 1.
    if (j < fit.narma) largest = std::max(largest, std::fabs(fit.delta[static_cast<size_t>(j)]));
  }
  // If the largest AR or MA change is 0.6, c is 0.25 and the entire step, constant included,
  // shrinks to a quarter, which keeps its direction.
  const double c = largest > kStepCap ? kStepCap / largest : 1.0;
  for (INT4 j = 0; j < n; ++j)
    fit.trial[static_cast<size_t>(j)] = fit.m.beta[static_cast<size_t>(j)] + c * fit.delta[static_cast<size_t>(j)];
  // The reduction stays in f, so a retry within the same iteration starts from the shortened step.
  fit.f *= c;
  if (!ARIMASSE(fit.m, fit.trial, fit.trialSSE)) return false;
  fit.angle = STEPANGLE(fit.g, fit.s);
  return true;
}

bool Converged(const Fit& fit) {
  for (INT4 j = 0; j < fit.npar; ++j) {
    const double b = fit.m.beta[static_cast<size_t>(j)];
    // The deviation of the mean can be close to zero, which would make a relative test far too
    // strict, so the constant is judged against the mean itself.
    const double size = fit.m.constant && j == fit.npar - 1 ? b + fit.m.wbar : b;
    // An estimate of 0.8 has settled when its change is below 0.00081. A NaN fails the comparison
    // and so does not count as convergence.
    if (!(std::fabs(fit.delta[static_cast<size_t>(j)]) < kRelative * std::fabs(size) + kAbsolute)) return false;
  }
  return true;
}

void Line(const char* text, const Fit& fit, INT4 level) {
  if (fit.o.brief < level) return;
  mPutText(text);
  OUTLINE();
}

// One iteration: a step that lowers the sum of squares, or 0 to stop (no step
// found), or -1 after an error.
INT4 Iterate(Fit& fit, double& lastTrial) {
  std::vector<double> step(static_cast<size_t>(fit.npar));
  if (!Derivatives(fit, step)) return -1;
  if (!NormalEquations(fit, step)) return 0;
  bool accepted = false;
  // Less damping is tried first, for example 0.001 when lambda is 0.01; once lambda is below 1e-5
  // there is nothing to gain and the retries start directly.
  if (fit.lambda >= 1e-5) {
    lastTrial = fit.lambda / 10.0;
    if (!ARIMASTEP(fit, lastTrial)) return -1;
    accepted = fit.trialSSE < fit.SSE;
  }
  for (INT4 retry = 0; !accepted && retry < kMostRetries; ++retry) {
    if (!ARIMASTEP(fit, fit.lambda)) return -1;
    accepted = fit.trialSSE < fit.SSE;
    if (accepted) break;
    // At a small angle the step already points along the gradient, so only its length can be at
    // fault and it is halved. Otherwise more damping turns it towards the gradient, and the full
    // fraction is restored.
    if (fit.angle < kAngleLimit) {
      fit.f /= 2.0;
    } else {
      fit.lambda *= 10.0;
      fit.f = 0.95;
    }
  }
  if (!accepted) return 0;
  fit.lambda = lastTrial;
  // The parameters change only here, so a failed search leaves the last accepted estimates in
  // place.
  fit.m.beta = fit.trial;
  return 1;
}

}  // namespace

// The angle in degrees between two vectors, from a polynomial approximation of the arc cosine in
// single precision. A cosine of 0.5 gives about 60; a zero vector is treated as being at a right
// angle.
double STEPANGLE(const std::vector<double>& u, const std::vector<double>& v) {
  double uv = 0.0, uu = 0.0, vv = 0.0;
  for (size_t i = 0; i < u.size() && i < v.size(); ++i) {
    uv += u[i] * v[i];
    uu += u[i] * u[i];
    vv += v[i] * v[i];
  }
  const float c = uu > 0.0 && vv > 0.0 ? static_cast<float>(uv / (std::sqrt(uu) * std::sqrt(vv))) : 0.0f;
  float result = 0.0f;
  const float x = std::fabs(c);
  // Rounding can push the cosine slightly beyond 1; the result then stays 0, or becomes 180 for a
  // negative cosine, instead of the root of a negative number.
  if (x <= 1.0f)
    result = std::sqrt(1.0f - x) * (1.5707288f - 0.2121144f * x + 0.0742610f * x * x - 0.0187293f * x * x * x);
  if (c < 0.0f) result = 3.141596f - result;
  return static_cast<double>(result * 57.2958f);
}

// Inverts the leading n by n block in place by Gauss-Jordan elimination with full pivoting. The
// result is usable only if rank comes back equal to n; otherwise the block is left partly reduced.
void GJINVERT(double* matrix, INT4 n, double tolerance, INT4& rank, INT4 ld) {
  const auto a = [matrix, ld](INT4 i, INT4 j) -> double& { return matrix[j * ld + i]; };
  std::vector<INT4> rowOf(static_cast<size_t>(n)), colOf(static_cast<size_t>(n)), used(static_cast<size_t>(n), 0);
  double threshold = 0.0;
  rank = 0;
  for (INT4 k = 0; k < n; ++k) {
    double big = -1.0;
    INT4 prow = 0, pcol = 0;
    for (INT4 i = 0; i < n; ++i) {
      if (used[static_cast<size_t>(i)]) continue;
      for (INT4 j = 0; j < n; ++j)
        if (!used[static_cast<size_t>(j)] && std::fabs(a(i, j)) > big) {
          big = std::fabs(a(i, j));
          prow = i;
          pcol = j;
        }
    }
    // The tolerance is relative to the first and largest pivot: with a diagonal of 1.01 and a
    // tolerance of 1e-8, later pivots must exceed 1.01e-8.
    if (k == 0) threshold = tolerance * big;
    // An all-zero matrix stops here with rank 0, since 0 is not above a threshold of 0.
    if (!(big > threshold) || !std::isfinite(big)) return;
    used[static_cast<size_t>(pcol)] = 1;
    // The row swap brings the pivot onto the diagonal, so one mark in used covers both its row and
    // its column.
    if (prow != pcol)
      for (INT4 j = 0; j < n; ++j) std::swap(a(prow, j), a(pcol, j));
    rowOf[static_cast<size_t>(k)] = prow;
    colOf[static_cast<size_t>(k)] = pcol;
    const double inverse = 1.0 / a(pcol, pcol);
    // Putting 1 in the pivot's place before the row is scaled leaves the reciprocal there, which
    // builds the inverse in the same storage; the zero set in each other row does the same for the
    // pivot column.
    a(pcol, pcol) = 1.0;
    for (INT4 j = 0; j < n; ++j) a(pcol, j) *= inverse;
    for (INT4 i = 0; i < n; ++i) {
      if (i == pcol) continue;
      const double factor = a(i, pcol);
      a(i, pcol) = 0.0;
      for (INT4 j = 0; j < n; ++j) a(i, j) -= a(pcol, j) * factor;
    }
    ++rank;
  }
  // Row swaps of the matrix become column swaps of its inverse and must be undone in reverse
  // order.
  for (INT4 k = n - 1; k >= 0; --k)
    if (rowOf[static_cast<size_t>(k)] != colOf[static_cast<size_t>(k)])
      for (INT4 i = 0; i < n; ++i) std::swap(a(i, rowOf[static_cast<size_t>(k)]), a(i, colOf[static_cast<size_t>(k)]));
}

// Returns false only when the model itself fails. Running out of iterations, or finding no better
// step, still returns true, and the caller goes on with the last accepted estimates.
bool ARIMAFIT(const ArimaOptions& o, ArimaModel& m, double& SSE, WorkArea& WORK) {
  Fit fit(o, m);
  fit.npar = m.npar;
  fit.narma = m.npar - (m.constant ? 1 : 0);
  // The derivative steps are proportional to the parameters, so a start at or near zero would give
  // no usable difference; such starts are moved to 0.1.
  for (double& b : m.beta)
    if (std::fabs(static_cast<float>(b)) < 0.005f) b = 0.1;
  if (o.brief >= 1) {
    mPutText("ARIMA model for ");
    OUTVNAME(kColumn, o.series, 0, 0, 0, WORK);
    OUTLINE();
    OUTLINE();
  }
  Line("Estimates at each iteration", fit, 2);
  Line("Iteration        SSE     Parameters", fit, 2);
  if (!ARIMASSE(m, m.beta, fit.SSE)) return false;
  // An output width of 80 gives (80 - 22) / 9 = 6 parameters a row.
  fit.perRow = std::clamp((GETOWID() - 22) / 9, 1, 9);
  INT4 before = 0;
  OUTDIGITS(fit.SSE, 6, before, fit.decimals);
  if (o.brief >= 2) PrintRow(fit, 0);
  const size_t n = static_cast<size_t>(fit.npar);
  fit.derivatives.assign(n * (static_cast<size_t>(m.E) + 1), 0.0);
  fit.A.assign(kCrossDim * kCrossDim, 0.0);
  fit.g.assign(n, 0.0);
  fit.D.assign(n, 0.0);
  fit.s.assign(n, 0.0);
  fit.delta.assign(n, 0.0);
  fit.trial.assign(n, 0.0);
  double lastTrial = fit.lambda;
  for (INT4 i = 1;; ++i) {
    if (i > kMostIterations) {
      if (o.brief >= 1) {
        mPutText("** Convergence criterion not met after ");
        OUTINT(kMostIterations, 0);
        mPutText(" iterations");
        OUTLINE();
      }
      break;
    }
    fit.f = 0.95;
    const INT4 result = Iterate(fit, lastTrial);
    if (result < 0) return false;
    if (result == 0) {
      Line("Unable to reduce sum of squares any further", fit, 1);
      break;
    }
    if (!ARIMASSE(m, m.beta, fit.SSE)) return false;
    if (o.brief >= 2) PrintRow(fit, i);
    // With a practically perfect fit there is nothing left to reduce, and another iteration would
    // work on rounding noise.
    if (fit.SSE < kExactFit) break;
    if (Converged(fit)) {
      if (o.brief >= 2) {
        mPutText("Relative change in each estimate less than");
        OUTREAL(kRelative, 8, 4);
        OUTLINE();
      }
      break;
    }
  }
  SSE = fit.SSE;
  return true;
}
