// Pieces of the logistic fit (see LogisticFit.h).
#include "stats/regress/LogisticFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/IterationControl.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/reliab/shared/LogisticShared.h"

namespace {


}  // namespace

double LinkCdf(INT4 link, double t) {
  switch (link) {
    case 2: return 0.5 * std::erfc(-t / std::numbers::sqrt2);
    case 3: return 1.0 - EXPMIS(-EXPMIS(t));
    default: return 1.0 / (1.0 + EXPMIS(-t));
  }
}

double LinkDensity(INT4 link, double t) {
  switch (link) {
    case 2: return EXPMIS(-t * t / 2.0) / std::sqrt(2.0 * std::numbers::pi);
    case 3: return EXPMIS(t) * EXPMIS(-EXPMIS(t));
    default: {
      const double F = LinkCdf(1, t);
      return F * (1.0 - F);
    }
  }
}

std::vector<double> CumulativeStartConstants(INT4 link, std::span<const double> counts) {
  double total = 0.0;
  for (const double n : counts) total += n;
  std::vector<double> constants;
  double c = 0.0;
  for (size_t i = 0; i + 1 < counts.size(); ++i) {
    c += counts[i] / total;
    double a = 0.0;
    switch (link) {
      case 2: INVNORMAL(c, a); break;
      case 3: a = SAFELOG(-SAFELOG(1.0 - c)); break;
      default: a = SAFELOG(c / (1.0 - c)); break;
    }
    constants.push_back(a);
  }
  return constants;
}

