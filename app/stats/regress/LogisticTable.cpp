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

// The numbers of one coefficient: Coef, StDev, Z, P and, when asked, the odds
// ratio with its interval.
void Numbers(double b, double var, bool odds) {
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
  const double z = defined ? b / s : kMissingValue;
  OUTREAL(z, 8, 2);
  OUTSKIP(1);
  const double p = !defined ? kMissingValue : std::fabs(z) <= 1e-10 ? 1.0 : UPTAIL1(1, z * z);
  OUTREAL(p, 5, 3);
  if (odds) {
    OUTSKIP(1);
    OUTREAL(EXPMIS(b), 8, 2);
    OUTSKIP(1);
    OUTREAL(defined ? EXPMIS(b - 1.96 * s) : kMissingValue, 8, 2);
    OUTSKIP(1);
    OUTREAL(defined ? EXPMIS(b + 1.96 * s) : kMissingValue, 8, 2);
  }
  OUTLINE();
}

}  // namespace

bool LOGTABLE(const LogisticTableFit& fit, const LinearDesign& design) {
  const ModelTerms& model = design.model;
  for (const ModelTerm& t : model.terms)
    if (t.all != t.crossed) return false;
  INT4 difference = 0;
  CASESNT(fit.usedRows, fit.rows, fit.freqGiven, difference);
  const INT4 p = static_cast<INT4>(fit.coef.size());
  OUTPAGE(p + 2);
  INT4 w = std::max(8, AOVSRCW(model, 3));
  for (const ModelTerm& t : model.terms) {
    INT4 width = 0;
    const std::vector<size_t> factors = TermFactors(design, t);
    for (size_t i = 0; i < factors.size(); ++i) {
      INT4 format[kColumnFormatWords] = {};
      width += ValueWidth(design, factors[i], format) + (i + 1 < factors.size() ? 1 : 0);
    }
    w = std::max(w, width);
  }
  const INT4 e = w - 8;
  const bool odds = fit.link == 1;
  Text("Logistic Regression Table");
  OUTLINE();
  OUTSKIP(e + 51);
  if (odds) Text("Odds        95% CI");
  OUTLINE();
  Text("Predictor");
  OUTSKIP(e + 7);
  Text("Coef      StDev        Z     P");
  if (odds) Text("    Ratio    Lower    Upper");
  OUTLINE();
  size_t c = 0;
  for (INT4 k = 1; k <= fit.m - 1; ++k, ++c) {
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
    Numbers(fit.coef[c], fit.var[c], false);
  }
  for (const ModelTerm& t : model.terms) {
    GLMTERMLBL(model, t, w + 1, 0);
    OUTSKIP(1);
    if (t.crossed == 0) {
      Numbers(fit.coef[c], fit.var[c], odds);
      ++c;
      continue;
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
      OUTSKIP(w + 1 - used);
      Numbers(fit.coef[c], fit.var[c], odds);
      ++c;
    }
  }
  OUTLINE();
  return true;
}
