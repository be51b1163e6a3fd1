// The coefficient table of the binary and ordinal logistic fits (see
// LogisticTable.h).
#include "stats/regress/LogisticTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/WorkArea.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/GuardedMath.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"
#include "interp/InternalCheck.h"
#include "stats/reliab/shared/LifeOutput.h"
#include "stats/reliab/shared/LogisticShared.h"

namespace {

void Text(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }

// The print width of the values of factor f (0-based in the model's factors).
INT4 ValueWidth(const LinearDesign& design, size_t f, INT4 format[]) {
  COLFMT(design.model.factors[f], format, mWorkArea());
  return std::max<INT4>(format[1], 1);
}

// Writes level `level` (1-based) of factor f right-aligned in its print width, as
// the factor information writes it; returns the width.
INT4 PutLevel(const LinearDesign& design, size_t f, INT4 level) {
  INT4 format[kColumnFormatWords] = {};
  const INT4 width = ValueWidth(design, f, format);
  const FactorLevels& levels = design.run.levels[f];
  if (levels.texts.empty()) {
    OUTREAL(levels.values[static_cast<size_t>(level - 1)], width, std::max<INT4>(format[2], 0));
  } else {
    const std::string& text = levels.texts[static_cast<size_t>(level - 1)];
    OUTSKIP(width - static_cast<INT4>(text.size()));
    Text(text);
  }
  return width;
}

// The factors of a term (0-based), in factor order.
std::vector<size_t> TermFactors(const LinearDesign& design, const ModelTerm& term) {
  std::vector<size_t> out;
  const size_t nf = design.model.factors.size();
  for (size_t i = 0; i < nf; ++i)
    if ((term.crossed & (1 << (nf - 1 - i))) != 0) out.push_back(i);
  return out;
}

// The level numbers of a factor term's coefficients: levels 2 and up of each of
// its factors, the last factor running fastest.
std::vector<std::vector<INT4>> LevelTuples(const LinearDesign& design, const std::vector<size_t>& factors) {
  std::vector<std::vector<INT4>> tuples{{}};
  for (const size_t f : factors) {
    std::vector<std::vector<INT4>> next;
    const INT4 L = design.run.levels[f].Total();
    for (const std::vector<INT4>& head : tuples)
      for (INT4 level = 2; level <= L; ++level) {
        next.push_back(head);
        next.back().push_back(level);
      }
    tuples = std::move(next);
  }
  return tuples;
}

// How the numbers of a line are printed.
struct LineForm {
  bool odds = false;              // the odds ratio and its interval
  bool likelihoodRatio = false;   // chi-square of the refit in place of Z
  double refit = 0.0, full = 0.0;  // the refit's and the full model's log-likelihoods
};

// The numbers of one coefficient: Coef, StDev, Z (or the likelihood-ratio
// chi-square), P and, when asked, the odds ratio with its interval.
void Numbers(double b, double var, const LineForm& form) {
  const double s = var < kMissingValue ? SAFESQRT(var) : kMissingValue;
  const double v = s < kMissingValue ? std::max(s, std::fabs(b) / 100.0) : std::fabs(b) / 100.0;
  INT4 before = 0, d = 0;
  OUTDIGITS(v, 4, before, d);
  if (s == 0.0) d = std::min(d, 7);
  OUTREAL(b, 10, d);
  OUTSKIP(1);
  OUTREAL(s, 10, d);
  OUTSKIP(1);
  const bool defined = s > 0.0 && s < kMissingValue;
  if (form.likelihoodRatio) {
    const double chi = -2.0 * (form.refit - form.full);
    OUTREAL(chi, 8, 2);
    OUTSKIP(1);
    OUTREAL(UPTAIL1(1, chi), 5, 3);
  } else {
    const double z = defined ? b / s : kMissingValue;
    OUTREAL(z, 8, 2);
    OUTSKIP(1);
    const double p = !defined ? kMissingValue : std::fabs(z) <= 1e-10 ? 1.0 : UPTAIL1(1, z * z);
    OUTREAL(p, 5, 3);
  }
  if (form.odds) {
    OUTSKIP(1);
    OUTREAL(EXPMIS(b), 8, 2);
    OUTSKIP(1);
    OUTREAL(defined ? EXPMIS(b - 1.96 * s) : kMissingValue, 8, 2);
    OUTSKIP(1);
    OUTREAL(defined ? EXPMIS(b + 1.96 * s) : kMissingValue, 8, 2);
  }
  OUTLINE();
}

// The width w of the column of names: 8, the longest term name, the widest
// factor-level label.
INT4 NameWidth(const LinearDesign& design) {
  INT4 w = std::max(8, AOVSRCW(design.model, 3));
  for (const ModelTerm& t : design.model.terms) {
    INT4 width = 0;
    const std::vector<size_t> factors = TermFactors(design, t);
    for (size_t i = 0; i < factors.size(); ++i) {
      INT4 format[kColumnFormatWords] = {};
      width += ValueWidth(design, factors[i], format) + (i + 1 < factors.size() ? 1 : 0);
    }
    w = std::max(w, width);
  }
  return w;
}

// The preamble of both tables: false for a model with nesting.
bool Preamble(const LogisticTableFit& fit, const LinearDesign& design) {
  for (const ModelTerm& t : design.model.terms)
    if (t.all != t.crossed) return false;
  INT4 difference = 0;
  CASESNT(fit.usedRows, fit.rows, fit.freqGiven, difference);
  OUTPAGE(static_cast<INT4>(fit.coef.size()) + 2);
  return true;
}

// The coefficients' next index and the form of their lines, shared by the rows.
struct Cursor {
  const LogisticTableFit& fit;
  size_t c = 0;
  INT4 w = 8;
  void Line(bool odds) {
    LineForm form;
    form.odds = odds;
    form.likelihoodRatio = fit.likelihoodRatio;
    if (fit.likelihoodRatio) {
      form.refit = c < fit.refitLoglik.size() ? fit.refitLoglik[c] : kMissingValue;
      form.full = fit.loglik;
    }
    Numbers(fit.coef[c], fit.var[c], form);
    ++c;
  }
};

// The row of a term: its name in w + 1 columns and a blank, then its one number
// line, or, for a term with factors, one line per coefficient under the name.
void TermRow(const LinearDesign& design, const ModelTerm& t, Cursor& at, bool odds) {
  GLMTERMLBL(design.model, t, at.w + 1, 0);
  OUTSKIP(1);
  if (t.crossed == 0) {
    at.Line(odds);
    return;
  }
  OUTLINE();
  const std::vector<size_t> factors = TermFactors(design, t);
  for (const std::vector<INT4>& levels : LevelTuples(design, factors)) {
    OUTSKIP(1);
    INT4 used = 0;
    for (size_t i = 0; i < factors.size(); ++i) {
      if (i > 0) {
        Text("*");
        ++used;
      }
      used += PutLevel(design, factors[i], levels[i]);
    }
    OUTSKIP(at.w + 1 - used);
    at.Line(odds);
  }
}

// Whether term t (0-based) is shown: every term, or during a search those in
// the model.
bool Shown(const LogisticTableFit& fit, size_t t) { return fit.termStatus.empty() || fit.termStatus[t] > 0; }

// "Logit j:  (v/r)": the values of logit j and of the reference event.
void LogitHeading(const LogisticTableFit& fit, INT4 j) {
  const INT4 logits = fit.m - 1;
  if (logits >= 100) {
    Text("Logit:  ");
  } else {
    Text("Logit ");
    OUTINT(j, logits < 10 ? 1 : 2);
    Text(":  ");
  }
  INT4 format[kColumnFormatWords] = {};
  COLFMT(fit.responseColumn, format, mWorkArea());
  const INT4 fw = PFWID(fit.responseColumn, format);
  if (fw > 80) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>("079357"), 6}, 6);
    return;
  }
  const auto value = [&](INT4 position) {
    std::string text(static_cast<size_t>(fw), ' ');
    const INT4 leftAligned = 1;
    FMTNUM(fit.responseColumn, fit.order[static_cast<size_t>(position - 1)], fit.responseList,
           FSTRING{text.data(), fw}, fw, kAlignLeft, leftAligned, format, mWorkArea());
    INT4 last = 0;
    LASTNB(text.data(), fw, last);
    Text(text.substr(0, static_cast<size_t>(last)));
  };
  Text("(");
  value(j + 1);
  Text("/");
  value(1);
  Text(")");
  OUTLINE();
}

}  // namespace

