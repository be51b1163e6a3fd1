// One problem's LifeResponse: usable rows, censoring values, row order, patterns,
// values on the analysis scale and censoring kinds (see LifePrepare.h).
#include "stats/reliab/LifePrepare.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"

namespace {

constexpr double kFloor = 1e-52;

// LTVARTOL: max |value| of a variable times 1e-14.
double VarTol(std::span<const double> v) {
  double big = 0.0;
  for (double x : v)
    if (mIsPresentValue(x)) big = std::max(big, std::fabs(x));
  return big * 1e-14;
}

bool Same(double a, double b, double tol) {
  if (!mIsPresentValue(a) || !mIsPresentValue(b)) return !mIsPresentValue(a) && !mIsPresentValue(b);
  return std::fabs(a - b) <= 1e-12 * std::fabs(a) + tol;
}

// The problem's variables (LTPROBVARS): the start and end variable and the rows
// they have.
void Variables(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r) {
  const bool by = s.byColumn != 0;
  r.startVar = by ? 0 : p - 1;
  r.endVar = s.startEndForm == 0 ? r.startVar : (by ? 1 : r.startVar + d.pairs);
  r.variableLength = static_cast<INT4>(d.responses[r.startVar].size());
}

// Row i is a candidate: all rows of the start variable, or with BY the rows whose
// BY value is present, complete in every variable of the command.
bool Candidate(const LifeTestOptions& s, const LifeData& d, INT4 i) {
  return (s.byColumn == 0 || mIsPresentValue(d.by[i - 1])) &&
         (d.completeRow.empty() || d.completeRow[static_cast<size_t>(i - 1)] != 0);
}

// LTBYSELECT: the usable rows of BY level p.
void ByLevelRows(const LifeData& d, INT4 p, LifeResponse& r) {
  const double level = d.byLevels[p - 1], tol = VarTol(d.by);
  ScratchVector<INT4> rows;
  for (INT4 row : r.rows)
    if (std::fabs(d.by[row - 1] - level) <= 1e-12 * std::fabs(level) + tol) rows.push_back(row);
  r.rows.swap(rows);
}

// LTUSEROWS: the candidate rows with a response, a censoring value and a positive
// frequency, found in one pass.
void UsableRows(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r) {
  const INT4 column = s.byColumn != 0 ? 0 : p - 1;
  r.rows.reserve(static_cast<size_t>(r.variableLength));
  for (INT4 row = 1; row <= r.variableLength; ++row) {
    if (!Candidate(s, d, row)) continue;
    const double a = d.responses[r.startVar][row - 1], b = d.responses[r.endVar][row - 1];
    if (s.startEndForm == 0 ? !mIsPresentValue(a) : (!mIsPresentValue(a) && !mIsPresentValue(b))) continue;
    if (!d.cens.empty() && !mIsPresentValue(d.cens[column][row - 1])) continue;
    if (!d.freqs.empty()) {
      const double f = d.freqs[column][row - 1];
      if (!mIsPresentValue(f) || !(f > 0.0)) continue;
    }
    r.rows.push_back(row);
  }
}

// CENSVALUES and CENSVALCHK: the group (0 = the censoring value, first in the table)
// of each usable row's censoring value; `moved` when the value was not first. One
// pass finds the distinct values (more than two is refused at once).
bool CensorGroups(const LifeTestOptions& s, const ScratchVector<double>& cens, const std::vector<std::string>& texts,
                  const LifeResponse& r, ScratchVector<INT4>& group, INT4& distinct, INT4& moved) {
  double big = 0.0;
  for (INT4 row : r.rows) big = std::max(big, std::fabs(cens[row - 1]));
  const double tol = big * 1e-14;
  std::vector<double> table;
  for (INT4 row : r.rows) {
    const double x = cens[row - 1];
    if (std::none_of(table.begin(), table.end(), [&](double t) { return Same(t, x, tol); })) {
      if (table.size() == 2) return mPutError("Use 2 distinct values in censoring column."), false;
      table.push_back(x);
    }
  }
  std::sort(table.begin(), table.end());
  moved = 0;
  if (s.censValueGiven == 1) {
    const bool textColumn = !texts.empty();
    if ((s.censValueIsText == 1) != textColumn)
      return mPutError("Censoring value must be same type as censoring columns."), false;
    double value = s.censValue;
    if (textColumn) {  // the value's text against the column's texts, blanks after it ignored
      std::string v(s.censText.begin(), s.censText.end());
      const size_t end = v.find_last_not_of(' ');
      if (end == std::string::npos) return mPutError("The censoring value cannot be a missing value."), false;
      v.resize(end + 1);
      const auto it = std::find(texts.begin(), texts.end(), v);
      value = it == texts.end() ? -1.0 : static_cast<double>(it - texts.begin() + 1);
    } else if (!mIsPresentValue(value)) {
      return mPutError("The censoring value cannot be a missing value."), false;
    }
    size_t at = table.size();
    for (size_t i = 0; i < table.size(); ++i)
      if (std::fabs(value - table[i]) <= 1e-12 * std::fabs(value) + tol) at = i;
    if (at == table.size()) return mPutError("The censoring value does not appear in censoring column."), false;
    if (at != 0) std::swap(table[0], table[at]), moved = 1;
  }
  distinct = static_cast<INT4>(table.size());
  group.assign(static_cast<size_t>(r.variableLength) + 1, 1);
  for (INT4 row : r.rows) group[row] = Same(cens[row - 1], table[0], tol) ? 0 : 1;
  return true;
}

// One usable row with its sort keys.
struct RowKey {
  double start, end;
  INT4 group, row;
};

// Whether rows a and b agree in every predictor key.
bool SameKeys(const LifeData& d, INT4 a, INT4 b) {
  for (const ScratchVector<double>& k : d.keys)
    if (k[static_cast<size_t>(a - 1)] != k[static_cast<size_t>(b - 1)]) return false;
  return true;
}

// LTSORTROWS: ascending start, then end, then the censoring group with failures
// (group 1) before censored units of the same time, then LREG's predictor keys;
// stable. The keys are sorted
// together with the rows, in one contiguous array that the pattern pass then walks
// in order; values that the tolerance makes equal are merged into one pattern.
ScratchVector<RowKey> SortRows(const LifeData& d, LifeResponse& r, const ScratchVector<INT4>* group) {
  const ScratchVector<double>& a = d.responses[r.startVar];
  const ScratchVector<double>& b = d.responses[r.endVar];
  ScratchVector<RowKey> keys;
  keys.reserve(r.rows.size());
  for (INT4 row : r.rows) keys.push_back({a[row - 1], b[row - 1], group != nullptr ? -(*group)[row] : 0, row});
  // The usable rows come in ascending order, so the row number as the last key
  // makes the order that of a stable sort.
  std::sort(keys.begin(), keys.end(), [&d](const RowKey& x, const RowKey& y) {
    if (x.start != y.start) return x.start < y.start;
    if (x.end != y.end) return x.end < y.end;
    if (x.group != y.group) return x.group < y.group;
    for (const ScratchVector<double>& k : d.keys) {
      const double u = k[static_cast<size_t>(x.row - 1)], v = k[static_cast<size_t>(y.row - 1)];
      if (u != v) return u < v;
    }
    return x.row < y.row;
  });
  for (size_t i = 0; i < keys.size(); ++i) r.rows[i] = keys[i].row;
  return keys;
}

// LTPATTERNS, with the UPFA split that leaves exactly r - 1 observations first.
bool Patterns(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r, const ScratchVector<RowKey>& keys,
              bool censored) {
  const double ta = VarTol(d.responses[r.startVar]), tb = VarTol(d.responses[r.endVar]);
  const ScratchVector<double>* freqs = d.freqs.empty() ? nullptr : &d.freqs[s.byColumn != 0 ? 0 : p - 1];
  ScratchVector<INT4> groupOf;
  for (auto* v : {&r.firstRow, &groupOf, &r.rowPattern}) v->reserve(keys.size() + 1);
  for (auto* v : {&r.freq, &r.raw1, &r.raw2}) v->reserve(keys.size() + 1);
  double running = 0.0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const RowKey& k = keys[i];
    const double w = freqs == nullptr ? 1.0 : std::floor((*freqs)[k.row - 1] + 0.5);
    running += w;
    if (!NOBSCHK(running)) return false;
    const bool joins = i > 0 && Same(keys[i - 1].start, k.start, ta) && Same(keys[i - 1].end, k.end, tb) &&
                       groupOf.back() == k.group && SameKeys(d, keys[i - 1].row, k.row);
    if (joins) {
      r.freq.back() += w;
      r.firstRow.back() = std::min(r.firstRow.back(), k.row);
    } else {
      r.firstRow.push_back(k.row);
      r.freq.push_back(w);
      r.raw1.push_back(k.start);
      r.raw2.push_back(k.end);
      groupOf.push_back(k.group);
    }
    r.rowPattern.push_back(static_cast<INT4>(r.freq.size()) - 1);
  }
  if (!s.failureCensoring.empty()) {
    const double limit = s.failureCensoring[0] - 1.0;
    double cumulative = 0.0;
    for (size_t i = 0; i < r.freq.size(); ++i) {
      if (cumulative < limit && cumulative + r.freq[i] > limit) {
        const double first = limit - cumulative;
        const auto at = static_cast<long>(i);
        r.firstRow.insert(r.firstRow.begin() + at, r.firstRow[i]);
        r.raw1.insert(r.raw1.begin() + at, r.raw1[i]);
        r.raw2.insert(r.raw2.begin() + at, r.raw2[i]);
        groupOf.insert(groupOf.begin() + at, groupOf[i]);
        r.freq.insert(r.freq.begin() + at, first);
        r.freq[i + 1] -= first;
        for (INT4& q : r.rowPattern)
          if (q >= at) ++q;
        break;
      }
      cumulative += r.freq[i];
    }
  }
  r.kind.assign(r.freq.size(), kCensExact);
  if (censored)
    for (size_t i = 0; i < groupOf.size(); ++i) r.kind[i] = groupOf[i] == 0 ? 0 : kCensExact;
  return true;
}

