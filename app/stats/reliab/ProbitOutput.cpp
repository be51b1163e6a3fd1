// PROBOUT: PROB's printed output: the distribution, the response and factor
// information, the regression table with the natural response, the test for
// equal slopes, the log-likelihood, the goodness-of-fit tests, then per level
// the tolerance distribution, its characteristics and the tables of
// percentiles and survival probabilities, and the relative potencies.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"
#include "stats/regress/LogisticResponse.h"
#include "stats/regress/LogisticTable.h"
#include "stats/regress/LogisticTermTests.h"
#include "stats/regress/ModelSetup.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/ProbitResults.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// x in free width with the decimals LIFEDEC gives for 7 digits.
void Free7(double x) {
  INT4 d = 0;
  LIFEDEC(x, 7, d);
  OUTREAL(x, 0, d);
}

// The factor's term (the factor alone) and its column.
const ModelTerm* FactorTerm(const LinearDesign& design) {
  // The first term without covariates is taken as the factor. A model without one gives nullptr,
  // and the callers then print a blank name.
  for (const ModelTerm& t : design.model.terms)
    if (!t.HasCovariates()) return &t;
  return nullptr;
}

// Comparing the slopes of k levels takes k - 1 degrees of freedom, so three levels print DF = 2.
// PROBOUT calls this only when there is more than one level.
void EqualSlopesLine(const ProbitFitResults& r) {
  mPutText("Test for equal slopes:  Chi-Square = ");
  Free7(r.slopesChi);
  OUTLISTSEP();
  mPutText("  DF = ");
  OUTINT(r.levels - 1, 0);
  OUTLISTSEP();
  mPutText("  P-Value = ");
  OUTREAL(r.slopesP, 0, 3);
  OUTLINE();
}

void GoodnessOfFit(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r) {
  // Without degrees of freedom left the note replaces the whole block, the Hosmer-Lemeshow part
  // included.
  if (r.gofDf <= 0) {
    mNoGoodnessOfFitNote();
    return;
  }
  GOFHEAD();
  GOFROW(r.pearsonSum, r.gofDf, "Pearson", 7);
  GOFROW(r.devianceSum, r.gofDf, "Deviance", 8);
  // Below brief level 3 the block ends after the Pearson and deviance rows.
  if (s.briefLevel < 3) return;
  GOFROW(r.hl.statistic, r.hl.df, "Hosmer-Lemeshow", 15);
  OUTLINE();
  FrequencyLabels labels;
  labels.eventTrial = run.twoColumns;
  // Only a response given in one column needs labels for its two values; with two columns the
  // eventTrial flag tells HLTABLE so.
  if (!labels.eventTrial) {
    labels.event = mLogisticResponseLabel(run, 1, labels.width);
    labels.other = mLogisticResponseLabel(run, 2, labels.width);
    // Looking up a label can record an error, in which case the frequency table is not printed.
    if (Failed()) return;
  }
  double events = 0.0, trials = 0.0;
  for (INT4 i = 0; i < r.rows.Rows(); ++i) events += r.rows.responders[i], trials += r.rows.trials[i];
  HLTABLE(r.hl, trials, events, trials - events, labels);
}

// The heading of the percentile and survival tables in their probit form.
void Heading(const ProbitOptions& s, bool percentiles) {
  const bool natr = s.naturalEstimated != 0;
  if (percentiles) {
    mPutText("Table of Percentiles");
    OUTSKIP(8);
    if (natr) {
      OUTSKIP(3);
      mPutText("Perc with");
    }
    OUTSKIP(16);
    mPutText("Standard");
    OUTSKIP(7);
  } else {
    mPutText("Table of Survival Probabilities");
    OUTSKIP(13 + 17);
  }
  // "% Normal CI" is two characters shorter than "% Fiducial CI"; one more blank keeps it centred
  // over the same limits.
  OUTSKIP(s.normalApprox != 0 ? 1 : 0);
  OUTREAL(s.confLevel, 4, 1);
  mPutText(s.normalApprox != 0 ? "% Normal CI" : "% Fiducial CI");
  OUTLINE();
  if (percentiles) {
    mPutText(" Percent");
    if (natr) mPutText("   Natr Resp");
    mPutText("  Percentile       Error       Lower       Upper");
  } else {
    mPutText("    Stress  Probability       Lower       Upper");
  }
  OUTLINE();
}