void LASTNB(const char* text, INT4 n, INT4& position) {
  for (INT4 i = 1; i <= n; ++i)
    if (text[i - 1] != ' ') position = i;
}

bool LOGTABLE(const LogisticTableFit& fit, const LinearDesign& design) {
  if (!Preamble(fit, design)) return false;
  Cursor at{fit};
  at.w = NameWidth(design);
  const INT4 e = at.w - 8;
  const bool odds = fit.link == 1 && !fit.probit;
  Text(fit.probit ? "Regression Table" : "Logistic Regression Table");
  OUTLINE();
  OUTSKIP(e);
  if (fit.probit) {
    OUTSKIP(23);
    Text("Standard");
  } else {
    OUTSKIP(fit.likelihoodRatio ? 36 : 51);
    if (fit.likelihoodRatio) {
      Text("LR");
      OUTSKIP(13);
    }
    if (odds) Text("Odds        95% CI");
  }
  OUTLINE();
  Text(fit.probit ? "Variable " : "Predictor");
  OUTSKIP(e + 7);
  Text(fit.probit ? "Coef      Error" : "Coef      StDev");
  Text(fit.likelihoodRatio ? "   Chi-Sq     " : "        Z     ");
  Text("P");
  if (odds) Text("    Ratio    Lower    Upper");
  OUTLINE();
  for (INT4 k = 1; k <= fit.m - 1; ++k) {
    if (fit.m == 2) {
      Text("Constant");
      OUTSKIP(e + 2);
    } else {
      const INT4 digits = fit.m - 1 < 10 ? 1 : 2;
      Text("Const(");
      OUTINT(k, digits);
      Text(")");
      OUTSKIP(e + (digits == 1 ? 2 : 1));
    }
    at.Line(false);
  }
  for (size_t t = 0; t < design.model.terms.size(); ++t)
    if (Shown(fit, t)) TermRow(design, design.model.terms[t], at, odds);
  if (fit.probit && at.c < fit.coef.size()) {
    Text("Natural");
    OUTLINE();
    Text("Response");
    OUTSKIP(at.w + 2 - 8);
    if (fit.naturalEstimated) {
      at.Line(false);
    } else {
      const double b = fit.coef[at.c];
      INT4 d = 0;
      LIFEDEC(b, 10, d);
      OUTREAL(b, 10, d);
      OUTLINE();
    }
  }
  OUTLINE();
  return true;
}

bool LOGTABNM(const LogisticTableFit& fit, const LinearDesign& design) {
  if (!Preamble(fit, design)) return false;
  Cursor at{fit};
  at.w = NameWidth(design);
  const INT4 e = at.w - 8;
  Text("Logistic Regression Table");
  OUTLINE();
  OUTSKIP(e);
  Text("                                                   Odds        95% CI");
  OUTLINE();
  Text("Predictor");
  OUTSKIP(e);
  Text("       Coef      StDev        Z     P    Ratio    Lower    Upper");
  OUTLINE();
  for (INT4 j = 1; j <= fit.m - 1; ++j) {
    if (j > 1) OUTLINE();
    LogitHeading(fit, j);
    Text("Constant");
    OUTSKIP(e + 2);
    at.Line(false);
    for (const ModelTerm& t : design.model.terms) TermRow(design, t, at, true);
  }
  OUTLINE();
  return true;
}
