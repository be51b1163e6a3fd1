// LREG's tables and per-value routines (see LifeRegression.h): the residuals of
// one value, the coefficient limits, the regression table, and the percentiles
// and survival probabilities at new predictor values.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "kernels/GuardedMath.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/regress/LogisticTable.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeRegression.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Marks a number that could not be computed. It is handed to the output and storage routines in
// place of a value.
constexpr double kM = kMissingValue;

// A position past the end of a storage list gives 0, and Prepare and Put skip column 0.
INT4 Nth(const std::vector<INT4>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// The decimals of a row: OUTDIGITS for max(SE, |coef| / 100) in 4 columns, at
// most 7 when the standard error is 0.
INT4 RowDecimals(double coef, double se) {
  // The larger of the two governs the decimals: a coefficient of 250 with standard error 0.5 is
  // formatted for 2.5. A missing standard error leaves |coef| / 100 alone.
  const double v = mWithinMissingSize(se) ? std::max(se, std::fabs(coef) / 100.0) : std::fabs(coef) / 100.0;
  INT4 before = 0, d = 0;
  OUTDIGITS(v, 4, before, d);
  if (mWithinMissingSize(se) && std::fabs(se) <= 1e-12) d = std::min<INT4>(d, 7);
  return d;
}

// LRCOEFROW: the numbers of one coefficient row after its label.
void LRCOEFROW(double coef, double se, INT4 row, INT4 last, INT4 scaleFlag, INT4 fixed, double zc) {
  // The coefficient, its standard error and both limits share these decimals, so the row can be
  // compared digit by digit.
  const INT4 d = RowDecimals(coef, se);
  OUTREAL(coef, 10, d);
  OUTSKIP(1);
  OUTREAL(se, 10, d);
  OUTSKIP(1);
  const bool defined = mWithinMissingSize(se) && se > 0.0;
  // A missing or zero standard error leaves Z, and with it P, missing instead of dividing by zero.
  const double z = defined ? coef / se : kM;
  OUTREAL(z, 8, 2);
  OUTSKIP(1);
  // The upper tail of Z squared with one degree of freedom is the two-sided normal P: Z = 1.96
  // gives 3.84 and P of about 0.050. A Z of practically 0 is given P = 1 directly.
  OUTREAL(!defined ? kM : std::fabs(z) <= 1e-10 ? 1.0 : UPTAIL1(1, z * z), 5, 3);
  double lower = kM, upper = kM;
  LRCOEFLIM(row, last, scaleFlag, fixed, coef, zc, se, lower, upper);
  OUTSKIP(2);
  OUTREAL(lower, 10, d);
  OUTSKIP(2);
  OUTREAL(upper, 10, d);
  OUTLINE();
}

// The "Scale" row: 1 for the exponential, the held value alone, or the
// estimate with its log-scale limits (no Z and P).
void ScaleRow(const MLEstimate& e, INT4 n, INT4 scaleFlag, INT4 fixed, double zc) {
  if (scaleFlag == 0 || fixed == 1) {
    // For the exponential, theta ends with a coefficient, so the scale of 1 has to be written as a
    // constant.
    const double v = scaleFlag == 0 ? 1.0 : e.theta[static_cast<size_t>(n - 1)];
    OUTREAL(v, 10, RowDecimals(v, kM));
    OUTLINE();
    return;
  }
  const double coef = e.theta[static_cast<size_t>(n - 1)], se = e.stdErr[static_cast<size_t>(n - 1)];
  const INT4 d = RowDecimals(coef, se);
  OUTREAL(coef, 10, d);
  OUTSKIP(1);
  OUTREAL(se, 10, d);
  double lower = kM, upper = kM;
  // Passing n as both row and last marks this as the scale row, which makes LRCOEFLIM work on the
  // log scale.
  LRCOEFLIM(n, n, scaleFlag, fixed, coef, zc, se, lower, upper);
  // The 17 blanks are the widths LRCOEFROW uses there: 1 + 8 + 1 + 5 + 2.
  OUTSKIP(17);  // where Z and P stand in the other rows
  OUTREAL(lower, 10, d);
  OUTSKIP(2);
  OUTREAL(upper, 10, d);
  OUTLINE();
}

// A new row's predictor values: one per predictor (a number or a text).
struct NewRow {
  // Both lists have an entry for each predictor, so one position serves both: a text predictor has
  // the number 0.0, and a numeric one read from a column has an empty text.
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

std::string CellText(INT4 column, INT4 row) {
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  const char* cell = mGetColCellAddr(column, row, nullptr);
  // The length comes from the column's width, not from a terminator in the cell.
  std::string t = cell == nullptr ? std::string() : std::string(cell, static_cast<size_t>(width));
  // For a cell of blanks only, find_last_not_of returns npos, and adding 1 wraps to 0, so the
  // whole text is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// LMNEWMAP: the new rows, one value per predictor in model-line order.
std::vector<NewRow> NewRows(const LifeRegOptions& s, WorkArea& WORK) {
  std::vector<NewRow> rows;
  const size_t np = s.predictors.size();
  // Constants describe exactly one new row, with the values in the order of the predictors.
  if (s.newAsColumns == 0) {
    NewRow one;
    for (const LifeRegNewValue& v : s.newConstants) one.numbers.push_back(v.value), one.texts.push_back(v.text);
    rows.push_back(one);
    return rows;
  }
  // The first column sets the number of new rows. The other columns are read to the same count, so
  // they must be at least as long.
  const INT4 count = mFGetRCRowCt(VT_COL, s.newColumns[0], 0);
  rows.resize(static_cast<size_t>(std::max<INT4>(count, 0)));
  for (size_t j = 0; j < np; ++j) {
    const INT4 c = s.newColumns[j];
    const bool text = mFGetRCTextWidth(VT_COL, c, 0) > 0;
    // A numeric address is fetched only for a numeric column that has rows.
    const double* v = text || count <= 0 ? nullptr : WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1);
    for (INT4 i = 0; i < count; ++i) {
      rows[static_cast<size_t>(i)].numbers.push_back(text ? 0.0 : v[i]);
      rows[static_cast<size_t>(i)].texts.push_back(text ? CellText(c, i + 1) : std::string());
    }
  }
  return rows;
}

// LMNEWROWS: the design row of each new row, the covariate transformed by the
// relation; a row with a missing covariate gets no row (empty). False after
// "Factor value not in data.".
bool NewDesignRows(const LifeRegOptions& s, const LinearDesign& design, const std::vector<NewRow>& rows,
                   std::vector<std::vector<double>>& x) {
  // Turns a worksheet column into its place in the predictor list, by which NewRow is indexed. The
  // column has to be one of the predictors, since a miss gives an index past the end.
  const auto position = [&s](INT4 column) {
    return static_cast<size_t>(std::find(s.predictors.begin(), s.predictors.end(), column) - s.predictors.begin());
  };
  // All rows are looked up in a single call, so an unknown factor value is found before any design
  // row is built.
  std::vector<std::vector<RequestedLevel>> requests;
  for (const NewRow& row : rows) {
    std::vector<RequestedLevel> levels;
    for (INT4 f : design.model.factors) {
      const size_t j = position(f);
      RequestedLevel level;
      level.isText = mFGetRCTextWidth(VT_COL, f, 0) > 0;
      level.number = row.numbers[j];
      level.text = row.texts[j];
      levels.push_back(level);
    }
    requests.push_back(levels);
  }
  std::vector<std::vector<INT4>> positions;
  if (!design.model.factors.empty() && !LMFLEVEL(design, requests, positions)) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<double> covariates;
    bool missing = false;
    for (INT4 c : design.model.covariates) {
      covariates.push_back(rows[i].numbers[position(c)]);
      missing = missing || !mWithinMissingSize(covariates.back());
    }
    std::vector<double> terms;
    // Without factors, LMFLEVEL was not called and positions is empty, so an empty level list is
    // passed.
    if (!missing) LMXROWLV(covariates, positions.empty() ? std::vector<INT4>{} : positions[i], design, terms);
    std::vector<double> full;
    if (!missing) {
      full.push_back(1.0);
      full.insert(full.end(), terms.begin(), terms.end());
      // The same first column is transformed as in DataRow. The size test covers a model with the
      // constant alone.
      if (s.relation != 0 && full.size() >= 2) ACCTRANS(s.relation, full[1]);
    }
    // The row is added even when it is empty, so that x[i] keeps belonging to rows[i].
    x.push_back(full);
  }
  return true;
}

// PCTHEADER for LREG's tables at new values: percentiles with the standard
// error and normal limits, or survival probabilities; predictor kind 1 (the one
// predictor's name) or 2 ("Row Number").
void NewHeader(bool percentiles, INT4 predKind, INT4 predictor, double confLevel, WorkArea& WORK) {
  mPutText(percentiles ? "Table of Percentiles" : "Table of Survival Probabilities");
  OUTLINE();
  OUTSKIP(percentiles ? 8 : 13);
  if (predKind == 1) {
    // A single predictor is headed by its own name in the last heading line. Several predictors
    // get an extra line for " Predictor" above "Row Number".
    OUTSKIP(12);
  } else {
    OUTLINE();
    OUTSKIP(percentiles ? 10 : 13);
    mPutText(" Predictor");
    if (!percentiles) OUTSKIP(2);
  }
  if (percentiles) {
    OUTSKIP(16);
    mPutText("Standard");
    OUTSKIP(7);
  } else {
    OUTSKIP(17);
  }
  OUTSKIP(1);
  OUTREAL(confLevel, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  mPutText(percentiles ? " Percent" : "      Time");
  OUTSKIP(2);
  if (predKind == 1) {
    OUTSKIP(2);
    OUTVNAME(VT_COL, predictor, 0, 8, 0, WORK);
  } else {
    mPutText("Row Number");
  }
  OUTSKIP(2);
  mPutText(percentiles ? "Percentile       Error       Lower       Upper" : "Probability       Lower       Upper");
  OUTLINE();
}

// PREDCELL: the one predictor's value of row i, or the row number.
void PredictorCell(const LifeRegOptions& s, const std::vector<NewRow>& rows, size_t i) {
  if (s.predictors.size() != 1) {
    OUTINT(static_cast<INT4>(i + 1), 10);
    return;
  }
  if (mFGetRCTextWidth(VT_COL, s.predictors[0], 0) > 0) {
    std::string t = rows[i].texts[0];
    // Texts are padded on the left to the 10 columns that row numbers take: "ab" gets eight
    // blanks. Longer texts are not cut.
    if (t.size() < 10) t.insert(0, 10 - t.size(), ' ');
    mPutText(t.c_str());
    return;
  }
  mLifeValue(rows[i].numbers[0]);
}

// Prepares column c for `count` values, all missing.
void Prepare(INT4 c, INT4 count, WorkArea& WORK) {
  // Has to run before Put, which writes into the column without allocating it. Column 0 stands for
  // a result that was not asked for.
  if (c == 0 || Failed()) return;
  COLALC(count, c, 0, 0, WORK);
  if (!Failed() && count > 0) WORK.FillWords(mFGetRCAddress(VT_COL, c, 0) + 1, count, kM);
}

// i counts from 0, and the 1 added to the address leads to the first value of the column.
void Put(INT4 c, size_t i, double v, WorkArea& WORK) {
  if (c != 0) *WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1 + static_cast<INT4>(i)) = v;
}

void PrintPercent(double percent, INT4 decimals) {
  // Very small percents get decimals of their own, as the table's common decimals could show them
  // as 0. The slack of 1e-12 keeps 1e-5 itself, with its rounding error, in the common format.
  if (percent < 1e-5 - 1e-12) {
    INT4 before = 0, after = 0;
    OUTDIGITS(percent, 6, before, after);
    OUTREAL(percent, 8, after);
  } else {
    OUTREAL(percent, 8, decimals);
  }
}

}  // namespace

