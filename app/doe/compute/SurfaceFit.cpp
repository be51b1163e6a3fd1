// The response-surface fit (see SurfaceFit.h).
#include "doe/compute/SurfaceFit.h"

#include <algorithm>
#include <cmath>

#include "doe/compute/DoeRegressionServices.h"
#include "kernels/PackedFactor.h"

namespace {

// Index from 0 of element (j, c) of a packed upper triangle, both counted from 1 and j <= c: (2,
// 3) is at 3 + 2 - 1 = 4. At(p, p) + 1 is thus the length of a triangle of p columns.
size_t At(INT4 j, INT4 c) { return static_cast<size_t>(c) * static_cast<size_t>(c - 1) / 2 + static_cast<size_t>(j) - 1; }

// Means and scales of the columns over all rows, as the shared standardization
// computes them.
void Standardize(const std::vector<std::vector<double>>& columns, std::vector<double>& means,
                 std::vector<double>& scales) {
  DoeRows rows;
  rows.N = columns.empty() ? 0 : static_cast<INT4>(columns[0].size());
  rows.usable.assign(static_cast<size_t>(rows.N), 0.0);
  std::vector<const double*> data;
  for (const auto& c : columns) data.push_back(c.data());
  DOESTAND(data, rows, means, scales);
}

}  // namespace

INT4 mSurfaceModelColumns(const SurfaceFitData& d) {
  // B blocks need B - 1 columns, so neither B = 0 nor B = 1 adds one. With 3 blocks and the 5
  // terms of a full quadratic in 2 factors, p is 1 + 2 + 5 = 8.
  return 1 + (d.B > 0 ? d.B - 1 : 0) + static_cast<INT4>(d.first.size());
}

void RSXROW(bool standardized, const SurfaceFitData& d, const SurfaceFit& fit, size_t i, std::vector<double>& x) {
  x.assign(static_cast<size_t>(mSurfaceModelColumns(d)), 0.0);
  x[0] = 1.0;
  size_t c = 1;
  for (INT4 j = 1; j < d.B; ++j, ++c) {
    const INT4 b = d.block[i];
    // With B = 3, a row of block 1 gets (1, 0), of block 2 (0, 1) and of block 3 (-1, -1).
    x[c] = b == d.B ? -1.0 : b == j ? 1.0 : 0.0;
  }
  const auto value = [&](INT4 f) {
    const size_t k = static_cast<size_t>(f - 1);
    const double v = d.factors[k][i];
    // The standardized form reads the means and scales in fit, so mFitSurface sets them before it
    // asks for the first row; the raw form does not use fit.
    return standardized ? (v - fit.factorMean[k]) / fit.factorScale[k] : v;
  };
  for (size_t t = 0; t < d.first.size(); ++t, ++c)
    x[c] = value(d.first[t]) * (d.second[t] == 0 ? 1.0 : value(d.second[t]));
}

std::vector<double> RSTRANSM(const SurfaceFitData& d, const SurfaceFit& fit) {
  const INT4 p = mSurfaceModelColumns(d);
  const INT4 blockColumns = d.B > 0 ? d.B - 1 : 0;
  std::vector<double> T(At(p, p) + 1, 0.0);
  for (INT4 c = 1; c <= 1 + blockColumns; ++c) T[At(c, c)] = 1.0;
  // This holds only when the terms begin with the linear ones of factors 1 to k in that order.
  // RSTERMS enforces that linear terms come before squares and interactions.
  const INT4 base = d.B > 1 ? d.B : 1;  // the linear term of factor f is column base + f
  for (size_t t = 0; t < d.first.size(); ++t) {
    const INT4 c = 2 + blockColumns + static_cast<INT4>(t);
    const INT4 f = d.first[t], g = d.second[t];
    const double mf = fit.factorMean[static_cast<size_t>(f - 1)], sf = fit.factorScale[static_cast<size_t>(f - 1)];
    if (g == 0) {
      T[At(1, c)] = -mf / sf;
      T[At(c, c)] = 1.0 / sf;
    } else if (g == f) {
      T[At(1, c)] = (mf / sf) * (mf / sf);
      T[At(base + f, c)] = -2.0 * mf / (sf * sf);
      T[At(c, c)] = 1.0 / (sf * sf);
    } else {
      const double mg = fit.factorMean[static_cast<size_t>(g - 1)], sg = fit.factorScale[static_cast<size_t>(g - 1)];
      T[At(1, c)] = mf * mg / (sf * sg);
      // The mean of one factor goes to the linear term of the other: (x_f - mf)(x_g - mg) contains
      // -mf x_g and -mg x_f.
      T[At(base + g, c)] = -mf / (sf * sg);
      T[At(base + f, c)] = -mg / (sf * sg);
      T[At(c, c)] = 1.0 / (sf * sg);
    }
  }
  return T;
}

