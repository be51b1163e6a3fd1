// The factorial analysis's data (see FactorialAnalysisData.h).
#include "doe/compute/FactorialAnalysisData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// The limit on a covariate's standard deviation at or below which FFGATHER calls it constant.
constexpr double kConstantSpread = 1.0e-12;

bool IsText(INT4 column) { return mGetRCTextWidth(VT_COL, column) > 0; }

std::vector<double> Values(INT4 column, INT4 rows) {
  const double* v = mGetRCValuePtr(VT_COL, column);
  // A column without a value pointer reads as all missing, which makes its rows unusable in
  // FFGATHER.
  if (v == nullptr) return std::vector<double>(static_cast<size_t>(rows), kMissingValue);
  return std::vector<double>(v, v + rows);
}

std::vector<std::string> Texts(INT4 column, INT4 rows) {
  std::vector<std::string> out;
  std::vector<char> buffer(static_cast<size_t>(mGetRCTextWidth(VT_COL, column)) + 2);
  for (INT4 row = 1; row <= rows; ++row) {
    const INT4 length = mGetColCellText(column, row, nullptr, buffer.data(), static_cast<INT4>(buffer.size()));
    // A negative length is taken as an empty text, which MissingIn then counts as missing.
    out.emplace_back(buffer.data(), static_cast<size_t>(std::max<INT4>(length, 0)));
  }
  return out;
}

// Fills either texts or values, never both; readers must look at the text flag before they index
// one of them.
CheckColumn Column(INT4 column, INT4 rows, WorkArea& WORK) {
  CheckColumn c;
  c.text = IsText(column);
  if (c.text) c.texts = Texts(column, rows);
  else c.values = Values(column, rows);
  c.label = mFactorialLabel(column, WORK);
  return c;
}

bool MissingIn(const CheckColumn& c, size_t row) {
  // A text cell is missing when it is empty or holds nothing but blanks.
  return c.text ? c.texts[row].find_first_not_of(' ') == std::string::npos : c.values[row] == kMissingValue;
}

// FFCOLCHECK: every column has rows, as many as the first response.
bool ColumnsAgree(const FfacOptions& s, INT4& N) {
  std::vector<INT4> columns = s.model.responses;
  columns.insert(columns.end(), s.model.factors.begin(), s.model.factors.end());
  columns.insert(columns.end(), s.ICOVAR.begin(), s.ICOVAR.end());
  if (s.BLKCOL > 0) columns.push_back(s.BLKCOL);
  if (s.CTPTCOL > 0) columns.push_back(s.CTPTCOL);
  // The first response sets the row count for all the others, so the model must have at least one
  // response.
  N = mFGetRCRowCt(VT_COL, s.model.responses[0], 0);
  for (const INT4 c : columns) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (rows != N) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  }
  return true;
}

// The group (1-based) of each row's value among the column's levels over the usable rows.
std::vector<INT4> Groups(const CheckColumn& c, const std::vector<double>& weights) {
  // The sorted distinct values are the levels, and a row's group is its place among them: 5, 2, 5,
  // 9 give the groups 2, 1, 2, 3. Unusable rows add no level and keep group 0. Values are compared
  // exactly, without a tolerance.
  std::vector<double> values;
  std::vector<std::string> texts;
  for (size_t r = 0; r < weights.size(); ++r) {
    if (weights[r] == kMissingValue) continue;
    if (c.text) texts.push_back(c.texts[r]);
    else values.push_back(c.values[r]);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  std::vector<INT4> groups(weights.size(), 0);
  for (size_t r = 0; r < weights.size(); ++r) {
    if (weights[r] == kMissingValue) continue;
    groups[r] = c.text ? static_cast<INT4>(std::lower_bound(texts.begin(), texts.end(), c.texts[r]) - texts.begin()) + 1
                       : static_cast<INT4>(std::lower_bound(values.begin(), values.end(), c.values[r]) - values.begin()) + 1;
  }
  return groups;
}

}  // namespace

