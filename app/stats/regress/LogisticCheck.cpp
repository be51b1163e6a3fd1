// The data check of the logistic fits (LOGCHECK, see LogisticState.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/ModelSetup.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMaxCovariates = 50;

bool IsText(INT4 column) { return mGetRCTextWidth(VT_COL, column) > 0; }

// The values of numeric column c, rows 1..n (missing beyond its rows).
std::vector<double> Values(INT4 c, INT4 n, WorkArea& WORK) {
  std::vector<double> v(static_cast<size_t>(n), kMissingValue);
  const INT4 rows = std::min(mGetRCRowCt(VT_COL, c), n);
  const double* x = regress::Column(c, WORK);
  for (INT4 i = 0; i < rows; ++i) v[static_cast<size_t>(i)] = x[i];
  return v;
}

// The texts of text column c, rows 1..n.
std::vector<std::string> Texts(INT4 c, INT4 n) {
  std::vector<std::string> t(static_cast<size_t>(n));
  const size_t width = static_cast<size_t>(mGetRCTextWidth(VT_COL, c));
  for (INT4 row = 1; row <= std::min(mGetRCRowCt(VT_COL, c), n); ++row) {
    const char* cell = mGetColCellAddr(c, row, nullptr);
    if (cell != nullptr) t[static_cast<size_t>(row - 1)].assign(cell, width);
  }
  return t;
}

bool Whole(double v) { return v == std::trunc(v); }

// The two-column forms' counts: whole numbers of 0 or more (missing passes), and
// for ST and FT no first value above the second.
bool Counts(const LogisticState& s, const std::vector<double>& a, const std::vector<double>& b) {
  static const char* const kWhat[] = {"successes and trials", "successes and failures", "failures and trials"};
  const std::string first = std::string("* ERROR * The number of ") + kWhat[s.responseForm - 1] + " must be ";
  if (IsText(s.responses[0]) || IsText(s.responses[1]))
    return mLifeError2(first, "        * non-negative integers. "), false;
  for (const std::vector<double>* column : {&a, &b})
    for (const double v : *column)
      if (v != kMissingValue && (v < 0.0 || !Whole(v)))
        return mLifeError2(first, "        * non-negative integers. "), false;
  if (s.responseForm == 2) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != kMissingValue && a[i] > b[i])
      return mLifeError2(std::string("* ERROR * The number of ") + (s.responseForm == 1 ? "successes" : "failures") +
                             " must be less than or ",
                         "        * equal to the number of trials."),
             false;
  return true;
}

}  // namespace

bool LOGCHECK(LogisticState& s, WorkArea& WORK) {
  if (s.maxIterations == 0 && s.startColumn == 0)
    return mLifeError2("* ERROR * If you specify 0 iterations, you ", "        * must provide starting values."), false;
  const bool twoColumns = s.responses.size() == 2;
  if (twoColumns && s.responseForm == 0)
    return mLifeError2("* ERROR * When two response columns are specified either the",
                       "        * SF, ST, or FT subcommand must be used."),
           false;
  if (s.responseForm != 0 && s.freqGiven != 0)
    return mPutError("Frequency column cannot be used with SF, ST or FT subcommand."), false;
  for (const INT4 f : s.factors)
    if (!LISTHAS(s.modelColumns, f)) return mPutError("Factor not found as main effect in model."), false;
  if (static_cast<INT4>(s.factors.size()) > s.maxFactors)
    return mPutError("The maximum number of factor columns equals 9."), false;
  // The factors in the order of their first appearance among the model's columns,
  // the covariates the other model columns in model order.
  std::vector<INT4> factors;
  s.covariates.clear();
  for (const INT4 c : s.modelColumns) {
    if (LISTHAS(s.factors, c)) {
      factors.push_back(c);
      continue;
    }
    if (IsText(c)) return mPutError("Use numeric columns as covariates."), false;
    s.covariates.push_back(c);
  }
  s.factors = factors;
  if (static_cast<INT4>(s.covariates.size()) > kMaxCovariates)
    return mPutError("The maximum number of covariates columns equals 50."), false;
  s.noCovariates = s.covariates.empty() ? 1 : 0;

  const INT4 n = s.rowCount;
  std::vector<double> frequencies;
  if (!twoColumns && s.freqGiven != 0) {
    frequencies = Values(s.freqColumn, n, WORK);
    for (const double f : frequencies)
      if (f < 0.0) return mPutError("Use nonnegative frequencies."), false;
    for (const double f : frequencies)
      if (f != kMissingValue && !Whole(f)) return mPutError("Specify integer frequencies."), false;
  }
  std::vector<double> a, b;
  if (twoColumns) {
    if (!IsText(s.responses[0])) a = Values(s.responses[0], n, WORK);
    if (!IsText(s.responses[1])) b = Values(s.responses[1], n, WORK);
    if (!Counts(s, a, b)) return false;
  }

  // The rows in use.
  // Numeric columns are read in place; one shorter than the rows is copied with
  // missing values beyond its rows.
  std::vector<std::vector<double>> padded;
  const auto numeric = [&](INT4 c) -> std::span<const double> {
    if (mGetRCRowCt(VT_COL, c) >= n) return {regress::Column(c, WORK), static_cast<size_t>(n)};
    padded.push_back(Values(c, n, WORK));
    return padded.back();
  };
  std::vector<std::vector<std::string>> textFactors;
  RowValues values;
  for (const INT4 c : s.modelColumns) {
    if (IsText(c)) textFactors.push_back(Texts(c, n));
    else values.predictors.push_back(numeric(c));
  }
  // A text factor's empty text is its missing value, as a text response's is.
  for (const auto& t : textFactors) values.textResponses.push_back(&t);
  std::vector<std::string> texts;
  if (!twoColumns) {
    if (IsText(s.responses[0])) {
      texts = Texts(s.responses[0], n);
      values.textResponses.push_back(&texts);
    } else {
      values.numericResponses.push_back(numeric(s.responses[0]));
    }
  }
  s.usedRows.clear();
  // Room for every row at once: the list is not copied as it grows.
  s.usedRows.reserve(static_cast<size_t>(std::max<INT4>(n, 0)));
  for (INT4 row = 1; row <= n; ++row) {
    if (LMROWMIS(row, values)) continue;
    const size_t r = static_cast<size_t>(row - 1);
    if (!frequencies.empty() && (frequencies[r] == kMissingValue || frequencies[r] == 0.0)) continue;
    if (twoColumns && (a[r] == kMissingValue || b[r] == kMissingValue || (a[r] == 0.0 && b[r] == 0.0))) continue;
    s.usedRows.push_back(row);
  }
  if (s.usedRows.empty()) return mPutError("Missing values or 0 frequencies in every row."), false;
  return true;
}
