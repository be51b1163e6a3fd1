// The guarded elementary functions (see GuardedMath.h).
#include "kernels/GuardedMath.h"
#include "qvxmessages.h"
#include "qvxseverities.h"

#include <cmath>
#include <cstdint>

#include "kernels/KernelReports.h"

#include "qvxconsts.h"

namespace {

double Refuse(INT4 number, INT4 severity) {
  mKernelReports().message(number, severity);
  return kMissingValue;
}

// base^n by repeated squaring; for negative n of 1/base with -n. The sign follows
// from the parity of n.
double WholePower(double base, int64_t n) {
  if (n < 0) {
    base = 1.0 / base;
    n = -n;
  }
  double result = 1.0;
  while (n != 0) {
    if (n & 1) result *= base;
    n >>= 1;
    if (n != 0) base *= base;
  }
  return result;
}

// A negative base: only a whole exponent (within the relative tolerance) has a
// real power. y and t = y ln(-x) are known to keep the result in range.
double NegativeBasePower(double x, double y) {
  const double eps = kSystemConstants.EPS;
  const double scaled = y * (1.0 + eps);
  // Every double from 2^62 up is an even whole number; (-x)^y is then the power.
  // (Reached only for x = -1, since abs(t) <= 86.)
  if (!(std::fabs(scaled) < 0x1p62)) return std::pow(-x, y);
  const int64_t n = static_cast<int64_t>(scaled);
  const double back = static_cast<double>(n) * (1.0 + eps);
  const bool whole = y >= 0.0 ? back >= y : back <= y;
  if (!whole) return Refuse(msg::kNegativeArgument, sev::kNote);
  return WholePower(x, n);
}

// ln x or log10 x for x > 0; zero and negative arguments cancel the command.
double GuardedLog(double x, double (*log)(double)) {
  if (x > 0.0) return log(x);
  if (x == 0.0) return Refuse(msg::kValueOutOfBounds, sev::kSevere);
  return Refuse(msg::kNegativeArgument, sev::kSevere);
}

}  // namespace

double SAFEEXP(const double& x) {
  const double limit = kSystemConstants.XLIM2;
  if (x > limit) return Refuse(msg::kValueOutOfBounds, sev::kNote);
  if (x < -limit) return 0.0;
  return std::exp(x);
}

double EXPMIS(const double& x) {
  const double limit = kSystemConstants.XLIM2;
  if (x > limit) return kMissingValue;
  if (x < -limit) return 0.0;
  return std::exp(x);
}

double PWR10M(const double& x) {
  // log10 of e^86, worked out from the exponent limit so that the two always agree.
  const double limit = std::log10(std::exp(kSystemConstants.XLIM2));
  if (x > limit) return kMissingValue;
  if (x < -limit) return 0.0;
  return std::pow(10.0, x);
}

double SAFEPOW(const double& x, const double& y) {
  const double limit = kSystemConstants.XLIM2;
  if (x < 0.0) {
    const double t = y * std::log(-x);
    if (t > limit) return Refuse(msg::kValueOutOfBounds, sev::kNote);
    if (t < -limit) return 0.0;  // before the whole-number test
    return NegativeBasePower(x, y);
  }
  if (x == 0.0) return y > 0.0 ? 0.0 : Refuse(msg::kValueOutOfBounds, sev::kNote);
  const double t = y * std::log(x);
  if (t > limit) return Refuse(msg::kValueOutOfBounds, sev::kNote);
  if (t < -limit) return 0.0;
  return std::pow(x, y);
}

double SAFELOG(const double& x) { return GuardedLog(x, [](double v) { return std::log(v); }); }

double SAFELOG10(const double& x) { return GuardedLog(x, [](double v) { return std::log10(v); }); }

double SAFESQRT(const double& x) {
  if (x >= 0.0) return std::sqrt(x);
  return Refuse(msg::kNegativeArgument, sev::kNote);
}

double SAFESIN(const double& x) {
  if (std::fabs(x) <= kSystemConstants.ARGB) return std::sin(x);
  return Refuse(msg::kValueOutOfBounds, sev::kNote);
}

double SAFECOS(const double& x) {
  if (std::fabs(x) <= kSystemConstants.ARGB) return std::cos(x);
  return Refuse(msg::kValueOutOfBounds, sev::kNote);
}
