// The shared routines of the logistic summaries (see LogisticSummary.h).
#include "stats/regress/LogisticSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "compute/LinearSolve.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/InlineExpLog.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/regress/KeyOrder.h"

namespace {

// The order of (key, pattern) pairs that ranks patterns by key with ties in
// pattern order: the order of a stable sort by key, as a total order.
template <typename Index>
bool InRank(const std::pair<double, Index>& a, const std::pair<double, Index>& b) {
  return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
}

}  // namespace

void GOFHEAD() {
  mPutLine("Goodness-of-Fit Tests");
  OUTLINE();
  mPutLine("Method                Chi-Square    DF      P");
}

void GOFROW(double chi, INT4 df, std::string_view name, INT4 n) {
  const double p = !(chi < kMissingValue) || df < 1 ? kMissingValue : UPTAIL1(df, chi);
  const std::string_view shown = name.substr(0, static_cast<size_t>(std::max<INT4>(n, 0)));
  mPutText(shown);
  OUTTAB(23);
  OUTREAL(chi, 10, 3);
  OUTSKIP(1);
  OUTINT(df, 5);
  OUTSKIP(2);
  OUTREAL(p, 5, 3);
  OUTLINE();
}

namespace {

template <typename Log>
double DevianceResidual(double y, double f, double n, double p, double q, double r, const Log& log) {
  double d = 0.0;
  if (0.0 < y) d += y * log(y / (n * p));
  if (0.0 < f) d += f * log(f / (n * q));
  const double root = SAFESQRT(2.0 * std::fabs(d));
  return r < 0.0 && root < kMissingValue ? -root : root;
}

}  // namespace

double DEVRES(double y, double f, double n, double p, double q, double r) {
  return DevianceResidual(y, f, n, p, q, r, [](double x) { return SAFELOG(x); });
}

// The ratios are positive: y and f are, and n p and n q at least 1e-12 n.
double mDevianceResidual(double y, double f, double n, double p, double q, double r) {
  return DevianceResidual(y, f, n, p, q, r, [](double x) { return mLogInline(x); });
}

double LOGLEVER(const BinaryCells& binary, size_t m, const BinaryCells::Values& v, const std::vector<double>& R,
                std::vector<double>& row, INT4& failures) {
  double response = 0.0;
  if (!binary.row(m, v, row.data(), response)) return 0.0;
  // TRISOL's solve, the zero diagonal it refuses looked for here.
  const INT4 n = static_cast<INT4>(row.size());
  for (INT4 j = 1; j <= n; ++j)
    if (R[static_cast<size_t>(j) * static_cast<size_t>(j + 1) / 2 - 1] == 0.0) {
      ++failures;
      return kMissingValue;
    }
  mSolveTransposed(R.data(), n, row.data());
  double h = 0.0;
  for (const double x : row) h += x * x;
  return h;
}

std::vector<double> LOGROWSR(INT4 flag, INT4 first, INT4 last, const std::vector<INT4>& list) {
  std::vector<double> rows;
  if (flag < 1) return rows;
  const INT4 count = (last - first + 2) / 2;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 at = first + 2 * i;
    if (at < 1 || at > static_cast<INT4>(list.size())) break;
    rows.push_back(static_cast<double>(list[static_cast<size_t>(at - 1)]));
  }
  return rows;
}

INT4 LOGROWSR(INT4 flag, INT4 first, INT4 last, INT4 n, const std::vector<INT4>& list, WorkArea& WORK) {
  if (flag < 1 || Failed()) return 0;
  INT4 index = 0;
  WRKGET(n, kWorkDoubles, index, WORK);
  if (Failed()) return 0;
  const std::vector<double> rows = LOGROWSR(flag, first, last, list);
  for (INT4 i = 0; i < n; ++i)
    WORK.SetWord(index + i, static_cast<size_t>(i) < rows.size() ? rows[static_cast<size_t>(i)] : kMissingValue);
  return index;
}

std::vector<INT4> mRankedPatterns(std::span<const double> keys) {
  std::vector<INT4> order(keys.size());
  mRankedPatterns(keys, order);
  return order;
}

