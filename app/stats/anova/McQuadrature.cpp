// Quadrature rules and the normal table of the multiple comparisons (see
// McQuadrature.h).
#include "stats/anova/McQuadrature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kHalf = kMcRulePoints / 2;

// Puts the positive nodes (largest first) and then their negatives in place.
void Mirror(McRule& rule, const std::array<double, kHalf>& x, const std::array<double, kHalf>& w) {
  for (int i = 0; i < kHalf; ++i) {
    rule.nodes[i] = x[i];
    rule.weights[i] = w[i];
    rule.nodes[kHalf + i] = -x[i];
    rule.weights[kHalf + i] = w[i];
  }
}

// Newton's method on the Legendre polynomial P48 from the usual cosine guesses;
// weight 2 / ((1 - x^2) P48'(x)^2).
McRule BuildLegendre() {
  std::array<double, kHalf> x{}, w{};
  const int n = kMcRulePoints;
  for (int i = 0; i < kHalf; ++i) {
    double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double derivative = 1.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p1 = 1.0, p2 = 0.0;
      for (int j = 1; j <= n; ++j) {
        const double p3 = p2;
        p2 = p1;
        p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
      }
      derivative = n * (z * p1 - p2) / (z * z - 1.0);
      const double previous = z;
      z = previous - p1 / derivative;
      if (std::fabs(z - previous) <= 1e-16) break;
    }
    x[i] = z;
    w[i] = 2.0 / ((1.0 - z * z) * derivative * derivative);
  }
  McRule rule{};
  Mirror(rule, x, w);
  return rule;
}

// Newton's method on the orthonormal Hermite functions (physicists' weight
// exp(-t^2)), with the classical starting values for the largest roots and
// extrapolation from the two before for the others; then z = sqrt(2) t and the
// weights divided by sqrt(pi) for the standard normal weight.
McRule BuildHermite() {
  const int n = kMcRulePoints;
  const double piQuarter = 0.7511255444649425;  // pi^(-1/4)
  std::array<double, kHalf> t{}, w{};
  double z = 0.0;
  for (int i = 0; i < kHalf; ++i) {
    if (i == 0) {
      z = std::sqrt(2.0 * n + 1.0) - 1.85575 * std::pow(2.0 * n + 1.0, -0.16667);
    } else if (i == 1) {
      z -= 1.14 * std::pow(static_cast<double>(n), 0.426) / z;
    } else if (i == 2) {
      z = 1.86 * z - 0.86 * t[0];
    } else if (i == 3) {
      z = 1.91 * z - 0.91 * t[1];
    } else {
      z = 2.0 * z - t[i - 2];
    }
    double derivative = 1.0;
    for (int iteration = 0; iteration < 200; ++iteration) {
      double p1 = piQuarter, p2 = 0.0;
      for (int j = 1; j <= n; ++j) {
        const double p3 = p2;
        p2 = p1;
        p1 = z * std::sqrt(2.0 / j) * p2 - std::sqrt((j - 1.0) / j) * p3;
      }
      derivative = std::sqrt(2.0 * n) * p2;
      const double previous = z;
      z = previous - p1 / derivative;
      if (std::fabs(z - previous) <= 1e-15 * std::max(1.0, std::fabs(z))) break;
    }
    t[i] = z;
    w[i] = 2.0 / (derivative * derivative);
  }
  std::array<double, kHalf> nodes{}, weights{};
  for (int i = 0; i < kHalf; ++i) {
    nodes[i] = std::numbers::sqrt2 * t[i];
    weights[i] = w[i] / std::sqrt(std::numbers::pi);
  }
  McRule rule{};
  Mirror(rule, nodes, weights);
  return rule;
}

constexpr int kTableSize = 141;

std::array<double, kTableSize> BuildTable() {
  std::array<double, kTableSize> table{};
  for (int i = 0; i < kTableSize; ++i) {
    const double w = i <= 100 ? i / 40.0 : 2.5 + (i - 100) / 20.0;
    const double phi = 0.5 * std::erfc(-w / std::numbers::sqrt2);
    table[i] = std::round(phi * 1e6) / 1e6;
  }
  // The stored rows that differ from the rounded probabilities keep their values.
  const struct {
    int i;
    double value;
  } stored[] = {{0, 0.5},        {1, 0.509973},   {20, 0.691469},  {40, 0.841354},
                {60, 0.9332},    {80, 0.977254},  {100, 0.993794}, {110, 0.998652},
                {120, 0.999768}, {130, 0.999968}, {140, 0.999997}};
  for (const auto& row : stored) table[row.i] = row.value;
  return table;
}

const std::array<double, kTableSize>& Table() {
  static const std::array<double, kTableSize> table = BuildTable();
  return table;
}

}  // namespace

const McRule& mGaussLegendre48() {
  static const McRule rule = BuildLegendre();
  return rule;
}

const McRule& mGaussHermite48() {
  static const McRule rule = BuildHermite();
  return rule;
}

double mUpnormTableEntry(int i) { return Table()[i]; }

void UPNORMV(const INT4& n, const double* w, double* results) {
  const auto& table = Table();
  for (INT4 k = 0; k < n; ++k) {
    const double a = std::fabs(w[k]);
    const double p = a <= 2.5 ? 40.0 * a : 100.0 + 20.0 * (a - 2.5);
    double phi = 1.0;
    if (p < kTableSize - 1) {
      const int i = static_cast<int>(p);
      phi = table[i] + (p - i) * (table[i + 1] - table[i]);
    }
    if (w[k] < 0.0) phi = 1.0 - phi;
    results[k] = 1.0 - phi;
  }
}