std::string mFactorialLabel(INT4 column, WorkArea& WORK) {
  char text[8];
  const INT4 width = 8, unused = 0, style = 1, left = -1;
  VARLBL(VT_COL, column, FSTRING{text, width}, unused, width, style, left, WORK, WORK);
  // The string is built from the fixed length because the label is padded, not ended by a null.
  // For an all-blank label the search gives npos, npos + 1 wraps to 0, and the result is empty.
  std::string s(text, 8);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

bool FFGATHER(const FfacOptions& s, FactorialData& d, WorkArea& WORK) {
  if (!ColumnsAgree(s, d.N)) return false;
  const INT4 N = d.N;
  for (const INT4 c : s.model.responses) d.responses.push_back(Values(c, N));
  for (const INT4 c : s.ICOVAR) d.covariates.push_back(Values(c, N));
  FactorialDataCheck& c = d.check;
  for (const INT4 f : s.model.factors) c.factors.push_back(Column(f, N, WORK));
  c.hasBlocks = s.BLKCOL > 0;
  if (c.hasBlocks) c.blocks = Column(s.BLKCOL, N, WORK);
  c.hasCtpt = s.CTPTCOL > 0;
  if (c.hasCtpt) c.ctpt = Values(s.CTPTCOL, N);
  // Zero marks a usable row and kMissingValue an unusable one. The value -1 for a centre row comes
  // in only after this function.
  c.weights.assign(static_cast<size_t>(N), 0.0);
  d.usable = 0;
  for (size_t r = 0; r < static_cast<size_t>(N); ++r) {
    INT4 missingResponses = 0;
    for (const auto& y : d.responses) missingResponses += y[r] == kMissingValue ? 1 : 0;
    // Set when a row lacks some of the responses but not all of them; Notes turns it into a
    // warning.
    if (missingResponses > 0 && missingResponses < static_cast<INT4>(d.responses.size())) d.missingPattern = true;
    // One missing response leaves the row out for all responses, so they are fitted on the same
    // rows. The centre-point column is not tested here.
    bool unusable = missingResponses > 0;
    for (const auto& x : d.covariates) unusable = unusable || x[r] == kMissingValue;
    for (const CheckColumn& f : c.factors) unusable = unusable || MissingIn(f, r);
    if (c.hasBlocks) unusable = unusable || MissingIn(c.blocks, r);
    if (unusable) c.weights[r] = kMissingValue;
    else ++d.usable;
  }
  if (d.usable < 2) {
    mPutError("Fewer than two observations.");
    return false;
  }
  // The division needs a usable row, which the test for two observations above guarantees.
  const auto mean = [&c](const std::vector<double>& v) {
    double sum = 0.0, n = 0.0;
    for (size_t r = 0; r < v.size(); ++r)
      if (c.weights[r] != kMissingValue) sum += v[r], n += 1.0;
    return sum / n;
  };
  for (const auto& y : d.responses) d.runs.responseOffsets.push_back(mean(y));
  for (const auto& x : d.covariates) {
    const double m = mean(x);
    double ss = 0.0;
    for (size_t r = 0; r < x.size(); ++r)
      if (c.weights[r] != kMissingValue) ss += (x[r] - m) * (x[r] - m);
    // The divisor is at least 1 because usable is at least 2. A constant covariate would repeat
    // the constant column of the model.
    if (std::sqrt(ss / (d.usable - 1)) <= kConstantSpread) {
      mPutError("Constant covariate column.");
      return false;
    }
    d.runs.covariateCentres.push_back(m);
  }
  return true;
}

bool FFCHECKS(const FfacOptions& s, FactorialData& d) {
  FactorialDataCheck& c = d.check;
  c.inunit = s.INUNIT;
  c.levels = s.levels;
  c.fitc = s.FITC ? 1 : 0;
  c.line = mPutForcedLine;
  c.error = mPutError;
  // The unit check runs only after the level check has passed.
  const bool checked = FFLEVELCHECK(c) && FFUNITS(c);
  if (!checked) return false;
  // The result is held back so that the factor check below is cleared on failure as well.
  const bool centred = FFCENTER(c);
  // Whatever the centre points gave, the design dialogs no longer compare factor names.
  mDOEClearFactorCheck();
  return centred && !Failed();
}

// Call it after FFCHECKS: it reads the level tables, the block count and the centre marks in the
// weights.
void FFRUNS(const FfacOptions& s, FactorialData& d) {
  const FactorialDataCheck& c = d.check;
  FactorialRuns& r = d.runs;
  r.runs = d.N;
  // This is a pointer into the options, which must therefore outlive the runs.
  r.terms = &s.model.terms;
  r.status = c.weights;
  r.responses = d.responses;
  r.covariates = d.covariates;
  r.fitc = c.fitc != 0;
  // The numeric factors' values move: a copy of columns of a million rows costs
  // more than the rest of this step.
  for (size_t f = 0; f < d.check.factors.size(); ++f) {
    CheckColumn& col = d.check.factors[f];
    r.textFactor.push_back(col.text);
    if (col.text) {
      // A column of zeros holds the place of a text factor, so that factorValues keeps the index
      // of the factor; its levels are read from factorGroups.
      r.factorValues.emplace_back(static_cast<size_t>(d.N), 0.0);
    } else {
      r.factorValues.push_back(std::move(col.values));
      col.values.clear();
    }
    std::vector<INT4> groups;
    if (col.text) {
      // The low level is the first of the factor's level table (swapped by the checks when LEVE asks).
      const std::string& low = c.factorLevels[f].texts.front();
      // A text other than the low level gives 2, also in rows that are not usable.
      for (size_t row = 0; row < col.texts.size(); ++row) groups.push_back(col.texts[row] == low ? 1 : 2);
    }
    r.factorGroups.push_back(std::move(groups));
  }
  r.levels = c.levelTable;
  // Without an uncoded table the coded levels serve for both.
  r.uncodedLevels = c.uncodedTable.empty() ? c.levelTable : c.uncodedTable;
  // A single block adds no column to the model, so it is treated as no blocks and blockGroup stays
  // empty.
  r.blocks = c.blockLevels >= 2 ? c.blockLevels : 0;
  if (r.blocks > 0) r.blockGroup = Groups(c.blocks, c.weights);
}