void mRankedPatterns(std::span<const double> keys, std::span<INT4> order) {
  // The pattern numbers sorted in place by their keys (no array of pairs beside
  // them), ties by number: the order of InRank over (key, pattern) pairs.
  for (size_t m = 0; m < keys.size(); ++m) order[m] = static_cast<INT4>(m + 1);
  const double* key = keys.data();
  // From the numbers in ascending order, a stable sort by key is that order.
  if (mStableKeyOrder(key, order)) return;
  std::sort(order.begin(), order.end(), [key](INT4 a, INT4 b) {
    const double ka = key[a - 1], kb = key[b - 1];
    return ka < kb || (!(kb < ka) && a < b);
  });
}

namespace {

// The passes over the ranked patterns read each pattern's values scattered over
// the arrays: they ask for those of the pattern this many ranks ahead.
constexpr size_t kAhead = 16;

// HLTEST over the ranked patterns (order: pattern numbers, 1-based), with each
// pattern's trials and events (0-based pattern) from the callers' accessors;
// ahead(m) asks for pattern m's values before they are read.
template <typename Trials, typename Events, typename Ahead>
void HosmerLemeshowGroups(HosmerLemeshow& hl, INT4 g, std::span<const double> p, const Trials& trials,
                          const Events& events, const Ahead& ahead, std::span<const INT4> order, INT4 level,
                          bool notEstimated) {
  const size_t npat = p.size();
  // Trial counts are whole numbers; their total may pass 32 bits once multiplied
  // by the group number.
  int64_t N = 0;
  for (size_t m = 0; m < npat; ++m) N += static_cast<int64_t>(trials(m));
  const int64_t groups = std::max<INT4>(g, 1);
  const int64_t share = N / groups;
  int64_t cum = 0;
  size_t next = 0;
  for (int64_t i = 1; next < npat; ++i) {
    const int64_t target = std::max(cum + share, i * N / groups);
    double o = 0.0, e = 0.0, t = 0.0;
    while (next < npat) {
      if (next + kAhead < npat) {
        const size_t later = static_cast<size_t>(order[next + kAhead] - 1);
        __builtin_prefetch(p.data() + later);
        ahead(later);
      }
      const size_t m = static_cast<size_t>(order[next++] - 1);
      const double n = trials(m);
      t += n;
      cum += static_cast<int64_t>(n);
      o += events(m);
      e += n * p[m];
      if (cum >= target) break;
    }
    const double pbar = e / t;
    hl.statistic += (o - t * pbar) * (o - t * pbar) / (t * pbar * (1.0 - pbar));
    if (level >= 2) {
      hl.observed.push_back(o);
      hl.expected.push_back(e);
      hl.trials.push_back(t);
    }
    hl.groups = static_cast<INT4>(i);
  }
  hl.df = notEstimated ? hl.groups : hl.groups - 2;
  hl.p = hl.df > 0 ? UPTAIL1(hl.df, hl.statistic) : kMissingValue;
}

}  // namespace

HosmerLemeshow HLTEST(INT4 g, const std::vector<double>& p, const std::vector<double>& trials,
                      const std::vector<double>& events, INT4 level, bool notEstimated) {
  HosmerLemeshow hl;
  hl.order = mRankedPatterns(p);
  const auto ahead = [&](size_t m) {
    __builtin_prefetch(trials.data() + m);
    __builtin_prefetch(events.data() + m);
  };
  HosmerLemeshowGroups(
      hl, g, p, [&](size_t m) { return trials[m]; }, [&](size_t m) { return events[m]; }, ahead, hl.order, level,
      notEstimated);
  return hl;
}

HosmerLemeshow HLTEST(INT4 g, std::span<const double> p, const LogisticCells& cells, std::span<const INT4> order,
                      INT4 level, bool notEstimated) {
  HosmerLemeshow hl;
  HosmerLemeshowGroups(
      hl, g, p, [&](size_t m) { return cells.trials(m); }, [&](size_t m) { return cells.counts(m)[0]; },
      [&](size_t m) { __builtin_prefetch(cells.counts(m).data()); }, order, level, notEstimated);
  return hl;
}