namespace {

// The clamped probability of response value j (1-based) of pattern m at the
// coefficients; d (when given) receives its derivatives by the coefficients.
using CellFunction = std::function<double(size_t m, INT4 j, const std::vector<double>& coef, std::vector<double>* d)>;

// Cumulative-link models: eta(j) = a(j) + x'b, P(j) = F(eta(j)) - F(eta(j - 1)).
CellFunction CumulativeCell(const LogisticCells& cells, INT4 link) {
  return [&cells, link](size_t m, INT4 j, const std::vector<double>& coef, std::vector<double>* d) {
    const INT4 k = cells.k;
    const std::vector<double>& x = cells.rows[m];
    double xb = 0.0;
    for (size_t i = 0; i < x.size(); ++i) xb += x[i] * coef[static_cast<size_t>(k - 1) + i];
    const bool high = j < k, low = j > 1;
    const double etaHigh = high ? coef[static_cast<size_t>(j - 1)] + xb : 0.0;
    const double etaLow = low ? coef[static_cast<size_t>(j - 2)] + xb : 0.0;
    const double gHigh = high ? LinkCdf(link, etaHigh) : 1.0;
    const double gLow = low ? LinkCdf(link, etaLow) : 0.0;
    double P = gHigh - gLow;
    PCLAMP(P);
    if (d != nullptr) {
      // The logit's density is g(1 - g), taken from the cumulative probabilities.
      const double fHigh = !high ? 0.0 : link == 1 ? gHigh * (1.0 - gHigh) : LinkDensity(link, etaHigh);
      const double fLow = !low ? 0.0 : link == 1 ? gLow * (1.0 - gLow) : LinkDensity(link, etaLow);
      std::fill(d->begin(), d->end(), 0.0);
      if (high) (*d)[static_cast<size_t>(j - 1)] = fHigh;
      if (low) (*d)[static_cast<size_t>(j - 2)] = -fLow;
      for (size_t i = 0; i < x.size(); ++i) (*d)[static_cast<size_t>(k - 1) + i] = x[i] * (fHigh - fLow);
    }
    return P;
  };
}

// Baseline-category logits: block l (constant, slopes) compares value l + 1 with
// value 1; P(1) = 1 / (1 + sum of exp(eta(l))).
CellFunction NominalCell(const LogisticCells& cells) {
  return [&cells](size_t m, INT4 j, const std::vector<double>& coef, std::vector<double>* d) {
    const size_t blocks = static_cast<size_t>(cells.k - 1);
    const std::vector<double>& x = cells.rows[m];
    const size_t q = x.size() + 1;
    std::vector<double> eta(blocks);
    for (size_t l = 0; l < blocks; ++l) {
      eta[l] = coef[l * q];
      for (size_t i = 0; i < x.size(); ++i) eta[l] += x[i] * coef[l * q + 1 + i];
    }
    // The probability of value v (1-based), each exponential the guarded one.
    const auto probability = [&](size_t v) {
      if (v == 1) {
        double sum = 1.0;
        for (const double e : eta) sum += EXPMIS(e);
        return 1.0 / sum;
      }
      double sum = EXPMIS(-eta[v - 2]);
      for (const double e : eta) sum += EXPMIS(e - eta[v - 2]);
      return 1.0 / sum;
    };
    double P = probability(static_cast<size_t>(j));
    PCLAMP(P);
    if (d != nullptr) {
      for (size_t l = 0; l < blocks; ++l) {
        double pi = probability(l + 2);
        PCLAMP(pi);
        const double w = j > 1 && l == static_cast<size_t>(j - 2) ? P * (1.0 - P) : -P * pi;
        (*d)[l * q] = w;
        for (size_t i = 0; i < x.size(); ++i) (*d)[l * q + 1 + i] = w * x[i];
      }
    }
    return P;
  };
}

// The information matrix failed the screen inside the iteration: the results so
// far are printed all the same.
void ScreenWarning(bool startGiven) {
  mPutForcedLine("* WARNING * Problems fitting model.");
  mPutForcedLine("          * Variance/Covariance matrix of estimated coefficients");
  mPutForcedLine("          * does not exist at current iteration.");
  mPutForcedLine(std::string("          * Try using a different model or ") +
                 (startGiven ? "different starting estimates." : "starting estimates."));
  mPutForcedLine("          * The current results are displayed and may not be reliable.");
  OUTFLUSH();
}

double Loglik(const LogisticCells& cells, const CellFunction& cell, const std::vector<double>& coef) {
  double L = 0.0;
  for (size_t m = 0; m < cells.rows.size(); ++m)
    for (INT4 j = 1; j <= cells.k; ++j) {
      const double P = cell(m, j, coef, nullptr);
      if (P != 0.0) L += cells.counts[m][static_cast<size_t>(j - 1)] * SAFELOG(P);
    }
  return L;
}

// The weighted row of cell j of pattern m: r = sqrt(N / P) dP/db, N the
// pattern's trials; false when the cell is not usable (N / P or its root is 0).
bool WeightedRow(const LogisticCells& cells, const CellFunction& cell, size_t m, INT4 j,
                 const std::vector<double>& coef, std::vector<double>& r, double& P) {
  P = cell(m, j, coef, &r);
  double N = 0.0;
  for (const double y : cells.counts[m]) N += y;
  const double s = SAFESQRT(N / P);
  if (N / P == 0.0 || s == 0.0) return false;
  for (double& v : r) v *= s;
  return true;
}

// The packed factor and rotated right-hand side of one iteration.
struct Accumulated {
  std::vector<double> R, z;
};

Accumulated Accumulate(const LogisticCells& cells, const CellFunction& cell, const std::vector<double>& coef) {
  const INT4 p = static_cast<INT4>(coef.size());
  Accumulated a{std::vector<double>(static_cast<size_t>(p) * (p + 1) / 2, 0.0), std::vector<double>(coef.size(), 0.0)};
  std::vector<double> r(coef.size()), C(coef.size()), S(coef.size());
  double rho = 0.0;
  for (size_t m = 0; m < cells.rows.size(); ++m) {
    double N = 0.0;
    for (const double y : cells.counts[m]) N += y;
    for (INT4 j = 1; j <= cells.k; ++j) {
      double P = 0.0;
      if (!WeightedRow(cells, cell, m, j, coef, r, P)) continue;  // not usable
      const double s = SAFESQRT(N / P);
      const double y = cells.counts[m][static_cast<size_t>(j - 1)];
      const INT4 lr = static_cast<INT4>(a.R.size());
      CHUPD1(a.R.data(), lr, p, r.data(), a.z.data(), s * (y - N * P) / N, rho, C.data(), S.data());
    }
  }
  return a;
}

bool NewtonRaphson(const LogisticCells& cells, const CellFunction& cell, double lref, LogisticFitRun& fit) {
  const INT4 p = static_cast<INT4>(fit.coef.size());
  const INT4 passes = std::max(fit.maxIterations, 1);
  double lold = Loglik(cells, cell, fit.coef);
  fit.loglik = lold;
  INT4 decreases = 0, convL = 0;
  std::vector<double> previous = fit.coef;
  for (INT4 t = 1; t <= passes; ++t) {
    Accumulated a = Accumulate(cells, cell, fit.coef);
    const INT4 lr = static_cast<INT4>(a.R.size());
    INT4 jcol = 0, icode = 0;
    std::vector<INT4> status(fit.coef.size());
    std::vector<double> work(fit.coef.size() * 2 + 2), ss(fit.coef.size());
    fit.var.assign(fit.coef.size(), 0.0);
    COLLCHK(0, p, a.R.data(), lr, fit.tol[0], fit.tol[1], fit.tol[2], fit.tol[3], jcol, icode, status.data(),
            fit.var.data(), work.data(), ss.data());
    fit.failedColumn = jcol;
    fit.factor = a.R;
    if (jcol != 0) {
      fit.var.assign(fit.coef.size(), kMissingValue);
      ScreenWarning(fit.startGiven);
      return true;
    }
    if (fit.maxIterations == 0) return true;
    std::vector<double> d = a.z;
    INT4 info = 0;
    TRISOL(1, a.R.data(), lr, p, d.data(), info);
    if (info != 0) {
      mPutForcedLine("* ERROR * For these data, the maximum likelihood ");
      mPutForcedLine("        * estimates could not be calculated.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
    for (size_t i = 0; i < d.size(); ++i) fit.coef[i] = previous[i] + d[i];
    double lnew = Loglik(cells, cell, fit.coef);
    INT4 conv = 0, convB = 0;
    if ((lnew < lold && convL == 0) || std::fabs(lnew) >= kMissingValue) {
      // One halving of the step; the convergence test waits for the next iteration.
      for (size_t i = 0; i < d.size(); ++i) fit.coef[i] = previous[i] + 0.5 * d[i];
      lnew = Loglik(cells, cell, fit.coef);
      convL = 0;
    } else {
      NRCONV(fit.ctolLoglik, lnew, lold, previous.data(), d.data(), p, fit.ctolParam, conv, convL, convB);
    }
    fit.iterations = t;
    fit.loglik = lnew;
    if (fit.history) ITERLINE(t, lnew);
    INT4 stop = 0;
    if (conv == 0) {
      const INT4 shortTexts = 0, logisticFit = 0, userStart = fit.startGiven ? 1 : 0;
      NRCHECK(shortTexts, logisticFit, lold, lnew, lref, userStart, t, fit.maxIterations, decreases, stop, convL,
              convB);
      if (Failed()) {
        // A diverging fit from the default starting values ends with an empty line.
        if (!fit.startGiven) OUTLINE();
        return false;
      }
    }
    previous = fit.coef;
    lold = lnew;
    if (conv != 0 || stop != 0) return true;
  }
  return true;
}

}  // namespace

double CumulativeLoglik(const LogisticCells& cells, INT4 link, const std::vector<double>& coef) {
  return Loglik(cells, CumulativeCell(cells, link), coef);
}

bool CumulativeNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit) {
  return NewtonRaphson(cells, CumulativeCell(cells, fit.link), lref, fit);
}

double NominalLoglik(const LogisticCells& cells, const std::vector<double>& coef) {
  return Loglik(cells, NominalCell(cells), coef);
}

bool NominalNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit) {
  return NewtonRaphson(cells, NominalCell(cells), lref, fit);
}