namespace {

// RSSCREEN: COLLCHK over the estimable columns (the constant exempt) until none
// fails; a failing square or interaction column goes to the end of the factor
// with its kind 0, a failing block or linear column stops the screening.
void Screen(SurfaceFit& fit, INT4 r, const LinearModelTolerances& tol) {
  const INT4 p = fit.p;
  const INT4 lr = static_cast<INT4>(fit.R.size());
  std::vector<double> C(static_cast<size_t>(p) + 1), S(static_cast<size_t>(p) + 1);
  for (;;) {
    const size_t pe = static_cast<size_t>(fit.pe);
    std::vector<INT4> istat(pe);
    std::vector<double> cdiag(pe), work(pe), ss(pe);
    INT4 f = 0, phase = 0;
    static constexpr INT4 kConstantExempt = 1;
    COLLCHK(kConstantExempt, fit.pe, fit.R.data(), lr, tol.collinear, tol.collinearNote, tol.constant,
            tol.constantNote, f, phase, istat.data(), cdiag.data(), work.data(), ss.data());
    if (phase == 0) return;
    // Places shift as columns are removed, so the failing place f has to be turned into its model
    // column through order before status is read.
    const INT4 column = fit.order[static_cast<size_t>(f - 1)];
    if (fit.status[static_cast<size_t>(column - 1)] < kRsSquare) {
      fit.stopPhase = phase;
      fit.stopColumn = column;
      return;
    }
    static constexpr INT4 kFirstToEnd = 2, kOne = 1;
    // The shift runs to place p, not pe, so columns removed earlier move up one place and stay
    // behind the kept ones. Z is rotated along with R, which keeps the responses consistent with
    // the new column order.
    if (f < p) CHSHFT(kFirstToEnd, f, p, kOne, fit.R.data(), lr, p, fit.Z.data(), r, C.data(), S.data());
    // Order has to follow the same shift. With p = 6, removing place 4 gives 1 2 3 5 6 4; removing
    // place 4 again gives 1 2 3 6 4 5. The kept columns stay in model order.
    std::rotate(fit.order.begin() + f - 1, fit.order.begin() + f, fit.order.end());
    fit.status[static_cast<size_t>(column - 1)] = kRsRemoved;
    --fit.pe;
  }
}

}  // namespace

std::vector<INT4> RSTERMKIND(const SurfaceFitData& d) {
  // Block columns share the kind of the constant, which is below kRsSquare, so Screen stops on a
  // failing one instead of removing it.
  std::vector<INT4> kinds(static_cast<size_t>(1 + (d.B > 0 ? d.B - 1 : 0)), kRsConstant);
  for (size_t t = 0; t < d.first.size(); ++t)
    kinds.push_back(d.second[t] == 0 ? kRsLinear : d.second[t] == d.first[t] ? kRsSquare : kRsInteraction);
  return kinds;
}

// Takes a row of all p model columns. The result lines up with places 1 to pe of the factor and
// with coef, because the screening keeps the remaining columns in model order.
std::vector<double> mEstimable(const SurfaceFit& fit, const std::vector<double>& row) {
  std::vector<double> kept;
  for (size_t c = 0; c < row.size(); ++c)
    if (fit.status[c] != kRsRemoved) kept.push_back(row[c]);
  return kept;
}

