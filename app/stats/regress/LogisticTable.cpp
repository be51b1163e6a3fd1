// The coefficient table of the binary and ordinal logistic fits (see
// LogisticTable.h).
#include "stats/regress/LogisticTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/GuardedMath.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"

namespace {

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
    mPutText(text);
  }
  return width;
}

// LMTFACT: the factors of a term in factor order (0-based), each flagged 0 when
// it is crossed in the term, 1 when the term is nested within it.
struct TermFactor {
  size_t factor = 0;
  INT4 flag = 0;
};
std::vector<TermFactor> LMTFACT(const LinearDesign& design, const ModelTerm& term) {
  std::vector<TermFactor> out;
  const size_t nf = design.model.factors.size();
  for (size_t i = 0; i < nf; ++i) {
    const INT4 bit = 1 << (nf - 1 - i);
    if ((term.all & bit) != 0) out.push_back({i, (term.crossed & bit) != 0 ? 0 : 1});
  }
  return out;
}

// The power of covariate c (0-based) in the term: a decimal digit of the term's
// cell for its group of 9.
INT4 CovariatePower(const ModelTerm& term, size_t c) {
  const size_t group = c / 9;
  if (group >= term.digits.size()) return 0;
  INT4 v = term.digits[group];
  for (size_t k = c % 9 + 1; k < 9; ++k) v /= 10;
  return v % 10;
}

// Every combination of the given level ranges, the last running fastest.
std::vector<std::vector<INT4>> Odometer(const std::vector<std::pair<INT4, INT4>>& ranges) {
  std::vector<std::vector<INT4>> tuples{{}};
  for (const auto& [first, last] : ranges) {
    std::vector<std::vector<INT4>> next;
    for (const std::vector<INT4>& head : tuples)
      for (INT4 level = first; level <= last; ++level) {
        next.push_back(head);
        next.back().push_back(level);
      }
    tuples = std::move(next);
  }
  return tuples;
}

// The bits of the factors flagged `flag` among the term's factors.
INT4 FlaggedBits(const LinearDesign& design, const std::vector<TermFactor>& factors, INT4 flag) {
  const size_t nf = design.model.factors.size();
  INT4 bits = 0;
  for (const TermFactor& f : factors)
    if (f.flag == flag) bits |= 1 << (nf - 1 - f.factor);
  return bits;
}

// The immediate nesting factors (0-based, in factor order) of factor f: those
// whose levels number the cells of f's levels.
std::vector<size_t> NestingFactors(const LinearDesign& design, size_t f) {
  const GlmRun& run = design.run;
  const size_t nf = design.model.factors.size();
  const INT4 bit = 1 << (nf - 1 - f);
  INT4 bits = 0;
  for (size_t k = 0; k < run.mainFactorBit.size(); ++k)
    if (run.mainFactorBit[k] == bit) bits = run.nestBits[k];
  std::vector<size_t> out;
  for (size_t i = 0; i < nf; ++i)
    if ((bits & (1 << (nf - 1 - i))) != 0) out.push_back(i);
  return out;
}

