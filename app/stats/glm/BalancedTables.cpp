// The tables of the balanced commands (see BalancedTables.h).
#include "stats/glm/BalancedTables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"
#include "worksheet/VariableRef.h"

namespace {

// A negative count is ignored, so callers may pass a field width less a text length without
// checking that the text fits.
void Skip(INT4 n) {
  if (n > 0) OUTSKIP(n);
}

INT4 OutputWidth() { return mOutputLine().OutputWidth; }

// OUTDIGITS reports the digits on both sides of the decimal point for the given number of
// significant digits; just the count after the point is kept.
INT4 Decimals(double value, INT4 significant) {
  INT4 before = 0, after = 0;
  OUTDIGITS(value, significant, before, after);
  return after;
}

// 1 - P(F(df1, df2) <= f).
double UpperTail(double f, double df1, double df2) { return 1.0 - FCDF(f, df1, df2); }

// The printed position (1-based) of every stored term, the error nt + 1.
std::vector<INT4> Positions(const ModelTerms& m) {
  // This inverts mPrintOrder. An order of {2, 0, 1} gives positions {2, 3, 1}, and the extra last
  // slot holds 4 for the error.
  const std::vector<INT4> order = mPrintOrder(m);
  std::vector<INT4> position(m.terms.size() + 1, static_cast<INT4>(m.terms.size()) + 1);
  for (size_t i = 0; i < order.size(); ++i) position[static_cast<size_t>(order[i])] = static_cast<INT4>(i + 1);
  return position;
}

// "Error" or "Total" filled like a term label to W + 2.
void RowWord(const char* word, INT4 W) {
  mPutText(word);
  Skip(W + 2 - static_cast<INT4>(std::strlen(word)));
}

// The factor of a single-factor term (0-based), -1 for another term.
INT4 SingleFactor(const AnovFit& fit, const ModelTerm& t) {
  // Each factor owns one bit of the mask, the first factor the highest. With nf = 3 a mask of 4
  // has two trailing zeros and gives factor 3 - 1 - 2 = 0. The sign is dropped before the test,
  // and a mask of 0 or of several bits gives -1.
  const INT4 crossed = std::abs(t.crossed);
  if (!std::has_single_bit(static_cast<UINT4>(crossed))) return -1;
  return fit.nf - 1 - std::countr_zero(static_cast<UINT4>(crossed));
}

// A level value of factor k as the worksheet shows it, right-aligned in width.
void LevelValue(const BalancedTableContext& c, size_t k, INT4 level, INT4 width, const INT4* format) {
  // For a text column the stored level value is a 1-based index into the column's texts, hence the
  // - 1 below; for a numeric column it is the number itself. A text longer than the width prints
  // in full and pushes the rest of the line right.
  const double value = c.fit->levelValues[k][static_cast<size_t>(level)];
  const auto& texts = c.data->factorTexts[k];
  if (texts.empty()) {
    OUTREAL(value, width, std::max<INT4>(format[2], 0));
    return;
  }
  const std::string& s = texts[static_cast<size_t>(value) - 1];
  Skip(width - static_cast<INT4>(s.size()));
  mPutText(s);
}

}  // namespace

std::vector<INT4> mPrintOrder(const ModelTerms& m) {
  std::vector<INT4> order(m.terms.size());
  std::iota(order.begin(), order.end(), 0);
  // The indices are sorted and the terms stay where they are, because sums of squares,
  // denominators and components are all indexed by stored position. Terms with equal numbers keep
  // their stored order.
  std::stable_sort(order.begin(), order.end(), [&m](INT4 a, INT4 b) {
    return m.terms[static_cast<size_t>(a)].number < m.terms[static_cast<size_t>(b)].number;
  });
  return order;
}

