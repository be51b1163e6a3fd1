// Pieces of the logistic fit (see LogisticFit.h).
#include "stats/regress/LogisticFit.h"

#include <algorithm>
#include <cmath>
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
#include "stats/regress/BinaryCells.h"
#include "stats/regress/IterationControl.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/reliablogistic/LogisticShared.h"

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

void LogisticCells::add(const std::vector<double>& x, const std::vector<double>& y) {
  if (patterns_ == 0) width = x.size();
  slopes.insert(slopes.end(), x.begin(), x.end());
  for (const double v : y) tallies.push_back(static_cast<INT4>(v));
  ++patterns_;
}

void LogisticCells::add(const double* x, const double* y) {
  slopes.insert(slopes.end(), x, x + width);
  for (INT4 j = 0; j < k; ++j) tallies.push_back(static_cast<INT4>(y[j]));
  ++patterns_;
}

void LogisticCells::reserve(size_t patterns, size_t rowWidth) {
  slopes.reserve(patterns * rowWidth);
  tallies.reserve(patterns * static_cast<size_t>(k));
}

LogisticCellPass::LogisticCellPass(const LogisticCells& cells, INT4 commandKind, INT4 link,
                                   const LogisticSubModel& sub, const std::vector<double>& coef)
    : cells_(cells), commandKind_(commandKind), link_(link), active_(sub.active) {
  full_ = active_.empty() ? coef.size() : static_cast<size_t>(sub.fullP);
  all_ = coef;
  if (!active_.empty()) {
    all_.assign(full_, 0.0);
    for (size_t i = 0; i < active_.size(); ++i) all_[static_cast<size_t>(active_[i] - 1)] = coef[i];
  }
  const size_t k = static_cast<size_t>(cells.k);
  derivative_.assign(k * full_, 0.0);
  linkValues_.assign(k + 1, 0.0);
  densities_.assign(k + 1, 0.0);
  P_.assign(k, 0.0);
  rows_.assign(k * parameters(), 0.0);
  s_.assign(k, 0.0);
  usable_.assign(k, 0);
}

// Cumulative-link models: eta(j) = a(j) + x'b, P(j) = F(eta(j)) - F(eta(j - 1)),
// the link's values taken once per cut point. Baseline-category logits: block l
// (constant, slopes) compares value l + 1 with value 1; P(1) = 1 / (1 + sum of
// exp(eta(l))), each exponential the guarded one, each value's probability
// clamped once.
void LogisticCellPass::evaluate(size_t m, bool derivatives) {
  const INT4 k = cells_.k;
  const std::span<const double> x = cells_.row(m);
  if (commandKind_ != 3) {
    double xb = 0.0;
    for (size_t i = 0; i < x.size(); ++i) xb += x[i] * all_[static_cast<size_t>(k - 1) + i];
    for (INT4 c = 1; c < k; ++c) {
      const double eta = all_[static_cast<size_t>(c - 1)] + xb;
      const double g = LinkCdf(link_, eta);
      linkValues_[static_cast<size_t>(c)] = g;
      // The logit's density is g(1 - g), taken from the cumulative probability.
      if (derivatives) densities_[static_cast<size_t>(c)] = link_ == 1 ? g * (1.0 - g) : LinkDensity(link_, eta);
    }
    for (INT4 j = 1; j <= k; ++j) {
      const bool high = j < k, low = j > 1;
      const double gHigh = high ? linkValues_[static_cast<size_t>(j)] : 1.0;
      const double gLow = low ? linkValues_[static_cast<size_t>(j - 1)] : 0.0;
      double P = gHigh - gLow;
      PCLAMP(P);
      P_[static_cast<size_t>(j - 1)] = P;
      if (!derivatives) continue;
      const double fHigh = high ? densities_[static_cast<size_t>(j)] : 0.0;
      const double fLow = low ? densities_[static_cast<size_t>(j - 1)] : 0.0;
      double* d = derivative_.data() + static_cast<size_t>(j - 1) * full_;
      std::fill(d, d + full_, 0.0);
      if (high) d[j - 1] = fHigh;
      if (low) d[j - 2] = -fLow;
      for (size_t i = 0; i < x.size(); ++i) d[static_cast<size_t>(k - 1) + i] = x[i] * (fHigh - fLow);
    }
    return;
  }
  const size_t blocks = static_cast<size_t>(k - 1), q = x.size() + 1;
  double* eta = linkValues_.data();
  for (size_t l = 0; l < blocks; ++l) {
    eta[l] = all_[l * q];
    for (size_t i = 0; i < x.size(); ++i) eta[l] += x[i] * all_[l * q + 1 + i];
  }
  // The clamped probability of each value v (1-based) at densities_[v - 1].
  for (size_t v = 1; v <= static_cast<size_t>(k); ++v) {
    double sum = v == 1 ? 1.0 : EXPMIS(-eta[v - 2]);
    for (size_t l = 0; l < blocks; ++l) sum += v == 1 ? EXPMIS(eta[l]) : EXPMIS(eta[l] - eta[v - 2]);
    double P = 1.0 / sum;
    PCLAMP(P);
    densities_[v - 1] = P;
  }
  for (INT4 j = 1; j <= k; ++j) {
    const double P = densities_[static_cast<size_t>(j - 1)];
    P_[static_cast<size_t>(j - 1)] = P;
    if (!derivatives) continue;
    double* d = derivative_.data() + static_cast<size_t>(j - 1) * full_;
    for (size_t l = 0; l < blocks; ++l) {
      const double pi = densities_[l + 1];
      const double w = j > 1 && l == static_cast<size_t>(j - 2) ? P * (1.0 - P) : -P * pi;
      d[l * q] = w;
      for (size_t i = 0; i < x.size(); ++i) d[l * q + 1 + i] = w * x[i];
    }
  }
}