// The levels (in each factor's level table, in LMTFACT's order) of the
// coefficients of a term with factors, in the row builder's column order.
// Crossed factors: for every combination of their cells (the first factor's the
// most significant), the levels but each cell's first, the last factor fastest;
// the levels of the nesting factors are those that number the cells, and the
// term's nesting factors must be exactly the crossed factors' immediate ones.
// No crossed factor (a covariate nested within factors): every level of each
// nesting factor, the last fastest. Other layouts are not labelled: false.
bool LabelLevels(const LinearDesign& design, const ModelTerm& term, const std::vector<TermFactor>& factors,
                 std::vector<std::vector<INT4>>& labels) {
  const GlmRun& run = design.run;
  const INT4 crossedBits = FlaggedBits(design, factors, 0), nestingBits = FlaggedBits(design, factors, 1);
  if (crossedBits == 0) {
    std::vector<std::pair<INT4, INT4>> ranges;
    for (const TermFactor& f : factors) ranges.push_back({1, run.levels[f.factor].Total()});
    // The row builder nests the covariate within its own nesting factors, which
    // must be the term's.
    for (size_t c = 0; c < run.covNestBits.size(); ++c)
      if (CovariatePower(term, c) != 0 && run.covNestBits[c] != nestingBits) return false;
    labels = Odometer(ranges);
    return true;
  }
  const size_t nf = design.model.factors.size();
  std::vector<size_t> crossed;
  std::vector<std::vector<size_t>> nestingOf;
  INT4 covered = 0;
  for (const TermFactor& f : factors) {
    if (f.flag != 0) continue;
    crossed.push_back(f.factor);
    nestingOf.push_back(NestingFactors(design, f.factor));
    for (size_t g : nestingOf.back()) covered |= 1 << (nf - 1 - g);
  }
  if (covered != nestingBits) return false;
  std::vector<std::pair<INT4, INT4>> cellRanges;
  for (size_t f : crossed) cellRanges.push_back({0, run.levels[f].cells - 1});
  for (const std::vector<INT4>& cells : Odometer(cellRanges)) {
    // Per factor of the model: its level where the cells fix it (0: not fixed);
    // the first crossed factor that fixes a nesting level gives it.
    std::vector<INT4> fixed(nf, 0);
    std::vector<INT4> before(crossed.size(), 0);
    std::vector<std::pair<INT4, INT4>> within;
    for (size_t i = 0; i < crossed.size(); ++i) {
      const FactorLevels& levels = run.levels[crossed[i]];
      for (INT4 c = 0; c < cells[i]; ++c) before[i] += levels.levelCount[static_cast<size_t>(c)];
      within.push_back({2, levels.levelCount[static_cast<size_t>(cells[i])]});
      // The cell's number in mixed radix over the nesting factors' levels, the
      // first the most significant.
      INT4 rest = cells[i];
      for (auto g = nestingOf[i].rbegin(); g != nestingOf[i].rend(); ++g) {
        const INT4 total = run.levels[*g].Total();
        if (fixed[*g] == 0) fixed[*g] = rest % total + 1;
        rest /= total;
      }
    }
    for (const std::vector<INT4>& levels : Odometer(within)) {
      std::vector<INT4> label;
      size_t n = 0;
      for (const TermFactor& f : factors) {
        if (f.flag == 0) {
          label.push_back(before[n] + levels[n]);
          ++n;
        } else {
          label.push_back(fixed[f.factor]);
        }
      }
      labels.push_back(std::move(label));
    }
  }
  return true;
}

// LMCLWID: the widest coefficient label of the model's factor terms: the print
// widths of its factors' values, 1 after each crossed factor but the last and 2
// for each nesting factor.
INT4 LMCLWID(const LinearDesign& design) {
  INT4 w = 0;
  for (const ModelTerm& t : design.model.terms) {
    const std::vector<TermFactor> factors = LMTFACT(design, t);
    INT4 crossed = 0, width = 0;
    for (const TermFactor& f : factors) crossed += f.flag == 0 ? 1 : 0;
    INT4 seen = 0;
    for (const TermFactor& f : factors) {
      INT4 format[kColumnFormatWords] = {};
      width += ValueWidth(design, f.factor, format);
      if (f.flag == 1) width += 2;
      else if (++seen < crossed) width += 1;
    }
    w = std::max(w, width);
  }
  return w;
}

