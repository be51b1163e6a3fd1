// One problem of LREG (see LifeRegression.h): the design of the model over the
// problem's rows, REFE's reference levels, the design rows of the observations,
// the starting values and the collinearity screen, the fit, the storage of the
// coefficients, residuals and estimates, and the printed output.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionSwitches.h"
#include "kernels/GuardedMath.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/GlmTables.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/LogisticTermTests.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeRegression.h"
#include "stats/reliab/LifeStart.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"
#include "stats/reliablogistic/ReferenceValues.h"
#include "worksheet/VariableRef.h"

namespace {

// Values at or above kM count as missing, so a test such as !(v < kM) rejects a missing number and
// a NaN alike.
constexpr double kM = kMissingValue;

// Storage lists may hold fewer columns than there are problems, percents or times. Past the end
// the answer is 0, which StoreByRow takes as "do not store".
INT4 Nth(const std::vector<INT4>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// REFE's questions answered for LREG: factor pairs only.
class LifeRegReferenceContext : public ModelReferenceContext {
 public:
  // The base class gets the model, while design_ refers to the caller's design, which therefore
  // has to outlive the context.
  explicit LifeRegReferenceContext(const LinearDesign& design) : ModelReferenceContext(design.model), design_(design) {}
  bool FormAllows(INT4) const override { return true; }
  bool ResponseAllowed() const override { return false; }
  // A positive text width marks a text column, so a text value fits only a text column and a
  // number only a numeric one.
  bool KindMatches(INT4 column, bool isText) const override {
    return (mFGetRCTextWidth(VT_COL, column, 0) > 0) == isText;
  }
  bool IsResponse(INT4) const override { return false; }
  INT4 ResponseLevels() const override { return 0; }
  // Factor numbers count from 1. Anything lower answers 0 without asking the design.
  INT4 LevelOf(INT4 factor, const ReferencePair& pair) const override {
    return factor < 1 ? 0 : mReferenceLevelOf(design_, factor, pair);
  }

 private:
  const LinearDesign& design_;
};

// REFLEVEL for the problem's design (commandKind 2: factor pairs only).
bool References(const LifeRegOptions& s, LinearDesign& design) {
  // Without reference levels the order that LMDESIGN gave the levels stands.
  if (s.refLevels.empty()) return true;
  const LifeRegReferenceContext context(design);
  ReferenceResult result;
  if (!REFLEVEL(s.refLevels, 2, static_cast<INT4>(design.model.factors.size()), context, result)) return false;
  // A chosen level is moved to the front of its factor's list. Level 1 is there already and 0
  // changes nothing, so only numbers from 2 up cause a move.
  for (size_t f = 0; f < result.factorLevel.size(); ++f)
    if (result.factorLevel[f] > 1) mMakeReferenceFirst(design.run.levels[f], result.factorLevel[f]);
  return true;
}

// The design row (1, the terms' columns) of a data row, the covariate
// transformed by the relation.
void DataRow(const LinearDesign& design, INT4 relation, INT4 row, double* out, std::vector<double>& x,
             GlmRowWork& work) {
  // x and work are passed in by the caller so that their storage is reused from row to row. out
  // needs room for one value more than x receives.
  LMXROW(0, {}, row, design, x, work);
  out[0] = 1.0;
  std::copy(x.begin(), x.end(), out + 1);
  // Only the first column after the constant is transformed, so the covariate has to be the first
  // term of the model. NewDesignRows applies the same rule to its rows, which keeps estimates at
  // new values on the scale of the fit.
  if (relation != 0 && !x.empty()) ACCTRANS(relation, out[1]);
}

// What a problem's fit works with.
struct RegFit {
  // k counts the design columns and n the parameters: with three columns and an estimated scale, k
  // = 3 and n = 4, the scale standing last. held is 1 when that last parameter is fixed by the
  // user.
  INT4 k = 0, n = 0, scaleFlag = 1, held = 0;
  ScratchVector<double> X;  // one design row of k values per pattern
  MLRequest q;
  MLEstimate e;
};

// The least-squares accumulation of the weighted rows: the triangular factor R
// and the coefficients; sigma from the residual sum of squares.
void LeastSquares(const LifeResponse& r, RegFit& f, std::vector<double>& R, std::vector<double>& start) {
  // R is a packed triangle: k = 3 columns take 3 * 4 / 2 = 6 values.
  const INT4 k = f.k, lr = k * (k + 1) / 2;
  R.assign(static_cast<size_t>(lr), 0.0);
  std::vector<double> Z(static_cast<size_t>(k), 0.0), C(static_cast<size_t>(k)), S(static_cast<size_t>(k)),
      row(static_cast<size_t>(k));
  double rho = 0.0;
  for (size_t i = 0; i < r.freq.size(); ++i) {
    // Row and response are both multiplied by the root of the frequency, so their squares carry
    // the full weight. A pattern of frequency 4 is scaled by 2 and counts like four single units.
    const double w = SAFESQRT(r.freq[i]);
    if (!(r.y1[i] < kM)) continue;  // a left-censored unit of start/end data has no start
    for (INT4 j = 0; j < k; ++j) row[j] = w * f.X[i * k + j];
    // Each row is rotated into R and Z, so the design is never held as a cross-product matrix. rho
    // gathers the length of the residual vector, which is why it is squared below.
    CHUPD1(R.data(), lr, k, row.data(), Z.data(), w * r.y1[i], rho, C.data(), S.data());
  }
  start = Z;
  INT4 info = 0;
  // start enters as the rotated response Z and leaves as the coefficients, solved in place from
  // the triangle R.
  TRISOL(1, R.data(), lr, k, start.data(), info);
  if (f.scaleFlag == 1) {
    const double N = r.total;
    // The divisor is the total frequency less the k coefficients: rho = 6, N = 12 and k = 3 give
    // sqrt(36 / 9) = 2. With no degrees of freedom left, sigma starts at 1.
    double sigma = N > k ? std::sqrt(rho * rho / (N - k)) : 1.0;
    // An exact fit gives a sigma near 0, by which residuals could not be divided, so 1 replaces
    // it, as it does a missing value.
    if (!(sigma < kM) || sigma <= 1e-12) sigma = 1.0;
    // The scale goes behind the coefficients, the place where every user of theta looks for it, at
    // index n - 1.
    start.push_back(sigma);
  }
}

// LDSTART for LREG with the collinearity screen of the design (COLLCHK): false
// when the command ends.
bool Start(const LifeRegOptions& s, const LinearDesign& design, const LifeResponse& r, INT4 p, RegFit& f,
           WorkArea& WORK) {
  const LifeTestOptions& life = s.life;
  std::vector<double> R, start;
  // The least squares run even when the user names starting values, because the collinearity
  // screen below reads their factor R.
  LeastSquares(r, f, R, start);
  const INT4 k = f.k, lr = k * (k + 1) / 2;
  std::vector<INT4> status(static_cast<size_t>(k));
  std::vector<double> cdiag(static_cast<size_t>(k)), work(static_cast<size_t>(2 * k + 2)), ss(static_cast<size_t>(k));
  INT4 jcol = 0, icode = 0;
  COLLCHK(1, k, R.data(), lr, s.lmTolerance1, 1e-16, s.lmTolerance3, 2e-20, jcol, icode, status.data(), cdiag.data(),
          work.data(), ss.data());
  // A nonzero jcol names the column that failed the screen. It is reported with the term it
  // belongs to, and the command ends before any fit.
  if (jcol != 0) {
    LOGRANKD(jcol, std::vector<INT4>(design.run.termCols.begin(), design.run.termCols.begin() + design.run.nt), 1, 2,
             design.model);
    return false;
  }
  const size_t pi = static_cast<size_t>(p - 1);
  if (!life.startColumns.empty()) {
    // A single starting column serves all problems. Otherwise problem p takes the p-th column.
    const INT4 column = life.startColumns[life.startColumns.size() == 1 ? 0 : pi];
    const INT4 length = mStartColumnLength(column);
    // The length and sign checks are made once, with the first problem, before its fit.
    if (p == 1) {  // STARTCNT and STARTPOS
      if (f.held == 0 && length != f.n) {
        mPutError("Specify a starting value for each estimated parameter.");
        return false;
      }
      // With a held last parameter the column may include or omit it: for n = 4, lengths 4 and 3
      // are both accepted.
      if (f.held == 1 && length != f.n && length != f.n - 1) {
        mPutForcedLine("* ERROR * Specify an equal number of starting values as");
        mPutForcedLine("        * the number of estimated parameters or parameters.");
        mPutForcedLine("");
        REPERR(msg::kUnnumbered, sev::kSevere);
        return false;
      }
      const double* v = mStartColumnValues(column, WORK);
      if (f.held == 0 && f.scaleFlag == 1 && !(v[f.n - 1] > 0.0)) {
        mPutError("Starting value for scale parameter must be > 0.");
        return false;
      }
    }
    const double* v = mStartColumnValues(column, WORK);
    // At most n - held values are read, and never more than the column has. Places left over get
    // 1.0. With n = 4 and a held scale, three values are copied and the fourth is set by the held
    // value below.
    start.assign(v, v + std::min(length, f.n - f.held));
    start.resize(static_cast<size_t>(f.n), 1.0);
  }
  // This has to come after both sources of starting values, since the held value overrides
  // whatever they left in the last place. One fixed value serves every problem, several are taken
  // by problem.
  if (f.held == 1) start[static_cast<size_t>(f.n - 1)] = life.fixedParams[life.fixedParams.size() == 1 ? 0 : pi];
  f.e.theta = start;
  return true;
}

// Fills column c (when named) with the missing value over n rows, then gives
// every used row its observation's value.
void StoreByRow(INT4 c, INT4 n, const LifeResponse& r, const std::vector<double>& perPattern, WorkArea& WORK) {
  // Column 0 means that the user did not ask for this result. After an earlier error nothing more
  // is stored.
  if (c == 0 || Failed()) return;
  // The allocation can fail, so its result is checked before the column's address is used.
  COLALC(n, c, 0, 0, WORK);
  if (Failed()) return;
  double* out = WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1);
  std::fill(out, out + n, kM);
  // Rows count from 1 and patterns from 0. Rows that share a pattern get the same value: a used
  // row 7 with pattern 2 puts perPattern[2] into out[6], while rows outside the problem stay
  // missing.
  for (size_t j = 0; j < r.rows.size(); ++j)
    out[r.rows[j] - 1] = perPattern[static_cast<size_t>(r.rowPattern[j])];
}

// COEF, SECO and CLCO of problem p: the coefficients and the scale.
void StoreCoefficients(const LifeRegOptions& s, const RegFit& f, INT4 p, WorkArea& WORK) {
  const size_t i = static_cast<size_t>(p - 1);
  // Standard errors start out missing and only the e.m estimated parameters replace them, so a
  // held parameter keeps a missing one.
  std::vector<double> coef(f.e.theta.begin(), f.e.theta.begin() + f.n), se(static_cast<size_t>(f.n), kM);
  for (INT4 j = 0; j < f.e.m; ++j) se[static_cast<size_t>(j)] = f.e.stdErr[static_cast<size_t>(j)];
  // With this entry the last element of coef is the scale for every distribution, which the limits
  // below rely on.
  if (f.scaleFlag == 0) coef.push_back(1.0), se.push_back(kM);  // the exponential's fixed scale
  mLifeStoreColumn(Nth(s.storeCoef, i), coef, WORK);
  mLifeStoreColumn(Nth(s.storeCoefSE, i), se, WORK);
  if (s.storeCoefCI.empty()) return;
  std::vector<double> lower, upper;
  const INT4 last = static_cast<INT4>(coef.size());
  for (INT4 row = 1; row <= last; ++row) {
    double lo = kM, hi = kM;
    // A scale that was not estimated has no limits. Its row still gets missing values, so both
    // limit columns stay as long as the coefficient column.
    const bool fixed = row == last && (f.scaleFlag == 0 || f.held == 1);
    if (!fixed)
      LRCOEFLIM(row, last, f.scaleFlag, f.held, coef[static_cast<size_t>(row - 1)], s.life.confZ,
                se[static_cast<size_t>(row - 1)], lo, hi);
    lower.push_back(lo), upper.push_back(hi);
  }
  // The limit columns come in pairs by problem: the second problem (i = 1) uses entries 2 and 3.
  mLifeStoreColumn(Nth(s.storeCoefCI, 2 * i), lower, WORK);
  mLifeStoreColumn(Nth(s.storeCoefCI, 2 * i + 1), upper, WORK);
}

// LRROWEST: the residuals of every observation and, for ESTI without new
// values, the estimates at every observation's design row.
void RowEstimates(const LifeRegOptions& s, const LifeResponse& r, const RegFit& f, INT4 p, LifeRegFitView& view,
                  WorkArea& WORK) {
  const INT4 dist = s.life.distribution, n = s.rows;
  const size_t np = r.freq.size();
  // Without an estimated scale, theta holds coefficients only, so index n - 1 must not be read as
  // sigma.
  const double sigma = f.scaleFlag == 1 ? f.e.theta[static_cast<size_t>(f.n - 1)] : 1.0;
  // Start/end data give two sets of residuals, the first from y1 and the second from y2, both
  // against the same linear predictor.
  const INT4 halves = s.life.startEndForm == 1 ? 2 : 1;
  const size_t pi = static_cast<size_t>(p - 1);
  for (INT4 h = 0; h < halves; ++h) {
    std::vector<double> rr(np), zz(np), aa(np), cc(np), dd(np);
    for (size_t i = 0; i < np; ++i) {
      // The predictor depends on the design row alone, so one evaluation per pattern is enough.
      // StoreByRow spreads the results over the rows.
      const double mu = LINPRED(f.scaleFlag, f.n, &f.X[i * static_cast<size_t>(f.k)], f.e.theta.data());
      const LifeResiduals res = LRRESID(h == 0 ? r.y1[i] : r.y2[i], mu, dist, f.scaleFlag, r.kind[i], sigma);
      rr[i] = res.r, zz[i] = res.z, aa[i] = res.a, cc[i] = res.c, dd[i] = res.d;
    }
    // Only these two kinds are kept in the view, which LRPROBLEM hands to LRPLOTDATA. The others
    // go to the worksheet alone.
    if (h == 0) view.residuals.coxSnell = cc, view.residuals.standardized = zz;
    else view.residuals.coxSnellEnd = cc, view.residuals.standardizedEnd = zz;
    // The storage lists run by problem, then by half: with two halves, the end residuals of
    // problem 2 are at 1 * 2 + 1 = 3.
    const size_t at = pi * static_cast<size_t>(halves) + static_cast<size_t>(h);
    StoreByRow(Nth(s.storeResid, at), n, r, rr, WORK);
    StoreByRow(Nth(s.storeStdResid, at), n, r, zz, WORK);
    StoreByRow(Nth(s.storeAdjResid, at), n, r, aa, WORK);
    StoreByRow(Nth(s.storeCoxSnell, at), n, r, cc, WORK);
    StoreByRow(Nth(s.storeDevResid, at), n, r, dd, WORK);
  }
  const bool newValues = s.newAsColumns == 1 || !s.newConstants.empty();
  // With new predictor values, LRNEWEST fills the same storage columns with one value per new row,
  // so nothing may be written to them here.
  if (s.estimate == 0 || newValues) return;
  const size_t nPct = s.estPercents.size(), nTime = s.estTimes.size();
  for (size_t j = 0; j < nPct; ++j) {
    std::vector<double> t(np), se(np), lo(np), hi(np);
    for (size_t i = 0; i < np; ++i) {
      const LifeEstimate est = PCTROW(dist, f.e, f.n, f.scaleFlag, s.life.confZ, s.estPercents[j],
                                      &f.X[i * static_cast<size_t>(f.k)]);
      t[i] = est.value, se[i] = est.se, lo[i] = est.lower, hi[i] = est.upper;
    }
    // Columns are ordered by problem, then by percent. With three percents, the second one of
    // problem 2 is at 1 * 3 + 1 = 4, and its limits are at 8 and 9 of the pair list.
    StoreByRow(Nth(s.storePercentiles, pi * nPct + j), n, r, t, WORK);
    StoreByRow(Nth(s.storePercentileSE, pi * nPct + j), n, r, se, WORK);
    StoreByRow(Nth(s.storePercentileCI, 2 * (pi * nPct + j)), n, r, lo, WORK);
    StoreByRow(Nth(s.storePercentileCI, 2 * (pi * nPct + j) + 1), n, r, hi, WORK);
  }
  // Survival probabilities follow the same order as the percentiles but have no column for a
  // standard error.
  for (size_t j = 0; j < nTime; ++j) {
    std::vector<double> sv(np), lo(np), hi(np);
    for (size_t i = 0; i < np; ++i) {
      const LifeEstimate est = SURVROW(dist, f.e, f.n, f.scaleFlag, s.life.confZ, s.estTimes[j],
                                       &f.X[i * static_cast<size_t>(f.k)]);
      sv[i] = est.value, lo[i] = est.lower, hi[i] = est.upper;
    }
    StoreByRow(Nth(s.storeSurvProb, pi * nTime + j), n, r, sv, WORK);
    StoreByRow(Nth(s.storeSurvCI, 2 * (pi * nTime + j)), n, r, lo, WORK);
    StoreByRow(Nth(s.storeSurvCI, 2 * (pi * nTime + j) + 1), n, r, hi, WORK);
  }
}

// The design of the problem: the command's predictor values, the levels among
// the problem's rows, REFE.
bool Design(const LifeRegOptions& s, const LifeRegModel& m, const LifeResponse& r, LinearDesign& design) {
  // The terms and data are copied into this problem's own design, so levels found or reordered
  // here do not carry over to the next problem.
  design.model = m.terms;
  design.data = m.data;
  // A copy is sorted because r.rows runs parallel to r.rowPattern, and sorting it in place would
  // give rows the wrong pattern.
  std::vector<INT4> used(r.rows.begin(), r.rows.end());
  std::sort(used.begin(), used.end());
  // LMDESIGN has to come first: it finds the levels among the used rows, which References then
  // searches and reorders.
  return LMDESIGN(1, false, 2, used, design) && References(s, design);
}

// MDFTESTS: the Wald tests of the terms with several coefficients, from the
// coefficients' block of the variance-covariance matrix (its leading k columns
// in packed order), inverted and factored as the tests read it.
void TermTests(const LinearDesign& design, const RegFit& f) {
  const INT4 k = std::min(f.k, f.e.m), kp = k * (k + 1) / 2;
  // When the fit left no covariances for the coefficients, no tests are printed.
  if (k < 1 || static_cast<INT4>(f.e.varCov.size()) < kp) return;
  TermTestFit fit;
  fit.m = 2;
  fit.coef.assign(f.e.theta.begin(), f.e.theta.begin() + f.k);
  // The factoring and the inversion overwrite their argument, so they work on a copy and the
  // stored covariances stay intact.
  std::vector<double> a(f.e.varCov.begin(), f.e.varCov.begin() + kp);
  INT4 fail = 0;
  double pivot = 0.0;
  // The covariance block is factored, inverted through that factor, and the inverse factored
  // again. A failure at either factoring leaves fit.factor empty.
  PPCHOL(1, a.data(), k, kp, fail, pivot);
  if (fail == 0) {
    PPINV(a.data(), kp, k);
    PPCHOL(1, a.data(), k, kp, fail, pivot);
  }
  if (fail == 0) fit.factor = a;
  fit.termColumns.assign(design.run.termCols.begin(), design.run.termCols.begin() + design.run.nt);
  MDFTEST(fit, design);
}

}  // namespace