namespace {

// The cell function of a sub-model: its coefficients are put at their places among
// the full model's, the others 0, and the derivatives taken back from there.
CellFunction Restricted(CellFunction full, const LogisticSubModel& sub) {
  return [full, &sub](size_t m, INT4 j, const std::vector<double>& coef, std::vector<double>* d) {
    std::vector<double> all(static_cast<size_t>(sub.fullP), 0.0);
    for (size_t i = 0; i < sub.active.size(); ++i) all[static_cast<size_t>(sub.active[i] - 1)] = coef[i];
    std::vector<double> dAll(all.size(), 0.0);
    const double P = full(m, j, all, d != nullptr ? &dAll : nullptr);
    if (d != nullptr)
      for (size_t i = 0; i < sub.active.size(); ++i) (*d)[i] = dAll[static_cast<size_t>(sub.active[i] - 1)];
    return P;
  };
}

CellFunction SubModelCell(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub) {
  CellFunction full = commandKind == 3 ? NominalCell(cells) : CumulativeCell(cells, link);
  return sub.active.empty() ? full : Restricted(std::move(full), sub);
}

}  // namespace

double SubModelLoglik(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub,
                      const std::vector<double>& coef) {
  return Loglik(cells, SubModelCell(cells, commandKind, link, sub), coef);
}

bool LOGCELL(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub, size_t m, INT4 j,
             const std::vector<double>& coef, std::vector<double>& r, double& P) {
  r.assign(coef.size(), 0.0);
  return WeightedRow(cells, SubModelCell(cells, commandKind, link, sub), m, j, coef, r, P);
}

bool SubModelNewtonRaphson(const LogisticCells& cells, INT4 commandKind, const LogisticSubModel& sub, double lref,
                           LogisticFitRun& fit) {
  return NewtonRaphson(cells, SubModelCell(cells, commandKind, fit.link, sub), lref, fit);
}

void LOGSTCOEF(INT4 coefColumn, INT4 seColumn, const std::vector<double>& coef, INT4 noVariance,
               const std::vector<double>& var, WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(coef.size());
  const auto store = [&](INT4 column, const auto& value) {
    COLALC(p, column, 0, 0, WORK);
    if (Failed()) return;
    double* out = regress::Column(column, WORK);
    for (size_t i = 0; i < coef.size(); ++i) out[i] = value(i);
  };
  if (coefColumn != 0) store(coefColumn, [&](size_t i) { return coef[i]; });
  if (Failed()) return;
  if (seColumn != 0 && noVariance == 0) store(seColumn, [&](size_t i) { return SAFESQRT(var[i]); });
}

INT4 LOGSCREEN(const LogisticCells& cells, INT4 commandKind, INT4 link, const std::vector<double>& coef,
               const double (&tol)[4]) {
  const Accumulated a = Accumulate(cells, commandKind == 3 ? NominalCell(cells) : CumulativeCell(cells, link), coef);
  const INT4 p = static_cast<INT4>(coef.size());
  const INT4 lr = static_cast<INT4>(a.R.size());
  INT4 jcol = 0, icode = 0;
  std::vector<INT4> status(coef.size());
  std::vector<double> var(coef.size()), work(coef.size() * 2 + 2), ss(coef.size());
  const INT4 exempt = 1;
  COLLCHK(exempt, p, a.R.data(), lr, tol[0], tol[1], tol[2], tol[3], jcol, icode, status.data(), var.data(),
          work.data(), ss.data());
  return jcol;
}
