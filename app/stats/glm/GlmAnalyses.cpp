// The general linear model's analyses after the fit (see GlmAnalyses.h).
#include "stats/glm/GlmAnalyses.h"

#include <bit>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

}  // namespace

// Factor codes are single bits and may be negative, so each is tested by its absolute value
// against the term's mask. With factor code 2 named, a term whose mask is 3 is marked, since 3 & 2
// is not zero, and one whose mask is 1 is not. The result has one entry per model term and none
// for the error.
std::vector<bool> mGlmRandomTerms(const ModelTerms& model, const std::vector<INT4>& randomCrossed) {
  std::vector<bool> random(model.terms.size(), false);
  for (size_t t = 0; t < model.terms.size(); ++t) {
    const ModelTerm& term = model.terms[t];
    if (term.HasCovariates()) continue;
    for (const INT4 bit : randomCrossed)
      if ((term.all & std::abs(bit)) != 0) random[t] = true;
  }
  return random;
}

// Looks the number up among the terms. When no term carries it, the number is taken as a position
// counted from 1, so 4 gives index 3. Callers use the result directly as a subscript, so the
// number must lie between 1 and the count of terms.
size_t mGlmTermIndex(const ModelTerms& model, INT4 number) {
  for (size_t t = 0; t < model.terms.size(); ++t)
    if (model.terms[t].number == number) return t;
  return static_cast<size_t>(number - 1);
}

std::vector<GlmUserTest> mGlmUserTests(const ModelTerms& model, const ModelRequests& requests) {
  std::vector<GlmUserTest> tests;
  for (const TestRequest& request : requests.tests) {
    GlmUserTest test;
    for (const ModelTerm& t : request.tested.terms) test.tested.push_back(mGlmTermIndex(model, t.number));
    // Both lists grow together: coefficients[i] belongs to errorTerms[i], so an entry must be
    // added to or dropped from both.
    for (const ModelTerm& t : request.error.terms) {
      test.errorTerms.push_back(mGlmTermIndex(model, t.number));
      test.coefficients.push_back(t.coefficient);
    }
    test.withError = request.error.errorWord;
    test.errorCoefficient = request.error.errorCoefficient;
    tests.push_back(std::move(test));
  }
  return tests;
}

bool GLMANALYSES(const GlmOptions& o, GlmRun& run, const GlmData& data, GlmAnalyses& out, WorkArea& WORK) {
  const GlmSsType type = o.ssType == 1 ? GlmSsType::kSequential : GlmSsType::kAdjusted;
  // A reference into the run, not a copy: the F ratios that GLMVARCOMP writes to sums.f below are
  // the ones the analysis-of-variance table reads later.
  GlmSumsTable& sums = o.ssType == 1 ? run.sequential : run.adjusted;
  const bool anyRandom = std::find(run.randomTerms.begin(), run.randomTerms.end(), true) != run.randomTerms.end();
  // EMS alone also leads here. Then randomTerms is empty and a vector of nt false entries stands
  // in for it, so that each model term still has its flag.
  if (anyRandom || o.ems) {
    const std::vector<bool> random =
        run.randomTerms.empty() ? std::vector<bool>(static_cast<size_t>(run.nt), false) : run.randomTerms;
    GlmRandomIndicators U;
    GLMRNDIND(run, data, random, U);
    if (!GLMEMSCOEF(run, data, U, type, out.C) || Failed()) return false;
    if (!GLMVARCOMP(random, sums.ms, run.termCols, out.C, sums.f, out.vc)) {
      const char* text = "Calculation is impossible";
      mPutError(text);
      return false;
    }
    // The marks go in only after GLMVARCOMP has read the coefficients, so the components are
    // worked out from the unmarked table. randomEffects is set last and thus stays false when any
    // step above fails.
    GLMEMSMARK(run, random, out.C);
    out.randomEffects = true;
  }
  // Null without random effects. The pointer refers to storage inside out.vc, which must stay
  // unchanged while the means are computed.
  const std::vector<std::vector<double>>* denominators = out.randomEffects ? &out.vc.denominators : nullptr;
  for (const INT4 number : o.means) out.meanTerms.push_back(mGlmTermIndex(run.model, number));
  if (!out.meanTerms.empty()) GLMCELLMN(run, out.meanTerms, denominators, out.means);
  out.tests = mGlmUserTests(run.model, o.requests);
  for (GlmUserTest& test : out.tests) GLMUTESTF(sums.ms, run.termCols, test);
  // The entry after those of the nt terms holds the error's degrees of freedom; with nt = 3 it is
  // termCols[3]. Zero is no failure: the means and tests above stand, and both comparison flags
  // stay false, so the caller prints no comparisons.
  if (run.termCols[static_cast<size_t>(run.nt)] == 0) return true;
  const GlmCompareOptions& c = o.compare;
  if (c.pairwise.requested) {
    if (!GLMPAIRCMP(run, c.pairwise, o.random.crossed, out.pairs, WORK) || Failed()) return false;
    // Set only once the comparisons are complete, because the caller prints out.pairs on the
    // strength of this flag.
    out.pairwise = true;
  }
  if (c.control.requested) {
    if (!GLMCTLCMP(run, c.control, o.random.crossed, out.controls, WORK) || Failed()) return false;
    out.control = true;
  }
  return true;
}

