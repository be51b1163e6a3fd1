// The joint tests of the multi-coefficient terms (see LogisticTermTests.h).
#include "stats/regress/LogisticTermTests.h"

#include <algorithm>
#include <string>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/TailProbabilities.h"
#include "stats/glm/GlmTables.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/regress/QuadraticForm.h"

namespace {

// The title and, without a covariance matrix, its note: false when the table
// is not to follow.
bool Title(const TermTestFit& fit) {
  // A model whose terms all have at most one coefficient prints nothing, not even the title; the
  // empty case is split off because max_element would return end().
  const INT4 widest = fit.termColumns.empty() ? 0 : *std::max_element(fit.termColumns.begin(), fit.termColumns.end());
  if (widest <= 1) return false;
  mPutLine(fit.probitTitle ? "Multiple degree of freedom test" : "Tests for terms with more than 1 degree of freedom");
  OUTLINE();
  if (fit.factor.empty()) {
    NOCOVNT("", 0);
    return false;
  }
  return true;
}

// The Wald statistic that coefficients off + 1 .. off + d are zero; false when
// their covariance matrix is singular.
bool Wald(const TermTestFit& fit, INT4 off, INT4 d, double& W) {
  // Lt is p by d, stored column by column, and column r picks out coefficient off + r (0-based).
  // With p = 6, off = 3 and d = 2 the ones fall at indices 3 and 10.
  const INT4 p = static_cast<INT4>(fit.coef.size());
  std::vector<double> Lt(static_cast<size_t>(p) * static_cast<size_t>(d), 0.0);
  for (INT4 r = 0; r < d; ++r) Lt[static_cast<size_t>(off + r) + static_cast<size_t>(r) * static_cast<size_t>(p)] = 1.0;
  INT4 flag = 0;
  QFORMH(fit.factor.data(), static_cast<INT4>(fit.factor.size()), Lt.data(), p, d, fit.coef.data(), W, flag);
  return flag == 0;
}

// The numbers of one term's line: chi-square, DF and P, or the failure marks.
void Numbers(bool ok, double chi, INT4 d) {
  // The marks end in the same columns as the numbers: 10 blanks and "*" fill the 11 of chi-square,
  // 6 and "*" the 7 of P.
  if (!ok) {
    OUTSKIP(10);
    mPutText("*");
    OUTSKIP(1);
    OUTINT(d, 5);
    OUTSKIP(6);
    mPutText("*");
  } else {
    OUTREAL(chi, 11, 3);
    OUTSKIP(1);
    OUTINT(d, 5);
    OUTREAL(UPTAIL1(d, chi), 7, 3);
  }
  OUTLINE();
}

// The blank line closes the table whether or not a test failed.
void ProblemsNote(bool failed) {
  OUTLINE();
  if (!failed) return;
  mPutLine("* Note * Problems calculating at least one multiple ");
  mPutLine("       * degree of freedom test.");
  OUTLINE();
}

// Rows here name whole terms, so level labels do not count. The minimum of 8 keeps the callers' w
// - 8 from going negative.
INT4 NameWidth(const LinearDesign& design) { return std::max(8, AOVSRCW(design.model, 3)); }

}  // namespace

void MDFTEST(const TermTestFit& fit, const LinearDesign& design) {
  if (!Title(fit)) return;
  const INT4 w = NameWidth(design);
  mPutText("Term");
  OUTSKIP(w - 8);
  mPutText(fit.likelihoodRatio ? "              LR     " : "      Chi-Square    ");
  mPutLine("DF      P");
  INT4 off = fit.m - 1;
  size_t j = 0;
  bool failed = false;
  for (size_t t = 0; t < fit.termColumns.size(); ++t) {
    const INT4 d = fit.termColumns[t];
    if (d > 1) {
      double chi = 0.0;
      const bool ok = Wald(fit, off, d, chi);
      // Wald still runs under the likelihood-ratio option, since its flag decides between numbers
      // and marks; only its statistic is replaced.
      if (fit.likelihoodRatio && ok) chi = -2.0 * (fit.termRefitLoglik[j] - fit.loglik);
      // j counts the multi-coefficient terms, matching termRefitLoglik, so it must advance even
      // when the test failed.
      ++j;
      GLMTERMLBL(design.model, design.model.terms[t], w + 1, 0);
      Numbers(ok, chi, d);
      failed = failed || !ok;
    }
    // Single-coefficient terms print no line but still occupy a place in coef; a left-out term
    // adds 0.
    off += d;
  }
  ProblemsNote(failed);
}

void MDFTESTN(const TermTestFit& fit, const LinearDesign& design) {
  if (!Title(fit)) return;
  const INT4 w = NameWidth(design);
  mPutText("Term");
  OUTSKIP(w - 8);
  mPutLine("       Chi-Square    DF      P");
  // off runs on across the logits and is never reset. With m = 3 and termColumns {1, 2}, the
  // second term is tested at 0-based coefficients 2 and 3, then 6 and 7.
  INT4 off = 0;
  bool failed = false;
  for (INT4 logit = 1; logit <= fit.m - 1; ++logit) {
    LOGITHEAD(fit.response, logit, "200407");
    off += 1;  // the logit's constant
    for (size_t t = 0; t < fit.termColumns.size(); ++t) {
      const INT4 d = fit.termColumns[t];
      if (d > 1) {
        double chi = 0.0;
        const bool ok = Wald(fit, off, d, chi);
        GLMTERMLBL(design.model, design.model.terms[t], w + 1, 0);
        OUTSKIP(1);
        Numbers(ok, chi, d);
        failed = failed || !ok;
      }
      off += d;
    }
  }
  ProblemsNote(failed);
}