namespace {

// The tie groups of one value's pass over the ranked patterns (key(i) and
// pattern(i) of rank i): each group's pairs with the groups before it. E: a
// pattern's observations at value l; F: those at later values (its trials less
// `upTo`, its observations up to value l).
template <typename Key, typename Pattern, typename UpTo, typename Ahead>
void AssociationPass(Association& a, const LogisticCells& cells, size_t l, const Key& key, const Pattern& pattern,
                     const UpTo& upTo, const Ahead& ahead) {
  const size_t npat = cells.patterns();
  double sumE = 0.0, sumF = 0.0;
  for (size_t i = 0; i < npat;) {
    const double k0 = key(i);
    double e = 0.0, f = 0.0;
    for (; i < npat && key(i) <= k0 + 0.002; ++i) {
      if (i + kAhead < npat) ahead(i + kAhead);
      const size_t m = pattern(i);
      e += cells.counts(m)[l];
      f += cells.trials(m) - upTo(m);
    }
    a.tied += e * f;
    a.concordant += e * sumF;
    a.discordant += f * sumE;
    sumE += e;
    sumF += f;
  }
}

// The totals, percentages and measures from the pair counts; N the observations.
void AssociationMeasures(Association& a, const LogisticCells& cells) {
  double N = 0.0;
  for (size_t m = 0; m < cells.patterns(); ++m)
    for (const double v : cells.counts(m)) N += v;
  a.total = a.concordant + a.discordant + a.tied;
  a.percentConcordant = 100.0 * a.concordant / a.total;
  a.percentDiscordant = 100.0 * a.discordant / a.total;
  a.percentTied = 100.0 * a.tied / a.total;
  a.somersD = (a.concordant - a.discordant) / a.total;
  a.gamma = a.concordant + a.discordant > 0.0 ? (a.concordant - a.discordant) / (a.concordant + a.discordant)
                                               : kMissingValue;
  a.tauA = (a.concordant - a.discordant) / (N * (N - 1.0) / 2.0);
}

}  // namespace

Association ASSOCMS(const std::vector<double>& keys, const LogisticCells& cells) {
  Association a;
  const size_t npat = cells.patterns();
  const size_t passes = npat == 0 ? 0 : keys.size() / npat;
  // Per pattern, the observations up to the value of the pass.
  std::vector<double> cumulative(npat, 0.0);
  // The patterns ranked by key, ties in pattern order: (key, pattern) pairs.
  std::vector<std::pair<double, size_t>> ranked(npat);
  for (size_t l = 0; l < passes; ++l) {
    for (size_t m = 0; m < npat; ++m) {
      cumulative[m] += cells.counts(m)[l];
      ranked[m] = {keys[m * passes + l], m};
    }
    std::sort(ranked.begin(), ranked.end(), InRank<size_t>);
    AssociationPass(
        a, cells, l, [&](size_t i) { return ranked[i].first; }, [&](size_t i) { return ranked[i].second; },
        [&](size_t m) { return cumulative[m]; },
        [&](size_t i) {
          __builtin_prefetch(cells.counts(ranked[i].second).data());
          __builtin_prefetch(cumulative.data() + ranked[i].second);
        });
  }
  AssociationMeasures(a, cells);
  return a;
}

Association ASSOCMS(std::span<const double> keys, const LogisticCells& cells, std::span<const INT4> order) {
  Association a;
  // One pass, for the first value: the observations up to it are its own (their
  // sum from 0 is the count itself).
  const auto pattern = [&](size_t i) { return static_cast<size_t>(order[i] - 1); };
  AssociationPass(
      a, cells, 0, [&](size_t i) { return keys[pattern(i)]; }, pattern,
      [&](size_t m) { return 0.0 + cells.counts(m)[0]; },
      [&](size_t i) {
        __builtin_prefetch(keys.data() + pattern(i));
        __builtin_prefetch(cells.counts(pattern(i)).data());
      });
  AssociationMeasures(a, cells);
  return a;
}

void NOCOVNT(std::string_view name, INT4 n) {
  std::string text = "* Note * ";
  if (n < 1) text += "Statistic ";
  else text += std::string(name.substr(0, static_cast<size_t>(n))) + " statistic ";
  mPutLine(text + "cannot be computed when the variance/covariance");
  mPutLine("       * matrix of estimated coefficients does not exist.");
  OUTLINE();
}