// Lists just the terms made of a single factor, in printed order. The label column is at least 8
// wide and grows to the longest of their labels, so the first loop must finish before the heading
// is printed.
void AOVFACTAB(const BalancedTableContext& c) {
  const AnovFit& fit = *c.fit;
  const ModelTerms& m = *fit.model;
  const bool anova = c.kind == 1;
  std::vector<INT4> mains;
  INT4 fw = 8;
  for (INT4 t : mPrintOrder(m))
    if (SingleFactor(fit, m.terms[static_cast<size_t>(t)]) >= 0) {
      mains.push_back(t);
      fw = std::max(fw, static_cast<INT4>(mBalancedLabel(m, m.terms[static_cast<size_t>(t)]).size()));
    }
  OUTPAGE(fit.nf + 4);
  if (mOutputLine().HighColumn > 1) OUTLINE();  // ends a line begun, adds no blank one
  mPutText("Factor");
  Skip(fw - 6);
  if (anova) mPutText("   Type");
  mPutText(" Levels Values");
  OUTLINE();
  // The values start after the label, the 7 characters of the level count and, for kind 1, 7 more
  // for the type. Wrapped lines are indented by the same amount so that values stay under their
  // heading.
  const INT4 indent = fw + (anova ? 14 : 7);
  const INT4 room = OutputWidth() - indent;
  for (INT4 t : mains) {
    const ModelTerm& term = m.terms[static_cast<size_t>(t)];
    const size_t k = static_cast<size_t>(SingleFactor(fit, term));
    mBalancedTermLabel(m, term, fw, 0);
    // An empty random vector means that no term is random, so it is tested before it is indexed.
    if (anova) mPutText(!c.random.empty() && c.random[static_cast<size_t>(t)] ? " random" : "  fixed");
    OUTINT(fit.levels[k], 7);
    INT4 format[kColumnFormatWords] = {};
    COLFMT(m.factors[k], format, mWorkArea());
    // A value field has at least 6 characters, but never more than the room right of the indent.
    const INT4 width = std::min(std::max<INT4>(format[1], 5) + 1, room);
    INT4 count = 0;
    for (INT4 level = 0; level < fit.levels[k]; ++level) {
      count += level == 0 ? width : width + 2;
      // The first value is never wrapped, so a line cannot end up without a value; after a wrap
      // the count restarts with the value about to be printed.
      if (level > 0 && count > room) {
        OUTLINE();
        Skip(indent);
        count = width;
      }
      LevelValue(c, k, level, width, format);
    }
    OUTLINE();
  }
  OUTLINE();
  OUTLINE();
}

