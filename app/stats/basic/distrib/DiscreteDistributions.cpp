// The discrete distributions of CDF, PDF and INVC: binomial, Poisson, the integers
// a..b and a user-defined distribution of two columns (DISCDIST).
#include <cmath>
#include <cstring>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "stats/basic/distrib/DistributionParams.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kTiny = 1e-12;
// A cumulative table ends once the probability comes this close to 1.
constexpr double kStopLevel = 1.0 - kSingle5E5;
constexpr double kLimit = 86.0;
// The Poisson has no largest value, so tables and inverse searches end at this count.
constexpr INT4 kPoissonLast = 500;

bool WholeNumber(double x) {
  INT4 whole = 0;
  NDECML(whole, 1, &x, x, x);
  return whole == 1;
}

void TableLine(INT4 value, double y) {
  OUTINT(value, 10);
  OUTSKIP(6);
  OUTREAL(y, 8, 4);
  OUTLINE();
}

void OutOfBounds() { REPERR(msg::kValueOutOfBounds, sev::kNote); }

// P(X = k) and P(X <= k) of a binomial or Poisson distribution for k = 0 .. last.
struct Terms {
  std::vector<double> t, c;
  // Beyond the stored terms a probability is 0 and a cumulative sum keeps its last value. This
  // covers k > n for the binomial and a Poisson walk that stopped early. k must not be negative,
  // and Cumulative needs at least one stored sum.
  double Term(INT4 k) const { return k < static_cast<INT4>(t.size()) ? t[static_cast<size_t>(k)] : 0.0; }
  double Cumulative(INT4 k) const { return k < static_cast<INT4>(c.size()) ? c[static_cast<size_t>(k)] : c.back(); }
};

// Returns false so that BuildTerms can record the error, mark the state as failed and leave in one
// statement.
bool Fail(CdfState& st) {
  REPERR(msg::kImpossible, sev::kSevere);
  st.failed = 1;
  return false;
}

// The terms up to `last` (limited to n for the binomial; for the Poisson the walk
// stops early once the terms past the mode have underflowed to 0).
bool BuildTerms(CdfState& st, INT4 last, Terms& terms, WorkArea& WORK) {
  terms = Terms{};
  if (st.dist == kPoisson) {
    const double mu = ARGREAL(1, WORK);
    double t = std::exp(-mu);
    // Each later term is a multiple of the first, so a first term that underflows to 0 would make
    // them all 0. This happens for mu above about 745.
    if (!(t > 0.0)) return Fail(st);
    double c = t;
    terms.t.push_back(t);
    terms.c.push_back(c);
    for (INT4 k = 1; k <= last; ++k) {
      // Each term follows from the one before, P(k) = P(k - 1) * mu / k, which avoids factorials
      // and powers that could overflow.
      t = t * mu / k;
      c += t;
      terms.t.push_back(t);
      terms.c.push_back(c);
      if (t == 0.0 && k > mu) break;
    }
    return true;
  }
  const INT4 n = ARGINT(1, WORK);
  const double p = ARGREAL(2, WORK);
  const double q = 1.0 - p;
  const INT4 top = last < n ? last : n;
  // Compares logarithms to see whether q^n is at least exp(-86), about 4.5e-38, and so can start
  // the upward recurrence.
  if (n * std::log(q) >= -kLimit) {
    double t = std::pow(q, n);
    double c = t;
    terms.t.push_back(t);
    terms.c.push_back(c);
    for (INT4 k = 1; k <= top; ++k) {
      // The ratio of neighbouring terms is p(n - k + 1) / (qk). For n = 4 and p = 0.5 the terms
      // start 0.0625, 0.25, 0.375.
      t = t * p * (n - k + 1) / (q * k);
      c += t;
      terms.t.push_back(t);
      terms.c.push_back(c);
    }
    return true;
  }
  // Neither end can start the recurrence when p^n is too small as well. With p = 0.5 this is so
  // from n = 125 on.
  if (n * std::log(p) < -kLimit) return Fail(st);
  // (1 - p)^n underflows: the terms come from the top, P(X = n) = p^n, and the
  // lower sums are 1 minus the upper ones.
  std::vector<double> fromTop(static_cast<size_t>(n) + 1);
  // Entry j holds P(X = n - j). All n + 1 terms are built even when fewer were asked for, because
  // the lower sums need everything above them.
  double u = std::pow(p, n);
  fromTop[0] = u;
  for (INT4 j = 1; j <= n; ++j) {
    u = u * q * (n - j + 1) / (p * j);
    fromTop[static_cast<size_t>(j)] = u;
  }
  terms.t.resize(static_cast<size_t>(top) + 1);
  terms.c.resize(static_cast<size_t>(top) + 1);
  double above = 0.0;  // P(X > k)
  // The term for k joins `above` after it has been used, so c[k] is 1 - P(X > k) and c[n] is
  // exactly 1.
  for (INT4 k = n; k >= 0; --k) {
    if (k <= top) {
      terms.t[static_cast<size_t>(k)] = fromTop[static_cast<size_t>(n - k)];
      terms.c[static_cast<size_t>(k)] = 1.0 - above;
    }
    above += fromTop[static_cast<size_t>(n - k)];
  }
  return true;
}