// PROBPCTTAB: the percentiles and survival probabilities of one level.
void PercentTables(const ProbitOptions& s, const ProbitFitResults& r, const ProbitLevel& L) {
  // The natural response sits behind the design coefficients, as the last element of theta.
  const double c = r.fit.theta.back();
  const bool natr = s.naturalEstimated != 0;
  if (!r.percents.empty()) {
    Heading(s, true);
    const INT4 decimals = PCTDECS(r.percents, 0.0);
    // The percents shifted by c can need other decimals than the plain ones, so each column gets
    // its own count, used for all its rows.
    const INT4 natrDecimals = PCTDECS(r.percents, c);
    for (size_t i = 0; i < r.percents.size(); ++i) {
      OUTREAL(100.0 * r.percents[i], 8, decimals);
      OUTSKIP(2);
      if (natr) {
        OUTSKIP(2);
        // The percent who respond once the natural response is counted in: with c = 0.1, the
        // fraction 0.5 prints as 55.
        OUTREAL(100.0 * ((1.0 - c) * r.percents[i] + c), 8, natrDecimals);
        OUTSKIP(2);
      }
      // L.percentiles runs parallel to r.percents, so both must have the same length and order.
      const ProbitValue& v = L.percentiles[i];
      mLifeValue(v.value);
      for (double x : {v.se, v.lower, v.upper}) {
        OUTSKIP(2);
        mLifeValue(x);
      }
      OUTLINE();
    }
    OUTLINE();
  }
  if (s.stresses.empty()) return;
  Heading(s, false);
  for (size_t i = 0; i < s.stresses.size(); ++i) {
    // L.survival is matched to s.stresses by position.
    const ProbitValue& v = L.survival[i];
    mLifeValue(s.stresses[i]);
    // Seven blanks and a width of 6 fill the 13 characters of "  Probability" in the heading; the
    // limits below use 6 + 6 for their 12-character headings.
    OUTSKIP(7);
    OUTREAL(v.value, 6, 4);
    OUTSKIP(6);
    OUTREAL(v.lower, 6, 4);
    OUTSKIP(6);
    OUTREAL(v.upper, 6, 4);
    OUTLINE();
  }
  OUTLINE();
}

// PROBRPTAB: the relative potency of each pair of levels.
void PotencyTable(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r) {
  const ModelTerm* term = FactorTerm(run.design);
  INT4 w = 1;
  // w is the widest level text; both sides of every comparison are padded to it.
  for (INT4 g = 0; g < r.levels; ++g) w = std::max(w, static_cast<INT4>(mProbitLevelText(run.design, g).size()));
  // A comparison takes 2w + 4 characters with its " VS ". For w = 1, k2 = 4 pads the rows out to
  // the heading; for w = 5, k1 = 4 moves the heading right instead. At w = 3 both are 0.
  const INT4 k1 = std::max(0, 2 * w - 6), k2 = std::max(0, 6 - 2 * w);
  mPutText("Table of Relative Potency");
  OUTLINE();
  OUTLINE();
  mPutText("Factor:  ");
  std::string name = term != nullptr ? mGlmLabel(run.design.model, *term) : std::string();
  name.resize(std::max<size_t>(name.size(), 8), ' ');
  mPutText(name);
  OUTLINE();
  OUTSKIP(14 + k1);
  mPutText("Relative");
  OUTSKIP(8 + (s.normalApprox != 0 ? 1 : 0));
  OUTREAL(s.confLevel, 4, 1);
  mPutText(s.normalApprox != 0 ? "% Normal CI" : "% Fiducial CI");
  OUTLINE();
  mPutText("Comparison");
  OUTSKIP(5 + k1);
  mPutText("Potency       Lower         Upper");
  OUTLINE();
  // The index walks r.potency in the order of the loops, which the results must share: for three
  // levels, entries 0, 1 and 2 are the pairs (0,1), (0,2) and (1,2).
  size_t pair = 0;
  for (INT4 i = 0; i < r.levels; ++i)
    for (INT4 j = i + 1; j < r.levels; ++j, ++pair) {
      const std::string a = mProbitLevelText(run.design, i), b = mProbitLevelText(run.design, j);
      // Blanks before the text right-justify it, so the " VS " of all rows stand below each other.
      OUTSKIP(w - static_cast<INT4>(a.size()));
      mPutText(a + " VS ");
      OUTSKIP(w - static_cast<INT4>(b.size()));
      mPutText(b);
      OUTSKIP(2 + k2);
      const ProbitValue& v = r.potency[pair];
      mLifeValue(v.value);
      OUTSKIP(2);
      mLifeValue(v.lower);
      OUTSKIP(4);
      mLifeValue(v.upper);
      OUTLINE();
    }
  OUTLINE();
}