// Prints the table of one response and hands W, decimals and zeroDenominator back, so it has to
// run before the later tables that take W or decimals as arguments. The factor table comes out
// once, ahead of the first response.
void AOVTABLE(const BalancedTableContext& c, INT4 r, INT4& W, INT4& decimals, INT4& zeroDenominator) {
  const AnovFit& fit = *c.fit;
  const ModelTerms& m = *fit.model;
  const size_t ri = static_cast<size_t>(r);
  const bool covariates = fit.nc > 0;
  W = AOVSRCW(m, c.kind);
  if (r == 0 && fit.nf > 0) AOVFACTAB(c);
  OUTPAGE(fit.nt + 7);
  mPutText((covariates ? "Analysis of Covariance for " : "Analysis of Variance for ") + mGlmColumnName(m.responses[ri]));
  OUTLINE();
  OUTLINE();
  mPutText("Source");
  Skip(W - 6 + 2);
  mPutText("  DF");
  Skip(2);
  mPutText(covariates ? "   Adj SS" : "       SS");
  Skip(2);
  mPutText("       MS");
  Skip(2);
  mPutText("     F");
  Skip(2);
  mPutText("    P");
  OUTLINE();
  const std::vector<double>& ss = fit.ss[ri];
  const std::vector<double>& ms = fit.ms[ri];
  const size_t error = static_cast<size_t>(fit.nt), total = error + 1;
  // X is the sum of squares outside the error. The number of decimals is chosen for the largest of
  // the error MS, X / 1000 and a tenth of the mean square of X. With an error MS of 2.5, X = 300
  // and dfx = 3 these are 2.5, 0.3 and 10, so 10 sets the decimals for the whole table. The test
  // of dfx avoids a division by zero when there are no model degrees of freedom.
  const double X = ss[total] - ss[error];
  const INT4 dfx = fit.df[total] - fit.df[error];
  double reference = std::max(ms[error], X / 1000.0);
  if (dfx > 0) reference = std::max(reference, X / dfx / 10.0);
  decimals = std::min(Decimals(reference, 4), 9);
  bool negative = false, approximate = false;
  zeroDenominator = 0;
  if (covariates) {
    mPutText("Covariates");
    Skip(W - 10);
    // "Covariates" has 10 characters, which can exceed the label column. The DF field shrinks to
    // make up for it: the row reaches column W + 6 in each case, as 10 + 4 for W = 8, 10 + 5 for W
    // = 9, and W + 6 from 10 on, where the Skip fills the label.
    OUTINT(fit.nc, W == 8 ? 4 : W == 9 ? 5 : 6);
    // The covariates' sum of squares is the response's own diagonal entry in the error
    // cross-products less the error SS shown in the table, that is, what the covariates take out
    // of the error.
    const double covSS = fit.sscp[error][fit.At(r, r)] - ss[error];
    const double covMS = covSS / fit.nc;
    Skip(1);
    OUTREAL(covSS, 10, decimals);
    Skip(1);
    OUTREAL(covMS, 10, decimals);
    // F and P stay blank when the error MS counts as zero or is not positive, since the ratio
    // would have no meaning.
    if (!mBalancedZero(fit, r, ms[error]) && ms[error] > 0.0) {
      const double f = covMS / ms[error];
      Skip(1);
      OUTREAL(f, 7, 2);
      Skip(2);
      OUTREAL(UpperTail(f, fit.nc, fit.df[error]), 5, 3);
    }
    negative = covSS < 0.0;
    OUTLINE();
  }
  const std::vector<INT4> order = mPrintOrder(m);
  for (INT4 i = 0; i < fit.nt + 2; ++i) {
    // The terms are looked up through the print order. The last two rows need no mapping, because
    // the error is stored at nt and the total at nt + 1, right behind the terms.
    const size_t row = i < fit.nt ? static_cast<size_t>(order[static_cast<size_t>(i)]) : static_cast<size_t>(i);
    if (i < fit.nt) AOVTERMLBL(m, m.terms[row], W, c.kind);
    else RowWord(i == fit.nt ? "Error" : "Total", W);
    OUTINT(fit.df[row], 4);
    Skip(1);
    OUTREAL(ss[row], 10, decimals);
    negative = negative || ss[row] < 0.0;
    if (i <= fit.nt) {
      Skip(1);
      OUTREAL(ms[row], 10, decimals);
    }
    if (i < fit.nt) {
      double f = fit.f[ri][row];
      // A missing ratio is recognised before the sign of f is read, because the sign carries a
      // meaning of its own below.
      if (f == kMissingValue) {
        mPutText("      **");
        zeroDenominator = 2;
      } else {
        // A negative f marks a test against a synthesized denominator; its magnitude is the ratio
        // to print. The flag adds the " x" and the footnote under the table.
        const bool synthesized = f < 0.0;
        f = std::fabs(f);
        approximate = approximate || synthesized;
        const INT4 den = fit.denominator[row];
        // Synthesized tests can have fractional degrees of freedom, so they are read from ems when
        // it is given. Otherwise the denominator is a 1-based row: 3 reads df[2], and 0 or less
        // falls back to the error at df[nt].
        const double dfDen = c.ems != nullptr ? c.ems->denominatorDF[ri][row]
                                              : static_cast<double>(fit.df[static_cast<size_t>(den > 0 ? den - 1 : fit.nt)]);
        Skip(1);
        OUTREAL(f, 7, 2);
        Skip(2);
        OUTREAL(UpperTail(f, fit.df[row], dfDen), 5, 3);
        if (synthesized) mPutText(" x");
      }
    }
    OUTLINE();
  }
  OUTLINE();
  const auto footnote = [](const char* text) {
    mPutText(text);
    OUTLINE();
    OUTLINE();
  };
  if (approximate) footnote("x Not an exact F-test.");
  if (zeroDenominator == 2) footnote("** Denominator of F-test is zero.");
  if (negative) footnote("* NOTE * There is a negative SS, so design is not orthogonal.");
  OUTLINE();
}

