// The summary of a binary logistic fit after its coefficient table (LOGSUMB):
// one pass over the covariate patterns, the log-likelihood and the test that all
// slopes are zero, the goodness-of-fit tests, the table of observed and expected
// frequencies and the measures of association.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/InlineExpLog.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/regress/BinaryCells.h"
#include "stats/regress/LogisticDiagnosticPlots.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/regress/RegressRoutines.h"

namespace {

// Brown's accumulators over the patterns (kept for the logit link when the
// covariance matrix exists): the information of the two added variables (by
// columns), their cross-information with the design columns and their scores.
struct BrownSums {
  double M[4] = {};
  std::vector<double> V1, V2;
  double u1 = 0.0, u2 = 0.0;
};

// The diagnostics of one pattern: leverage, Pearson, standardized Pearson and
// deviance residuals, delta chi-square, delta deviance, delta beta and its
// standardized form; missing where undefined.
struct PatternDiagnostics {
  double h = kMissingValue, rP = 0.0, rS = kMissingValue, d = 0.0;
  double dX2 = kMissingValue, dD = kMissingValue, dB = kMissingValue, dBS = kMissingValue;
};

// What the pass over the patterns gives.
struct PatternPass {
  // Per pattern (its trials and events are the cells'); megabytes over a million
  // patterns, kept between commands as the cells are.
  ScratchVector<double> p;
  std::vector<PatternDiagnostics> diagnostics;  // per pattern, kept for storage and plots only
  double loglik = 0.0, pearson = 0.0, deviance = 0.0;
  INT4 leverageFailures = 0, leverageAboveOne = 0;
  bool covariance = false;
  bool brown = false;
  BrownSums sums;
};

// The diagnostics from the leverage (missing without a covariance matrix) and
// the residuals; a leverage within 1e-12 of 1 is taken as 1 - 1e-12, one above
// it leaves the standardized residual missing and is counted.
PatternDiagnostics Diagnostics(double h, double rP, double d, INT4& aboveOne) {
  PatternDiagnostics g;
  g.rP = rP;
  g.d = d;
  if (!(h < kMissingValue)) return g;
  if (std::fabs(h - 1.0) <= 1e-12) h = 1.0 - 1e-12;
  g.h = h;
  if (h - 1.0 > 1e-12)
    ++aboveOne;
  else
    g.rS = rP / SAFESQRT(1.0 - h);
  g.dX2 = rP * rP / (1.0 - h);
  g.dD = d * d + h * rP * rP / (1.0 - h);
  g.dB = rP * rP * h / (1.0 - h);
  g.dBS = rP * rP * h / ((1.0 - h) * (1.0 - h));
  return g;
}

// The design row of pattern m over the fit's columns into x: the constant, then
// the slopes, only the active ones of a sub-model.
void DesignRow(const LogisticCells& cells, const LogisticSubModel& sub, size_t m, std::vector<double>& x) {
  const std::span<const double> slopes = cells.row(m);
  x.clear();
  if (sub.active.empty()) {
    x.push_back(1.0);
    x.insert(x.end(), slopes.begin(), slopes.end());
    return;
  }
  for (const INT4 c : sub.active) x.push_back(c == 1 ? 1.0 : slopes[static_cast<size_t>(c - 2)]);
}

// y ln P for a count y and a probability P strictly between 0 and 1; without the
// logarithm when y is 0, the product then being -0 (the logarithm is negative).
double CountLog(double y, double P) { return y == 0.0 ? -0.0 : y * mLogInline(P); }


void AddBrown(BrownSums& b, const std::vector<double>& x, double n, double p, double r) {
  const double q = 1.0 - p, w = n * p * q;
  const double z1 = 1.0 + SAFELOG(p) / q, z2 = -(1.0 + SAFELOG(q) / p);
  b.M[0] += w * z1 * z1;
  b.M[3] += w * z2 * z2;
  b.M[2] += w * z1 * z2;
  for (size_t i = 0; i < x.size(); ++i) {
    b.V1[i] += w * z1 * x[i];
    b.V2[i] += w * z2 * x[i];
  }
  b.u1 += z1 * r;
  b.u2 += z2 * r;
}

PatternPass Pass(const LogisticRun& run, const LogisticFitRun& fit, const LogisticSubModel& sub) {
  PatternPass pass;
  const LogisticCells& cells = run.cells;
  pass.covariance = fit.failedColumn == 0 && !fit.factor.empty();
  pass.brown = fit.link == 1 && pass.covariance;
  // Brown's sums are printed at BRIEF 3 only.
  const bool brownSums = pass.brown && run.s.briefLevel >= 3;
  if (brownSums) pass.sums.V1.assign(fit.coef.size(), 0.0), pass.sums.V2.assign(fit.coef.size(), 0.0);
  const BinaryCells binary(cells, fit.link, sub, fit.coef);
  std::vector<double> row(fit.coef.size());
  const size_t npat = cells.patterns();
  pass.p.reserve(npat);
  // The per-pattern diagnostics are kept when a column or a plot asks for them;
  // the counts of the notes come from every pattern.
  const LogisticState& s = run.s;
  const bool keep = s.presColumn > 0 || s.sresColumn > 0 || s.dresColumn > 0 || s.hiColumn > 0 || s.dchiColumn > 0 ||
                    s.ddevColumn > 0 || s.dbetaColumn > 0 || s.dsbetaColumn > 0 || mAnyLogisticPlot(s);
  if (keep) pass.diagnostics.reserve(npat);
  std::vector<double> x;
  for (size_t m = 0; m < npat; ++m) {
    // The event is the first value of the response order.
    const LogisticCells::Counts counts = cells.counts(m);
    const double y = counts[0], f = counts[1], n = y + f;
    const BinaryCells::Values v = binary.evaluate(m);
    const double p = v.P1;
    const double q = 1.0 - p, r = y - n * p;
    if (brownSums) {
      DesignRow(cells, sub, m, x);
      AddBrown(pass.sums, x, n, p, r);
    }
    const double h = pass.covariance ? LOGLEVER(binary, m, v, fit.factor, row, pass.leverageFailures) : kMissingValue;
    const double pearsonResidual = r / SAFESQRT(n * p * q);
    const double d = mDevianceResidual(y, f, n, p, q, r);
    if (keep) pass.diagnostics.push_back(Diagnostics(h, pearsonResidual, d, pass.leverageAboveOne));
    else if (h < kMissingValue && h - 1.0 > 1e-12) ++pass.leverageAboveOne;  // as Diagnostics counts it
    pass.loglik += CountLog(y, p) + CountLog(f, q);
    pass.pearson += pearsonResidual * pearsonResidual;
    pass.deviance += d * d;
    pass.p.push_back(p);
  }
  return pass;
}

// The log-likelihood (or the search's closing line) and the test that all slopes
// are zero. A model without a slope has no P-value.
void LikelihoodLines(const LogisticState& s, double loglik, double l0, INT4 slopes) {
  if (s.lrStepwise == 1) {
    mPutText("No other Predictors were included or removed from model.");
  } else if (s.lrForward == 1) {
    mPutText("No other Predictors were included in model.");
  } else if (s.lrBackward == 1) {
    mPutText("No other Predictors were removed from model.");
  } else {
    mPutText("Log-Likelihood = ");
    OUTREAL(loglik, 0, 3);
  }
  OUTLINE();
  mLogisticSlopesTest(loglik, l0, slopes);
}

// Brown's test: its two rows, or the note that it cannot be computed.
void Brown(const LogisticFitRun& fit, const PatternPass& pass) {
  if (!pass.brown) {
    NOCOVNT("Brown", 5);
    return;
  }
  const INT4 k = static_cast<INT4>(fit.coef.size());
  std::vector<double> S(static_cast<size_t>(k) * static_cast<size_t>(k));
  std::vector<double> factor = fit.factor;
  PPINVF(factor.data(), static_cast<INT4>(factor.size()), k, S.data());
  double M[4] = {pass.sums.M[0], pass.sums.M[2], pass.sums.M[2], pass.sums.M[3]};
  BrownTest test;
  if (!BROWNTST(M, pass.sums.V1, pass.sums.V2, S, pass.sums.u1, pass.sums.u2, test)) return;
  mPutLine("Brown:");
  GOFROW(test.general, 2, "General Alternative", 19);
  GOFROW(test.symmetric, 1, "Symmetric Alternative", 21);
}

// The Pearson, deviance and Hosmer-Lemeshow rows, or the note that the model
// leaves no degrees of freedom for them (false).
bool GoodnessOfFit(const LogisticRun& run, const LogisticFitRun& fit, const PatternPass& pass,
                   std::span<const INT4> ranked, bool notEstimated, HosmerLemeshow& hl) {
  const INT4 npat = static_cast<INT4>(pass.p.size()), k = static_cast<INT4>(fit.coef.size());
  if (npat - k <= 0 && !notEstimated) {
    mNoGoodnessOfFitNote();
    return false;
  }
  const INT4 df = notEstimated ? npat : npat - k;
  GOFHEAD();
  GOFROW(pass.pearson, df, "Pearson", 7);
  GOFROW(pass.deviance, df, "Deviance", 8);
  hl = HLTEST(run.s.hlGroups, pass.p, run.cells, ranked, run.s.briefLevel, notEstimated);
  GOFROW(hl.statistic, hl.df, "Hosmer-Lemeshow", 15);
  if (fit.link != 1) {
    OUTLINE();
    return true;
  }
  if (run.s.briefLevel >= 3 && npat - k > 0) Brown(fit, pass);
  return true;
}

// The table of observed and expected frequencies of the Hosmer-Lemeshow groups.
void FrequencyTable(const LogisticRun& run, const PatternPass& pass, const HosmerLemeshow& hl) {
  FrequencyLabels labels;
  labels.eventTrial = run.twoColumns;
  if (!labels.eventTrial) {
    labels.event = mLogisticResponseLabel(run, 1, labels.width);
    if (Failed()) return;
    labels.other = mLogisticResponseLabel(run, 2, labels.width);
    if (Failed()) return;
  }
  double events = 0.0, trials = 0.0;
  for (size_t m = 0; m < pass.p.size(); ++m) events += run.cells.counts(m)[0], trials += run.cells.trials(m);
  HLTABLE(hl, trials, events, trials - events, labels);
}

// The measures of association between the response and the fitted
// probabilities, over the patterns ranked by them.
void AssociationBlock(const LogisticRun& run, const PatternPass& pass, std::span<const INT4> ranked) {
  ASSOCPRINT(ASSOCMS(pass.p, run.cells, ranked));
}

// The storage of the per-pattern values, each in its pattern's representative
// row, every other row missing. A column whose condition fails (the standardized
// residual and the deltas need covariates and the covariance matrix, the
// leverage the covariance matrix) is left as it is. False after an error.
bool StoreDiagnostics(const LogisticRun& run, const PatternPass& pass, WorkArea& WORK) {
  const LogisticState& s = run.s;
  const bool deltas = s.noCovariates == 0 && pass.covariance;
  const auto store = [&](INT4 column, bool condition, const auto& value) {
    if (column <= 0 || !condition || Failed()) return;
    COLALC(s.rowCount, column, 0, 0, WORK);
    if (Failed()) return;
    double* out = regress::Column(column, WORK);
    std::fill(out, out + s.rowCount, kMissingValue);
    for (size_t m = 0; m < pass.p.size(); ++m) out[run.patternRows[m] - 1] = value(m);
  };
  const auto at = [&](auto member) { return [&pass, member](size_t m) { return pass.diagnostics[m].*member; }; };
  for (size_t c = 0; c < s.eproColumns.size(); ++c)
    store(s.eproColumns[c], true, [&pass, c](size_t m) { return c == 0 ? pass.p[m] : 1.0 - pass.p[m]; });
  for (size_t c = 0; c < s.noccColumns.size(); ++c)
    store(s.noccColumns[c], true,
          [&run, c](size_t m) {
            const double events = run.cells.counts(m)[0];
            return c == 0 ? events : run.cells.trials(m) - events;
          });
  store(s.ntrialsColumn, true, [&run](size_t m) { return run.cells.trials(m); });
  store(s.presColumn, true, at(&PatternDiagnostics::rP));
  store(s.sresColumn, deltas, at(&PatternDiagnostics::rS));
  store(s.dresColumn, true, at(&PatternDiagnostics::d));
  store(s.hiColumn, pass.covariance, at(&PatternDiagnostics::h));
  store(s.dchiColumn, deltas, at(&PatternDiagnostics::dX2));
  store(s.ddevColumn, deltas, at(&PatternDiagnostics::dD));
  store(s.dbetaColumn, deltas, at(&PatternDiagnostics::dB));
  store(s.dsbetaColumn, deltas, at(&PatternDiagnostics::dBS));
  return !Failed();
}

// The notes on the diagnostics that could not be computed, stored or plotted,
// each shown whatever the output settings and closed by an empty line.
void DiagnosticNotes(const LogisticState& s, const PatternPass& pass) {
  const bool deltas = s.noCovariates == 0 && pass.covariance;
  const auto count = [](const char* head, INT4 n, const char* tail) {
    mPutText(head);
    OUTINT(n, 0);
    mPutForcedLine(tail);
  };
  if (pass.leverageFailures > 0) {
    count("* Note * ", pass.leverageFailures, " time(s) HI could not computed.");
    OUTFLUSH();
  }
  if (pass.leverageAboveOne > 0) {
    count("* Note * ", pass.leverageAboveOne, " time(s) the standardized Pearson residuals");
    mPutForcedLine("       * could not computed because HI is greater than 1.");
    OUTFLUSH();
  }
  const char* undefined[] = {"       * are undefined when all predictors are factors or ",
                             "       * the variance/covariance matrix of estimated coefficients", "       * does not exist."};
  if ((s.sresColumn > 0 || s.dchiColumn > 0 || s.ddevColumn > 0 || s.dbetaColumn > 0 || s.dsbetaColumn > 0) &&
      !deltas) {
    mPutForcedLine("* Note * Standardized Pearson residuals, delta chi-square,");
    mPutForcedLine("       * delta deviance, delta beta (standardized) and delta beta");
    for (const char* line : undefined) mPutForcedLine(line);
    mPutForcedLine("       * Storage of these results is not done.");
    OUTFLUSH();
  }
  if (s.hiColumn > 0 && !pass.covariance) {
    mPutForcedLine("* Note * Leverage cannot be computed when the variance/covariance");
    mPutForcedLine("       * matrix of estimated coefficients does not exist.");
    mPutForcedLine("       * Storage of these results is not done.");
    OUTFLUSH();
  }
  if (mAnyLogisticPlot(s) && !deltas) {
    mPutForcedLine("* Note * The diagnostic statistics on the diagnostic plots");
    for (const char* line : undefined) mPutForcedLine(line);
    mPutForcedLine("       * No diagnostic plots are created.");
    OUTFLUSH();
  }
}

// The requested diagnostic plots of the patterns' statistics.
void DiagnosticPlots(const LogisticRun& run, const PatternPass& pass, WorkArea& WORK) {
  LogisticPlotValues v;
  v.p.assign(pass.p.begin(), pass.p.end());
  for (const PatternDiagnostics& g : pass.diagnostics) {
    v.h.push_back(g.h);
    v.dX2.push_back(g.dX2);
    v.dD.push_back(g.dD);
    v.dBS.push_back(g.dBS);
    v.dB.push_back(g.dB);
  }
  // The plots take the rows of the cells: each pattern's row once per cell.
  std::vector<INT4> cellRows;
  cellRows.reserve(run.patternRows.size() * static_cast<size_t>(run.m));
  for (const INT4 row : run.patternRows) cellRows.insert(cellRows.end(), static_cast<size_t>(run.m), row);
  mLogisticDiagnosticPlots(run.s, cellRows, v, WORK);
}

}  // namespace