bool mFitSurface(const SurfaceFitData& d, SurfaceFit& fit, const LinearModelTolerances& tol) {
  const INT4 p = mSurfaceModelColumns(d);
  const INT4 r = static_cast<INT4>(d.responses.size());
  const size_t n = d.responses.empty() ? 0 : d.responses[0].size();
  fit.p = fit.pe = p;
  fit.status = RSTERMKIND(d);
  fit.order.resize(static_cast<size_t>(p));
  for (INT4 c = 1; c <= p; ++c) fit.order[static_cast<size_t>(c - 1)] = c;
  fit.stopPhase = fit.stopColumn = 0;
  Standardize(d.factors, fit.factorMean, fit.factorScale);
  Standardize(d.responses, fit.responseMean, fit.responseScale);
  // The factor of the standardized rows, one row at a time.
  const INT4 lr = static_cast<INT4>(At(p, p) + 1), lcs = p + r;
  fit.R.assign(static_cast<size_t>(lr), 0.0);
  fit.Z.assign(static_cast<size_t>(p) * static_cast<size_t>(r), 0.0);
  fit.rho.assign(static_cast<size_t>(r), 0.0);
  std::vector<double> C(static_cast<size_t>(lcs)), S(static_cast<size_t>(lcs)), x, y(static_cast<size_t>(r));
  static constexpr INT4 kOneResponseMode = 1;
  // Only one model row is held at a time: CHUPDT rotates it into R and Z, and what is left of each
  // response goes into rho.
  for (size_t i = 0; i < n; ++i) {
    RSXROW(true, d, fit, i, x);
    for (size_t m = 0; m < static_cast<size_t>(r); ++m)
      y[m] = (d.responses[m][i] - fit.responseMean[m]) / fit.responseScale[m];
    CHUPDT(kOneResponseMode, x.data(), p, y.data(), r, fit.R.data(), lr, fit.Z.data(), fit.rho.data(), r, C.data(),
           S.data(), lcs);
  }
  Screen(fit, r, tol);
  if (fit.stopPhase != 0) return false;
  const INT4 pe = fit.pe;
  // Removed columns give their degrees of freedom back to the residual: 13 rows with 6 kept
  // columns leave 7.
  fit.residualDf = static_cast<INT4>(n) - pe;
  std::vector<std::vector<double>> standardized;
  std::vector<double> diag;
  // Has to succeed before the inverse below is formed, which divides by the diagonal of R. Z keeps
  // its stride of p although only pe columns are solved for.
  if (!DOECOEF(r, pe, fit.R, p, fit.Z, standardized, diag)) return false;
  // R^-1 by back substitution, then M = T R^-1, both upper triangular, over the
  // estimable columns.
  std::vector<double> Rinv(At(pe, pe) + 1, 0.0), M(Rinv.size(), 0.0);
  for (INT4 c = 1; c <= pe; ++c) {
    Rinv[At(c, c)] = 1.0 / fit.R[At(c, c)];
    // Works upwards from the diagonal, since element (j, c) needs the elements of column c below
    // it.
    for (INT4 j = c - 1; j >= 1; --j) {
      double s = 0.0;
      for (INT4 l = j + 1; l <= c; ++l) s += fit.R[At(j, l)] * Rinv[At(l, c)];
      Rinv[At(j, c)] = -s / fit.R[At(j, j)];
    }
  }
  // T over the estimable columns: every column a kept column depends on (the
  // constant and the linear terms) is kept.
  const std::vector<double> full = RSTRANSM(d, fit);
  fit.T.assign(Rinv.size(), 0.0);
  // Places are mapped to model columns through order. As kept columns stay in model order, the row
  // index never exceeds the column index and At stays valid.
  for (INT4 c = 1; c <= pe; ++c)
    for (INT4 j = 1; j <= c; ++j)
      fit.T[At(j, c)] = full[At(fit.order[static_cast<size_t>(j - 1)], fit.order[static_cast<size_t>(c - 1)])];
  const std::vector<double>& T = fit.T;
  for (INT4 c = 1; c <= pe; ++c)
    for (INT4 j = 1; j <= c; ++j) {
      double s = 0.0;
      for (INT4 l = j; l <= c; ++l) s += T[At(j, l)] * Rinv[At(l, c)];
      M[At(j, c)] = s;
    }
  // One value per kept column, so pe long and not p. RSQUADST wants all p, so its caller has to
  // spread these over the model columns first.
  fit.coef.assign(static_cast<size_t>(r), std::vector<double>(static_cast<size_t>(pe), 0.0));
  fit.se = fit.coef;
  fit.sse.assign(static_cast<size_t>(r), 0.0);
  for (size_t m = 0; m < static_cast<size_t>(r); ++m) {
    const double sy = fit.responseScale[m];
    // The residual takes in the rotated values of the removed columns.
    double e2 = fit.rho[m] * fit.rho[m];
    for (INT4 c = pe + 1; c <= p; ++c) e2 += fit.Rotated(m, c) * fit.Rotated(m, c);
    fit.sse[m] = e2 * sy * sy;
    // b = T (s_y b_std + m_y e_1).
    std::vector<double> v(static_cast<size_t>(pe));
    for (INT4 c = 1; c <= pe; ++c) v[static_cast<size_t>(c - 1)] = sy * standardized[m][static_cast<size_t>(c - 1)];
    // The mean of the response belongs to the constant alone. With factor mean 10 and scale 2,
    // response mean 50 and scale 4, and standardized coefficients 0 and 0.5, v is (50, 2); T then
    // gives slope 0.5 * 2 = 1 and constant 50 - 5 * 2 = 40.
    v[0] += fit.responseMean[m];
    for (INT4 j = 1; j <= pe; ++j) {
      double s = 0.0, q = 0.0;
      for (INT4 c = j; c <= pe; ++c) {
        s += T[At(j, c)] * v[static_cast<size_t>(c - 1)];
        q += M[At(j, c)] * M[At(j, c)];
      }
      fit.coef[m][static_cast<size_t>(j - 1)] = s;
      // M M' is the inverse of X'X in raw units, so q, the sum of squares of row j of M, is its
      // diagonal element; times the residual mean square it is the variance of the coefficient.
      // Without residual degrees of freedom the standard errors stay 0.
      if (fit.residualDf > 0) fit.se[m][static_cast<size_t>(j - 1)] = std::sqrt(fit.sse[m] / fit.residualDf * q);
    }
  }
  return true;
}