// Needs c.ems. Each row shows a term's variance component, the printed position of its error term
// and its expected mean square written in printed positions, so that the numbers in parentheses
// refer to the rows of this same table.
void AOVEMSTAB(const BalancedTableContext& c, INT4 r, INT4 W, bool restricted) {
  const AnovFit& fit = *c.fit;
  const AnovEms& ems = *c.ems;
  const ModelTerms& m = *fit.model;
  const INT4 nt = fit.nt;
  const std::vector<INT4> order = mPrintOrder(m);
  const std::vector<INT4> position = Positions(m);
  const std::vector<double>& v = ems.components[static_cast<size_t>(r)];
  double largest = 0.0, smallest = 1.0e20;
  // Fixed terms have no variance component to print, so just the random terms and the error decide
  // the decimals.
  for (INT4 b = 0; b <= nt; ++b)
    if (b == nt || ems.random[static_cast<size_t>(b)]) {
      largest = std::max(largest, std::fabs(v[static_cast<size_t>(b)]));
      smallest = std::min(smallest, std::fabs(v[static_cast<size_t>(b)]));
    }
  // The smallest of three limits wins: 6 significant digits for the largest component, 4 for the
  // smallest, and 5 decimals at most.
  const INT4 decimals = std::min({Decimals(largest, 6), Decimals(smallest, 4), 5});
  OUTPAGE(nt + 3);
  mPutText("Source");
  Skip(W - 3);
  mPutText(" Variance Error Expected Mean Square for Each Term");
  OUTLINE();
  Skip(W + 3);
  mPutText("component term");
  mPutText(restricted ? " (using restricted model)" : " (using unrestricted model)");
  OUTLINE();
  bool synthesized = false;
  for (INT4 i = 1; i <= nt + 1; ++i) {
    // i is the printed position and j the stored row counted from 1; nt + 1 is the error in both.
    // Coefficients, components and denominators go by j, while the page shows i.
    const INT4 j = i <= nt ? order[static_cast<size_t>(i - 1)] + 1 : nt + 1;  // stored, 1-based
    OUTINT(i, 2);
    Skip(1);
    if (i <= nt) {
      mBalancedTermLabel(m, m.terms[static_cast<size_t>(j - 1)], W, 3);
    } else {
      mPutText("Error");
      Skip(W - 5);
    }
    if (i > nt || ems.random[static_cast<size_t>(j - 1)]) {
      Skip(1);
      OUTREAL(v[static_cast<size_t>(j - 1)], 8, decimals);
    } else {
      Skip(9);
    }
    Skip(1);
    if (i <= nt) {
      const INT4 den = fit.denominator[static_cast<size_t>(j - 1)];
      // The denominator is a stored row too, so it is translated to its printed position. Anything
      // below 1 means that no single row serves as the error term, and the star refers to the
      // footnote.
      if (den >= 1) {
        OUTINT(position[static_cast<size_t>(den - 1)], 3);
      } else {
        mPutText("  *");
        synthesized = true;
      }
      Skip(2);
    } else {
      Skip(5);
    }
    Skip(1);
    // The expected mean square begins at column W + 19: 3 for the number, W for the label, 9 for
    // the component, 6 for the error term and a blank before it, wrapped lines included.
    GlmWrappedLine out{OutputWidth() - (W + 19), W + 19};
    // Variance components, the error first, then down the printed positions.
    bool first = true;
    for (INT4 p = nt + 1; p >= 1; --p) {
      const INT4 b = p <= nt ? order[static_cast<size_t>(p - 1)] + 1 : nt + 1;
      const INT4 coefficient = ems.Coefficient(b, j, nt);
      // The sign of a coefficient tells the kind of contribution: negative for a variance
      // component, positive for a fixed effect, 0 for none. With nt = 3, a coefficient of -1 for
      // the error and -6 for the term at position 2 prints "(4) + 6(2)".
      if (coefficient >= 0) continue;
      std::string piece = first ? "" : " + ";
      if (coefficient != -1) piece += std::to_string(-coefficient);
      out.Put(piece + "(" + std::to_string(p) + ")");
      first = false;
    }
    // Fixed effects, up the printed positions.
    bool firstFixed = true;
    for (INT4 p = 1; p <= nt; ++p) {
      const INT4 b = order[static_cast<size_t>(p - 1)] + 1;
      const INT4 coefficient = ems.Coefficient(b, j, nt);
      if (coefficient <= 0) continue;
      // The fixed effects share one bracket: positions 1 and 3 print " + Q[1,3]" when the list
      // separator is a comma. A multiplier appears in the restricted model alone, and just ahead
      // of the Q, since the pieces after the first are replaced by the separator and the position.
      std::string piece = firstFixed ? " + " : "";
      if (restricted && coefficient != 1) piece += std::to_string(coefficient);
      if (firstFixed) piece += "Q[";
      else piece = std::string(1, static_cast<char>(mFGetOutputListSeparator()));
      out.Put(piece + std::to_string(p));
      firstFixed = false;
    }
    if (!firstFixed) out.Put("]");
    OUTLINE();
  }
  OUTLINE();
  if (synthesized) {
    mPutText("* Synthesized Test.");
    OUTLINE();
    OUTLINE();
  }
}

