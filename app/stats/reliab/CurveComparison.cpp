// The comparison of the survival curves of several problems: the pooled risk sets
// over the failure times of all problems, the log-rank and Wilcoxon (Gehan,
// weights n(u)) statistics with their covariances, and their chi-square tests (see
// NonParametric.h).
#include <algorithm>
#include <cmath>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/NonParametric.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

constexpr double kM = kMissingValue;

// CMPRISK with CMPSTAT and CMPCOV: one walk over the pooled failure times (a merge
// of the problems' sorted failure times), a failure pointer and a group pointer per
// problem; at each pooled time the problems' failures d_g(u) and numbers at risk
// n_g(u) go at once into both methods' statistics and covariances.
void CMPRISK(const std::vector<RiskTables>& problems, CurveTest tests[2]) {
  const size_t K = problems.size();
  size_t total = 0;
  for (const RiskTables& t : problems) total += t.failTime.size();
  ScratchVector<double> all;
  all.reserve(total);
  for (const RiskTables& t : problems) {
    const auto middle = all.insert(all.end(), t.failTime.begin(), t.failTime.end());
    std::inplace_merge(all.begin(), middle, all.end());
  }
  double big = 0.0;
  for (double u : all) big = std::max(big, std::fabs(u));
  const double tau = 1e-14 * big;  // ARRTOL of the pooled times
  for (INT4 method = 0; method < 2; ++method) {
    tests[method].U.assign(K, 0.0);
    tests[method].V.assign(K * (K + 1) / 2, 0.0);
  }
  std::vector<size_t> fail(K, 0), group(K, 0);
  std::vector<double> dg(K), ng(K);
  for (size_t a = 0; a < all.size(); ++a) {
    if (a > 0 && !(all[a] > all[a - 1])) continue;
    const double u = all[a], tol = std::fabs(u) * 1e-12 + tau;
    double d = 0.0, n = 0.0;
    for (size_t g = 0; g < K; ++g) {
      const RiskTables& t = problems[g];
      dg[g] = ng[g] = 0.0;
      if (fail[g] < t.failTime.size() && std::fabs(t.failTime[fail[g]] - u) <= tol) dg[g] = t.failCount[fail[g]++];
      size_t& j = group[g];
      while (j < t.groupTime.size() && t.groupTime[j] < u - tol) ++j;
      if (j < t.groupTime.size()) {
        ng[g] = t.groupAtRisk[j];
        if (std::fabs(t.groupTime[j] - u) <= tol) ++j;
      }
      d += dg[g], n += ng[g];
    }
    if (!(n > 0.0)) continue;
    for (INT4 method = 0; method < 2; ++method) {
      CurveTest& test = tests[method];
      const double w = method == 0 ? 1.0 : n;  // log-rank 1, Wilcoxon n(u)
      for (size_t g = 0; g < K; ++g) test.U[g] += w * (dg[g] - ng[g] * d / n);
      if (!(n > 1.0)) continue;
      const double c = w * w * d * (n - d) / (n * n * (n - 1.0));
      for (size_t g = 0; g < K; ++g) {
        for (size_t h = 0; h < g; ++h) test.V[g * (g + 1) / 2 + h] -= c * ng[h] * ng[g];
        test.V[g * (g + 1) / 2 + g] += c * ng[g] * (n - ng[g]);
      }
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
  mPutText("Variable");
  for (size_t g = 1; g <= K; ++g) OUTINT(static_cast<INT4>(g), 12);
  OUTLINE();
}

// CMPPRINT: the statistic and its matrix (brief 3).
void CMPPRINT(INT4 method, size_t K, const CurveTest& test) {
  const char* name = method == 1 ? "Log-Rank" : "Wilcoxon";
  mPutText(name);
  mPutText(" Statistic");
  OUTLINE();
  VARHEAD(K);
  OUTSKIP(10);
  for (double u : test.U) {
    mLifeValue(u);
    OUTSKIP(2);
  }
  OUTLINE();
  OUTLINE();
  mPutText("Variance/Covariance of ");
  mPutText(name);
  mPutText(" Statistic");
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
  mPutText(name);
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
    mPutText("Comparison of Survival Curves");
    OUTLINE();
    OUTLINE();
  }
  CMPRISK(problems, tests);
  for (INT4 method = 1; method <= 2; ++method) {
    ChiSquare(K, tests[method - 1]);
    if (brief >= 3) CMPPRINT(method, K, tests[method - 1]);
  }
  if (brief < 1) return;
  mPutText("Test Statistics");
  OUTLINE();
  mPutText("Method    Chi-Square    DF    P-Value");
  OUTLINE();
  TestRow("Log-Rank", K, tests[0]);
  TestRow("Wilcoxon", K, tests[1]);
  OUTLINE();
}
