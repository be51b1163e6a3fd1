// PROBITFIT: PROB's run once the logistic set-up has collapsed the data into
// rows: the checks of the model and the storage lists, the starting values, the
// maximum-likelihood fit with the natural response rate, the tolerance
// distributions, percentiles, survival probabilities and relative potencies, the
// residuals and goodness of fit, the test for equal slopes, the storage and the
// printed output.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/ProbitResults.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kM = kMissingValue;

// Element (i, j) (0-based) of a packed upper triangle.
double Packed(const std::vector<double>& a, INT4 i, INT4 j) {
  if (i > j) std::swap(i, j);
  return a[static_cast<size_t>(j * (j + 1) / 2 + i)];
}

// The distributions whose stress is taken on a log scale (and the exponential).
bool PositiveStress(INT4 dist) { return dist == 2 || dist == 3 || dist == 5 || dist == 6 || dist == 8; }

// PROBSTRTR: the transformed stress; the missing value where it cannot be formed.
double Transform(INT4 code, double x) {
  if (!mWithinMissingSize(x)) return kM;
  switch (code) {
    case 0: return x;
    case 1: return x > 0.0 ? std::log10(x) : kM;
    case 2: return x > 0.0 ? std::log(x) : kM;
    default: mLifeProbitAssert("044785"); return kM;
  }
}

// The back-transformation of a value on the transformed scale.
double Back(INT4 code, double x) {
  if (!mWithinMissingSize(x)) return kM;
  const double y = code == 1 ? x * std::numbers::ln10 : x;
  if (y > 86.0) return kM;
  return std::exp(y);
}

// PROBARGCHK and PROBTERMS: the model's stress and factor terms, the positions
// of their coefficients and the number of levels. False after an error.
bool Terms(const ProbitOptions& s, const LinearDesign& design, ProbitFitResults& r) {
  const ModelTerms& model = design.model;
  INT4 covariateTerms = 0;
  for (const ModelTerm& t : model.terms)
    if (t.HasCovariates()) ++covariateTerms;
  if (covariateTerms != 1) {
    mPutError("Specify one stress variable.");
    return false;
  }
  if (model.factors.size() >= 2) {
    mPutError("Specify at most one factor.");
    return false;
  }
  if (s.senaConstant != 0 && s.naturalEstimated == 0) {
    mLifeError2("* ERROR * Standard error of natural response only can be stored",
                "        * when you estimate the natural response rate.");
    return false;
  }
  if (PositiveStress(s.distribution))
    for (double v : s.stresses)
      if (!(v > 0.0)) {
        mLifeError2("* ERROR * For this distribution, specify stress values",
                    "        * for estimating survival probabilities which are > 0.");
        return false;
      }
  INT4 offset = 1;
  for (size_t t = 0; t < model.terms.size(); ++t) {
    const ModelTerm& term = model.terms[t];
    const INT4 cols = design.columnsPerTerm[1 + t];
    if (term.HasCovariates()) {
      if (cols != 1 || !term.written.empty()) {
        mPutError("Specify one stress variable.");
        return false;
      }
      r.stressIndex = offset;
    } else {
      r.factorIndex = offset;
      r.levels = cols + 1;
    }
    offset += cols;
  }
  r.ncoef = offset + 1;
  if (r.levels > 10) {
    mPutError("The factor can have at most 10 levels.");
    return false;
  }
  return true;
}