void LogisticCellPass::probabilities(size_t m) { evaluate(m, false); }

void LogisticCellPass::weightedRows(size_t m) {
  evaluate(m, true);
  const double N = cells_.trials(m);
  const size_t p = parameters();
  for (INT4 j = 1; j <= cells_.k; ++j) {
    const size_t c = static_cast<size_t>(j - 1);
    const double s = SAFESQRT(N / P_[c]);
    s_[c] = s;
    usable_[c] = !(N / P_[c] == 0.0 || s == 0.0);
    const double* d = derivative_.data() + c * full_;
    double* r = rows_.data() + c * p;
    if (active_.empty()) std::copy(d, d + p, r);
    else
      for (size_t i = 0; i < p; ++i) r[i] = d[static_cast<size_t>(active_[i] - 1)];
    if (usable_[c] != 0)
      for (size_t i = 0; i < p; ++i) r[i] *= s;
  }
}

namespace {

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

// The model a fit works on: the cells, the kind (3 nominal, others cumulative),
// the link and the sub-model.
struct CellModel {
  const LogisticCells& cells;
  INT4 commandKind, link;
  const LogisticSubModel& sub;
};

// Adds pattern m's terms of the log-likelihood to L, from the probabilities of
// the pattern the pass evaluated last.
void AddLoglik(const LogisticCellPass& pass, size_t m, double& L) {
  const LogisticCells& cells = pass.cells();
  const LogisticCells::Counts y = cells.counts(m);
  for (INT4 j = 1; j <= cells.k; ++j) {
    // A cell without observations adds 0 (-0, the logarithm being negative):
    // L is the same without its logarithm.
    const double P = pass.probability(j), count = y[static_cast<size_t>(j - 1)];
    if (P != 0.0 && count != 0.0) L += count * SAFELOG(P);
  }
}

// A binary model of a cumulative link: its cells go through BinaryCells.
bool Binary(const CellModel& model) { return model.commandKind != 3 && model.cells.k == 2; }

double Loglik(const CellModel& model, const std::vector<double>& coef) {
  if (Binary(model)) {
    const BinaryCells cells(model.cells, model.link, model.sub, coef);
    double L = 0.0;
    for (size_t m = 0; m < model.cells.patterns(); ++m) cells.addLoglik(m, cells.evaluate(m), L);
    return L;
  }
  LogisticCellPass pass(model.cells, model.commandKind, model.link, model.sub, coef);
  const LogisticCells& cells = model.cells;
  double L = 0.0;
  for (size_t m = 0; m < cells.patterns(); ++m) {
    pass.probabilities(m);
    AddLoglik(pass, m, L);
  }
  return L;
}

// The packed factor and rotated right-hand side of one iteration.
struct Accumulated {
  std::vector<double> R, z;
};

// The cells' rows are rotated into the factor in batches of this many, in cell
// order.
constexpr size_t kRowBatch = 128;

// The factor's pass; with loglik, it also gives the log-likelihood at coef, the
// same sum in the same order as Loglik's (the probabilities of a pattern are the
// same whether or not its rows are made).
Accumulated Accumulate(const CellModel& model, const std::vector<double>& coef, double* loglik = nullptr) {
  const LogisticCells& cells = model.cells;
  const INT4 p = static_cast<INT4>(coef.size());
  Accumulated a{std::vector<double>(static_cast<size_t>(p) * (p + 1) / 2, 0.0), std::vector<double>(coef.size(), 0.0)};
  std::vector<double> C(coef.size()), S(coef.size());
  std::vector<double> rows(kRowBatch * coef.size()), z(kRowBatch);
  INT4 held = 0;
  const auto flush = [&] {
    CHUPDN(a.R.data(), p, held, rows.data(), a.z.data(), z.data(), C.data(), S.data());
    held = 0;
  };
  double L = 0.0;
  if (Binary(model)) {
    // One row per pattern (see BinaryCells.h), rotated in by the quick rotations.
    const auto flushQuickly = [&] {
      mAddRowsQuickly(a.R.data(), p, held, rows.data(), a.z.data(), z.data(), C.data(), S.data());
      held = 0;
    };
    const BinaryCells binary(cells, model.link, model.sub, coef);
    for (size_t m = 0; m < cells.patterns(); ++m) {
      const BinaryCells::Values v = binary.evaluate(m);
      if (loglik != nullptr) binary.addLoglik(m, v, L);
      double* row = rows.data() + static_cast<size_t>(held) * coef.size();
      if (!binary.row(m, v, row, z[static_cast<size_t>(held)])) continue;
      if (static_cast<size_t>(++held) == kRowBatch) flushQuickly();
    }
    if (held > 0) flushQuickly();
    if (loglik != nullptr) *loglik = L;
    return a;
  }
  LogisticCellPass pass(model.cells, model.commandKind, model.link, model.sub, coef);
  for (size_t m = 0; m < cells.patterns(); ++m) {
    pass.weightedRows(m);
    if (loglik != nullptr) AddLoglik(pass, m, L);
    const double N = cells.trials(m);
    const LogisticCells::Counts counts = cells.counts(m);
    for (INT4 j = 1; j <= cells.k; ++j) {
      if (!pass.usable(j)) continue;  // not usable
      const double P = pass.probability(j), s = pass.scale(j);
      const double y = counts[static_cast<size_t>(j - 1)];
      const double* r = pass.row(j);
      std::copy(r, r + p, rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(held) * coef.size()));
      z[static_cast<size_t>(held)] = s * (y - N * P) / N;
      if (static_cast<size_t>(++held) == kRowBatch) flush();
    }
  }
  if (held > 0) flush();
  if (loglik != nullptr) *loglik = L;
  return a;
}