void mGlmStoreMeans(const GlmOptions& o, const GlmRun& run, const GlmAnalyses& analyses, WorkArea& WORK) {
  if ((o.smeans.empty() && o.sstdev.empty()) || o.interact.empty()) return;
  const ModelTerms& m = run.model;
  // Every named term must be one factor of its own, not nested.
  std::vector<INT4> bits;
  // All names are checked before any column is allocated, so one unsuitable name leaves every
  // storage column as it was.
  for (const INT4 number : o.interact) {
    const ModelTerm& t = m.terms[mGlmTermIndex(m, number)];
    // One factor means exactly one bit: 4 passes, while 6 (4 and 2) is an interaction and is
    // refused. A code of 0 has no bit and is refused as well.
    if (!std::has_single_bit(static_cast<UINT4>(std::abs(t.crossed)))) {
      mPutLine("* WARNING * Interaction term on INTERACT");
      mPutLine("            Means cannot be stored");
      return;
    }
    // The full mask also holds the nesting factors. A term with crossed code 2 and full mask 3 is
    // nested in the factor of bit 1.
    if (t.all != std::abs(t.crossed)) {
      mPutLine("* WARNING * Nested factor on INTERACT");
      mPutLine("            Means cannot be stored");
      return;
    }
    bits.push_back(std::abs(t.crossed));
  }
  const std::vector<std::vector<double>>* denominators =
      analyses.randomEffects ? &analyses.vc.denominators : nullptr;
  // The means of a term, or `cells` missing values when the model lacks it.
  std::vector<std::vector<double>> means(static_cast<size_t>(run.nr)), sds(static_cast<size_t>(run.nr));
  // Adds one block of values for each response. A term matches only if its crossed code and its
  // full mask both equal the code, which passes over nested terms, and if it has no covariates.
  const auto append = [&](INT4 code, size_t cells) {
    for (size_t t = 0; t < m.terms.size(); ++t) {
      if (std::abs(m.terms[t].crossed) != code || m.terms[t].all != code || m.terms[t].HasCovariates()) continue;
      GlmCellMeans cm;
      GLMCELLMN(run, {t}, denominators, cm);
      for (size_t k = 0; k < means.size(); ++k) {
        means[k].insert(means[k].end(), cm.means[k].begin(), cm.means[k].end());
        sds[k].insert(sds[k].end(), cm.standardErrors[k].begin(), cm.standardErrors[k].end());
      }
      return;
    }
    // The gap is filled so that later blocks keep their rows: a missing pair of factors with 2 and
    // 3 levels still takes 6 rows.
    for (size_t k = 0; k < means.size(); ++k) {
      means[k].insert(means[k].end(), cells, kMissingValue);
      sds[k].insert(sds[k].end(), cells, kMissingValue);
    }
  };
  // The first factor has the highest bit, so the bit position is counted back from nf - 1. With
  // three factors, bit 4 gives factor 0 and bit 1 gives factor 2.
  const auto levelsOf = [&](INT4 bit) {
    const INT4 f = run.nf - 1 - std::countr_zero(static_cast<UINT4>(bit));
    return static_cast<size_t>(run.levels[static_cast<size_t>(f)].Total());
  };
  for (const INT4 bit : bits) append(bit, levelsOf(bit));
  // Pairs follow the single factors in the order of INTERACT, the later name varying fastest in
  // this loop: 1-2, 1-3, 2-3. Two factors with 2 and 3 levels fill 2 + 3 + 6 = 11 rows.
  for (size_t i = 0; i < bits.size(); ++i)
    for (size_t j = i + 1; j < bits.size(); ++j) append(bits[i] | bits[j], levelsOf(bits[i]) * levelsOf(bits[j]));
  for (size_t k = 0; k < means.size(); ++k) {
    for (const auto& [list, values] : {std::pair{&o.smeans, &means[k]}, std::pair{&o.sstdev, &sds[k]}}) {
      if (list->empty()) continue;
      const INT4 column = (*list)[k];
      // The values' address is asked for only after the allocation has succeeded. A failure ends
      // the loop, and columns filled before it keep their new values.
      COLALC(static_cast<INT4>(values->size()), column, 0, 0, WORK);
      if (Failed()) return;
      double* into = mGetRCValuePtr(VT_COL, column);
      std::copy(values->begin(), values->end(), into);
    }
  }
}
