// One problem's LifeResponse: usable rows, censoring values, row order, patterns,
// values on the analysis scale and censoring kinds (see LifePrepare.h).
#include "stats/reliab/LifePrepare.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/shared/LifeOutput.h"

namespace {

constexpr double kFloor = 1e-52;

bool Present(double v) { return v < kMissingValue; }

bool Fail(const char* text) {
  mLifeError(text);
  return false;
}

// LTVARTOL: max |value| of a variable times 1e-14.
double VarTol(const std::vector<double>& v) {
  double big = 0.0;
  for (double x : v)
    if (Present(x)) big = std::max(big, std::fabs(x));
  return big * 1e-14;
}

bool Same(double a, double b, double tol) {
  if (!Present(a) || !Present(b)) return !Present(a) && !Present(b);
  return std::fabs(a - b) <= 1e-12 * std::fabs(a) + tol;
}

// The problem's variables and candidate rows (LTPROBVARS, the BY rows of level p).
std::vector<INT4> Candidates(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r) {
  const bool by = s.byColumn != 0;
  r.startVar = by ? 0 : p - 1;
  r.endVar = s.startEndForm == 0 ? r.startVar : (by ? 1 : r.startVar + d.pairs);
  const std::vector<double>& start = d.responses[r.startVar];
  r.variableLength = static_cast<INT4>(start.size());
  std::vector<INT4> rows;
  for (INT4 i = 1; i <= r.variableLength; ++i) {
    if (by) {
      const double level = d.byLevels[p - 1], v = d.by[i - 1];
      if (!Present(v) || std::fabs(v - level) > 1e-12 * std::fabs(level) + VarTol(d.by)) continue;
    }
    rows.push_back(i);
  }
  return rows;
}

// LTUSEROWS.
void UsableRows(const LifeTestOptions& s, const LifeData& d, INT4 p, const std::vector<INT4>& candidates,
                LifeResponse& r) {
  const INT4 column = s.byColumn != 0 ? 0 : p - 1;
  for (INT4 row : candidates) {
    const double a = d.responses[r.startVar][row - 1], b = d.responses[r.endVar][row - 1];
    if (s.startEndForm == 0 ? !Present(a) : (!Present(a) && !Present(b))) continue;
    if (!d.cens.empty() && !Present(d.cens[column][row - 1])) continue;
    if (!d.freqs.empty()) {
      const double f = d.freqs[column][row - 1];
      if (!Present(f) || !(f > 0.0)) continue;
    }
    r.rows.push_back(row);
  }
}

// CENSVALUES and CENSVALCHK: the group (0 = the censoring value, first in the table)
// of each usable row's censoring value; `moved` when the value was not first.
bool CensorGroups(const LifeTestOptions& s, const std::vector<double>& cens, const LifeResponse& r,
                  std::vector<INT4>& group, INT4& distinct, INT4& moved) {
  double big = 0.0;
  std::vector<double> v;
  for (INT4 row : r.rows) v.push_back(cens[row - 1]), big = std::max(big, std::fabs(cens[row - 1]));
  const double tol = big * 1e-14;
  std::sort(v.begin(), v.end());
  std::vector<double> table;
  for (double x : v)
    if (table.empty() || !Same(table.back(), x, tol)) table.push_back(x);
  if (table.size() >= 3) return Fail("Use 2 distinct values in censoring column.");
  moved = 0;
  if (s.censValueGiven == 1) {
    if (s.censValueIsText == 1) return Fail("Censoring value must be same type as censoring columns.");
    if (!Present(s.censValue)) return Fail("The censoring value cannot be a missing value.");
    size_t at = table.size();
    for (size_t i = 0; i < table.size(); ++i)
      if (std::fabs(s.censValue - table[i]) <= 1e-12 * std::fabs(s.censValue) + tol) at = i;
    if (at == table.size()) return Fail("The censoring value does not appear in censoring column.");
    if (at != 0) std::swap(table[0], table[at]), moved = 1;
  }
  distinct = static_cast<INT4>(table.size());
  group.assign(static_cast<size_t>(r.variableLength) + 1, 1);
  for (INT4 row : r.rows) group[row] = Same(cens[row - 1], table[0], tol) ? 0 : 1;
  return true;
}

// LTSORTROWS: ascending start, then end, then the censoring group with failures
// before censored units of the same time; stable.
void SortRows(const LifeData& d, LifeResponse& r, const std::vector<INT4>* group) {
  const std::vector<double>& a = d.responses[r.startVar];
  const std::vector<double>& b = d.responses[r.endVar];
  const double ta = VarTol(a), tb = VarTol(b);
  std::stable_sort(r.rows.begin(), r.rows.end(), [&](INT4 x, INT4 y) {
    const double ax = a[x - 1], ay = a[y - 1];
    if (!Same(ax, ay, ta)) return ax < ay;
    const double bx = b[x - 1], by = b[y - 1];
    if (!Same(bx, by, tb)) return bx < by;
    return group != nullptr && (*group)[x] > (*group)[y];  // failures (group 1) first
  });
}

// LTPATTERNS, with the UPFA split that leaves exactly r - 1 observations first.
bool Patterns(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r, const std::vector<INT4>* group) {
  const std::vector<double>& a = d.responses[r.startVar];
  const std::vector<double>& b = d.responses[r.endVar];
  const double ta = VarTol(a), tb = VarTol(b);
  const INT4 column = s.byColumn != 0 ? 0 : p - 1;
  std::vector<INT4> groupOf;
  double running = 0.0;
  for (size_t i = 0; i < r.rows.size(); ++i) {
    const INT4 row = r.rows[i];
    const double w = d.freqs.empty() ? 1.0 : std::floor(d.freqs[column][row - 1] + 0.5);
    running += w;
    if (!NOBSCHK(running)) return false;
    const INT4 g = group != nullptr ? (*group)[row] : 0;
    const bool joins = i > 0 && Same(a[r.rows[i - 1] - 1], a[row - 1], ta) &&
                       Same(b[r.rows[i - 1] - 1], b[row - 1], tb) && groupOf.back() == g;
    if (joins) {
      r.freq.back() += w;
      r.firstRow.back() = std::min(r.firstRow.back(), row);
    } else {
      r.firstRow.push_back(row);
      r.freq.push_back(w);
      groupOf.push_back(g);
    }
  }
  if (!s.failureCensoring.empty()) {
    const double limit = s.failureCensoring[0] - 1.0;
    double cumulative = 0.0;
    for (size_t i = 0; i < r.freq.size(); ++i) {
      if (cumulative < limit && cumulative + r.freq[i] > limit) {
        const double first = limit - cumulative;
        r.firstRow.insert(r.firstRow.begin() + static_cast<long>(i), r.firstRow[i]);
        r.freq.insert(r.freq.begin() + static_cast<long>(i), first);
        r.freq[i + 1] -= first;
        break;
      }
      cumulative += r.freq[i];
    }
  }
  for (INT4 row : r.firstRow) {
    r.raw1.push_back(a[row - 1]);
    r.raw2.push_back(b[row - 1]);
  }
  r.kind.assign(r.freq.size(), kCensExact);
  if (group != nullptr)
    for (size_t i = 0; i < r.firstRow.size(); ++i) r.kind[i] = (*group)[r.firstRow[i]] == 0 ? 0 : kCensExact;
  return true;
}

// LTLOGDATA: the values on the analysis scale.
bool LogData(const LifeTestOptions& s, LifeResponse& r) {
  const INT4 base = s.nonparametricOnly == 1 ? 0 : mLifeLogBase(s.distribution);
  auto scale = [&](double v, double& y) {
    y = v;
    if (base == 0 || !Present(v)) return true;
    if (v < 0.0) return Fail("Data must be >= 0 for this distribution.");
    const double t = v > kFloor ? v : kFloor;
    y = base == 1 ? std::log(t) : std::log10(t);
    return true;
  };
  r.y1.resize(r.raw1.size());
  r.y2.resize(r.raw2.size());
  for (size_t i = 0; i < r.raw1.size(); ++i)
    if (!scale(r.raw1[i], r.y1[i]) || !scale(r.raw2[i], r.y2[i])) return false;
  return true;
}

}  // namespace