INT4 LastValue(const CdfState& st, WorkArea& WORK) { return st.dist == kPoisson ? kPoissonLast : ARGINT(1, WORK); }

// Three uses share this routine: argCount -1 prints a table and leaves the result arguments alone,
// kInverse fills Y and its neighbour, and the rest set Y alone.
void BinomialOrPoisson(CdfState& st, const double& x, double& Y, double& upperProb, double& lowerValue,
                       double& lowerProb, WorkArea& WORK) {
  Terms terms;
  const INT4 last = LastValue(st, WORK);
  if (st.argCount == -1) {
    if (!BuildTerms(st, last, terms, WORK)) return;
    const auto y = [&](INT4 k) { return st.kind == kPdf ? terms.Term(k) : terms.Cumulative(k); };
    INT4 start = -1;
    // Starts one row before the first k >= 1 that reaches the threshold. For n = 20 and p = 0.5
    // the cumulative values are about 1e-6, 2e-5 and 2e-4, so the table starts at 1. P(0) is
    // consulted on its own only if no later row qualifies.
    for (INT4 k = 1; k <= last && start < 0; ++k) {
      if (y(k) >= kSingle5E5) start = k - 1;
    }
    if (start < 0 && y(0) >= kSingle5E5) start = 0;
    if (start < 0) {
      OUTLINE();
      mPutText(" * No probabilities greater than 5.0e-5");
      OUTLINE();
      OUTLINE();
      return;
    }
    TableLine(start, y(start));
    for (INT4 v = start + 1; v <= last; ++v) {
      TableLine(v, y(v));
      // The test follows the printing, so the table includes the first row that falls below the
      // threshold or comes close enough to 1.
      if (y(v) < kSingle5E5 || y(v) >= kStopLevel) break;
    }
    return;
  }
  if (st.kind == kInverse) {
    // A Poisson sum reaches 1 at no finite count, so the largest accepted probability is just
    // below 1.
    const double hi = st.dist == kPoisson ? 1.0 - kTiny : 1.0;
    if (x < 0.0 || x > hi) return OutOfBounds();
    if (!BuildTerms(st, last, terms, WORK)) return;
    // Zero is the smallest value, so there is no neighbour below it: lowerValue gets its marker
    // and lowerProb is left as it was.
    if (x <= terms.Term(0)) {
      Y = 0.0;
      upperProb = terms.Term(0);
      lowerValue = kNoLowerValue;
      return;
    }
    // Finds the smallest k whose cumulative probability reaches x, or `last` if none does. For n =
    // 2, p = 0.5 and x = 0.6 the sums are 0.25, 0.75, 1, so Y is 1 with 0.75, and the lower
    // neighbour is 0 with 0.25.
    INT4 k = 1;
    while (k < last && x > terms.Cumulative(k)) ++k;
    Y = k;
    upperProb = terms.Cumulative(k);
    lowerValue = k - 1;
    lowerProb = terms.Cumulative(k - 1);
    return;
  }
  if (x < 0.0) {
    Y = 0.0;
    return;
  }
  if (st.kind == kPdf && !WholeNumber(x)) {
    Y = 0.0;
    return;
  }
  const double whole = std::floor(x);
  // The value is capped before the cast, because converting a double outside the integer's range
  // is undefined. BuildTerms still stops at n, or where the Poisson terms vanish.
  const INT4 k = whole > 2147000000.0 ? 2147000000 : static_cast<INT4>(whole);
  if (!BuildTerms(st, k, terms, WORK)) return;
  Y = st.kind == kPdf ? terms.Term(k) : terms.Cumulative(k);
}