// Computes all residuals of one value from its distance to the linear predictor. A missing y
// returns the struct as it was constructed.
LifeResiduals LRRESID(double y, double mu, INT4 dist, INT4 scaleFlag, INT4 kind, double sigma) {
  LifeResiduals out;
  if (!mWithinMissingSize(y)) return out;
  out.r = y - mu;
  out.z = scaleFlag == 1 ? out.r / sigma : out.r;
  double S = 0.0;
  LDZSURV(dist, out.z, S);
  // Keeps S away from 0 and 1, so the logarithms below stay finite: c lies between about 1e-12 and
  // 27.6.
  S = std::clamp(S, 1e-12, 1.0 - 1e-12);
  // A right-censored unit failed somewhere beyond z, so it is moved to the median of the remaining
  // tail. S = 0.4 gives the probability 1 - 0.2 = 0.8, halfway between 0.6 and 1.
  if (kind == kCensRight) LDZPCT(dist, 1.0 - S / 2.0, out.a);
  else out.a = out.z;
  out.c = -LOGPROB(S);
  // delta is 1 for every kind except right censoring, and the log of c is needed only then.
  const double delta = kind == kCensRight ? 0.0 : 1.0;
  const double lnC = delta > 0.0 ? SAFELOG(out.c) : 0.0;
  // With c = 0.5, a failure gives sqrt(-2 * (-0.693 - 0.5 + 1)), about 0.62, and a right-censored
  // unit sqrt(2 * 0.5) = 1, before the sign is set.
  out.d = SAFESQRT(-2.0 * (delta * lnC - out.c + delta));
  // The sign is negative when c exceeds delta, that is, when the unit lasted longer than the model
  // expects. c is positive, so right-censored units come out negative.
  if (out.c > delta && mWithinMissingSize(out.d)) out.d = -out.d;
  return out;
}

