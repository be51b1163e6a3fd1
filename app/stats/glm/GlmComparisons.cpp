// The general linear model's multiple comparisons (see GlmComparisons.h).
#include "stats/glm/GlmComparisons.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/CriticalValues.h"
#include "stats/anova/TTailProbability.h"
#include "stats/multivar/steps/FactorOptions.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr size_t kBonferroni = 0, kSidak = 1, kThird = 2;  // the third: Tukey or Dunnett
constexpr double kHugeT = 1e6;

INT4 Bit(const GlmRun& run, INT4 f) { return 1 << (run.nf - 1 - f); }

// Whether factor f is random or meets a random factor in some model term.
bool RandomFactor(const GlmRun& run, INT4 f, const std::vector<INT4>& randomBits) {
  INT4 random = 0;
  for (const INT4 b : randomBits) random |= std::abs(b);
  if ((random & Bit(run, f)) != 0) return true;
  for (const ModelTerm& t : run.model.terms) {
    const INT4 factors = std::abs(t.crossed) | t.all;
    if ((factors & Bit(run, f)) != 0 && (factors & random) != 0) return true;
  }
  return false;
}

// Whether term t holds or meets a random factor.
bool RandomTerm(const GlmRun& run, const ModelTerm& t, const std::vector<INT4>& randomBits) {
  for (INT4 f = 0; f < run.nf; ++f)
    if (((std::abs(t.crossed) | t.all) & Bit(run, f)) != 0 && RandomFactor(run, f, randomBits)) return true;
  return false;
}

// The error mean square of response k.
double ErrorMeanSquare(const GlmRun& run, INT4 k) {
  double sse = 0.0;
  for (INT4 i = 1; i <= k + 1; ++i) sse += std::pow(run.E[static_cast<size_t>((k + 1) * k / 2 + i - 1)], 2);
  return sse / run.termCols[static_cast<size_t>(run.nt)];
}

// The contrast of a pair and its solved vector z (R'z = c).
std::vector<double> Solved(const GlmRun& run, const GlmComparisonTerm& ct, std::pair<INT4, INT4> pair) {
  const auto& a = ct.cells.rows;
  std::vector<double> z(static_cast<size_t>(run.p));
  for (size_t j = 0; j < z.size(); ++j) z[j] = a[static_cast<size_t>(pair.second)][j] - a[static_cast<size_t>(pair.first)][j];
  const INT4 lr = run.p * (run.p + 1) / 2, transposed = 2;
  INT4 info = 0;
  TRISOL(transposed, run.R.data(), lr, run.p, z.data(), info);
  return z;
}

// Differences, standard errors, intervals, t values and adjusted p-values of every
// response; tails: 2 two-sided, else the alternative's.
void Results(const GlmRun& run, const GlmComparisons& c, GlmComparisonTerm& ct, const std::vector<double>& lambda,
             WorkArea& WORK) {
  const INT4 nu = run.termCols[static_cast<size_t>(run.nt)];
  const INT4 m = static_cast<INT4>(ct.pairs.size());
  const INT4 L = static_cast<INT4>(ct.cells.term.size());
  const INT4 alternative = c.control ? c.alternative : 0;
  for (INT4 k = 0; k < run.nr; ++k) {
    const size_t K = static_cast<size_t>(k);
    const double s2 = ErrorMeanSquare(run, k);
    std::vector<double> d, se;
    for (size_t i = 0; i < ct.pairs.size(); ++i) {
      const auto [from, to] = ct.pairs[i];
      d.push_back(ct.cells.means[K][static_cast<size_t>(to)] - ct.cells.means[K][static_cast<size_t>(from)]);
      se.push_back(std::sqrt(ct.variance[i] * s2));
    }
    std::vector<GlmMethodResult> methods(kGlmMethods);
    for (size_t method = 0; method < kGlmMethods; ++method) {
      if (!c.methods[method]) continue;
      GlmMethodResult& r = methods[method];
      const double q = ct.critical[method];
      const bool noCritical = q == kMissingValue;
      for (size_t i = 0; i < d.size(); ++i) {
        if (alternative >= 0) r.lower.push_back(noCritical ? kMissingValue : d[i] - q * se[i]);
        if (alternative <= 0) r.upper.push_back(noCritical ? kMissingValue : d[i] + q * se[i]);
        // A zero standard error (an exact fit) gives no t value and no
        // probability; the analysis-of-variance table then cancels the output.
        if (!(se[i] > 0.0)) {
          r.t.push_back(kMissingValue);
          r.p.push_back(kMissingValue);
          continue;
        }
        const double t = d[i] / se[i];
        r.t.push_back(t);
        double p = 0.0;
        if (method == kThird && !c.control) {
          p = std::fabs(t) > kHugeT ? 0.0 : TUKEYP(std::fabs(t), L, nu);
        } else if (method == kThird && m > 1) {
          // Dunnett: the chance that the largest (or, for -1, the smallest) T passes t.
          if (alternative == 0) p = DUNNP2(std::fabs(t), m, nu, lambda.data(), WORK);
          else p = DUNNP1(alternative > 0 ? t : -t, m, nu, lambda.data(), WORK);
        } else {
          CDFSEL(t, nu, alternative, p);
          if (method == kBonferroni) p = std::min(1.0, m * p);
          if (method == kSidak) p = std::min(1.0, 1.0 - std::pow(1.0 - p, m));
        }
        r.p.push_back(p);
      }
    }
    ct.differences.push_back(std::move(d));
    ct.standardErrors.push_back(std::move(se));
    ct.results.push_back(std::move(methods));
  }
}

