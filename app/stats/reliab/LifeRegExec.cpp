// LREGEXEC, the execution of LREG: the checks (LRCHECK), then for every problem
// its prepared response, the design of the model, the starting values and the
// collinearity screen, the maximum-likelihood fit, the storage, the residuals and
// estimates, and the printed tables.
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
#include "interp/ParsedCommand.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/ModelSetup.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeRegOptions.h"
#include "stats/reliab/LifeRegression.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs a parsed LREG command from its checks to its graphs, through helpers that return false to
// end the command. The checks fill the model's factors and covariates, the mask of complete rows
// and the copied data. The term table is then built from the covariates, and the predictor values
// are read in that table's order. They are also handed to the preparation of the problems as sort
// keys, so these steps must stay in sequence. A loop then prepares and fits one problem at a time,
// sharing one damping record and one plot collection, and the graphs follow the last problem.
constexpr double kM = kMissingValue;

// The result is false in all cases, so a check can report a two-line message and fail in a single
// return statement.
bool Fail2(const char* first, const char* second) {
  mLifeError2(first, second);
  return false;
}

// A column counts as text when its cell width is above 0; width 0 means numeric.
bool IsText(INT4 column) { return mFGetRCTextWidth(VT_COL, column, 0) > 0; }

// The result has exactly n entries whatever the column's length: with n = 5, a column of 3 rows
// gives its 3 values and then 2 missing ones, and rows beyond n are dropped.
std::vector<double> Copy(INT4 column, INT4 n, WorkArea& WORK) {
  std::vector<double> v(static_cast<size_t>(n), kM);
  const INT4 length = std::min(n, mFGetRCRowCt(VT_COL, column, 0));
  // An empty column returns here, before its address is used, as a vector of missing values.
  if (length <= 0) return v;
  const double* p = WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1);
  std::copy(p, p + length, v.begin());
  return v;
}

// A text column's row is missing when its text is blank.
bool TextMissing(INT4 column, INT4 row) {
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  // A cell without an address counts as missing, like a blank one.
  const char* cell = mGetColCellAddr(column, row, nullptr);
  if (cell == nullptr) return true;
  // Both blanks and zero bytes count as padding, so a single other character makes the row
  // present.
  for (INT4 i = 0; i < width; ++i)
    if (cell[i] != ' ' && cell[i] != '\0') return false;
  return true;
}

// The smallest present value (0 when none is present).
double Smallest(const std::vector<double>& v) {
  // Starting from the missing value works because it is larger than the present values. If lo
  // still holds it at the end, nothing was present, and the 0 returned makes the callers' "> 0"
  // tests fail.
  double lo = kM;
  for (double x : v)
    if (mIsPresentValue(x)) lo = std::min(lo, x);
  return mIsPresentValue(lo) ? lo : 0.0;
}

// Steps 4 to 6: the new values against the predictors, the factors and the
// covariates.
bool ModelChecks(LifeRegOptions& s, LifeRegModel& m) {
  const size_t np = s.predictors.size();
  // ESTI without new values skips this block; the count and types are compared only when columns
  // or constants were given.
  if (s.estimate == 1 && (s.newAsColumns == 1 || !s.newConstants.empty())) {
    const size_t given = s.newAsColumns == 1 ? s.newColumns.size() : s.newConstants.size();
    if (given != np) return mPutError("Use the same number of new predictors as predictors in model."), false;
    for (size_t i = 0; i < np; ++i) {
      // New values pair with predictors by position, so a text predictor needs a text column or
      // text constant at the same place.
      const bool text = s.newAsColumns == 1 ? IsText(s.newColumns[i]) : s.newConstants[i].isText;
      if (text != IsText(s.predictors[i]))
        return mPutError("The new predictors must be the same type as the predictors in the model."), false;
    }
  }
  // Each factor is paired with its position among the predictors, so the sort below puts the
  // factors in model order however FACT listed them. Predictors 5, 7, 9 with FACT 9 5 give factors
  // 5, 9.
  std::vector<std::pair<size_t, INT4>> factors;
  for (INT4 f : s.factors) {
    const auto at = std::find(s.predictors.begin(), s.predictors.end(), f);
    if (at == s.predictors.end()) return mPutError("Factor not found as main effect in model."), false;
    factors.push_back({static_cast<size_t>(at - s.predictors.begin()), f});
  }
  if (factors.size() > 9) return mPutError("The maximum number of factor columns equals 9."), false;
  std::sort(factors.begin(), factors.end());
  m.factors.clear();
  for (const auto& f : factors) m.factors.push_back(f.second);
  m.covariates.clear();
  for (INT4 c : s.predictors) {
    // A predictor not named as a factor becomes a covariate, also in model order. A text column
    // must therefore be listed in FACT, or the next check rejects it.
    if (std::find(m.factors.begin(), m.factors.end(), c) != m.factors.end()) continue;
    if (IsText(c)) return mPutError("Use numeric columns as covariates."), false;
    m.covariates.push_back(c);
  }
  if (m.covariates.size() > 50) return mPutError("The maximum number of covariates columns equals 50."), false;
  return true;
}