bool NewtonRaphson(const CellModel& model, double lref, LogisticFitRun& fit) {
  const INT4 p = static_cast<INT4>(fit.coef.size());
  const INT4 passes = std::max(fit.maxIterations, 1);
  // Without a known start, the first factor's pass gives the log-likelihood too.
  Accumulated first;
  double lold = fit.startLoglik;
  if (!fit.startLoglikKnown) {
    if (fit.startFactor.empty()) first = Accumulate(model, fit.coef, &lold);
    else lold = Loglik(model, fit.coef);
  }
  fit.loglik = lold;
  INT4 decreases = 0, convL = 0;
  std::vector<double> previous = fit.coef;
  // The factor at the current coefficients when the pass that took their
  // log-likelihood made it too.
  Accumulated next;
  for (INT4 t = 1; t <= passes; ++t) {
    Accumulated a;
    if (t == 1 && !fit.startFactor.empty()) {
      a.R = std::move(fit.startFactor);
      a.z = std::move(fit.startRhs);
      fit.startFactor.clear();
      fit.startRhs.clear();
    } else if (t == 1 && !first.R.empty()) {
      a = std::move(first);
    } else if (!next.R.empty()) {
      a = std::move(next);
      next = Accumulated{};
    } else {
      a = Accumulate(model, fit.coef);
    }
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
    // A step too large for the parameter test cannot end the fit converged:
    // unless the step is halved or the fit diverges, the next iteration needs
    // the factor at these coefficients, and the pass that takes their
    // log-likelihood makes it as well (the same sum in the same order).
    INT4 smallStep = 0;
    PARCONV(1, p, previous.data(), d.data(), fit.ctolParam, smallStep);
    double lnew = 0.0;
    if (smallStep == 0 && t < passes) next = Accumulate(model, fit.coef, &lnew);
    else lnew = Loglik(model, fit.coef);
    INT4 conv = 0, convB = 0;
    if ((lnew < lold && convL == 0) || std::fabs(lnew) >= kMissingValue) {
      // One halving of the step; the convergence test waits for the next iteration.
      next = Accumulated{};
      for (size_t i = 0; i < d.size(); ++i) fit.coef[i] = previous[i] + 0.5 * d[i];
      lnew = Loglik(model, fit.coef);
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

namespace {

const LogisticSubModel kFullModel{};

}  // namespace

double CumulativeLoglik(const LogisticCells& cells, INT4 link, const std::vector<double>& coef) {
  return Loglik({cells, 1, link, kFullModel}, coef);
}

bool CumulativeNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit) {
  return NewtonRaphson({cells, 1, fit.link, kFullModel}, lref, fit);
}

double NominalLoglik(const LogisticCells& cells, const std::vector<double>& coef) {
  return Loglik({cells, 3, 1, kFullModel}, coef);
}

bool NominalNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit) {
  return NewtonRaphson({cells, 3, 1, kFullModel}, lref, fit);
}

double SubModelLoglik(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub,
                      const std::vector<double>& coef) {
  return Loglik({cells, commandKind, link, sub}, coef);
}

bool SubModelNewtonRaphson(const LogisticCells& cells, INT4 commandKind, const LogisticSubModel& sub, double lref,
                           LogisticFitRun& fit) {
  return NewtonRaphson({cells, commandKind, fit.link, sub}, lref, fit);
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
  std::vector<double> factor, rhs;
  return LOGSCREEN(cells, commandKind, link, coef, tol, factor, rhs);
}

INT4 LOGSCREEN(const LogisticCells& cells, INT4 commandKind, INT4 link, const std::vector<double>& coef,
               const double (&tol)[4], std::vector<double>& factor, std::vector<double>& rhs, double* loglik) {
  Accumulated a = Accumulate({cells, commandKind, link, kFullModel}, coef, loglik);
  const INT4 p = static_cast<INT4>(coef.size());
  const INT4 lr = static_cast<INT4>(a.R.size());
  INT4 jcol = 0, icode = 0;
  std::vector<INT4> status(coef.size());
  std::vector<double> var(coef.size()), work(coef.size() * 2 + 2), ss(coef.size());
  const INT4 exempt = 1;
  COLLCHK(exempt, p, a.R.data(), lr, tol[0], tol[1], tol[2], tol[3], jcol, icode, status.data(), var.data(),
          work.data(), ss.data());
  factor = std::move(a.R);
  rhs = std::move(a.z);
  return jcol;
}