void LRCOEFLIM(INT4 row, INT4 last, INT4 scaleFlag, INT4 fixed, double estimate, double zc, double se,
               double& lower, double& upper) {
  // Both limits are missing until computed, so each early return leaves a defined result.
  lower = upper = kM;
  if (!mWithinMissingSize(estimate) || !mWithinMissingSize(se)) return;
  // An estimated scale gets limits on the log scale, which keeps the lower one positive. Estimate
  // 2, standard error 0.2 and zc = 1.96 give w = 0.196 and a factor of about 1.217, so the limits
  // are about 1.64 and 2.43.
  if (row == last && scaleFlag == 1 && fixed == 0) {
    const double w = zc * se / estimate;
    const double grow = EXPMIS(w);
    if (!mWithinMissingSize(grow)) return;
    lower = estimate / grow;
    if (grow < kM) upper = estimate * grow;
    return;
  }
  // Coefficients get symmetric limits: 3 with standard error 0.5 and zc = 1.96 gives 2.02 and
  // 3.98.
  lower = estimate - zc * se;
  upper = estimate + zc * se;
}

void LRREGTAB(const LinearDesign& design, const MLEstimate& e, INT4 n, INT4 scaleFlag, INT4 fixed, double confLevel,
              double zc) {
  // Labels wider than 8 push the headings right by extra, and the rows are padded to the same w,
  // so the two stay aligned.
  const INT4 w = std::max<INT4>(8, LMTLABELW(design)), extra = w - 8;
  OUTPAGE(n + 2);
  mPutText("Regression Table");
  OUTLINE();
  OUTSKIP(extra + 23);
  mPutText("Standard");
  OUTSKIP(23);
  OUTREAL(confLevel, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  mPutText("Predictor");
  OUTSKIP(extra + 7);
  mPutText("Coef");
  OUTSKIP(6);
  mPutText("Error");
  OUTSKIP(8);
  mPutText("Z");
  OUTSKIP(5);
  mPutText("P");
  OUTSKIP(7);
  mPutText("Lower");
  OUTSKIP(7);
  mPutText("Upper");
  OUTLINE();
  INT4 c = 0;
  // Without an estimated scale, last lies one beyond the coefficients, so none of them stands in
  // the place of the scale.
  const INT4 last = scaleFlag == 1 ? n : n + 1;
  // Each call prints the next coefficient and moves c on. LMTERMROW supplies the label and calls
  // back, so the terms have to be visited in the order of the design columns.
  const auto row = [&] {
    const double se = c < e.m ? e.stdErr[static_cast<size_t>(c)] : kM;
    LRCOEFROW(e.theta[static_cast<size_t>(c)], se, c + 1, last, scaleFlag, fixed, zc);
    ++c;
  };
  mPutText("Intercept");
  OUTSKIP(w + 2 - 9);
  row();
  // If the labels cannot be built, the term rows are left out, while the intercept and scale rows
  // are still printed.
  if (LMTLABELOK(design))
    for (const ModelTerm& t : design.model.terms) LMTERMROW(design, t, w, row);
  mPutText("Scale");
  OUTSKIP(w + 2 - 5);
  ScaleRow(e, n, scaleFlag, fixed, zc);
  OUTLINE();
}

bool LRNEWEST(const LifeRegOptions& s, const LinearDesign& design, const MLEstimate& e, INT4 n, INT4 scaleFlag,
              INT4 p, WorkArea& WORK) {
  // Returning true here means there is nothing to do, not that something was stored. Without new
  // values, RowEstimates has already stored the estimates at the data rows.
  if (s.estimate == 0 || (s.newAsColumns == 0 && s.newConstants.empty())) return true;
  const std::vector<NewRow> rows = NewRows(s, WORK);
  std::vector<std::vector<double>> x;
  if (!NewDesignRows(s, design, rows, x)) return false;
  const INT4 dist = s.life.distribution, count = static_cast<INT4>(rows.size());
  const size_t pi = static_cast<size_t>(p - 1), nPct = s.estPercents.size(), nTime = s.estTimes.size();
  const bool print = s.life.brief >= 2;
  const INT4 predKind = s.predictors.size() == 1 ? 1 : 2;
  const double zc = s.life.confZ;
  // A new row with a missing covariate has no design row, so it gets a default LifeEstimate and
  // keeps its place in the table and the columns.
  const auto at = [&](const std::vector<double>& row, bool percentile, double v) {
    if (row.empty()) return LifeEstimate{};
    return percentile ? PCTROW(dist, e, n, scaleFlag, zc, v, row.data()) : SURVROW(dist, e, n, scaleFlag, zc, v, row.data());
  };
  if (nPct > 0) {
    if (print) NewHeader(true, predKind, s.predictors[0], s.life.confLevel, WORK);
    // The decimals are chosen once from all percents, so the first column of the table is uniform.
    const INT4 decimals = PCTDECS(s.estPercents, 0.0);
    for (size_t j = 0; j < nPct; ++j) {
      // g runs by problem, then by percent, the order RowEstimates uses, with the limits at 2 * g
      // and 2 * g + 1.
      const size_t g = pi * nPct + j;
      const INT4 perc = Nth(s.storePercentiles, g), sepe = Nth(s.storePercentileSE, g);
      const INT4 lo = Nth(s.storePercentileCI, 2 * g), hi = Nth(s.storePercentileCI, 2 * g + 1);
      // All columns of this percent are allocated before the first value is written, and a failed
      // allocation ends the command.
      for (INT4 c : {perc, sepe, lo, hi}) Prepare(c, count, WORK);
      if (Failed()) return false;
      for (size_t i = 0; i < rows.size(); ++i) {
        const LifeEstimate est = at(x[i], true, s.estPercents[j]);
        Put(perc, i, est.value, WORK), Put(sepe, i, est.se, WORK), Put(lo, i, est.lower, WORK);
        Put(hi, i, est.upper, WORK);
        // Storage is done by now. Only printing depends on the brief level, which has to be at
        // least 2.
        if (!print) continue;
        PrintPercent(100.0 * s.estPercents[j], decimals);
        OUTSKIP(2);
        PredictorCell(s, rows, i);
        for (double v : {est.value, est.se, est.lower, est.upper}) {
          OUTSKIP(2);
          mLifeValue(v);
        }
        OUTLINE();
      }
    }
    if (print) OUTLINE();
  }
  if (nTime > 0) {
    if (print) NewHeader(false, predKind, s.predictors[0], s.life.confLevel, WORK);
    // Same course as for the percentiles, but there is no standard error, and probabilities are
    // printed with four fixed decimals.
    for (size_t j = 0; j < nTime; ++j) {
      const size_t g = pi * nTime + j;
      const INT4 surv = Nth(s.storeSurvProb, g), lo = Nth(s.storeSurvCI, 2 * g), hi = Nth(s.storeSurvCI, 2 * g + 1);
      for (INT4 c : {surv, lo, hi}) Prepare(c, count, WORK);
      if (Failed()) return false;
      for (size_t i = 0; i < rows.size(); ++i) {
        const LifeEstimate est = at(x[i], false, s.estTimes[j]);
        Put(surv, i, est.value, WORK), Put(lo, i, est.lower, WORK), Put(hi, i, est.upper, WORK);
        if (!print) continue;
        mLifeValue(s.estTimes[j]);
        OUTSKIP(2);
        PredictorCell(s, rows, i);
        OUTSKIP(3);
        OUTREAL(est.value, 10, 4);
        for (double v : {est.lower, est.upper}) {
          OUTSKIP(2);
          OUTREAL(v, 10, 4);
        }
        OUTLINE();
      }
    }
    if (print) OUTLINE();
  }
  // An error raised while storing or printing the last group is still reported to LRPROBLEM, which
  // then stops before the plot data.
  return !Failed();
}