// LTLOGDATA: the values on the analysis scale.
bool LogData(const LifeTestOptions& s, LifeResponse& r) {
  const INT4 base = s.nonparametricOnly == 1 ? 0 : mLifeLogBase(s.distribution);
  auto scale = [&](double v, double& y) {
    y = v;
    if (base == 0 || !mIsPresentValue(v)) return true;
    if (v < 0.0) return mPutError("Data must be >= 0 for this distribution."), false;
    const double t = v > kFloor ? v : kFloor;
    y = base == 1 ? std::log(t) : std::log10(t);
    return true;
  };
  r.y1.resize(r.raw1.size());
  for (size_t i = 0; i < r.raw1.size(); ++i)
    if (!scale(r.raw1[i], r.y1[i])) return false;
  if (s.startEndForm == 0) {  // one time column: the end is the start
    r.y2 = r.y1;
    return true;
  }
  r.y2.resize(r.raw2.size());
  for (size_t i = 0; i < r.raw2.size(); ++i)
    if (!scale(r.raw2[i], r.y2[i])) return false;
  return true;
}

}  // namespace

// LTCENSKIND (in LifeKinds.cpp).
bool LTCENSKIND(const LifeTestOptions& s, INT4 distinct, LifeResponse& r);

bool LTPREPARE(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r) {
  r = LifeResponse{};
  Variables(s, d, p, r);
  UsableRows(s, d, p, r);
  r.usedCount = static_cast<INT4>(r.rows.size());
  if (r.rows.empty()) return mPutError("Missing values or 0 frequencies in every row."), false;
  // The censoring values are those of all usable rows, before a BY level is chosen.
  ScratchVector<INT4> group;
  INT4 distinct = 0, moved = 0;
  const bool censored = !d.cens.empty();
  const size_t column = s.byColumn != 0 ? 0 : static_cast<size_t>(p - 1);
  if (censored && !CensorGroups(s, d.cens[column], d.censTexts[column], r, group, distinct, moved)) return false;
  if (s.byColumn != 0) {
    ByLevelRows(d, p, r);
    if (r.rows.empty()) return mPutError("Missing values or 0 frequencies in every row for a BY value."), false;
  }
  // Failures (group 1) before censored units: with the value moved the groups are
  // ordered the other way, which the group numbers already express.
  const ScratchVector<RowKey> keys = SortRows(d, r, censored ? &group : nullptr);
  if (!Patterns(s, d, p, r, keys, censored)) return false;
  if (!LogData(s, r)) return false;
  return LTCENSKIND(s, distinct, r);
}