// The terms of a comparison request with their cells; those that hold or meet a
// random factor are set aside.
void Terms(const GlmRun& run, const std::vector<INT4>& numbers, const std::vector<INT4>& randomBits, GlmComparisons& out) {
  for (const INT4 number : numbers) {
    GlmComparisonTerm ct;
    for (size_t t = 0; t < run.model.terms.size(); ++t)
      if (run.model.terms[t].number == number) ct.term = t;
    ct.random = RandomTerm(run, run.model.terms[ct.term], randomBits);
    if (ct.random) ++out.setAsideRandom;
    else GLMCELLMN(run, {ct.term}, nullptr, ct.cells);
    out.terms.push_back(std::move(ct));
  }
}

void VarianceFactors(const GlmRun& run, GlmComparisonTerm& ct, std::vector<std::vector<double>>* units) {
  for (const auto& pair : ct.pairs) {
    std::vector<double> z = Solved(run, ct, pair);
    double v = 0.0;
    for (const double e : z) v += e * e;
    ct.variance.push_back(v);
    if (units != nullptr) {
      for (double& e : z) e /= std::sqrt(v);
      units->push_back(std::move(z));
    }
  }
}

double TCritical(double p, INT4 nu, INT4 tails) {
  double t = 0.0;
  TCRIT(p, nu, tails, t);
  return t;
}

// Whether level `level` (through all cells) of factor f has the given value.
bool SameLevel(const GlmRun& run, INT4 f, INT4 level, const GlmControlLevel& given) {
  const FactorLevels& levels = run.levels[static_cast<size_t>(f)];
  const size_t l = static_cast<size_t>(level - 1);
  return given.text ? !levels.texts.empty() && levels.texts[l] == given.textValue
                    : levels.texts.empty() && levels.values[l] == given.value;
}

// The first level number (through all cells) of factor f with the given value; 0
// when none.
INT4 LevelOf(const GlmRun& run, INT4 f, const GlmControlLevel& given) {
  const INT4 total = run.levels[static_cast<size_t>(f)].Total();
  for (INT4 l = 1; l <= total; ++l)
    if (SameLevel(run, f, l, given)) return l;
  return 0;
}

// The options both kinds share, and the terms with their cells.
template <typename Options>
void Begin(const GlmRun& run, const Options& o, bool third, const std::vector<INT4>& randomBits, GlmComparisons& out) {
  out.methods[kBonferroni] = o.bonferroni;
  out.methods[kSidak] = o.sidak;
  out.methods[kThird] = third;
  out.tests = o.tests;
  out.intervals = o.intervals;
  out.rate = o.rate;
  Terms(run, o.terms, randomBits, out);
}

// Bonferroni's and Sidak's critical values of m comparisons at family rate a.
void BonferroniSidak(GlmComparisonTerm& ct, double a, INT4 m, INT4 nu, INT4 tails) {
  ct.critical[kBonferroni] = TCritical(a / m, nu, tails);
  ct.critical[kSidak] = TCritical(1.0 - std::pow(1.0 - a, 1.0 / m), nu, tails);
}

}  // namespace