void INTEDIST(CdfState& st, const double& x, double& Y, double& upperProb, double& lowerValue, double& lowerProb,
              WorkArea& WORK) {
  const INT4 a = ARGINT(1, WORK), b = ARGINT(2, WORK);
  // Worked out in double, since b - a + 1 can exceed the integer range when a is far below zero.
  const double m = static_cast<double>(b) - a + 1.0;
  const double h = 1.0 / m;
  if (st.argCount == -1) {
    bool printed = false;
    for (INT4 v = a; v <= b; ++v) {
      const double y = st.kind == kPdf ? h : (static_cast<double>(v) - a + 1.0) * h;
      if (y > kSingle5E5) {
        TableLine(v, y);
        printed = true;
      }
      // Leaves before the increment, which would overflow if b were the largest integer.
      if (v == b) break;
    }
    if (!printed) {
      OUTLINE();
      mPutText("    All probabilities < .00005");
    }
    return;
  }
  if (st.kind == kInverse) {
    if (x < 0.0 || x > 1.0) return OutOfBounds();
    // For 1 to 10 and x = 0.25, floor(2.5 + 1) gives 3, with probability 0.3 and lower neighbour 2
    // at 0.2. At x = 1 the formula gives 11, which the clamp brings back to 10.
    double y = std::floor(m * x + a);
    if (y < a) y = a;
    if (y > b) y = b;
    Y = y;
    upperProb = (y - a + 1.0) * h;
    if (y == a) {
      lowerValue = kNoLowerValue;
    } else {
      lowerValue = y - 1.0;
      lowerProb = upperProb - h;
    }
    return;
  }
  // k stays a double, so a huge x can be compared with a and b without an integer conversion.
  const double k = std::floor(x);
  if (k < a) Y = 0.0;
  else if (k > b) Y = st.kind == kPdf ? 0.0 : 1.0;
  else if (st.kind == kPdf) Y = WholeNumber(x) ? h : 0.0;
  else Y = (k - a + 1.0) * h;
}

struct DiscreteColumns {
  INT4 n = 0;
  INT4 values = 0, probs = 0;  // work-area starts: row r is word start + r
};

DiscreteColumns Columns() {
  DiscreteColumns d;
  // The rows are counted on the probability column, so the value column must have at least as
  // many.
  d.n = mFGetRCRowCt(VT_COL, mArgRef(2), 0);
  d.values = mFGetRCAddress(VT_COL, mArgRef(1), 0);
  d.probs = mFGetRCAddress(VT_COL, mArgRef(2), 0);
  return d;
}

// Goes through every row, so the values may be in any order. The tolerance lets a value that
// differs from x by rounding count as equal.
double DiscreteCdf(const DiscreteColumns& d, double x, WorkArea& WORK) {
  double sum = 0.0;
  for (INT4 r = 1; r <= d.n; ++r) {
    if (WORK.Word(d.values + r) <= x + kTiny) sum += WORK.Word(d.probs + r);
  }
  return sum;
}