// Lists the terms that AOVEMSTAB marks with a star, leaving out those whose F is missing. It needs
// c.ems, and W and decimals as AOVTABLE set them for the same response.
void AOVSYNERR(const BalancedTableContext& c, INT4 r, INT4 W, INT4 decimals) {
  const AnovFit& fit = *c.fit;
  const AnovEms& ems = *c.ems;
  const ModelTerms& m = *fit.model;
  const INT4 nt = fit.nt;
  const std::vector<INT4> order = mPrintOrder(m);
  const size_t ri = static_cast<size_t>(r);
  OUTPAGE(nt + 3);
  mPutText("Error Terms for Synthesized Tests");
  OUTLINE();
  OUTLINE();
  mPutText("Source");
  Skip(W - 3);
  mPutText("  Error DF  Error MS");
  mPutText("  Synthesis of Error MS");
  OUTLINE();
  for (INT4 i = 1; i <= nt; ++i) {
    const size_t t = static_cast<size_t>(order[static_cast<size_t>(i - 1)]);
    if (fit.denominator[t] >= 1 || fit.f[ri][t] == kMissingValue) continue;
    OUTINT(i, 2);
    Skip(1);
    mBalancedTermLabel(m, m.terms[t], W, 3);
    Skip(1);
    OUTREAL(ems.denominatorDF[ri][t], 9, 2);
    Skip(1);
    OUTREAL(ems.denominatorMS[ri][t], 9, decimals);
    GlmWrappedLine out{OutputWidth() - (W + 23), W + 25};
    bool first = true;
    for (INT4 p = 1; p <= nt + 1; ++p) {
      const INT4 k = p <= nt ? order[static_cast<size_t>(p - 1)] : nt;  // stored, 0-based
      // D holds one row of nt + 1 coefficients per stored term, with the error in the last column.
      // They are rounded to whole multipliers, so one that rounds to 0 drops out of the sum.
      const double coefficient = std::round(ems.D[t * static_cast<size_t>(nt + 1) + static_cast<size_t>(k)]);
      if (coefficient == 0.0) continue;
      // The first piece also takes three characters for its sign, so the sums of all rows line up.
      // Coefficients 1 and -2 at positions 3 and 4 print "   (3) - 2(4)".
      std::string piece = first ? (coefficient > 0 ? "   " : "  -") : (coefficient > 0 ? " + " : " - ");
      const long long magnitude = std::llabs(static_cast<long long>(coefficient));
      if (magnitude != 1) piece += std::to_string(magnitude);
      out.Put(piece + "(" + std::to_string(p) + ")");
      first = false;
    }
    OUTLINE();
  }
  OUTLINE();
}

namespace {

std::string Fixed(double value, INT4 width, INT4 decimals) {
  char buffer[64];
  // A width of 0 gives the number without padding. Output that exceeds the buffer is cut by
  // snprintf rather than written past its end.
  std::snprintf(buffer, sizeof buffer, "%*.*f", static_cast<int>(width), static_cast<int>(decimals), value);
  return buffer;
}

}  // namespace