// LTCENSKIND (in LifeKinds.cpp).
bool LTCENSKIND(const LifeTestOptions& s, INT4 distinct, LifeResponse& r);

bool LTPREPARE(const LifeTestOptions& s, const LifeData& d, INT4 p, LifeResponse& r) {
  r = LifeResponse{};
  const std::vector<INT4> candidates = Candidates(s, d, p, r);
  UsableRows(s, d, p, candidates, r);
  r.usedCount = static_cast<INT4>(r.rows.size());
  if (r.rows.empty())
    return Fail(s.byColumn != 0 ? "Missing values or 0 frequencies in every row for a BY value."
                                : "Missing values or 0 frequencies in every row.");
  std::vector<INT4> group;
  INT4 distinct = 0, moved = 0;
  const bool censored = !d.cens.empty();
  if (censored && !CensorGroups(s, d.cens[s.byColumn != 0 ? 0 : p - 1], r, group, distinct, moved)) return false;
  // Failures (group 1) before censored units: with the value moved the groups are
  // ordered the other way, which the group numbers already express.
  SortRows(d, r, censored ? &group : nullptr);
  if (!Patterns(s, d, p, r, censored ? &group : nullptr)) return false;
  if (!LogData(s, r)) return false;
  return LTCENSKIND(s, distinct, r);
}