// Step 7 over rows 1..n and step 8, the complete rows.
bool RowChecks(const LifeRegOptions& s, LifeRegModel& m, LifeData& d, WorkArea& WORK) {
  for (INT4 c : s.life.freqColumns)
    for (double v : Copy(c, s.rows, WORK)) {
      // A missing frequency is no error at this stage; the sign and integer tests apply to present
      // values.
      if (!mIsPresentValue(v)) continue;
      if (v < 0.0) return mPutError("Use nonnegative frequencies."), false;
      if (v != std::trunc(v)) return mPutError("Specify integer frequencies."), false;
    }
  // Rows start as complete, and one missing predictor value is enough to clear the mark; no later
  // predictor sets it again.
  d.completeRow.assign(static_cast<size_t>(s.rows), 1);
  for (INT4 c : s.predictors) {
    if (IsText(c)) {
      for (INT4 row = 1; row <= s.rows; ++row)
        if (TextMissing(c, row)) d.completeRow[static_cast<size_t>(row - 1)] = 0;
      continue;
    }
    // Copy pads a short column with missing values, so rows past the end of a predictor become
    // incomplete.
    const std::vector<double> v = Copy(c, s.rows, WORK);
    for (size_t i = 0; i < v.size(); ++i)
      if (!mIsPresentValue(v[i])) d.completeRow[i] = 0;
  }
  // The same information as the mask in list form: the mask is indexed by row - 1, while this list
  // holds 1-based row numbers in ascending order.
  m.completeRows.clear();
  for (INT4 row = 1; row <= s.rows; ++row)
    if (d.completeRow[static_cast<size_t>(row - 1)] != 0) m.completeRows.push_back(row);
  return true;
}

