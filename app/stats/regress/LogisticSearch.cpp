// The fits of a logistic run (see LogisticDriver.h): one fit of the full model,
// or the sub-model fits of the likelihood-ratio tests (LRSETUP, LRDROPC), or the
// passes of the forward, backward and stepwise term selections (LRSTEPC and the
// selection between passes), with the output after each shown model.
#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/SessionSwitches.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "stats/glm/GlmTables.h"
#include "stats/regress/IterationControl.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticTable.h"
#include "stats/regress/LogisticTermTests.h"
#include "stats/reliablogistic/LogisticShared.h"
#include "worksheet/VariableRef.h"

namespace {

// The search data of one command. Terms count from 1; status 0 not in the model,
// 1 in it, 2 entered by a forward step, -1 removed by a backward step.
struct Search {
  INT4 passes = 1, firstFits = 1;
  INT4 multiTerms = 0;  // LRTE: term sub-models fitted after the coefficient ones
  std::vector<INT4> status;
  std::vector<double> pvalue, termLoglik;
  double lacc = 0.0;
  INT4 steps = 0;
  bool stop = false, finish = false, change = false, reset = false, done = false;
  INT4 last = 0, savedStatus = 0;  // the term tried last and its status before
  bool candidate = false;          // the fit being made is a candidate's
  std::vector<double> fitLoglik;   // LRTE: per fit, in fit order
};

bool Forward(const LogisticState& s) { return s.lrForward != 0; }
bool Selecting(const LogisticState& s) { return s.lrForward != 0 || s.lrBackward != 0 || s.lrStepwise != 0; }
bool InModel(INT4 status) { return status == 1 || status == 2; }

// The number of coefficients of term t (1-based) and its first full-model column.
INT4 TermColumns(const LogisticRun& run, INT4 t) { return run.design.run.termCols[static_cast<size_t>(t - 1)]; }
INT4 TermFirstColumn(const LogisticRun& run, INT4 t) {
  INT4 c = run.m;  // after the m - 1 constants
  for (INT4 u = 1; u < t; ++u) c += TermColumns(run, u);
  return c;
}
INT4 TermCount(const LogisticRun& run) { return static_cast<INT4>(run.design.model.terms.size()); }

// LRSETUP.
Search LRSETUP(LogisticRun& run) {
  LogisticState& s = run.s;
  Search se;
  const INT4 t = TermCount(run);
  if (s.lrTests != 0) {
    if (s.briefLevel >= 3)
      for (INT4 u = 1; u <= t; ++u) se.multiTerms += TermColumns(run, u) > 1 ? 1 : 0;
    se.firstFits = run.p + 1 + se.multiTerms;
    se.fitLoglik.assign(static_cast<size_t>(se.firstFits), 0.0);
  } else if (Selecting(s)) {
    if (s.lrStepwise != 0) s.lrForward = 1;
    se.status.assign(static_cast<size_t>(t), s.lrBackward != 0 ? 1 : 0);
    se.pvalue.assign(static_cast<size_t>(t), 0.0);
    se.termLoglik.assign(static_cast<size_t>(t), 0.0);
    se.passes = 1000;
  }
  return se;
}

// The active columns of the current status: the constants, then the columns of
// the terms in the model.
std::vector<INT4> StatusColumns(const LogisticRun& run, const Search& se) {
  std::vector<INT4> active;
  for (INT4 c = 1; c <= run.m - 1; ++c) active.push_back(c);
  for (INT4 t = 1; t <= TermCount(run); ++t)
    if (InModel(se.status[static_cast<size_t>(t - 1)]))
      for (INT4 j = 0; j < TermColumns(run, t); ++j) active.push_back(TermFirstColumn(run, t) + j);
  return active;
}

// LRDROPC: the sub-model of LRTE's fit i; constantLeftOut when it drops a constant.
std::vector<INT4> LRDROPC(const LogisticRun& run, const Search& se, INT4 i, bool& constantLeftOut) {
  const INT4 p = run.p;
  constantLeftOut = false;
  std::vector<INT4> active;
  if (i == p + 1 + se.multiTerms) return active;  // the full model
  std::vector<bool> keep(static_cast<size_t>(p), true);
  if (i <= p) {
    keep[static_cast<size_t>(i - 1)] = false;
    constantLeftOut = i <= run.m - 1;
  } else {
    INT4 seen = 0;
    for (INT4 t = 1; t <= TermCount(run); ++t) {
      if (TermColumns(run, t) <= 1 || ++seen != i - p) continue;
      for (INT4 j = 0; j < TermColumns(run, t); ++j) keep[static_cast<size_t>(TermFirstColumn(run, t) + j - 1)] = false;
    }
  }
  for (INT4 c = 1; c <= p; ++c)
    if (keep[static_cast<size_t>(c - 1)]) active.push_back(c);
  return active;
}

// LRSTEPC: the sub-model of the next fit of a selection pass; se.done when the
// pass has no candidate left.
std::vector<INT4> LRSTEPC(LogisticRun& run, Search& se, INT4 pass) {
  const bool forward = Forward(run.s);
  se.candidate = false;
  if (pass == 1) {
    if (forward) return StatusColumns(run, se);
    return {};  // every column: the full model
  }
  if (se.reset) {
    se.reset = false;
    se.last = 0;
    std::fill(se.pvalue.begin(), se.pvalue.end(), 0.0);
  }
  if (se.last != 0) se.status[static_cast<size_t>(se.last - 1)] = se.savedStatus;
  if (se.change || se.stop) {
    if (se.stop) se.finish = true;
    return StatusColumns(run, se);
  }
  for (INT4 t = se.last + 1; t <= TermCount(run); ++t) {
    const INT4 status = se.status[static_cast<size_t>(t - 1)];
    if (forward ? InModel(status) : !InModel(status)) continue;
    se.last = t;
    se.savedStatus = status;
    se.status[static_cast<size_t>(t - 1)] = forward ? 1 : 0;
    se.candidate = true;
    return StatusColumns(run, se);
  }
  se.last = 0;
  se.done = true;
  return {};
}

// One Newton-Raphson fit of a sub-model from the saved starting values of its
// columns (an empty list: the full model).
bool FitModel(LogisticRun& run, const std::vector<INT4>& active, bool constantLeftOut, LogisticFitRun& fit) {
  const LogisticState& s = run.s;
  fit = run.settings;
  const LogisticSubModel sub{run.p, active};
  fit.coef.clear();
  if (active.empty()) {
    fit.coef = run.saved;
  } else {
    for (const INT4 c : active) fit.coef.push_back(run.saved[static_cast<size_t>(c - 1)]);
  }
  const bool start = run.settings.startGiven;
  if (active.empty()) {
    // The full model starts where the screen passed over the cells, and (from
    // the default starting values) where L0 was taken.
    fit.startFactor = run.startFactor;
    fit.startRhs = run.startRhs;
    fit.startLoglikKnown = !start;
    fit.startLoglik = run.l0;
  }
  const double lstart =
      start || constantLeftOut ? SubModelLoglik(run.cells, s.commandKind, fit.link, sub, fit.coef) : run.l0;
  PUTTITLE();  // once per command: it clears the pending title
  SHOWSESS();
  if (mSessionSwitches().ConstantTerm == 0)
    mPutForcedLine("* NOTE * Logistic Regression ignores the NoConstant command.");
  fit.history = s.showIterations != 0 && s.briefLevel >= 1;
  if (fit.history) ITERLINE(0, lstart);
  const double lref = constantLeftOut ? lstart : !start ? run.l0 : std::max(lstart, run.l0);
  return SubModelNewtonRaphson(run.cells, s.commandKind, sub, lref, fit) && !Failed();
}

// The link and response lines after the first pass.
void ResponseLines(const LogisticRun& run, WorkArea& WORK) {
  const LogisticState& s = run.s;
  if (run.nominal)
    OUTLINE();
  else
    LOGLINK(s.link);
  if (run.twoColumns)
    LOGRINST(s.responseForm, s.responses, run.successes, run.trials, WORK);
  else
    LOGRINFO(s.commandKind, run.values, run.order, run.valueCounts, run.total, WORK);
}

// The joint tests of the shown model's terms with several coefficients.
void TermTests(const LogisticRun& run, const Search& se, const LogisticFitRun& fit) {
  TermTestFit tests;
  tests.m = run.m;
  tests.coef = fit.coef;
  if (fit.failedColumn == 0) tests.factor = fit.factor;
  for (INT4 t = 1; t <= TermCount(run); ++t)
    tests.termColumns.push_back(se.status.empty() || InModel(se.status[static_cast<size_t>(t - 1)]) ? TermColumns(run, t)
                                                                                                     : 0);
  if (run.s.lrTests != 0) {
    tests.likelihoodRatio = true;
    tests.termRefitLoglik.assign(se.fitLoglik.begin() + run.p, se.fitLoglik.begin() + run.p + se.multiTerms);
    tests.loglik = fit.loglik;
  }
  if (run.nominal) {
    tests.response = LogitResponse{run.m, run.values.column, run.values.list, run.order};
    MDFTESTN(tests, run.design);
  } else {
    MDFTEST(tests, run.design);
  }
}

// The model output of a shown model: the factor information, the coefficient
// table and, during a search that goes on, the accepted model's log-likelihood.
void ModelOutput(const LogisticRun& run, const Search& se, const LogisticFitRun& fit, INT4 pass) {
  const LogisticState& s = run.s;
  if (s.briefLevel >= 3) LMFINFO(run.design);
  if (s.briefLevel < 1 || s.maxIterations < 1) return;
  LogisticTableFit table;
  table.m = run.m;
  table.link = fit.link;
  table.coef = fit.coef;
  table.var = fit.var;
  table.rows = s.rowCount;
  table.usedRows = run.usedRows;
  table.freqGiven = s.freqGiven;
  if (s.lrTests != 0) {
    table.likelihoodRatio = true;
    table.refitLoglik.assign(se.fitLoglik.begin(), se.fitLoglik.begin() + run.p);
    table.loglik = fit.loglik;
  }
  table.termStatus = se.status;
  if (run.nominal) {
    table.responseColumn = run.values.column;
    table.responseList = run.values.list;
    table.order = run.order;
    LOGTABNM(table, run.design);
  } else {
    LOGTABLE(table, run.design);
  }
  if (((Forward(s) && pass >= 2) || s.lrBackward != 0) && !se.stop) {
    mPutText("Log-Likelihood= ");
    OUTREAL(se.lacc, 8, 3);
    OUTLINE();
    OUTLINE();
    OUTLINE();
  }
  if (s.briefLevel >= 3 && !run.design.model.factors.empty()) TermTests(run, se, fit);
}

// The first pass's output of a forward search: the constants-only model.
void StepZeroConstants(const LogisticRun& run, const LogisticFitRun& fit) {
  mPutText(run.m - 1 == 1 ? "Step 0: Constant = " : "Step 0: Constants = ");
  for (INT4 c = 0; c < run.m - 1; ++c) {
    OUTREAL(fit.coef[static_cast<size_t>(c)], 8, 3);
    OUTLISTSEP();
    OUTSKIP(1);
  }
  mPutText(" Log-Likelihood = ");
  OUTREAL(run.l0, 8, 3);
  OUTLINE();
  OUTLINE();
}

// "Step n: Include <term> in model" or "Step n: Remove <term> from model".
void StepLine(const LogisticRun& run, const Search& se, INT4 term, bool include) {
  const ModelTerm& t = run.design.model.terms[static_cast<size_t>(term - 1)];
  mPutText("Step ");
  OUTINT(se.steps, 2);
  mPutText(include ? ": Include " : ": Remove ");
  GLMTERMLBL(run.design.model, t, GLMTERMLEN(run.design.model, t), 0);
  mPutText(include ? " in model" : " from model");
  OUTLINE();
  OUTLINE();
}

INT4 TermsIn(const Search& se) { return static_cast<INT4>(std::count_if(se.status.begin(), se.status.end(), InModel)); }

// The selection after the last candidate of a pass.
void Select(LogisticRun& run, Search& se) {
  LogisticState& s = run.s;
  const INT4 t = TermCount(run);
  if (Forward(s)) {
    INT4 best = 0;
    double smallest = 1000.0;
    for (INT4 u = 1; u <= t; ++u)
      if (!InModel(se.status[static_cast<size_t>(u - 1)]) && se.pvalue[static_cast<size_t>(u - 1)] < smallest)
        smallest = se.pvalue[static_cast<size_t>(u - 1)], best = u;
    if (best != 0 && smallest < s.alphaEnter) {
      se.status[static_cast<size_t>(best - 1)] = 2;
      se.lacc = se.termLoglik[static_cast<size_t>(best - 1)];
      ++se.steps;
      StepLine(run, se, best, true);
      se.change = true;
      if (s.lrStepwise != 0 && TermsIn(se) >= 2) s.lrForward = 0, s.lrBackward = 1, se.reset = true;
      return;
    }
    se.stop = true;
    if (TermsIn(se) == t) se.finish = true;
    return;
  }
  INT4 worst = 0;
  double largest = -1.0;
  for (INT4 u = 1; u <= t; ++u)
    if (InModel(se.status[static_cast<size_t>(u - 1)]) && se.pvalue[static_cast<size_t>(u - 1)] > largest)
      largest = se.pvalue[static_cast<size_t>(u - 1)], worst = u;
  if (worst != 0 && s.alphaRemove < largest) {
    se.status[static_cast<size_t>(worst - 1)] = -1;
    se.lacc = se.termLoglik[static_cast<size_t>(worst - 1)];
    ++se.steps;
    StepLine(run, se, worst, false);
    se.change = true;
    if (s.lrStepwise != 0 && TermsIn(se) < 2) s.lrForward = 1, s.lrBackward = 0, se.reset = true;
    return;
  }
  if (s.lrStepwise != 0) {
    s.lrForward = 1, s.lrBackward = 0, se.reset = true;
    return;
  }
  se.stop = true;
  if (TermsIn(se) == 0) se.finish = true;
}

// XPWX: the inverse of the information matrix, (R'R)^-1 from the fit's factor,
// into the named matrix. Without a covariance matrix neither it nor the standard
// errors are stored, which a note says when either was asked for.
void StoreInformationInverse(const LogisticState& s, LogisticFitRun& fit, WorkArea& WORK) {
  const bool covariance = fit.failedColumn == 0 && !fit.factor.empty();
  if (!covariance) {
    if (s.infoMatrix == 0 && s.seColumn == 0) return;
    mPutForcedLine("* Note * Variance/Covariance matrix and standard error of");
    mPutForcedLine("       * estimated coefficients do not exist.");
    mPutForcedLine("       * Storage of these results is not done.");
    OUTFLUSH();
    return;
  }
  if (s.infoMatrix == 0) return;
  const INT4 p = static_cast<INT4>(fit.coef.size());
  MATALC(p, p, s.infoMatrix, 0, 0, WORK);
  if (Failed()) return;
  std::vector<double> inverse(static_cast<size_t>(p) * static_cast<size_t>(p));
  PPINVF(fit.factor.data(), static_cast<INT4>(fit.factor.size()), p, inverse.data());
  std::copy(inverse.begin(), inverse.end(), mGetRCValuePtr(VT_MAT, s.infoMatrix));
}

// The output and storage after the fits of the first pass.
void FirstPassOutput(LogisticRun& run, Search& se, const LogisticFitRun& fit, WorkArea& WORK) {
  LogisticState& s = run.s;
  LOGSTCOEF(s.coefColumn, s.seColumn, fit.coef, fit.failedColumn != 0 ? 1 : 0, fit.var, WORK);
  if (Failed()) return;
  if (s.briefLevel >= 1) ResponseLines(run, WORK);
  if (!Selecting(s)) {
    ModelOutput(run, se, fit, 1);
  } else if (Forward(s)) {
    se.lacc = run.l0;
    if (s.briefLevel >= 1) StepZeroConstants(run, fit);
  } else {
    se.lacc = fit.loglik;
    if (s.briefLevel >= 1) {
      mPutText("Step 0: Full Model");
      OUTLINE();
      OUTLINE();
    }
    ModelOutput(run, se, fit, 1);
  }
}

}  // namespace

