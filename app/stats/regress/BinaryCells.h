// The cells of a binary model (two response values, a cumulative link) taken a
// pattern at a time for the passes of a fit, which make millions of them.
//
// A pattern's two cells have the probabilities P1 = F(eta) and P2 = 1 - F(eta),
// each clamped, and derivatives dP1/db = f(eta) (1, x) and dP2/db = -dP1/db (f
// the link's density): their weighted rows s1 dP1/db and s2 dP2/db (s = sqrt(N /
// P)) lie on one line, so rotating both into the factor is rotating the one row
// w dP1/db, w^2 = s1^2 + s2^2, with the response (s1 z1 - s2 z2) / w (z the
// cells' responses s (y - N P) / N): R'R and R'z end the same, one row instead of
// two. The logit's exponential and the logarithms of the log-likelihood are the
// inline ones (InlineExpLog.h).
#pragma once
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "kernels/InlineExpLog.h"
#include "qvxconsts.h"
#include "stats/regress/LogisticFit.h"
#include "stats/reliablogistic/LogisticShared.h"

class BinaryCells {
 public:
  // coef holds the active coefficients of `sub` (all of them for the full model).
  BinaryCells(const LogisticCells& cells, INT4 link, const LogisticSubModel& sub, const std::vector<double>& coef);

  // Of one pattern: the clamped probabilities of its two cells and the link's
  // density at its linear predictor.
  struct Values {
    double P1, P2, density;
  };
  [[gnu::always_inline]] Values evaluate(size_t m) const {
    const std::span<const double> x = cells_.row(m);
    double xb = 0.0;
    for (size_t i = 0; i < x.size(); ++i) xb += x[i] * all_[1 + i];
    const double eta = all_[0] + xb;
    Values v{};
    double g = 0.0;
    if (link_ == 1) {
      // 1 / (1 + e^-eta), the exponential guarded as EXPMIS guards it.
      const double t = -eta;
      const double e = t > kExpLimit ? kMissingValue : t < -kExpLimit ? 0.0 : mExpInline(t);
      g = 1.0 / (1.0 + e);
      v.density = g * (1.0 - g);
    } else {
      g = LinkCdf(link_, eta);
      v.density = LinkDensity(link_, eta);
    }
    v.P1 = g;
    PCLAMP(v.P1);
    v.P2 = 1.0 - g;
    PCLAMP(v.P2);
    return v;
  }

  // Adds pattern m's terms of the log-likelihood to L, a cell's count times the
  // logarithm of its probability, the cells in order (a cell without
  // observations adds nothing).
  void addLoglik(size_t m, const Values& v, double& L) const {
    const LogisticCells::Counts y = cells_.counts(m);
    if (y[0] != 0.0) L += y[0] * mLogInline(v.P1);
    if (y[1] != 0.0) L += y[1] * mLogInline(v.P2);
  }

  // The parameters fitted: the active ones of a sub-model.
  size_t parameters() const { return active_.empty() ? full_ : active_.size(); }

  // Pattern m's one row of the factor and its response: false for a pattern
  // without trials (neither cell usable).
  bool row(size_t m, const Values& v, double* out, double& response) const {
    const LogisticCells::Counts y = cells_.counts(m);
    const double N = 0.0 + y[0] + y[1];
    if (N == 0.0) return false;
    const double inverse1 = 1.0 / v.P1, inverse2 = 1.0 / v.P2;
    const double w = std::sqrt(N * (inverse1 + inverse2));
    // s1 z1 - s2 z2 = (y1 - N P1) / P1 - (y2 - N P2) / P2.
    response = ((y[0] - N * v.P1) * inverse1 - (y[1] - N * v.P2) * inverse2) / w;
    const std::span<const double> x = cells_.row(m);
    const double f = v.density;
    if (active_.empty()) {
      out[0] = w * f;
      for (size_t i = 0; i < x.size(); ++i) out[1 + i] = w * (x[i] * f);
    } else {
      for (size_t i = 0; i < active_.size(); ++i) {
        const INT4 c = active_[i];
        out[i] = w * (c == 1 ? f : x[static_cast<size_t>(c - 2)] * f);
      }
    }
    return true;
  }

 private:
  // EXPMIS's limit: beyond it the exponential is the missing value, below its
  // negative 0.
  static constexpr double kExpLimit = kSystemConstants.XLIM2;

  const LogisticCells& cells_;
  INT4 link_;
  std::vector<INT4> active_;
  size_t full_;
  std::vector<double> all_;  // the full model's coefficients, those left out 0
};