// STORECNTCHK for every storage list of LREG, in its order.
bool StorageCounts(const LifeRegOptions& s, INT4 problems) {
  const INT4 percents = static_cast<INT4>(s.estPercents.size()), times = static_cast<INT4>(s.estTimes.size());
  // With start and end variables each kind of residual takes two columns per problem, one for the
  // start and one for the end.
  const INT4 resid = s.life.startEndForm == 1 ? 2 : 1;
  const struct {
    const std::vector<INT4>* list;
    INT4 perProblem;
    const char* word;
  } entries[] = {{&s.storePercentiles, percents, "PERC"},   {&s.storePercentileSE, percents, "SEPE"},
                 {&s.storePercentileCI, 2 * percents, "CLPE"}, {&s.storeSurvProb, times, "SURV"},
                 {&s.storeSurvCI, 2 * times, "CLSU"},       {&s.storeCoef, 1, "COEF"},
                 {&s.storeCoefSE, 1, "SECO"},               {&s.storeCoefCI, 2, "CLCO"},
                 {&s.storeVarCov, 1, "VCCO"},               {&s.storeLogLik, 1, "LOGL"},
                 {&s.storeResid, resid, "RESI"},            {&s.storeStdResid, resid, "SRES"},
                 {&s.storeAdjResid, resid, "ARES"},         {&s.storeCoxSnell, resid, "CSRE"},
                 {&s.storeDevResid, resid, "DRES"}};
  for (const auto& e : entries) {
    const INT4 count = static_cast<INT4>(e.list->size());
    // An unused list passes; a used one needs its exact count. With 3 percents and 2 problems PERC
    // needs 6 columns and CLPE 12. Without percents the expected count is 0, so a storage list
    // that depends on them is refused.
    if (count >= 1 && count != e.perProblem * problems) {
      mPutForcedLine(
          (std::string("* ERROR * Wrong number of storage arguments on ") + e.word + " subcommand line.").c_str());
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  }
  return true;
}

// Steps 11 to 15: starting values and held scales against the problems, the
// times, the relation and the relation plot's percents.
bool OptionChecks(const LifeRegOptions& s, const LifeRegModel& m, INT4 problems, WorkArea& WORK) {
  const LifeTestOptions& life = s.life;
  const INT4 nStart = static_cast<INT4>(life.startColumns.size()), nHeld = static_cast<INT4>(life.fixedParams.size());
  // A single column of starting values serves all problems; with more, there must be one per
  // problem.
  if (nStart > 1 && nStart != problems)
    return Fail2("* ERROR * Specify one column of starting values or", "        * a column for each problem.");
  if (nHeld >= 2 && nHeld != problems)
    return Fail2("* ERROR * Specify one scale parameter or a scale parameter", "        * for each problem.");
  // A nonzero log base means the distribution works on log time, where a time of 0 or less has no
  // value.
  if (mLifeLogBase(life.distribution) != 0)
    for (double t : s.estTimes)
      if (t <= 0.0)
        return Fail2("* ERROR * For this distribution, specify times",
                     "        * for estimating survival probabilities which are > 0.");
  // This test must precede the ones below, which read covariate 0 and new value 0 without checking
  // that they exist.
  if (s.relation != 0 && (m.covariates.size() != 1 || !m.factors.empty()))
    return Fail2("* ERROR * Specify transformations when the model contains one covariate",
                 "        * and no factors.");
  if (s.relation == 1 || s.relation == 2) {
    // The logarithmic relations need positive values. A covariate with no present value gives 0
    // from Smallest and is rejected too.
    if (!(Smallest(Copy(m.covariates[0], s.rows, WORK)) > 0.0))
      return mPutError("Accelerating values must be > 0 for this transformation."), false;
    if (s.estimate == 1 && (s.newAsColumns == 1 || !s.newConstants.empty())) {
      // New columns may differ in length from the responses, so they are read at their own length.
      // A constant is known to be numeric here because ModelChecks matched its type to the
      // covariate's.
      const double lo = s.newAsColumns == 1
                            ? Smallest(Copy(s.newColumns[0], mFGetRCRowCt(VT_COL, s.newColumns[0], 0), WORK))
                            : s.newConstants[0].value;
      if (!(lo > 0.0)) return mPutError("New predictor values must be > 0 for this transformation."), false;
    }
    if (s.designValueGiven == 1 && !(s.designValue > 0.0))
      return mPutError("Design value must be > 0 for this transformation."), false;
  }
  if (s.relPercents.size() > 10) return mPutError("Plot at most 10 percentiles on the relation plot."), false;
  return true;
}

// LRCHECK: the checks in their order; the first failure ends the command.
bool LRCHECK(LifeRegOptions& s, LifeRegModel& m, LifeData& d, WorkArea& WORK) {
  LifeTestOptions& life = s.life;
  if (life.distribution == kLdExponential && !life.fixedParams.empty())
    return mPutError("The scale parameter is set to 1 for the exponential distribution."), false;
  // With 0 iterations the starting values are themselves the estimates, so they cannot be left
  // out.
  if (life.maxIterations == 0 && life.startColumns.empty())
    return Fail2("* ERROR * If you specify 0 iterations, you ", "        * must provide starting values.");
  if (life.startEndForm == 1 && !life.censColumns.empty())
    return Fail2("* ERROR * If you enter start and end variables, you cannot specify",
                 "        * a censoring column.");
  // ModelChecks must run before OptionChecks, which reads the factors and covariates it sorts out.
  // RowChecks supplies the complete rows that the coding of the factors uses later.
  if (!ModelChecks(s, m) || !RowChecks(s, m, d, WORK)) return false;
  if (s.estimate == 1 && s.estPercents.empty() && s.estTimes.empty())
    return mPutError("Specify percents or times when you specify predictor values."), false;
  const INT4 nv = static_cast<INT4>(life.responses.size());
  // Start and end variables come in pairs, so 4 responses make 2 problems with SEND and 4 without.
  const INT4 problems = life.startEndForm == 1 ? nv / 2 : nv;
  if (!OptionChecks(s, m, problems, WORK)) return false;
  if (!StorageCounts(s, problems)) return false;
  // The problems, the censoring and frequency columns per problem and the
  // censoring value are the distribution analysis' checks.
  return LTCHECKS(life, d, WORK);
}

// The predictors' values, copied once in the term table's factor and covariate
// order (a text factor as level codes over the complete rows); they are also the
// keys of the row order after the responses and censoring.
bool PredictorValues(const LifeRegOptions& s, LifeRegModel& m, LifeData& d, WorkArea& WORK) {
  LinearDesign values;
  for (INT4 f : m.terms.factors)
    if (!LMFACTVALS(f, s.rows, m.completeRows, values, WORK)) return false;
  for (INT4 c : m.terms.covariates) values.data.covariates.push_back(Copy(c, s.rows, WORK));
  m.data = values.data;
  // The keys hold the covariates first and then the factors, the reverse of the order in which the
  // values were read.
  for (const std::vector<double>& v : m.data.covariates) d.keys.emplace_back(v.begin(), v.end());
  for (const std::vector<double>& v : m.data.factors) {
    d.keys.emplace_back(v.begin(), v.end());
    // Brings the factor key to one entry per row, filled up with 0, which is the length Copy gives
    // the covariate keys.
    d.keys.back().resize(static_cast<size_t>(s.rows), 0.0);
  }
  return true;
}

}  // namespace