bool mLogisticFits(LogisticRun& run, WorkArea& WORK) {
  LogisticState& s = run.s;
  Search se = LRSETUP(run);
  LogisticFitRun fit;
  std::vector<INT4> finalActive;  // the columns of the last fit, the model summarised
  for (INT4 pass = 1; pass <= se.passes && !se.finish; ++pass) {
    const INT4 fits = pass == 1 ? se.firstFits : 10000;
    se.done = false;
    for (INT4 f = 1; f <= fits && !se.done; ++f) {
      bool constantLeftOut = false;
      std::vector<INT4> active;
      if (s.lrTests != 0)
        active = LRDROPC(run, se, f, constantLeftOut);
      else if (Selecting(s))
        active = LRSTEPC(run, se, pass);
      if (se.done) break;
      if (!FitModel(run, active, constantLeftOut, fit)) return false;
      finalActive = active;
      if (s.lrTests != 0) se.fitLoglik[static_cast<size_t>(f - 1)] = fit.loglik;
      if (pass == 1) continue;
      if (se.finish) break;  // the current model, fitted once more after the search stopped
      if (se.candidate) {
        const INT4 t = se.last;
        const double chi = Forward(s) ? -2.0 * (se.lacc - fit.loglik) : -2.0 * (fit.loglik - se.lacc);
        se.pvalue[static_cast<size_t>(t - 1)] = UPTAIL1(TermColumns(run, t), chi);
        se.termLoglik[static_cast<size_t>(t - 1)] = fit.loglik;
      } else {  // the current model after a change
        ModelOutput(run, se, fit, pass);
        se.change = false;
      }
    }
    if (pass == 1) {
      FirstPassOutput(run, se, fit, WORK);
      if (Failed()) return false;
    } else if (se.done && !se.finish) {
      Select(run, se);
    }
  }
  if (s.probitMode == 0) {
    const bool notEstimated = s.maxIterations == 0 && run.settings.startGiven;
    if (s.commandKind == 1)
      LOGSUMB(run, fit, finalActive, notEstimated, WORK);
    else
      LOGSUMOM(run, fit, finalActive, notEstimated, WORK);
    if (Failed()) return false;
  }
  STORELOGL(s.loglikConstant, fit.loglik);
  if (!Failed()) StoreInformationInverse(s, fit, WORK);
  return !Failed();
}