void AOVFTEST(const BalancedTableContext& c, const AnovUserTest& test, INT4 r, INT4 W) {
  const AnovFit& fit = *c.fit;
  const ModelTerms& m = *fit.model;
  const size_t ri = static_cast<size_t>(r);
  OUTPAGE(fit.nt + 7);
  // The test is called approximate once the denominator combines several mean squares: two or more
  // terms, or one term together with the error.
  const bool single = test.errorTerms.empty() || (test.errorTerms.size() == 1 && !test.withError);
  const std::string lead = single ? "F-test with denominator: " : "Approximate F-test with denominator: ";
  mPutText(lead);
  // The lead is already on the line, so the wrapping starts with its length counted. If the lead
  // alone fills the width, the line is ended and the count starts again at 0.
  GlmWrappedLine out{OutputWidth(), 0, static_cast<INT4>(lead.size())};
  if (OutputWidth() <= static_cast<INT4>(lead.size())) {
    OUTLINE();
    out.count = 0;
  }
  bool first = true;
  const auto component = [&](double coefficient, const std::string& name) {
    // A leading positive component gets no sign, and a multiplier of 1 is left out. A second
    // component with coefficient 0.5 reads " +   0.50*" followed by its name, the number padded to
    // 6 characters.
    std::string piece = coefficient < 0.0 ? " - " : first ? "" : " + ";
    if (std::fabs(coefficient) != 1.0) piece += Fixed(std::fabs(coefficient), 6, 2) + "*";
    if (!piece.empty()) out.Put(piece);
    out.Put(name);
    first = false;
  };
  for (size_t e = 0; e < test.errorTerms.size(); ++e)
    component(test.coefficients[e], mBalancedLabel(m, m.terms[static_cast<size_t>(test.errorTerms[e])]));
  if (test.withError) component(test.errorCoefficient, "Error");
  OUTLINE();
  const double den = test.denominator[ri];
  INT4 before = 0, after = 0;
  OUTDIGITS(den, 5, before, after);
  mPutText("Denominator MS =");
  OUTREAL(den, before + after + 2, after);
  mPutText(" with");
  OUTINT(test.df[ri], 4);
  mPutText(" degrees of freedom");
  OUTLINE();
  OUTLINE();
  // Without degrees of freedom or a positive denominator there is no F distribution to refer to,
  // so the note replaces the whole numerator table and test.f is not read.
  if (test.df[ri] <= 0 || den <= 0.0 || mBalancedZero(fit, r, den)) {
    mPutText("* NOTE * Test cannot be done.");
    OUTLINE();
    OUTLINE();
    return;
  }
  mPutText("Numerator");
  // "Numerator" is one character longer than a label column of 8, so the DF heading gives up one
  // blank. Both branches end at column W + 5, where the 5-character DF field of the rows ends.
  if (W == 8) {
    mPutText("  DF");
  } else {
    Skip(W - 9);
    mPutText("   DF");
  }
  mPutText("       MS");
  mPutText("      F       P");
  OUTLINE();
  double largest = 0.0, smallest = 1.0e20;
  for (INT4 t : test.tested) {
    largest = std::max(largest, fit.ms[ri][static_cast<size_t>(t)]);
    smallest = std::min(smallest, fit.ms[ri][static_cast<size_t>(t)]);
  }
  const INT4 decimals = std::min({Decimals(smallest, 4), Decimals(largest, 6), 6});
  for (size_t j = 0; j < test.tested.size(); ++j) {
    // The fit's arrays are indexed by the stored term t, but test.f runs parallel to test.tested
    // and is indexed by j.
    const size_t t = static_cast<size_t>(test.tested[j]);
    mBalancedTermLabel(m, m.terms[t], W, 0);
    OUTINT(fit.df[t], 5);
    Skip(1);
    OUTREAL(fit.ms[ri][t], 8, decimals);
    Skip(1);
    OUTREAL(test.f[ri][j], 6, 2);
    Skip(1);
    OUTREAL(UPTAIL2(fit.df[t], test.df[ri], test.f[ri][j]), 7, 3);
    OUTLINE();
  }
  OUTLINE();
}