// LMCLABEL: one coefficient's label in a field of W + 2 columns: a blank, the
// crossed factors' values joined by "*", then the nesting factors' values in
// parentheses, separated by blanks.
void LMCLABEL(const LinearDesign& design, const std::vector<TermFactor>& factors, const std::vector<INT4>& levels,
              INT4 W) {
  OUTSKIP(1);
  INT4 used = 0;
  bool first = true;
  for (size_t i = 0; i < factors.size(); ++i) {
    if (factors[i].flag != 0) continue;
    if (!first) {
      mPutText("*");
      ++used;
    }
    first = false;
    used += PutLevel(design, factors[i].factor, levels[i]);
  }
  bool open = false;
  for (size_t i = 0; i < factors.size(); ++i) {
    if (factors[i].flag != 1) continue;
    mPutText(open ? " " : "(");
    ++used;
    open = true;
    used += PutLevel(design, factors[i].factor, levels[i]);
  }
  if (open) {
    mPutText(")");
    ++used;
  }
  OUTSKIP(W + 1 - used);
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
// coefficient label.
INT4 NameWidth(const LinearDesign& design) { return std::max({8, AOVSRCW(design.model, 3), LMCLWID(design)}); }

// The preamble of both tables: false for a model with a term that is not labelled.
bool Preamble(const LogisticTableFit& fit, const LinearDesign& design) {
  if (!LMTLABELOK(design)) return false;
  INT4 difference = 0;
  CASESLINE(fit.usedRows, fit.rows, fit.freqGiven, difference);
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

// Whether term t (0-based) is shown: every term, or during a search those in
// the model.
bool Shown(const LogisticTableFit& fit, size_t t) { return fit.termStatus.empty() || fit.termStatus[t] > 0; }


}  // namespace

INT4 LMTLABELW(const LinearDesign& design) { return NameWidth(design); }

bool LMTLABELOK(const LinearDesign& design) {
  std::vector<std::vector<INT4>> labels;
  for (const ModelTerm& t : design.model.terms)
    if (t.all != 0 && !LabelLevels(design, t, LMTFACT(design, t), labels)) return false;
  return true;
}

void LMTERMROW(const LinearDesign& design, const ModelTerm& t, INT4 w, const std::function<void()>& line) {
  GLMTERMLBL(design.model, t, w + 1, 0);
  OUTSKIP(1);
  if (t.all == 0) {
    line();
    return;
  }
  OUTLINE();
  const std::vector<TermFactor> factors = LMTFACT(design, t);
  std::vector<std::vector<INT4>> labels;
  LabelLevels(design, t, factors, labels);
  for (const std::vector<INT4>& levels : labels) {
    LMCLABEL(design, factors, levels, w);
    line();
  }
}

void LOGITHEAD(const LogitResponse& fit, INT4 j, const char* location) {
  const INT4 logits = fit.m - 1;
  if (logits >= 100) {
    mPutText("Logit:  ");
  } else {
    mPutText("Logit ");
    OUTINT(j, logits < 10 ? 1 : 2);
    mPutText(":  ");
  }
  INT4 format[kColumnFormatWords] = {};
  COLFMT(fit.responseColumn, format, mWorkArea());
  const INT4 fw = PFWID(fit.responseColumn, format);
  if (fw > 80) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
    return;
  }
  const auto value = [&](INT4 position) {
    std::string text(static_cast<size_t>(fw), ' ');
    const INT4 leftAligned = 1;
    FMTNUM(fit.responseColumn, fit.order[static_cast<size_t>(position - 1)], fit.responseList,
           FSTRING{text.data(), fw}, fw, kAlignLeft, leftAligned, format, mWorkArea());
    INT4 last = 0;
    LASTNB(text.data(), fw, last);
    mPutText(text.substr(0, static_cast<size_t>(last)));
  };
  mPutText("(");
  value(j + 1);
  mPutText("/");
  value(1);
  mPutText(")");
  OUTLINE();
}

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
  mPutText(fit.probit ? "Regression Table" : "Logistic Regression Table");
  OUTLINE();
  OUTSKIP(e);
  if (fit.probit) {
    OUTSKIP(23);
    mPutText("Standard");
  } else {
    OUTSKIP(fit.likelihoodRatio ? 36 : 51);
    if (fit.likelihoodRatio) {
      mPutText("LR");
      OUTSKIP(13);
    }
    if (odds) mPutText("Odds        95% CI");
  }
  OUTLINE();
  mPutText(fit.probit ? "Variable " : "Predictor");
  OUTSKIP(e + 7);
  mPutText(fit.probit ? "Coef      Error" : "Coef      StDev");
  mPutText(fit.likelihoodRatio ? "   Chi-Sq     " : "        Z     ");
  mPutText("P");
  if (odds) mPutText("    Ratio    Lower    Upper");
  OUTLINE();
  for (INT4 k = 1; k <= fit.m - 1; ++k) {
    if (fit.m == 2) {
      mPutText("Constant");
      OUTSKIP(e + 2);
    } else {
      const INT4 digits = fit.m - 1 < 10 ? 1 : 2;
      mPutText("Const(");
      OUTINT(k, digits);
      mPutText(")");
      OUTSKIP(e + (digits == 1 ? 2 : 1));
    }
    at.Line(false);
  }
  for (size_t t = 0; t < design.model.terms.size(); ++t)
    if (Shown(fit, t)) LMTERMROW(design, design.model.terms[t], at.w, [&at, odds] { at.Line(odds); });
  if (fit.probit && at.c < fit.coef.size()) {
    mPutText("Natural");
    OUTLINE();
    mPutText("Response");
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
  mPutText("Logistic Regression Table");
  OUTLINE();
  OUTSKIP(e);
  mPutText("                                                   Odds        95% CI");
  OUTLINE();
  mPutText("Predictor");
  OUTSKIP(e);
  mPutText("       Coef      StDev        Z     P    Ratio    Lower    Upper");
  OUTLINE();
  for (INT4 j = 1; j <= fit.m - 1; ++j) {
    if (j > 1) OUTLINE();
    LOGITHEAD(LogitResponse{fit.m, fit.responseColumn, fit.responseList, fit.order}, j, "079357");
    mPutText("Constant");
    OUTSKIP(e + 2);
    at.Line(false);
    for (const ModelTerm& t : design.model.terms) LMTERMROW(design, t, at.w, [&at] { at.Line(true); });
  }
  OUTLINE();
  return true;
}
