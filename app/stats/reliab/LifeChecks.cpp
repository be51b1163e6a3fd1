// The checks at the start of LTES's and LTAB's execution (LTCHECKS), in their
// order: each failing check ends the command before anything is stored.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/ModelLineSeam.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Validates a life-test request against the worksheet before any analysis and loads the columns it
// needs. LTCHECKS runs the steps in a fixed order: the method checks settle defaults and clear or
// extend the options, the problem checks then copy the responses and fix the number of problems,
// and the later checks of censoring, frequency, starting value and storage columns all measure
// themselves against that number. A step that fails reports its own error and returns false, which
// stops the rest. The options are changed along the way, so they are to be passed through once: a
// second pass would append the standard percentiles again.
ScratchVector<double> Copy(INT4 column, WorkArea& WORK) {
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  if (n <= 0) return {};
  const double* p = WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1);
  return ScratchVector<double>(p, p + n);
}

// Two forced lines and error 0 with severity 4.
bool Fail2(const char* first, const char* second) {
  mLifeError2(first, second);
  return false;
}

// Fixes d.problems from one of three sources: the distinct BY values, the start and end pairs, or
// the number of response variables. It also fills d.responses, which the later length checks
// index, so it has to succeed before them. At least one response variable is expected, because the
// BY branch reads the first one.
bool Problems(LifeTestOptions& s, LifeData& d, WorkArea& WORK) {
  const INT4 nv = static_cast<INT4>(s.responses.size());
  if (s.byColumn != 0) {
    if (s.startEndForm == 1 && nv > 2)
      return mPutError("Specify one set of variables when BY subcommand is used."), false;
    if (s.startEndForm == 0 && nv > 1) return mPutError("Specify one variable when BY subcommand is used."), false;
    // BY levels are formed from numbers only, so a text column is refused before its values are
    // copied.
    if (mFGetRCTextWidth(VT_COL, s.byColumn, 0) > 0) {
      REPERR(msg::kIllegalTextUse, sev::kSevere);
      return false;
    }
    const ScratchVector<double> by = Copy(s.byColumn, WORK);
    d.by.assign(by.begin(), by.end());
    std::vector<INT4> rows;
    // BYLEVELS receives row numbers counted from 1, and rows with a missing BY value are left out,
    // so they do not form a problem of their own.
    for (size_t i = 0; i < d.by.size(); ++i)
      if (mIsPresentValue(d.by[i])) rows.push_back(static_cast<INT4>(i + 1));
    if (rows.empty()) return mPutError("All values are missing in BY variable."), false;
    d.byLevels = BYLEVELS(d.by, rows);
    d.problems = static_cast<INT4>(d.byLevels.size());
  }
  // Start and end variables come in pairs, with BY too (its one set is a pair).
  if (s.startEndForm == 1 && nv % 2 != 0) return mPutError("Use the same number of start and end variables."), false;
  if (s.byColumn == 0) {
    // The start variables fill the first half of the list and the end variables the second. With
    // six variables there are 3 pairs, and variable 0 goes with variable 3, 1 with 4 and 2 with 5.
    d.pairs = s.startEndForm == 1 ? nv / 2 : 0;
    d.problems = s.startEndForm == 1 ? d.pairs : nv;
  }
  for (INT4 c : s.responses) d.responses.push_back(Copy(c, WORK));
  if (s.startEndForm == 1 && s.byColumn == 0) {
    for (INT4 i = 0; i < d.pairs; ++i)
      if (d.responses[i].size() != d.responses[i + d.pairs].size())
        return mPutError("Start and end variables must be equal in length."), false;
  }
  if (s.byColumn != 0) {
    // Each row's BY value has to belong to the same row of the responses, so the one variable, or
    // both of a start and end pair, must match the BY column in length.
    const bool same = d.responses[0].size() == d.by.size() &&
                      (s.startEndForm == 0 || nv < 2 || d.responses[1].size() == d.by.size());
    if (!same)
      return mPutError(s.startEndForm == 1 ? "By variable must be same length as start and end variables."
                                           : "By variable must be same length as variable."),
             false;
  }
  if (d.problems > 10) return mPutError("Analyze at most 10 problems at one time."), false;
  return true;
}

// A text censoring column as codes: its distinct texts (trailing blanks dropped)
// in sorted order are numbered 1, 2, ...; a blank row is missing.
ScratchVector<double> TextCodes(INT4 column, std::vector<std::string>& levels, WorkArea& WORK) {
  // The codes are built in two passes, because the number of a text is known only after all
  // distinct texts have been sorted. Rows F, C, F give the levels C and F and the codes 2, 1, 2.
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  std::vector<std::string> texts;
  std::string buffer(static_cast<size_t>(width), ' ');
  for (INT4 row = 1; row <= n; ++row) {
    TXTGET(row, column, width, FSTRING{buffer.data(), width}, WORK);
    const size_t end = buffer.find_last_not_of(' ');
    texts.push_back(end == std::string::npos ? std::string() : buffer.substr(0, end + 1));
  }
  levels.clear();
  // Blank rows stay out of the levels, so they take up no code number.
  for (const std::string& t : texts)
    if (!t.empty()) levels.push_back(t);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  ScratchVector<double> codes;
  for (const std::string& t : texts)
    codes.push_back(t.empty() ? kMissingValue
                              : static_cast<double>(std::lower_bound(levels.begin(), levels.end(), t) - levels.begin() + 1));
  return codes;
}