// PROBSTORCHK: each per-level storage list holds levels (or 2 levels) columns.
bool StorageCounts(const ProbitOptions& s, INT4 levels) {
  const struct {
    const std::vector<INT4>& list;
    INT4 per;
    const char* word;
  } lists[] = {{s.percColumns, 1, "PERC"}, {s.sepeColumns, 1, "SEPE"}, {s.clpeColumns, 2, "CLPE"},
               {s.survColumns, 1, "SURV"}, {s.clsuColumns, 2, "CLSU"}};
  for (const auto& l : lists)
    if (!l.list.empty() && static_cast<INT4>(l.list.size()) != l.per * levels) {
      mPutForcedLine(
          (std::string("* ERROR * Wrong number of storage arguments on ") + l.word + " subcommand line.").c_str());
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  return true;
}

// The rows of the fit from the logistic cells: the constant, the terms' columns
// with the stress transformed, responders and trials. False after the check
// that the stress is positive on a log scale.
bool Rows(const ProbitOptions& s, const LogisticRun& run, ProbitFitResults& r) {
  ProbitRows& d = r.rows;
  d.link = s.link;
  d.p = r.ncoef - 1;
  for (size_t i = 0; i < run.cells.patterns(); ++i) {
    const std::span<const double> x = run.cells.row(i);
    const double stress = x[static_cast<size_t>(r.stressIndex - 1)];
    if (PositiveStress(s.distribution) && !(stress > 0.0)) {
      mPutError("Specify stress values > 0 for this distribution.");
      return false;
    }
    d.x.push_back(1.0);
    for (size_t j = 0; j < x.size(); ++j)
      d.x.push_back(static_cast<INT4>(j) + 1 == r.stressIndex ? Transform(s.transform, stress) : x[j]);
    const double y = run.cells.counts(i)[0], f = run.cells.counts(i)[1];
    d.responders.push_back(y);
    d.trials.push_back(y + f);
  }
  return true;
}

// PROBSTART: the coefficients (STAR or 0) and the natural response's start.
bool Start(const ProbitOptions& s, const ProbitFitResults& r, std::vector<double>& theta, WorkArea& WORK) {
  if (s.maxIterations == 0 && s.naturalEstimated != 0 && s.naturalFixed == 0) {
    mPutForcedLine("* ERROR * If you specify 0 iterations and optimize the natural");
    mPutForcedLine("        * response rate, you must set a starting value for it.");
    mPutForcedLine("");
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  double c0 = 0.0;
  if (s.naturalFixed != 0) {
    c0 = s.naturalValue;
  } else if (s.naturalEstimated != 0) {
    double lo = 1.0, hi = 0.0, most = 0.0;
    for (INT4 i = 0; i < r.rows.Rows(); ++i) {
      const double q = r.rows.responders[i] / r.rows.trials[i];
      lo = std::min(lo, q), hi = std::max(hi, q), most = std::max(most, r.rows.trials[i]);
    }
    c0 = std::fabs(lo) > std::max(-lo, hi) * 1e-14 ? lo : 1.0 / (2.0 * most);
    // Every row responding would start the rate at 1, where the model has no
    // slope left: start it half an event below.
    if (c0 >= 1.0) c0 = 1.0 - 1.0 / (2.0 * most);
  }
  theta.assign(static_cast<size_t>(r.ncoef), 0.0);
  if (s.startColumn != 0) {
    const INT4 n = mFGetRCRowCt(VT_COL, s.startColumn, 0);
    if (n != r.ncoef - 1) {
      mPutError("Incorrect number of starting values.");
      return false;
    }
    const double* v = WORK.Words(mFGetRCAddress(VT_COL, s.startColumn, 0) + 1);
    std::copy(v, v + n, theta.begin());
  }
  theta.back() = c0;
  return true;
}

// PROBLVCOV and PROBTOLPAR: each level's intercept with its variance and
// covariance with the slope, and its tolerance distribution.
void Levels(ProbitFitResults& r) {
  const std::vector<double>& th = r.fit.theta;
  const std::vector<double>& v = r.fit.varCov;
  const INT4 b = r.stressIndex;
  r.beta = th[b];
  r.varBeta = Packed(v, b, b);
  r.zeroSlope = std::fabs(r.beta) <= 1e-12;
  r.level.assign(static_cast<size_t>(r.levels), ProbitLevel{});
  for (INT4 g = 0; g < r.levels; ++g) {
    ProbitLevel& L = r.level[g];
    const INT4 k = g == 0 ? -1 : r.factorIndex + g - 1;
    L.alpha = th[0] + (k >= 0 ? th[k] : 0.0);
    L.varAlpha = Packed(v, 0, 0) + (k >= 0 ? 2.0 * Packed(v, 0, k) + Packed(v, k, k) : 0.0);
    L.covAlphaBeta = Packed(v, 0, b) + (k >= 0 ? Packed(v, k, b) : 0.0);
    if (r.zeroSlope) continue;
    const double be = r.beta, a = L.alpha;
    L.mu = -a / be;
    L.seMu = SAFESQRT(L.varAlpha / (be * be) - 2.0 * a * L.covAlphaBeta / (be * be * be) +
                      a * a * r.varBeta / (be * be * be * be));
  }
  if (!r.zeroSlope) {
    r.sigma = std::fabs(1.0 / r.beta);
    r.seSigma = SAFESQRT(r.varBeta / std::pow(r.beta, 4));
  }
}

// The interval of a value x = a / beta of the transformed scale with Var(a) =
// va and Cov(a, beta) = cab: normal with NAPP, else fiducial.
void Interval(const ProbitOptions& s, const ProbitFitResults& r, double a, double va, double cab, double x,
              double se, double& lower, double& upper) {
  lower = upper = kM;
  if (s.normalApprox != 0) {
    if (mWithinMissingSize(x) && mWithinMissingSize(se)) lower = x - s.confZ * se, upper = x + s.confZ * se;
    return;
  }
  FIELLER(a, r.beta, va, r.varBeta, cab, s.confZ, lower, upper);
}

// PROBPCTL, PROBPCTNRM / PROBPCTFID and PROBBACKTR for every level.
void Percentiles(const ProbitOptions& s, ProbitFitResults& r) {
  for (ProbitLevel& L : r.level) {
    for (double p : r.percents) {
      const double a = mProbitQuantile(s.link, p) - L.alpha;
      ProbitValue v{kM, kM, kM, kM};
      if (mWithinMissingSize(a)) {
        const double x = a / r.beta;
        v.value = x;
        v.se = SAFESQRT((L.varAlpha + 2.0 * x * L.covAlphaBeta + x * x * r.varBeta) / (r.beta * r.beta));
        Interval(s, r, a, L.varAlpha, -L.covAlphaBeta, x, v.se, v.lower, v.upper);
      }
      if (s.transform != 0) {
        v.value = Back(s.transform, v.value);
        v.lower = Back(s.transform, v.lower);
        v.upper = Back(s.transform, v.upper);
        // d e^x = e^x dx, d 10^x = 10^x ln 10 dx.
        const double factor = s.transform == 1 ? std::numbers::ln10 : 1.0;
        v.se = mWithinMissingSize(v.se) && mWithinMissingSize(v.value) ? v.se * v.value * factor : kM;
      }
      L.percentiles.push_back(v);
    }
  }
}

// The response probability with the natural response.
double Natural(double c, double P) { return mWithinMissingSize(P) ? c + (1.0 - c) * P : kM; }

// PROBSURVTAB: survival probabilities with limits at every stress value.
void Survival(const ProbitOptions& s, ProbitFitResults& r) {
  for (ProbitLevel& L : r.level)
    for (double stress : s.stresses) L.survival.push_back(mProbitSurvival(s, r, L, stress));
}

// PROBRPEST with PROBRPFID or PROBRPNRM: the relative potency of each pair.
void Potency(const ProbitOptions& s, ProbitFitResults& r) {
  const std::vector<double>& v = r.fit.varCov;
  const INT4 b = r.stressIndex;
  auto index = [&r](INT4 g) { return g == 0 ? -1 : r.factorIndex + g - 1; };
  for (INT4 i = 0; i < r.levels; ++i)
    for (INT4 j = i + 1; j < r.levels; ++j) {
      const INT4 ki = index(i), kj = index(j);
      const double a = r.level[i].alpha - r.level[j].alpha;
      // a = b_i - b_j over the indicators (b_1 = 0).
      double va = Packed(v, kj, kj), cab = -Packed(v, kj, b);
      if (ki >= 0) va += Packed(v, ki, ki) - 2.0 * Packed(v, ki, kj), cab += Packed(v, ki, b);
      const double d = a / r.beta;
      ProbitValue pv{d, kM, kM, kM};
      if (s.normalApprox != 0) {
        const double se = SAFESQRT((va - 2.0 * d * cab + d * d * r.varBeta) / (r.beta * r.beta));
        if (mWithinMissingSize(se)) pv.lower = d - s.confZ * se, pv.upper = d + s.confZ * se;
      } else {
        FIELLER(a, r.beta, va, r.varBeta, cab, s.confZ, pv.lower, pv.upper);
      }
      pv.value = Back(s.transform, pv.value);
      pv.lower = Back(s.transform, pv.lower);
      pv.upper = Back(s.transform, pv.upper);
      r.potency.push_back(pv);
    }
}

// PROBRESID: fitted probabilities, Pearson and deviance residuals and sums.
void Residuals(const ProbitOptions& s, ProbitFitResults& r) {
  const ProbitRows& d = r.rows;
  for (INT4 i = 0; i < d.Rows(); ++i) {
    const double P = PROBCATP(d, i, r.fit.theta.data());
    const double y = d.responders[i], n = d.trials[i], raw = y - n * P;
    const double pr = raw / std::sqrt(n * P * (1.0 - P));
    const double dr = DEVRES(y, n - y, n, P, 1.0 - P, raw);
    r.p.push_back(P);
    r.pearson.push_back(pr);
    r.deviance.push_back(dr);
    r.pearsonSum += pr * pr;
    r.devianceSum += dr * dr;
  }
  r.notEstimated = s.maxIterations == 0 && s.startColumn != 0;
  r.gofDf = r.notEstimated ? d.Rows() : d.Rows() - r.fit.m;
  r.hl = HLTEST(s.hlGroups, r.p, d.trials, d.responders, s.briefLevel, r.notEstimated);
}

// The score test that the slopes of the levels are equal: the model widened by
// the products of each non-reference indicator and the stress, at the fitted
// coefficients with zeros for the new ones.
void EqualSlopes(const ProbitOptions& s, ProbitFitResults& r) {
  const ProbitRows& d = r.rows;
  const INT4 extra = r.levels - 1;
  ProbitRows w;
  w.link = d.link;
  w.p = d.p + extra;
  w.responders = d.responders;
  w.trials = d.trials;
  for (INT4 i = 0; i < d.Rows(); ++i) {
    const double* x = d.x.data() + static_cast<size_t>(i) * static_cast<size_t>(d.p);
    w.x.insert(w.x.end(), x, x + d.p);
    for (INT4 g = 1; g <= extra; ++g) w.x.push_back(x[r.factorIndex + g - 1] * x[r.stressIndex]);
  }
  std::vector<double> theta(r.fit.theta.begin(), r.fit.theta.end() - 1);
  theta.resize(static_cast<size_t>(w.p), 0.0);
  theta.push_back(r.fit.theta.back());
  const INT4 n = w.p + 1;
  std::vector<double> score(static_cast<size_t>(n)), info(static_cast<size_t>(n * (n + 1) / 2));
  PROBDERIV(w, theta.data(), score.data(), info.data());
  // The estimated parameters: the coefficients, and c when it is estimated (last).
  std::vector<INT4> keep;
  for (INT4 j = 0; j < w.p; ++j) keep.push_back(j);
  if (s.naturalEstimated != 0) keep.push_back(w.p);
  const INT4 m = static_cast<INT4>(keep.size()), mp = m * (m + 1) / 2;
  std::vector<double> a(static_cast<size_t>(mp)), g(static_cast<size_t>(m));
  for (INT4 j = 0; j < m; ++j) {
    g[j] = score[keep[j]];
    for (INT4 i = 0; i <= j; ++i) a[static_cast<size_t>(j * (j + 1) / 2 + i)] = Packed(info, keep[i], keep[j]);
  }
  // g' I^-1 g = |R'^-1 g|^2 with I = R'R, R the packed upper Cholesky factor. The
  // small factor is formed here: the packed kernels hand control to the window
  // system at every call, which costs more than the whole test.
  for (INT4 j = 0; j < m; ++j) {
    double* cj = a.data() + static_cast<size_t>(j) * static_cast<size_t>(j + 1) / 2;
    for (INT4 i = 0; i <= j; ++i) {
      const double* ci = a.data() + static_cast<size_t>(i) * static_cast<size_t>(i + 1) / 2;
      double v = cj[i];
      for (INT4 k = 0; k < i; ++k) v -= ci[k] * cj[k];
      if (i < j) {
        cj[i] = v / ci[i];
      } else if (v > 0.0) {
        cj[j] = std::sqrt(v);
      } else {
        r.slopesChi = r.slopesP = kM;  // the information is not positive definite
        return;
      }
    }
  }
  double chi = 0.0;
  for (INT4 j = 0; j < m; ++j) {
    const double* cj = a.data() + static_cast<size_t>(j) * static_cast<size_t>(j + 1) / 2;
    double v = g[j];
    for (INT4 k = 0; k < j; ++k) v -= cj[k] * g[k];
    g[j] = v / cj[j];
    chi += g[j] * g[j];
  }
  r.slopesChi = chi;
  r.slopesP = UPTAIL1(extra, chi);
}

// A column as long as the response, the missing value everywhere but at each
// row's observation position.
void StoreByRow(INT4 c, const std::vector<double>& values, const LogisticRun& run, WorkArea& WORK) {
  if (c == 0 || Failed()) return;
  std::vector<double> v(static_cast<size_t>(run.s.rowCount), kM);
  for (size_t i = 0; i < values.size() && i < run.patternRows.size(); ++i)
    v[static_cast<size_t>(run.patternRows[i] - 1)] = values[i];
  mLifeStoreColumn(c, v, WORK);
}

void StoreConstant(INT4 k, double value) {
  if (k != 0) STORELOGL(k, value);
}

void Store(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, WorkArea& WORK) {
  const INT4 pcount = static_cast<INT4>(r.percents.size());
  if (!r.zeroSlope) {
    std::vector<double> pper;
    for (double p : r.percents) pper.push_back(100.0 * p);
    mLifeStoreColumn(s.pperColumn, pper, WORK);
    for (INT4 g = 0; g < r.levels && !Failed(); ++g) {
      std::vector<double> pe, se, lo, hi;
      for (const ProbitValue& v : r.level[g].percentiles)
        pe.push_back(v.value), se.push_back(v.se), lo.push_back(v.lower), hi.push_back(v.upper);
      if (!s.percColumns.empty()) mLifeStoreColumn(s.percColumns[g], pe, WORK);
      if (!s.sepeColumns.empty()) mLifeStoreColumn(s.sepeColumns[g], se, WORK);
      if (!s.clpeColumns.empty()) {
        mLifeStoreColumn(s.clpeColumns[2 * g], lo, WORK);
        mLifeStoreColumn(s.clpeColumns[2 * g + 1], hi, WORK);
      }
      std::vector<double> sv, slo, shi;
      for (const ProbitValue& v : r.level[g].survival)
        sv.push_back(v.value), slo.push_back(v.lower), shi.push_back(v.upper);
      if (!s.survColumns.empty()) mLifeStoreColumn(s.survColumns[g], sv, WORK);
      if (!s.clsuColumns.empty()) {
        mLifeStoreColumn(s.clsuColumns[2 * g], slo, WORK);
        mLifeStoreColumn(s.clsuColumns[2 * g + 1], shi, WORK);
      }
    }
    if (!s.stresses.empty()) mLifeStoreColumn(s.sstrColumn, s.stresses, WORK);
  }
  (void)pcount;
  StoreByRow(s.eproColumns.empty() ? 0 : s.eproColumns[0], r.p, run, WORK);
  if (s.eproColumns.size() > 1) {
    std::vector<double> q;
    for (double p : r.p) q.push_back(1.0 - p);
    StoreByRow(s.eproColumns[1], q, run, WORK);
  }
  StoreByRow(s.presColumn, r.pearson, run, WORK);
  StoreByRow(s.dresColumn, r.deviance, run, WORK);
  // COEF and SECO: the model coefficients without the natural response.
  std::vector<double> coef(r.fit.theta.begin(), r.fit.theta.end() - 1), var;
  for (INT4 j = 0; j < r.ncoef - 1; ++j) var.push_back(Packed(r.fit.varCov, j, j));
  LOGSTCOEF(s.coefColumn, s.seColumn, coef, 0, var, WORK);
  StoreConstant(s.loglikConstant, r.fit.logLik);
  StoreConstant(s.natrConstant, r.fit.theta.back());
  if (s.naturalEstimated != 0) StoreConstant(s.senaConstant, r.fit.stdErr.back());
  STOREVCOV(s.vcMatrix, r.fit.m, r.fit.varCov, WORK);
}

}  // namespace

ProbitValue mProbitSurvival(const ProbitOptions& s, const ProbitFitResults& r, const ProbitLevel& L, double stress) {
  const double c = r.fit.theta.back();
  const double t = Transform(s.transform, stress);
  ProbitValue v{kM, kM, kM, kM};
  double t1 = kM, t2 = kM;
  if (mWithinMissingSize(t)) {
    const double se = SAFESQRT((L.varAlpha + 2.0 * t * L.covAlphaBeta + t * t * r.varBeta) / (r.beta * r.beta));
    Interval(s, r, r.beta * t, L.varAlpha, -L.covAlphaBeta, t, se, t1, t2);
    double P = 0.0;
    LINKCDF(s.link, L.alpha + r.beta * t, P);
    v.value = mWithinMissingSize(P) ? 1.0 - Natural(c, P) : kM;
  }
  if (mWithinMissingSize(t1) && mWithinMissingSize(t2)) {
    double P1 = 0.0, P2 = 0.0;
    LINKCDF(s.link, L.alpha + r.beta * t1, P1);
    LINKCDF(s.link, L.alpha + r.beta * t2, P2);
    if (mWithinMissingSize(P1) && mWithinMissingSize(P2)) {
      const double s1 = 1.0 - std::max(0.0, Natural(c, P1)), s2 = 1.0 - std::min(1.0, Natural(c, P2));
      // With a negative slope the limits come out reversed: put them in order.
      v.lower = std::min(s1, s2), v.upper = std::max(s1, s2);
    }
  }
  return v;
}

double mProbitQuantile(INT4 link, double p) {
  switch (link) {
    case 1: return SAFELOG(p / (1.0 - p));
    case 2: {
      double z = 0.0;
      INVNORMAL(p, z);
      return z;
    }
    default: return std::log(-std::log1p(-p));
  }
}

void FIELLER(double a, double b, double va, double vb, double cab, double z, double& lower, double& upper) {
  const double z2 = z * z;
  const double A = a * b - z2 * cab, D = b * b - z2 * vb;
  const double Q = A * A - D * (a * a - z2 * va);
  lower = upper = kM;
  if (Q < 0.0 || D <= 0.0) return;
  lower = (A - std::sqrt(Q)) / D;
  upper = (A + std::sqrt(Q)) / D;
}

bool ProbitOptions::PROBITFIT(LogisticRun& run, WorkArea& WORK) {
  const ProbitOptions& s = *this;
  ProbitFitResults r;
  if (!Terms(s, run.design, r) || !StorageCounts(s, r.levels) || !Rows(s, run, r)) return false;
  std::vector<double> theta;
  if (!Start(s, r, theta, WORK)) return false;
  PUTTITLE();
  SHOWSESS();
  MLRequest q;
  q.kind = 0;
  q.nUserStart = s.startColumn != 0 ? 1 : 0;
  q.maxIter = s.maxIterations;
  q.dist = s.distribution;
  q.n = r.ncoef;
  q.scaleFlag = 0;
  q.holdLast = s.naturalEstimated != 0 ? 0 : 1;
  q.tolLogLik = s.ctolLoglik;
  q.tolParam = s.ctolParam;
  q.showSteps = s.showIterations;
  q.brief = s.briefLevel;
  MLObservations obs;
  obs.probit = &r.rows;
  MLDamping damping;
  DAMPINIT(damping);
  r.fit.theta = theta;
  MLFIT(q, obs, damping, r.fit);
  if (Failed()) return false;
  {
    const INT4 n = r.ncoef, m = r.fit.m, mp = m * (m + 1) / 2;
    std::vector<double> score(static_cast<size_t>(n)), info(static_cast<size_t>(n * (n + 1) / 2));
    PROBDERIV(r.rows, r.fit.theta.data(), score.data(), info.data());
    info.resize(static_cast<size_t>(mp));
    INT4 fail = 0;
    double pivot = 0.0;
    PPCHOL(1, info.data(), m, mp, fail, pivot);
    if (fail == 0) r.infoFactor = info;
  }
  Levels(r);
  r.percents = s.percents;
  for (INT4 i = 1; i <= 9; ++i) r.percents.push_back(i / 100.0);
  for (INT4 i = 10; i <= 90; i += 10) r.percents.push_back(i / 100.0);
  for (INT4 i = 91; i <= 99; ++i) r.percents.push_back(i / 100.0);
  if (!r.zeroSlope) {
    Percentiles(s, r);
    Survival(s, r);
    if (r.levels >= 2 && s.transform != 0) Potency(s, r);
  }
  Residuals(s, r);
  Store(s, run, r, WORK);
  if (Failed()) return false;
  if (r.levels >= 2) EqualSlopes(s, r);
  PROBOUT(s, run, r, WORK);
  PROBPLOTS(s, run, r, WORK);
  PROBRESPLT(s, r, WORK);
  return !Failed();
}