bool GLMPAIRCMP(const GlmRun& run, const GlmCompareOptions::Pairwise& o, const std::vector<INT4>& randomFactorBits,
                GlmComparisons& out, WorkArea& WORK) {
  out = {};
  Begin(run, o, o.tukey, randomFactorBits, out);
  const INT4 nu = run.termCols[static_cast<size_t>(run.nt)];
  for (GlmComparisonTerm& ct : out.terms) {
    if (ct.random) continue;
    const INT4 L = static_cast<INT4>(ct.cells.term.size());
    for (INT4 i = 0; i < L; ++i)
      for (INT4 j = i + 1; j < L; ++j) ct.pairs.emplace_back(i, j);
    VarianceFactors(run, ct, nullptr);
    const INT4 m = static_cast<INT4>(ct.pairs.size());
    if (m == 0) continue;
    const double a = o.rate;
    BonferroniSidak(ct, a, m, nu, 2);
    if (o.tukey) {
      const double q = TUKEYQ(a, L, nu);
      ct.critical[kThird] = q == kMissingValue ? kMissingValue : q / std::sqrt(2.0);
    }
    if (Failed()) return false;
    Results(run, out, ct, {}, WORK);
    if (Failed()) return false;
  }
  return true;
}

bool GLMCTLCMP(const GlmRun& run, const GlmCompareOptions::WithControl& o, const std::vector<INT4>& randomFactorBits,
               GlmComparisons& out, WorkArea& WORK) {
  out = {};
  out.control = true;
  out.alternative = o.alternative;
  Begin(run, o, o.dunnett, randomFactorBits, out);
  const INT4 nu = run.termCols[static_cast<size_t>(run.nt)];
  size_t occurrence = 0;  // the first LEVELS value of the term
  for (size_t term = 0; term < out.terms.size(); ++term) {
    GlmComparisonTerm& ct = out.terms[term];
    const INT4 written = term < o.factorsPerTerm.size() ? o.factorsPerTerm[term] : 0;
    const size_t first = occurrence;
    occurrence += static_cast<size_t>(written);
    if (ct.random) continue;
    const ModelTerm& mt = run.model.terms[ct.term];
    const INT4 factors = std::abs(mt.crossed) | mt.all;
    // The control level of each factor of the term: the LEVELS value of its
    // occurrence, else its smallest level among the cells.
    std::vector<INT4> control(static_cast<size_t>(run.nf), 0);
    for (INT4 f = 0; f < run.nf; ++f) {
      if ((factors & Bit(run, f)) == 0) continue;
      INT4 smallest = 10000;
      for (const auto& levels : ct.cells.levels) smallest = std::min(smallest, levels[static_cast<size_t>(f)]);
      control[static_cast<size_t>(f)] = smallest;
    }
    // A LEVELS value names a level by its value; a nested factor's value
    // repeats in every cell of its nesting factors, so cells are matched on values.
    std::vector<const GlmControlLevel*> given(static_cast<size_t>(run.nf), nullptr);
    for (size_t i = first; i < occurrence && i < o.levels.size() && i < o.factorColumns.size(); ++i) {
      const auto at = std::find(run.model.factors.begin(), run.model.factors.end(), o.factorColumns[i]);
      const INT4 f = static_cast<INT4>(at - run.model.factors.begin());
      if (f >= run.nf) continue;
      if (LevelOf(run, f, o.levels[i]) == 0) {
        mPutError("Invalid level.");
        return false;
      }
      given[static_cast<size_t>(f)] = &o.levels[i];
    }
    for (size_t cell = 0; cell < ct.cells.levels.size() && ct.control < 0; ++cell) {
      bool match = true;
      for (INT4 f = 0; f < run.nf; ++f) {
        if ((factors & Bit(run, f)) == 0) continue;
        const INT4 level = ct.cells.levels[cell][static_cast<size_t>(f)];
        const GlmControlLevel* g = given[static_cast<size_t>(f)];
        if (g != nullptr ? !SameLevel(run, f, level, *g) : level != control[static_cast<size_t>(f)]) match = false;
      }
      if (match) ct.control = static_cast<INT4>(cell);
    }
    const bool countsAgree = o.levels.empty() || written == std::popcount(static_cast<UINT4>(factors));
    if (ct.control < 0 || !countsAgree) {
      ct.invalidLevels = true;
      ++out.setAsideInvalid;
      continue;
    }
    const INT4 L = static_cast<INT4>(ct.cells.term.size());
    for (INT4 j = 0; j < L; ++j)
      if (j != ct.control) ct.pairs.emplace_back(ct.control, j);
    std::vector<std::vector<double>> units;
    VarianceFactors(run, ct, o.dunnett ? &units : nullptr);
    const INT4 m = static_cast<INT4>(ct.pairs.size());
    if (m == 0) continue;
    const double a = o.rate;
    const INT4 tails = o.alternative == 0 ? 2 : 1;
    BonferroniSidak(ct, a, m, nu, tails);
    std::vector<double> lambda;
    if (o.dunnett) {
      if (m == 1) {
        ct.critical[kThird] = TCritical(a, nu, tails);
      } else {
        std::vector<std::vector<double>> rho(static_cast<size_t>(m), std::vector<double>(static_cast<size_t>(m), 0.0));
        for (INT4 i = 0; i < m; ++i)
          for (INT4 j = 0; j < m; ++j)
            for (size_t e = 0; e < units[0].size(); ++e)
              rho[static_cast<size_t>(i)][static_cast<size_t>(j)] += units[static_cast<size_t>(i)][e] * units[static_cast<size_t>(j)][e];
        if (!mGlmDunnettFactors(rho, lambda, WORK)) return false;
        ct.critical[kThird] = o.alternative == 0 ? DUNNQ2(a, m, nu, lambda.data(), WORK)
                                                 : DUNNQ1(a, m, nu, lambda.data(), WORK);
      }
    }
    if (Failed()) return false;
    Results(run, out, ct, lambda, WORK);
    if (Failed()) return false;
  }
  return true;
}