// Runs problem p, counted from 1, from design to plot data; false ends the command. The order
// matters: the design fixes k, the starting values need the design rows, the fit needs the
// starting values, and storage, tables and plots read the fit. damping is passed by reference and
// so carries over to later fits.
bool LRPROBLEM(const LifeRegOptions& s, const LifeRegModel& m, const LifeData& d, const LifeResponse& r, INT4 p,
               MLDamping& damping, LifeRegPlots& plots, WorkArea& WORK) {
  const LifeTestOptions& life = s.life;
  LinearDesign design;
  if (!Design(s, m, r, design)) return false;
  RegFit f;
  // scaleFlag has to be known before n is formed: four design columns give n = 5 with an estimated
  // scale and n = 4 without one.
  LDSCALEF(life.distribution, f.scaleFlag);
  f.k = design.designColumns;
  f.n = f.k + f.scaleFlag;
  f.held = life.fixedParams.empty() ? 0 : 1;
  const size_t np = r.freq.size();
  // One design row is built per pattern, taken from the first worksheet row that has it. X must
  // not be resized later, since obs.x points into it during the fit.
  f.X.assign(np * static_cast<size_t>(f.k), 0.0);
  std::vector<double> x;
  GlmRowWork work;
  for (size_t i = 0; i < np; ++i)
    DataRow(design, s.relation, r.firstRow[i], &f.X[i * static_cast<size_t>(f.k)], x, work);
  if (!Start(s, design, r, p, f, WORK)) return false;
  PUTTITLE();
  SHOWSESS();
  // The model always has an intercept.
  if (mSessionSwitches().ConstantTerm == 0) mPutForcedLine("* NOTE * Life Regression ignores the NoConstant command.");
  MLRequest& q = f.q;
  q.dist = life.distribution;
  q.n = f.n;
  q.scaleFlag = f.scaleFlag;
  // With holdLast set, the last starting value, put there by Start, is the held one.
  q.holdLast = f.held;
  q.nUserStart = static_cast<INT4>(life.startColumns.size());
  q.maxIter = life.maxIterations;
  q.tolLogLik = life.tolerance1, q.tolParam = life.tolerance2;
  q.showSteps = life.showSteps, q.brief = life.brief;
  MLObservations obs = mLifeObservations(r);
  obs.x = f.X.data();
  MLFIT(q, obs, damping, f.e);
  // Nothing is stored or printed from a fit that failed.
  if (Failed()) return false;
  // Storage does not depend on the brief level, so the results reach the worksheet even when no
  // table is printed.
  StoreCoefficients(s, f, p, WORK);
  LifeRegFitView view;
  view.e = &f.e, view.n = f.n, view.scaleFlag = f.scaleFlag;
  view.residuals.problems = d.problems;
  view.residuals.name = mGlmColumnName(life.responses[static_cast<size_t>(r.startVar)]);
  RowEstimates(s, r, f, p, view, WORK);
  const size_t pi = static_cast<size_t>(p - 1);
  if (!Failed()) STORELOGL(Nth(s.storeLogLik, pi), f.e.logLik);
  STOREVCOV(Nth(s.storeVarCov, pi), f.e.m, f.e.varCov, WORK);
  if (Failed()) return false;
  // Level 1 prints the censoring summary, the regression table and the log-likelihood. Level 3
  // adds the factor levels and the tests of the terms.
  if (life.brief >= 1) {
    CENSINFO(life, d, p, r, WORK);
    if (life.brief >= 3) LMFINFO(design);
    DISTLINE(life.distribution, s.relation);
    LRREGTAB(design, f.e, f.n, f.scaleFlag, f.held, life.confLevel, life.confZ);
    LOGLIKLINE(f.e.logLik);
    if (life.brief >= 3 && !design.model.factors.empty()) TermTests(design, f);
  }
  // Called at every brief level, because it stores the estimates at new values as well as printing
  // them.
  if (!LRNEWEST(s, design, f.e, f.n, f.scaleFlag, p, WORK)) return false;
  // Comes last because it takes the residuals that RowEstimates left in the view.
  LRPLOTDATA(s, m, r, view, p, plots, damping);
  return !Failed();
}