// The response value at position `position` of the response order, formatted by
// the response column's print format, left-aligned in its print width.
std::string mLogisticResponseLabel(const LogisticRun& run, INT4 position, INT4& width) {
  INT4 format[kColumnFormatWords] = {};
  COLFMT(run.values.column, format, mWorkArea());
  width = PFWID(run.values.column, format);
  if (width > 80) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>("079357"), 6}, 6);
    return {};
  }
  std::string text(static_cast<size_t>(width), ' ');
  const INT4 leftAligned = 1;
  FMTNUM(run.values.column, run.order[static_cast<size_t>(position - 1)], run.values.list,
         FSTRING{text.data(), width}, width, kAlignLeft, leftAligned, format, mWorkArea());
  return text;
}

void LOGSUMB(const LogisticRun& run, const LogisticFitRun& fit, const std::vector<INT4>& active, bool notEstimated,
             WorkArea& WORK) {
  const LogisticState& s = run.s;
  const LogisticSubModel sub{run.p, active};
  const PatternPass pass = Pass(run, fit, sub);
  if (Failed() || !StoreDiagnostics(run, pass, WORK)) return;
  if (s.briefLevel >= 1) LikelihoodLines(s, pass.loglik, run.l0, static_cast<INT4>(fit.coef.size()) - run.m + 1);
  if (s.briefLevel >= 2) {
    // One ranking of the patterns by their probabilities serves the
    // Hosmer-Lemeshow groups and the pairs of the measures of association.
    ScratchVector<INT4> ranked(pass.p.size());
    mRankedPatterns(pass.p, ranked);
    HosmerLemeshow hl;
    if (GoodnessOfFit(run, fit, pass, ranked, notEstimated, hl) && pass.p.size() > fit.coef.size()) {
      OUTLINE();
      FrequencyTable(run, pass, hl);
      if (Failed()) return;
    }
    AssociationBlock(run, pass, ranked);
  }
  DiagnosticNotes(s, pass);
  if (s.noCovariates == 0 && pass.covariance && mAnyLogisticPlot(s)) DiagnosticPlots(run, pass, WORK);
}