bool mGlmDunnettFactors(const std::vector<std::vector<double>>& rho, std::vector<double>& lambda, WorkArea& WORK) {
  const INT4 m = static_cast<INT4>(rho.size());
  constexpr double kBelowOne = 0.999999;
  lambda.assign(static_cast<size_t>(m), 0.0);
  if (m == 2) {
    // Signed factors: lambda1 lambda2 = rho12 also for a negative correlation.
    const double r = std::min(std::sqrt(std::fabs(rho[0][1])), kBelowOne);
    lambda = {r, rho[0][1] < 0.0 ? -r : r};
    return true;
  }
  // The correlation matrix in a scratch matrix, the loadings in a scratch column.
  INT4 matrix = -1, column = -1;
  CAGETMAT(matrix, WORK);
  if (matrix < 0) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  CAGETCOL(column, WORK);
  if (column < 0) {
    CAFREEMAT(matrix);
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  const INT4 zero = 0, fresh = 1;
  MATALC(m, m, matrix, zero, fresh, WORK);
  if (!Failed()) {
    double* into = mGetRCValuePtr(VT_MAT, matrix);
    for (INT4 j = 0; j < m; ++j)
      for (INT4 i = 0; i < m; ++i) into[static_cast<size_t>(j * m + i)] = rho[static_cast<size_t>(i)][static_cast<size_t>(j)];
    FactorOptions fa;
    FACTDEF(fa);
    fa.method = 4;
    fa.m = 1;
    fa.brief = 0;
    fa.inputMatrix = matrix;
    fa.p = m;
    fa.loadings = {column};
    FACTRUN(fa, WORK);
  }
  bool ok = !Failed() && mFGetRCRowCt(VT_COL, column, 0) >= m;
  if (ok) {
    const double* values = mGetRCValuePtr(VT_COL, column);
    for (INT4 i = 0; i < m; ++i) {
      const double l = values[i];
      lambda[static_cast<size_t>(i)] = std::clamp(l, -kBelowOne, kBelowOne);
    }
    // The loadings' common sign is arbitrary: keep them mostly positive.
    double sum = 0.0;
    for (const double l : lambda) sum += l;
    if (sum < 0.0)
      for (double& l : lambda) l = -l;
  }
  CAFREECOL(column);
  CAFREEMAT(matrix);
  return ok;
}