void LevelBlock(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, INT4 g) {
  const INT4 b = s.briefLevel;
  // The factor heading appears only with two or more levels; a single distribution needs no name.
  if (b >= 2 && r.levels >= 2) {
    const ModelTerm* term = FactorTerm(run.design);
    std::string name = term != nullptr ? mGlmLabel(run.design.model, *term) : std::string();
    name.resize(std::max<size_t>(name.size(), 8), ' ');
    mPutText(name + " = " + mProbitLevelText(run.design, g));
    OUTLINE();
    OUTLINE();
  }
  const ProbitLevel& L = r.level[static_cast<size_t>(g)];
  // Each level has its own location L.mu, while sigma and its standard error are shared by all
  // levels, which is the equal slopes model.
  const double theta[2] = {L.mu, r.sigma}, se[2] = {L.seMu, r.seSigma};
  if (b >= 2) {
    mPutText("Tolerance Distribution");
    OUTLINE();
    OUTLINE();
    PARMTABLE(2, 0, s.confLevel, s.confZ, s.distribution, theta, se);
  }
  if (b >= 3) CHARDIST(1, s.distribution, theta, 2, true);
  if (b >= 2) PercentTables(s, r, L);
}

}  // namespace

// Levels with stored texts use them; otherwise the numeric value is formatted. The index g is
// 0-based and must lie within the first factor's levels.
std::string mProbitLevelText(const LinearDesign& design, INT4 g) {
  const FactorLevels& f = design.run.levels[0];
  if (!f.texts.empty()) return f.texts[static_cast<size_t>(g)];
  std::string t;
  INT4 blank = 0;
  LNUMTXT(f.values[static_cast<size_t>(g)], t, blank);
  return t;
}

void PROBOUT(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, WorkArea& WORK) {
  const INT4 b = s.briefLevel;
  if (b >= 1) {
    OUTLINE();
    DISTLINE(s.distribution);
    if (run.twoColumns)
      LOGRINST(s.responseForm, s.responses, run.successes, run.trials, WORK);
    else
      LOGRINFO(s.commandKind, run.values, run.order, run.valueCounts, run.total, WORK);
    LMFINFO(run.design);
    LogisticTableFit table;
    table.m = 2;
    table.link = s.link;
    table.probit = true;
    table.naturalEstimated = s.naturalEstimated != 0;
    table.coef = r.fit.theta;
    // Element j(j + 3)/2 is the diagonal of packed column j: 0, 2, 5 and so on. Coefficients from
    // fit.m on, such as a fixed natural response, have no variance and get the missing value.
    for (INT4 j = 0; j < r.ncoef; ++j)
      table.var.push_back(j < r.fit.m ? r.fit.varCov[static_cast<size_t>(j * (j + 3) / 2)] : kMissingValue);
    table.rows = s.rowCount;
    table.usedRows = static_cast<INT4>(s.usedRows.size());
    table.freqGiven = s.freqGiven;
    LOGTABLE(table, run.design);
    if (r.levels > 1) EqualSlopesLine(r);
    mPutText("Log-Likelihood = ");
    OUTREAL(r.fit.logLik, 0, 3);
    OUTLINE();
    OUTLINE();
    // With two levels the factor has a single coefficient, which the regression table already
    // tests; a joint test only adds something from three levels on.
    if (r.levels >= 3) {
      TermTestFit tests;
      tests.m = 2;
      tests.coef = r.fit.theta;
      // Cut to the fitted parameters, so a natural response that was held fixed stays out of the
      // tests.
      tests.coef.resize(static_cast<size_t>(r.fit.m));
      tests.probitTitle = true;
      // The column counts are read from entry 1 on, because entry 0 of columnsPerTerm belongs to
      // none of the model's terms.
      for (size_t t = 0; t < run.design.model.terms.size(); ++t)
        tests.termColumns.push_back(run.design.columnsPerTerm[1 + t]);
      tests.factor = r.infoFactor;
      MDFTEST(tests, run.design);
    }
    GoodnessOfFit(s, run, r);
    OUTLINE();
    // With a zero stress coefficient there is no tolerance distribution, so the level blocks and
    // the potencies are left out and the note at the end says why.
    if (!r.zeroSlope) {
      for (INT4 g = 0; g < r.levels; ++g) LevelBlock(s, run, r, g);
      // Relative potency is a ratio of stresses. Only on a log scale does a constant shift between
      // parallel lines mean a constant ratio, hence the demand for a transform.
      if (s.transform != 0 && r.levels >= 2) PotencyTable(s, run, r);
    }
  }
  // This stands outside the brief level test, so the note is issued even at level 0, when nothing
  // else is printed here.
  if (r.zeroSlope) {
    mPutForcedLine("* NOTE * Tolerance distribution is not defined because estimated");
    mPutForcedLine("       * stress coefficient equals 0.");
    mPutForcedLine("       * No statistics based on the tolerance distribution are computed.");
    mPutForcedLine("");
  }
}
