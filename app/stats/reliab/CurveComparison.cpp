// The comparison of the survival curves of several problems: the pooled risk sets
// over the failure times of all problems, the log-rank and Wilcoxon (Gehan,
// weights n(u)) statistics with their covariances, and their chi-square tests (see
// NonParametric.h).
#include <algorithm>
#include <cmath>

#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/NonParametric.h"
#include "stats/reliab/shared/LifeOutput.h"

namespace {

constexpr double kM = kMissingValue;

// The pooled failure times and, time by time, each problem's failures and number
// at risk (K values per time).
struct PooledRisk {
  std::vector<double> d, n;  // D x K
  std::vector<double> dTotal, nTotal;
  size_t times = 0;
};

// CMPRISK: one walk over the sorted failure times of all problems, a failure
// pointer and a group pointer per problem; each problem's own lists are already in
// ascending order, so the pooled times are a merge of them.
PooledRisk CMPRISK(const std::vector<RiskTables>& problems) {
  const size_t K = problems.size();
  std::vector<double> all;
  double big = 0.0;
  for (const RiskTables& t : problems)
    for (double u : t.failTime) all.push_back(u), big = std::max(big, std::fabs(u));
  std::sort(all.begin(), all.end());
  const double tau = 1e-14 * big;  // ARRTOL of the pooled times
  PooledRisk r;
  std::vector<size_t> fail(K, 0), group(K, 0);
  for (size_t a = 0; a < all.size(); ++a) {
    if (a > 0 && !(all[a] > all[a - 1])) continue;
    const double u = all[a], tol = std::fabs(u) * 1e-12 + tau;
    double dSum = 0.0, nSum = 0.0;
    for (size_t g = 0; g < K; ++g) {
      const RiskTables& t = problems[g];
      double dg = 0.0, ng = 0.0;
      if (fail[g] < t.failTime.size() && std::fabs(t.failTime[fail[g]] - u) <= tol) dg = t.failCount[fail[g]++];
      size_t& j = group[g];
      while (j < t.groupTime.size() && t.groupTime[j] < u - tol) ++j;
      if (j < t.groupTime.size()) {
        ng = t.groupAtRisk[j];
        if (std::fabs(t.groupTime[j] - u) <= tol) ++j;
      }
      r.d.push_back(dg), r.n.push_back(ng);
      dSum += dg, nSum += ng;
    }
    r.dTotal.push_back(dSum), r.nTotal.push_back(nSum);
    ++r.times;
  }
  return r;
}

// CMPSTAT and CMPCOV for one method.
void Statistic(const PooledRisk& r, size_t K, INT4 method, CurveTest& test) {
  test.U.assign(K, 0.0);
  test.V.assign(K * (K + 1) / 2, 0.0);
  for (size_t u = 0; u < r.times; ++u) {
    const double d = r.dTotal[u], n = r.nTotal[u];
    if (!(n > 0.0)) continue;
    const double w = method == 1 ? 1.0 : n;
    const double* dg = &r.d[u * K];
    const double* ng = &r.n[u * K];
    for (size_t g = 0; g < K; ++g) test.U[g] += w * (dg[g] - ng[g] * d / n);
    if (!(n > 1.0)) continue;
    const double c = w * w * d * (n - d) / (n * n * (n - 1.0));
    for (size_t g = 0; g < K; ++g) {
      for (size_t h = 0; h < g; ++h) test.V[g * (g + 1) / 2 + h] -= c * ng[h] * ng[g];
      test.V[g * (g + 1) / 2 + g] += c * ng[g] * (n - ng[g]);
    }
  }
}

// CMPCHISQ: U'V^-1 U over the first K - 1 components, and its p-value.
void ChiSquare(size_t K, CurveTest& test) {
  test.chiSquare = test.pValue = kM;
  const INT4 q = static_cast<INT4>(K - 1);
  std::vector<double> a(test.V.begin(), test.V.begin() + static_cast<long>(K * (K - 1) / 2));
  INT4 info = 0;
  double pivot = 0.0;
  const INT4 size = static_cast<INT4>(a.size());
  PPCHOL(1, a.data(), q, size, info, pivot);
  if (info != 0) return;
  PPINV(a.data(), size, q);
  std::vector<double> w(K, 0.0);
  double chi = 0.0;
  QFORMP(q, test.U.data(), q, a.data(), w.data(), chi);
  test.chiSquare = chi;
  test.pValue = UPTAIL1(q, chi);
}

void VARHEAD(size_t K) {
  mLifeText("Variable");
  for (size_t g = 1; g <= K; ++g) OUTINT(static_cast<INT4>(g), 12);
  OUTLINE();
}

// CMPPRINT: the statistic and its matrix (brief 3).
void CMPPRINT(INT4 method, size_t K, const CurveTest& test) {
  const char* name = method == 1 ? "Log-Rank" : "Wilcoxon";
  mLifeText(name);
  mLifeText(" Statistic");
  OUTLINE();
  VARHEAD(K);
  OUTSKIP(10);
  for (double u : test.U) {
    mLifeValue(u);
    OUTSKIP(2);
  }
  OUTLINE();
  OUTLINE();
  mLifeText("Variance/Covariance of ");
  mLifeText(name);
  mLifeText(" Statistic");
  OUTLINE();
  VARHEAD(K);
  for (size_t h = 0; h < K; ++h) {
    OUTINT(static_cast<INT4>(h + 1), 2);
    OUTSKIP(8);
    for (size_t g = 0; g < K; ++g) {
      const size_t lo = std::min(h, g), hi = std::max(h, g);
      mLifeValue(test.V[hi * (hi + 1) / 2 + lo]);
      OUTSKIP(2);
    }
    OUTLINE();
  }
  OUTLINE();
}

void TestRow(const char* name, size_t K, const CurveTest& test) {
  mLifeText(name);
  OUTSKIP(2);
  mLifeValue(test.chiSquare);
  OUTSKIP(2);
  OUTINT(static_cast<INT4>(K - 1), 4);
  OUTSKIP(5);
  OUTREAL(test.pValue, 6, 4);
  OUTLINE();
}

}  // namespace

void CMPCURVES(INT4 brief, const std::vector<RiskTables>& problems, CurveTest tests[2]) {
  const size_t K = problems.size();
  if (brief >= 1) {
    mLifeText("Comparison of Survival Curves");
    OUTLINE();
    OUTLINE();
  }
  const PooledRisk r = CMPRISK(problems);
  for (INT4 method = 1; method <= 2; ++method) {
    CurveTest& test = tests[method - 1];
    Statistic(r, K, method, test);
    ChiSquare(K, test);
    if (brief >= 3) CMPPRINT(method, K, test);
  }
  if (brief < 1) return;
  mLifeText("Test Statistics");
  OUTLINE();
  mLifeText("Method    Chi-Square    DF    P-Value");
  OUTLINE();
  TestRow("Log-Rank", K, tests[0]);
  TestRow("Wilcoxon", K, tests[1]);
  OUTLINE();
}