namespace {

// The mean of variable v (0-based, responses then covariates) in cell `cell` of
// stored term t, as a deviation from the grand mean.
double CellDeviation(const AnovFit& fit, size_t t, INT4 v, size_t cell) {
  // The totals lie variable after variable, with one entry for every cell of the term: with 6
  // cells, variable 2 and cell 1 are at 2 * 6 + 1 = 13. The count of the cell must not be 0.
  const size_t cells = fit.counts[t].size();
  return fit.totals[t][static_cast<size_t>(v) * cells + cell] / fit.counts[t][cell];
}

// The means table of stored term t; `truncated` is set when a field is dropped.
void MeansTable(const BalancedTableContext& c, size_t t, bool& truncated) {
  const AnovFit& fit = *c.fit;
  const ModelTerms& m = *fit.model;
  // The factors come from the term's bit mask, the first factor in the highest bit: with nf = 3 a
  // mask of 5 selects factors 0 and 2. Their order here also decides how cell numbers are split
  // into levels below.
  std::vector<size_t> factors;
  for (INT4 k = 0; k < fit.nf; ++k)
    if ((m.terms[t].all & (1 << (fit.nf - 1 - k))) != 0) factors.push_back(static_cast<size_t>(k));
  const INT4 fields = static_cast<INT4>(factors.size()) + fit.nr;
  const INT4 gap = fields <= 4 ? 3 : fields <= 6 ? 2 : 1;
  const INT4 width = OutputWidth();
  INT4 used = 0;
  // Whether a field of n characters fits the line; else the rest of the line is dropped.
  bool full = false;
  // Once one field fails, the later ones fail as well, even if they are narrow enough; otherwise a
  // column could slide under the wrong heading. At width 20 with 18 used, a field of 5 is refused,
  // and so is a following field of 1. full is reset for each row, while truncated stays set for
  // the caller.
  const auto fits = [&](INT4 n) {
    if (full || used + n > width) {
      full = truncated = true;
      return false;
    }
    used += n;
    return true;
  };
  std::vector<INT4> factorWidth, formats;
  std::vector<std::vector<INT4>> format(factors.size(), std::vector<INT4>(kColumnFormatWords, 0));
  for (size_t f = 0; f < factors.size(); ++f) {
    COLFMT(m.factors[factors[f]], format[f].data(), mWorkArea());
    const bool text = !c.data->factorTexts[factors[f]].empty();
    const INT4 w = (text ? mGetRCTextWidth(VT_COL, m.factors[factors[f]]) : format[f][1]) + gap;
    const INT4 name = static_cast<INT4>(mGlmColumnName(m.factors[factors[f]]).size());
    // A name at least as wide as its column widens it to the name plus one blank: a column of 8
    // becomes 9 for a name of 8 characters.
    factorWidth.push_back(name >= w ? name + 1 : w);
  }
  const size_t cells = fit.counts[t].size();
  // The width of the N column comes from the first cell alone, which relies on the cells of a term
  // having counts of the same length.
  const INT4 nWidth = static_cast<INT4>(std::to_string(fit.counts[t][0]).size());
  INT4 before = 0, after = 0;
  // The means of every response in every cell, adjusted for the covariates.
  std::vector<std::vector<double>> mean(static_cast<size_t>(fit.nr), std::vector<double>(cells));
  std::vector<INT4> meanWidth, meanDecimals;
  for (INT4 r = 0; r < fit.nr; ++r) {
    double largest = 0.0;
    bool negative = false;
    for (size_t cell = 0; cell < cells; ++cell) {
      // The cell mean is the grand mean plus the cell's deviation, less each slope times the
      // cell's deviation in that covariate. With a grand mean of 50, a deviation of 4, a slope of
      // 2 and a covariate deviation of 1.5, the result is 50 + 4 - 3 = 51. The covariates follow
      // the nr responses in the numbering, hence nr + k.
      double value = fit.means[static_cast<size_t>(r)] + CellDeviation(fit, t, r, cell);
      if (!c.coefficients.empty())
        for (INT4 k = 0; k < fit.nc; ++k)
          value -= c.coefficients[static_cast<size_t>(r)][static_cast<size_t>(k)] * CellDeviation(fit, t, fit.nr + k, cell);
      mean[static_cast<size_t>(r)][cell] = value;
      largest = std::max(largest, std::fabs(value));
      negative = negative || value < 0.0;
    }
    OUTDIGITS(largest, 5, before, after);
    // Room for the digits, the point with its decimals and a minus sign if some mean needs it.
    // Three digits before and two after the point with a negative mean make 3 + 3 + 1 = 7, so the
    // column is 9 wide unless the name needs more.
    const INT4 chars = std::max<INT4>(before, 1) + (after > 0 ? after + 1 : 0) + (negative ? 1 : 0);
    const INT4 name = static_cast<INT4>(mGlmColumnName(m.responses[static_cast<size_t>(r)]).size());
    meanWidth.push_back(name >= chars + 2 ? name + 1 : chars + 2);
    meanDecimals.push_back(after);
  }
  for (size_t f = 0; f < factors.size(); ++f)
    if (fits(factorWidth[f])) {
      const std::string name = mGlmColumnName(m.factors[factors[f]]);
      mPutText(name);
      Skip(factorWidth[f] - static_cast<INT4>(name.size()));
    }
  if (fits(nWidth)) {
    Skip(nWidth - 1);
    mPutText("N");
  }
  for (INT4 r = 0; r < fit.nr; ++r)
    if (fits(meanWidth[static_cast<size_t>(r)])) {
      const std::string name = mGlmColumnName(m.responses[static_cast<size_t>(r)]);
      Skip(meanWidth[static_cast<size_t>(r)] - static_cast<INT4>(name.size()));
      mPutText(name);
    }
  OUTLINE();
  for (size_t cell = 0; cell < cells; ++cell) {
    used = 0;
    full = false;
    // The level of each factor of the term: mixed radix, the last factor fastest.
    std::vector<INT4> level(factors.size());
    // With factors of 2 and 3 levels, cell 4 gives 4 % 3 = 1 for the last factor and leaves 1,
    // which is level 1 of the first.
    size_t rest = cell;
    for (size_t f = factors.size(); f-- > 0;) {
      const size_t levels = static_cast<size_t>(fit.levels[factors[f]]);
      level[f] = static_cast<INT4>(rest % levels);
      rest /= levels;
    }
    for (size_t f = 0; f < factors.size(); ++f) {
      if (!fits(factorWidth[f])) break;
      const double value = fit.levelValues[factors[f]][static_cast<size_t>(level[f])];
      const auto& texts = c.data->factorTexts[factors[f]];
      const std::string shown =
          texts.empty() ? Fixed(value, 0, std::max<INT4>(format[f][2], 0)) : texts[static_cast<size_t>(value) - 1];
      mPutText(shown);
      Skip(factorWidth[f] - static_cast<INT4>(shown.size()));
    }
    if (fits(nWidth)) OUTINT(fit.counts[t][cell], nWidth);
    for (INT4 r = 0; r < fit.nr; ++r)
      if (fits(meanWidth[static_cast<size_t>(r)]))
        OUTREAL(mean[static_cast<size_t>(r)][cell], meanWidth[static_cast<size_t>(r)], meanDecimals[static_cast<size_t>(r)]);
    OUTLINE();
  }
}

}  // namespace

// Each requested number is looked up among the terms, and one that matches no term is passed over.
// The heading goes with the first table really printed, so a skipped first entry does not lose it.
void AOVMEANS(const BalancedTableContext& c, const std::vector<INT4>& means) {
  const ModelTerms& m = *c.fit->model;
  bool truncated = false, first = true;
  for (INT4 number : means) {
    size_t t = 0;
    while (t < m.terms.size() && m.terms[t].number != number) ++t;
    if (t == m.terms.size()) continue;
    const INT4 rows = static_cast<INT4>(c.fit->counts[t].size());
    if (first) {
      OUTPAGE(rows + 4);
      OUTLINE();
      mPutText(c.fit->nc > 0 ? "Adjusted Means" : "Means");
      OUTLINE();
      OUTLINE();
    } else {
      OUTPAGE(rows + 2);
      OUTLINE();
    }
    first = false;
    MeansTable(c, t, truncated);
  }
  OUTLINE();
  // The warning is given once after the last table, however many tables or rows lost a field.
  if (truncated) {
    const std::string warning = "* WARNING * Output width too small. Some data not printed.";
    mPutText(warning);
    OUTFLUSH();
  }
}