std::vector<double> RSQUADST(const SurfaceFitData& d, INT4 blockColumn, const std::vector<INT4>& factorColumns,
                             const std::vector<double>& coef, const std::vector<INT4>& status) {
  const INT4 k = static_cast<INT4>(factorColumns.size());
  const INT4 blockColumns = d.B > 0 ? d.B - 1 : 0, lead = std::max(d.B, 1);
  std::vector<double> q{static_cast<double>(k), static_cast<double>(d.B), static_cast<double>(d.B > 0 ? blockColumn : 0)};
  for (const INT4 c : factorColumns) q.push_back(c);
  const size_t header = q.size();
  q.resize(header + static_cast<size_t>(k * (k - 1) / 2 + 2 * k + 1 + blockColumns), 0.0);
  // Coefficient place m (from 1) of the full quadratic model.
  const auto place = [&q, header](INT4 m) -> double& { return q[header + static_cast<size_t>(m) - 1]; };
  // These are copied without a look at status, as the screening never removes the constant or a
  // block column.
  for (INT4 m = 1; m <= 1 + blockColumns; ++m) place(m) = coef[static_cast<size_t>(m - 1)];
  for (size_t t = 0; t < d.first.size(); ++t) {
    // Skipping, rather than writing 0, keeps a value that a kept term may already have put in the
    // same place.
    if (status[static_cast<size_t>(1 + blockColumns) + t] == kRsRemoved) continue;
    const double b = coef[static_cast<size_t>(1 + blockColumns) + t];
    INT4 i = d.first[t], j = d.second[t];
    if (j == 0) place(lead + i) = b;
    else if (i == j) place(lead + k + i) = b;
    else {
      // The formula needs i < j, while a term may name its factors either way round.
      if (i > j) std::swap(i, j);
      // With k = 3 and no blocks, lead is 1 and the pairs 12, 13 and 23 land in places 8, 9 and
      // 10, the last being the length of the coefficient part.
      place(lead + 2 * k + (i - 1) * k - i * (i - 1) / 2 + (j - i)) = b;
    }
  }
  return q;
}