void LREGEXEC(WorkArea& WORK, CommandOptions& options) {
  LifeRegOptions& s = mOptionsOf<LifeRegOptions>(options);
  // An error already on record stops the command before anything is read or printed.
  if (Failed()) return;
  if (s.life.brief == 0) mParsedCommand().TitleNumber = 0;
  LifeRegModel m;
  LifeData d;
  if (!LRCHECK(s, m, d, WORK)) return;
  {
    // The environment lives only in this block, so it is released once the term table is built and
    // before the predictor values are copied.
    SessionModelEnvironment env(WORK);
    if (!LMTERMS(env, s.modelLines, m.covariates, m.terms)) return;
  }
  if (!PredictorValues(s, m, d, WORK)) return;
  MLDamping damping;
  LifeRegPlots plots;
  // The residual plots have one slot per problem, sized in advance because LRPLOTDATA writes to
  // slot p - 1; the other plot data are appended as the problems go by.
  plots.coxSnell.resize(static_cast<size_t>(d.problems));
  plots.standardized.resize(static_cast<size_t>(d.problems));
  for (INT4 p = 1; p <= d.problems; ++p) {
    // A fresh response for each pass, so no patterns or censoring counts carry over from the
    // problem before.
    LifeResponse r;
    if (!LTPREPARE(s.life, d, p, r)) return;
    plots.responses.push_back(s.life.responses[static_cast<size_t>(r.startVar)]);
    // Once a problem has censored units the flag stays set, and LRPLOTS reads it for the graphs of
    // all problems.
    plots.censoredUnits = plots.censoredUnits || r.left + r.right + r.interval > 0;
    // A failed problem returns from the command, so no graphs are drawn, even for the problems
    // already fitted.
    if (!LRPROBLEM(s, m, d, r, p, damping, plots, WORK)) return;
  }
  LRPLOTS(s, d, plots, WORK);
}