// ONECOLCHK and STLENCHK for the censoring or frequency columns; text columns
// (censoring only) are read as codes with their texts in `levels`.
bool ColumnsPerProblem(const LifeTestOptions& s, const LifeData& d, const std::vector<INT4>& columns,
                       const char* word, const char* capital, std::vector<ScratchVector<double>>& out,
                       std::vector<std::vector<std::string>>* levels, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(columns.size());
  // The columns are optional: with none named the check passes and `out` stays empty.
  if (count < 1) return true;
  // Without BY each problem brings its own column. With BY all problems share the rows of a single
  // response set, so exactly one column fits.
  if (s.byColumn == 0 && count != d.problems)
    return mPutError((std::string("Use one ") + word + " column for each problem.").c_str()), false;
  if (s.byColumn != 0 && count != 1) return mPutError((std::string("Use one ") + word + " column.").c_str()), false;
  for (INT4 i = 0; i < count; ++i) {
    const bool text = mFGetRCTextWidth(VT_COL, columns[i], 0) > 0;
    // A null `levels` marks a list that has to be numeric, as the frequencies are.
    if (text && levels == nullptr) {
      REPERR(msg::kIllegalTextUse, sev::kSevere);
      return false;
    }
    // Every column gets an entry, an empty one if it is numeric, so that `levels` stays parallel
    // to `out`. It has to come before the next line, which hands the last entry to TextCodes.
    if (levels != nullptr) levels->emplace_back();
    out.push_back(text ? TextCodes(columns[i], levels->back(), WORK) : Copy(columns[i], WORK));
    if (out.back().size() != d.responses[i].size())
      return mPutError((std::string(capital) + " columns must be same length as variables.").c_str()), false;
  }
  return true;
}

// STARTPROB and the STAR counts against the problems.
bool StartProblems(const LifeTestOptions& s, const LifeData& d) {
  const INT4 nStart = static_cast<INT4>(s.startColumns.size());
  const INT4 nHeld = static_cast<INT4>(s.fixedParams.size());
  // No column or a single one passes for any number of problems; from two on, the count must equal
  // the number of problems. The held parameters below follow the same rule.
  if (nStart > 1 && nStart != d.problems)
    return Fail2("* ERROR * Specify one column of starting values or", "        * a column for each problem.");
  if (nHeld >= 2 && nHeld != d.problems)
    return Fail2(s.distribution == kLdWeibull ? "* ERROR * Specify one shape parameter or a shape parameter"
                                              : "* ERROR * Specify one scale parameter or a scale parameter",
                 "        * for each problem.");
  return true;
}