bool BROWNTST(const double (&M)[4], const std::vector<double>& V1, const std::vector<double>& V2,
              const std::vector<double>& S, double u1, double u2, BrownTest& out) {
  const size_t k = V1.size();
  std::vector<double> A(k, 0.0), B(k, 0.0);
  for (size_t i = 0; i < k; ++i)
    for (size_t j = 0; j < k; ++j) {
      A[i] += S[i + j * k] * V1[j];
      B[i] += S[i + j * k] * V2[j];
    }
  double q11 = 0.0, q12 = 0.0, q22 = 0.0;
  for (size_t i = 0; i < k; ++i) {
    q11 += V1[i] * A[i];
    q12 += V2[i] * A[i];
    q22 += V2[i] * B[i];
  }
  const double C[4] = {M[0] - q11, M[1] - q12, M[2] - q12, M[3] - q22};
  double inverse[4] = {};
  std::vector<double> work(static_cast<size_t>(mLinsolveWorkWords(2)));
  INT4 ierr = 0;
  const INT4 two = 2, digits = 0;
  MATINV(C, two, inverse, digits, work.data(), ierr);
  if (ierr == 43 || ierr == 44) {
    // The inverse's failure is no error of the command: it goes on without the test.
    mErrorState().IERROR = 0;
    mErrorState().NOSTOR = 0;
    OUTLINE();
    mPutLine("* Note * Problems calculating Brown goodness-of-fit test.");
    mPutLine("       * The inverse in the Brown statistic cannot be computed.");
    return false;
  }
  out.general = u1 * (inverse[0] * u1 + inverse[2] * u2) + u2 * (inverse[1] * u1 + inverse[3] * u2);
  out.generalP = UPTAIL1(2, out.general);
  const double spread = C[0] + 2.0 * C[2] + C[3];
  if (spread > 0.0) {
    const double z = (u1 + u2) / std::sqrt(spread);
    out.symmetric = z * z;
    out.symmetricP = UPTAIL1(1, out.symmetric);
  } else {
    out.symmetric = out.symmetricP = kMissingValue;
  }
  return true;
}

void ASSOCPRINT(const Association& a) {
  mPutLine("Measures of Association:");
  mPutLine("(Between the Response Variable and Predicted Probabilities)");
  OUTLINE();
  const bool wide = a.total > 9999999999.0;
  const INT4 width = wide ? 15 : 10;
  mPutText("Pairs");
  OUTSKIP(wide ? 16 : 11);
  mPutLine("Number  Percent     Summary Measures");
  const struct {
    const char* label;
    double count, percent;
    const char* text;
    double measure;
  } rows[] = {{"Concordant  ", a.concordant, a.percentConcordant, "%     Somers' D              ", a.somersD},
              {"Discordant  ", a.discordant, a.percentDiscordant, "%     Goodman-Kruskal Gamma  ", a.gamma},
              {"Ties        ", a.tied, a.percentTied, "%     Kendall's Tau-a        ", a.tauA}};
  for (const auto& row : rows) {
    mPutText(row.label);
    OUTREAL(row.count, width, 0);
    OUTSKIP(3);
    OUTREAL(row.percent, 5, 1);
    mPutText(row.text);
    OUTREAL(row.measure, 5, 2);
    OUTLINE();
  }
  mPutText("Total       ");
  OUTREAL(a.total, width, 0);
  OUTSKIP(3);
  OUTREAL(100.0, 5, 1);
  mPutLine("%");
  OUTLINE();
}

void mLogisticSlopesTest(double loglik, double l0, INT4 slopes) {
  const double G = 2.0 * std::max(loglik - l0, 0.0);
  mPutText("Test that all slopes are zero: G = ");
  OUTREAL(G, 0, 3);
  OUTLISTSEP();
  mPutText(" DF = ");
  OUTINT(slopes, 0);
  OUTLISTSEP();
  mPutText(" P-Value = ");
  // The missing value is written as its mark alone.
  const double p = slopes > 0 ? UPTAIL1(slopes, G) : kMissingValue;
  OUTREAL(p, p < kMissingValue ? 0 : 1, 3);
  OUTLINE();
  OUTLINE();
}

void mNoGoodnessOfFitNote() {
  mPutLine("* NOTE * No goodness of fit tests performed. ");
  mPutLine("       * The model uses all degrees of freedom.");
  OUTLINE();
}