void DISCCDF(const CdfState& st, const double& x, double& Y, WorkArea& WORK) {
  const DiscreteColumns d = Columns();
  if (st.argCount == -1) {
    // Rows are printed in worksheet order, not sorted. Each cumulative entry scans the columns
    // again, so the work grows with the square of the row count.
    for (INT4 r = 1; r <= d.n; ++r) {
      const double v = WORK.Word(d.values + r);
      OUTREAL(v, 10, 2);
      OUTSKIP(6);
      OUTREAL(st.kind == kPdf ? WORK.Word(d.probs + r) : DiscreteCdf(d, v, WORK), 8, 4);
      OUTLINE();
    }
    return;
  }
  if (st.kind == kCdf) {
    Y = DiscreteCdf(d, x, WORK);
    return;
  }
  // A value not listed has probability 0. If several rows match x, the first one supplies the
  // probability.
  Y = 0.0;
  for (INT4 r = 1; r <= d.n; ++r) {
    if (std::fabs(WORK.Word(d.values + r) - x) <= kTiny) {
      Y = WORK.Word(d.probs + r);
      return;
    }
  }
}

void DISCINV(CdfState& st, const double& x, double& Y, double& upperProb, double& lowerValue, double& lowerProb,
             INT4& perInput, WorkArea& WORK) {
  const DiscreteColumns d = Columns();
  // The ascending order is built when perInput is 0 and kept in st. A call with a nonzero perInput
  // uses the stored order, so it must follow a call that built it for the same columns.
  if (perInput == 0) {
    st.discreteOrder.clear();
    bool any = false;
    double lastChosen = 0.0;
    // Each step picks the row with the smallest value above the last one chosen: values 5, 2, 9
    // give rows 2, 1, 3.
    for (INT4 step = 0; step < d.n; ++step) {
      INT4 best = -1;
      for (INT4 r = 1; r <= d.n; ++r) {
        const double v = WORK.Word(d.values + r);
        if (any && !(v > lastChosen)) continue;
        if (best < 0 || v < WORK.Word(d.values + best)) best = r;
      }
      // A repeated value is passed over, so the distinct values run out before d.n steps. That
      // marks the state as failed instead of leaving a short order.
      if (best < 0) {
        st.failed = 1;
        return;
      }
      st.discreteOrder.push_back(best);
      lastChosen = WORK.Word(d.values + best);
      any = true;
    }
  }
  if (x < 0.0 || x > 1.0) return OutOfBounds();
  const auto value = [&](size_t j) { return WORK.Word(d.values + st.discreteOrder[j]); };
  const auto prob = [&](size_t j) { return WORK.Word(d.probs + st.discreteOrder[j]); };
  // Position 0 is read without a test, so the order must hold at least one row.
  if (x <= prob(0)) {
    Y = value(0);
    upperProb = prob(0);
    lowerValue = kNoLowerValue;
    return;
  }
  double c = prob(0);
  for (size_t j = 1; j < st.discreteOrder.size(); ++j) {
    c += prob(j);
    // The tolerance keeps rounding in the running sum from pushing the answer one value too far.
    // With probabilities 0.2, 0.3, 0.5 and x = 0.5 the second value is chosen, with 0.5 above and
    // 0.2 below.
    if (c + kTiny >= x) {
      Y = value(j);
      upperProb = c;
      lowerValue = value(j - 1);
      lowerProb = c - prob(j);
      return;
    }
  }
  // Reached when the probabilities add up to less than x even with the tolerance; the largest
  // value is then the answer.
  const size_t L = st.discreteOrder.size() - 1;
  Y = value(L);
  lowerValue = value(L);
  upperProb = c;
  lowerProb = c - prob(L);
}

}  // namespace

void DISCDIST(CdfState& st, const double& x, double& Y, double& upperProb, double& lowerValue, double& lowerProb,
              INT4& perInput, WorkArea& WORK) {
  switch (st.dist) {
    case kBinomial:
    case kPoisson:
      BinomialOrPoisson(st, x, Y, upperProb, lowerValue, lowerProb, WORK);
      return;
    case kInteger:
      INTEDIST(st, x, Y, upperProb, lowerValue, lowerProb, WORK);
      return;
    case kDiscrete:
      // A table request goes to DISCCDF whatever the kind, because that routine does the printing;
      // DISCINV needs an actual probability x.
      if (st.kind == kInverse && st.argCount != -1) {
        DISCINV(st, x, Y, upperProb, lowerValue, lowerProb, perInput, WORK);
      } else {
        DISCCDF(st, x, Y, WORK);
      }
      return;
    default:
      return;
  }
}