// STORECNTCHK for every storage list.
bool StorageCounts(const LifeTestOptions& s, const LifeData& d) {
  struct Entry {
    const std::vector<INT4>* list;
    INT4 factor;
    const char* word;
  };
  // The factor is the number of columns a problem needs: limits take 2, a lower and an upper, and
  // the other results 1. With 3 problems CLPA needs 6 columns and PARA needs 3. A list that names
  // no column is not checked.
  const Entry entries[] = {{&s.storeParams, 1, "PARA"},   {&s.storeParamSE, 1, "SEPA"},
                           {&s.storeParamCI, 2, "CLPA"},  {&s.storeVarCov, 1, "VCPA"},
                           {&s.storeLogLik, 1, "LOGL"},   {&s.storePercentiles, 1, "PERC"},
                           {&s.storePercentileSE, 1, "SEPE"}, {&s.storePercentileCI, 2, "CLPE"},
                           {&s.storeSurvProb, 1, "SURV"}, {&s.storeSurvCI, 2, "CLSU"},
                           {&s.npSurv, 1, "SURV"},        {&s.npTimes, 1, "STIM"},
                           {&s.npSurvSE, 1, "SESU"},      {&s.npSurvCI, 2, "CLSU"},
                           {&s.npHazard, 1, "HAZA"},      {&s.npHazardTimes, 1, "HTIM"}};
  for (const Entry& e : entries) {
    const INT4 count = static_cast<INT4>(e.list->size());
    if (count >= 1 && count != e.factor * d.problems) {
      mPutForcedLine(
          (std::string("* ERROR * Wrong number of storage arguments on ") + e.word + " subcommand line.").c_str());
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  }
  return true;
}

bool OnPositiveTimes(INT4 dist) { return mLifeLogBase(dist) != 0; }

// The analysis method, plotting method and percentile list (steps 1 to 5).
bool MethodChecks(LifeTestOptions& s) {
  if (s.distribution == kLdExponential && !s.fixedParams.empty())
    return mPutError("The shape parameter is set to 1 for the exponential distribution."), false;
  // Which methods count depends on the form of the data: Turnbull only for start and end
  // variables, Kaplan-Meier only for single times, the actuarial method for both.
  const bool npMethod = s.startEndForm == 1 ? (s.turnbull == 1 || s.actuarial == 1)
                                            : (s.kaplanMeier == 1 || s.actuarial == 1);
  if (s.nonparametricOnly == 1 && !npMethod) return mPutError("Specify the analysis method."), false;
  const bool censoring = !s.censColumns.empty() || !s.timeCensoring.empty() || !s.failureCensoring.empty();
  // A plotting method is chosen only when none was given: 4 for single times without any
  // censoring, otherwise 1. So three uncensored single-time columns get 4, and adding a censoring
  // column turns that into 1.
  if (s.plotMethod == 0 && (s.probabilityPlot == 1 || s.startColumns.empty()) && s.nonparametricOnly == 0)
    s.plotMethod = s.startEndForm == 0 && !censoring ? 4 : 1;
  // Requests that need a fitted distribution are dropped here, before StorageCounts runs, so their
  // storage lists are no longer counted against the problems.
  if (s.nonparametricOnly == 1) {  // LTCLRPARAM
    s.times.clear(), s.timesGiven = 0, s.storeSurvTimesCol = 0, s.storeSurvProb.clear(), s.storeSurvCI.clear();
    s.percentiles.clear(), s.storePlotPosCol = 0, s.storePercentiles.clear(), s.storePercentileSE.clear();
    s.storePercentileCI.clear(), s.storeParams.clear(), s.storeParamSE.clear(), s.storeParamCI.clear();
    s.storeVarCov.clear(), s.storeLogLik.clear(), s.startColumns.clear(), s.fixedParams.clear();
    s.probabilityPlot = 0;
  } else {
    // The user's percentiles keep their places at the front and the standard ones follow. With 2
    // given, the list grows to 29 and STDPCTS writes places 2 to 28.
    const size_t given = s.percentiles.size();
    s.percentiles.resize(given + 27);
    STDPCTS(static_cast<INT4>(given + 27), 0, s.percentiles.data());
  }
  if (s.distribution < 1 || s.distribution > 9) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return false;
  }
  return true;
}

}  // namespace

void STDPCTS(const INT4& total, const INT4& start, double* array) {
  // The 27 standard fractions take the last places of a block of `total` values beginning at
  // `start`, and whatever stands before them is left alone. They run 0.01 to 0.09, 0.1 to 0.9 and
  // 0.91 to 0.99. The block must hold at least 27 values.
  double* p = array + start + total - 27;
  for (int k = 1; k <= 9; ++k) *p++ = k * 0.01;
  for (int k = 1; k <= 9; ++k) *p++ = k * 0.1;
  for (int k = 1; k <= 9; ++k) *p++ = 0.9 + k * 0.01;
}

bool LTCHECKS(LifeTestOptions& s, LifeData& d, WorkArea& WORK) {
  if (!MethodChecks(s) || !Problems(s, d, WORK)) return false;
  // The logarithm of a time is needed for these distributions, so zero and negative times are
  // refused. The test relies on MethodChecks having confirmed the distribution code and cleared
  // the times of a purely nonparametric run.
  if (s.nonparametricOnly == 0 && s.timesGiven == 1 && OnPositiveTimes(s.distribution)) {  // POSVALCHK
    for (double t : s.times)
      if (t <= 0.0)
        return Fail2("* ERROR * For this distribution, specify times (values)",
                     "        * for estimating survival probabilities which are > 0.");
  }
  if (!ColumnsPerProblem(s, d, s.censColumns, "censoring", "Censoring", d.cens, &d.censTexts, WORK)) return false;
  if (!ColumnsPerProblem(s, d, s.freqColumns, "frequency", "Frequency", d.freqs, nullptr, WORK)) return false;
  for (const ScratchVector<double>& f : d.freqs)
    for (double v : f) {
      // A missing frequency is no error at this point and is passed over.
      if (!mIsPresentValue(v)) continue;
      if (v < 0.0) return mPutError("Use nonnegative frequencies."), false;
      if (v != std::floor(v)) return mPutError("Specify integer frequencies."), false;
    }
  // A censoring value says which entries of a censoring column mean censored, so it has no use
  // without such a column.
  if (s.censValueGiven == 1 && s.censColumns.empty())
    return mPutError("Specify censoring columns when a censoring value is used."), false;
  return StartProblems(s, d) && StorageCounts(s, d);
}
