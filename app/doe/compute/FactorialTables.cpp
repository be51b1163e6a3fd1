// The printed tables of the factorial analysis (see FactorialTables.h).
#include "doe/compute/FactorialTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"

namespace {

// Prints three tables for one response at a time, taking the figures mainly from a
// FactorialSolution and the labels from a FactorialTableInput. Text and numbers are added piece by
// piece to a current line, which OUTLINE ends, so the widths used by the helpers must add up to
// those of the headings. Decimals are settled before the rows are printed, so that a column lines
// up. Labels meet their figures by position alone, so rows must follow the order in which the fit
// holds its columns and sources.
constexpr double kTiny = 1.0e-12;
// Eight characters hold "Constant" and "Block  1"; terms longer than 26 are broken over lines by
// PutTermLabel.
constexpr INT4 kShortestTerm = 8, kLongestTerm = 26;

void Blanks(INT4 n) { mPutText(std::string(static_cast<size_t>(std::max<INT4>(n, 0)), ' ')); }
std::string Padded(std::string s, INT4 width) {
  if (static_cast<INT4>(s.size()) < width) s.resize(static_cast<size_t>(width), ' ');
  return s;
}
// The response's name up to its first blank.
std::string FirstWord(const std::string& s) { return s.substr(0, s.find(' ')); }

// The decimals of a set of values: those showing the largest with 6 significant
// digits or the smallest with 4, whichever are fewer, at most `cap`.
INT4 Decimals(const std::vector<double>& values, INT4 cap) {
  if (values.empty()) return 0;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  INT4 before = 0, forHigh = 0, forLow = 0;
  const INT4 six = 6, four = 4;
  OUTDIGITS(*high, six, before, forHigh);
  OUTDIGITS(*low, four, before, forLow);
  return std::min({forHigh, forLow, cap});
}

// Leaves out zeros and missing values so that they do not settle the decimals; a row without
// degrees of freedom, for one, has a mean square of 0.
std::vector<double> Positive(const std::vector<double>& values) {
  std::vector<double> out;
  for (const double v : values)
    if (v > 0.0 && v != kMissingValue) out.push_back(v);
  return out;
}

// The term's label within the width: a "*" or a name that no longer fits starts a
// new line. Every line but the last is ended here.
void PutTermLabel(const std::vector<std::string>& names, INT4 width) {
  std::string line;
  // With width 8, "Temp", "*" and "Pressure" print as "Temp*" and then "Pressure". A piece longer
  // than the width stays whole, since an empty line takes it as it is.
  const auto breakLine = [&line, width](const std::string& piece) {
    if (!line.empty() && static_cast<INT4>(line.size() + piece.size()) > width) {
      mPutText(line);
      OUTLINE();
      line.clear();
    }
    line += piece;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) breakLine("*");
    breakLine(names[i]);
  }
  mPutText(Padded(line, width));
}

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : "*") + n;
  return s;
}

INT4 TermWidth(const FactorialTableInput& in) {
  size_t w = kShortestTerm;
  for (const std::string& c : in.covariates) w = std::max(w, c.size());
  for (const auto& t : in.terms) w = std::max(w, Joined(t).size());
  return std::min<INT4>(static_cast<INT4>(w), kLongestTerm);
}

// StDev Coef, T and P of one coefficient.
void PutTest(double coef, double se, INT4 seDecimals, INT4 residualDF) {
  Blanks(1);
  OUTREAL(se, 11, seDecimals);
  Blanks(1);
  // With a standard error this small t would mean nothing, so asterisks fill the same 14
  // characters as T, a blank and P.
  if (se > kTiny) {
    const double t = coef / se;
    OUTREAL(t, 7, 2);
    Blanks(1);
    // The square of t on v degrees of freedom follows F on 1 and v, so the upper tail of t * t is
    // the two-sided P.
    OUTREAL(UPTAIL2(1, residualDF, t * t), 6, 3);
  } else {
    mPutText("      *      *");
  }
}

std::string SourceLabel(const FactorialTableInput& in, INT4 i, INT4 sources) {
  // Follows the order in which SourceSizes lists the sources. With covariates and blocks, source 4
  // has offset 2 and so order 2, the two-way interactions. Curvature is tested before the orders,
  // since as the last source it would otherwise be named as one.
  INT4 offset = 0;
  if (in.hasCovariates) {
    if (i == 1) return "Covariates         ";
    ++offset;
  }
  if (in.hasBlocks) {
    if (i == offset + 1) return "Blocks             ";
    ++offset;
  }
  if (in.centreTerm && i == sources) return "Curvature          ";
  const INT4 j = i - offset;
  if (j == 1) return "Main Effects       ";
  const std::string order = std::to_string(j);
  return Padded(order + (j > 9 ? "-Way Interactions" : "-Way Interactions "), 19);
}

// DF, the three sums and one blank.
void PutSums(INT4 df, double seq, double adj, double ms, INT4 dSeq, INT4 dAdj, INT4 dMs) {
  OUTINT(df, 5);
  Blanks(1);
  OUTREAL(seq, 11, dSeq);
  Blanks(1);
  OUTREAL(adj, 10, dAdj);
  Blanks(1);
  OUTREAL(ms, 10, dMs);
  Blanks(1);
}

void PutFP(double f, INT4 df1, INT4 df2) {
  OUTREAL(f, 6, 2);
  Blanks(1);
  OUTREAL(UPTAIL2(df1, df2, f), 6, 3);
}

}  // namespace

void FFACEFFECTS(INT4 units, const FactorialTableInput& in, const std::vector<double>& uncoded) {
  const FactorialSolution& fit = *in.fit;
  const std::vector<double>& b = units == 0 ? fit.coef[in.r] : uncoded;
  const std::vector<double>& se = fit.se[in.r];
  const INT4 residualDF = fit.ResidualDF();
  // Uncoded coefficients get no tests, as the standard errors in `fit` belong to the coded ones.
  const bool tests = units == 0 && residualDF > 0;
  const INT4 W = TermWidth(in);
  OUTPAGE(static_cast<INT4>(b.size()) + 4);
  mPutText(units == 0 ? "Estimated Effects and Coefficients for " : "Estimated Coefficients for ");
  mPutText(FirstWord(in.response) + (units == 0 ? " (coded units)" : " using data in uncoded units"));
  OUTLINE();
  OUTLINE();
  mPutText("Term");
  Blanks(W - 4);
  mPutText(units == 0 ? "     Effect      Coef" : "      Coef");
  if (tests) mPutText("  StDev Coef       T      P");
  OUTLINE();
  const INT4 dCoef = Decimals(b, 6), dSe = Decimals(Positive(se), 6);
  // Steps through the coefficients as rows are printed; a row skipped or moved would put the later
  // labels against the wrong values.
  size_t j = 0;
  // One row: the label already put; an effect for the terms.
  const auto row = [&](bool effect) {
    if (units == 0) {
      if (effect) {
        // The effect is the change from coded -1 to +1, twice the coefficient: 1.5 prints as an
        // effect of 3. Both branches fill 21 characters.
        OUTREAL(2 * b[j], 11, dCoef);
        Blanks(1);
        OUTREAL(b[j], 9, dCoef);
      } else {
        Blanks(11);
        OUTREAL(b[j], 10, dCoef);
      }
    } else {
      OUTREAL(b[j], 10, dCoef);
    }
    if (tests) PutTest(b[j], se[j], dSe, residualDF);
    OUTLINE();
    ++j;
  };
  mPutText(Padded("Constant", W));
  row(false);
  for (const std::string& c : in.covariates) {
    mPutText(Padded(Padded(c, 8), W));
    row(false);
  }
  if (in.blockLevels >= 2) {
    for (INT4 k = 1; k <= in.blockColumns; ++k) {
      // Two blocks need one unnumbered row. With more, the first row reads "Block  1" and the
      // later numbers end in the same eighth column.
      if (in.blockLevels == 2) mPutText(Padded("Block", W));
      else if (k == 1) mPutText(Padded("Block  1", W));
      else mPutText(Padded(std::string(k < 10 ? 7 : 6, ' ') + std::to_string(k), W));
      row(false);
    }
  }
  for (const auto& t : in.terms) {
    PutTermLabel(t, W);
    row(units == 0);
  }
  if (in.centreTerm) {
    mPutText(Padded("Ct Pt   ", W));
    row(false);
  }
  OUTLINE();
}

void FFACANOVA(const FactorialTableInput& in) {
  const FactorialSolution& fit = *in.fit;
  const INT4 n = fit.sources;
  const std::vector<INT4>& df = fit.df;
  const std::vector<double>& seq = fit.seq[in.r];
  const std::vector<double>& adj = fit.adj[in.r];
  const std::vector<double>& ms = fit.ms[in.r];
  const size_t res = static_cast<size_t>(n + kResidualRow), within = static_cast<size_t>(n + kCurvatureWithinRow),
               lack = static_cast<size_t>(n + kLackOfFitRow), pure = static_cast<size_t>(n + kPureErrorRow),
               total = static_cast<size_t>(n + kTotalRow);
  // Besides the n sources there are the title, a blank line, the heading, the residual, its three
  // parts, the total and a closing blank line.
  OUTPAGE(n + 9);
  mPutText("Analysis of Variance for " + FirstWord(in.response) + " (coded units)");
  OUTLINE();
  OUTLINE();
  mPutLine("Source                DF      Seq SS     Adj SS     Adj MS      F      P");
  const INT4 dSeq = Decimals(Positive(seq), 8);
  // The total is cut off because the Total row shows no adjusted sum or mean square, so its size
  // should not settle these decimals.
  const std::vector<double> adjRows(adj.begin(), adj.begin() + static_cast<std::ptrdiff_t>(total));
  const std::vector<double> msRows(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(total));
  const INT4 dAdj = Decimals(Positive(adjRows), 8), dMs = Decimals(Positive(msRows), 8);
  const INT4 residualDF = df[res];
  for (INT4 i = 1; i <= n; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    // A source with no kept columns is passed over, but i still counts it, so the labels stay
    // right.
    if (df[k] <= 0) continue;
    mPutText(SourceLabel(in, i, n));
    PutSums(df[k], seq[k], adj[k], ms[k], dSeq, dAdj, dMs);
    if (ms[res] > kTiny && ms[k] > kTiny) {
      const double f = ms[k] / ms[res];
      OUTREAL(f, 6, 2);
      Blanks(1);
      if (residualDF == 0) mPutText("     *");
      else OUTREAL(UPTAIL2(df[k], residualDF, f), 6, 3);
    } else {
      mPutText("     *      *");
    }
    OUTLINE();
  }
  mPutText("Residual Error     ");
  PutSums(df[res], seq[res], adj[res], ms[res], dSeq, dAdj, dMs);
  OUTLINE();
  if (df[within] > 0) {
    mPutText("  Curvature        ");
    PutSums(df[within], seq[within], adj[within], ms[within], dSeq, dAdj, dMs);
    // Curvature is tested against the rest of the residual. Curvature 6 on 1, lack of fit 2 on 1
    // and pure error 4 on 2 give an error mean square of 6 / 3 = 2 and F = 3 on 1 and 3 degrees of
    // freedom.
    const INT4 d = df[lack] + df[pure];
    if (d > 0 && (seq[lack] + seq[pure]) / d > kTiny) PutFP(seq[within] / ((seq[lack] + seq[pure]) / d), df[within], d);
    OUTLINE();
  }
  // When lack of fit takes up all the residual degrees of freedom, its row would only repeat
  // Residual Error.
  if (df[lack] != 0 && df[lack] != df[res]) {
    mPutText("  Lack of Fit      ");
    PutSums(df[lack], seq[lack], adj[lack], ms[lack], dSeq, dAdj, dMs);
    // F is the lack-of-fit mean square over that of pure error: 6 on 3 against 2 on 2 gives 6 / (1
    // * 3) = 2.
    if (df[pure] != 0 && seq[pure] > kTiny) PutFP(seq[lack] / (seq[pure] / df[pure] * df[lack]), df[lack], df[pure]);
    OUTLINE();
  }
  if (df[pure] != 0) {
    mPutText("  Pure Error       ");
    PutSums(df[pure], seq[pure], adj[pure], ms[pure], dSeq, dAdj, dMs);
    OUTLINE();
  }
  mPutText("Total              ");
  OUTINT(df[total], 5);
  Blanks(1);
  OUTREAL(seq[total], 11, dSeq);
  OUTLINE();
  OUTLINE();
}

void FFACUNUSUALPRINT(const FactorialTableInput& in, const std::vector<double>& y, const std::vector<UnusualRow>& rows,
                      INT4 brief) {
  if (brief == 0) return;
  const INT4 n = static_cast<INT4>(y.size());
  INT4 before = 0, after = 0;
  const INT4 six = 6;
  OUTDIGITS(static_cast<double>(n), six, before, after);
  // At least 3, so that "Obs" fits above the run numbers.
  const INT4 obsWidth = std::max<INT4>(before, 3);
  std::vector<double> present;
  for (const double v : y)
    if (v != kMissingValue) present.push_back(std::fabs(v));
  INT4 d = 0;
  if (!present.empty()) {
    OUTDIGITS(*std::max_element(present.begin(), present.end()), six, before, after);
    d = std::min<INT4>(after, 6);
  }
  const std::string left = Padded(in.response, 8);
  const std::string right = std::string(static_cast<size_t>(8 - std::min<INT4>(8, static_cast<INT4>(in.response.size()))), ' ') +
                            in.response.substr(0, 8);
  bool any = false, anyR = false, anyX = false;
  for (INT4 i = 0; i < n; ++i) {
    const UnusualRow& u = rows[static_cast<size_t>(i)];
    // Skipped before the flags are looked at, so a run without a response brings up no note.
    if (y[static_cast<size_t>(i)] == kMissingValue) continue;
    anyR = anyR || u.rFlag;
    anyX = anyX || u.xFlag;
    if (!(u.rFlag || u.xFlag || brief >= 3)) continue;
    // The heading waits for the first row that qualifies, so a table without rows prints no
    // heading.
    if (!any) {
      OUTPAGE(5);
      mPutText(std::string(brief >= 3 ? "Observations for " : "Unusual Observations for ") + left);
      OUTLINE();
      OUTLINE();
      Blanks(obsWidth - 3);
      mPutText("Obs   " + right + "        Fit  StDev Fit   Residual   St Resid");
      OUTLINE();
      any = true;
    }
    OUTINT(i + 1, obsWidth);
    for (const double v : {y[static_cast<size_t>(i)], u.fit, u.stdevFit, u.residual}) OUTREAL(v, 11, d);
    OUTREAL(u.sres, 11, 2);
    OUTCHAR(u.rFlag ? 'R' : ' ');
    OUTCHAR(u.xFlag ? 'X' : ' ');
    OUTLINE();
  }
  if (any) OUTLINE();
  if (anyR) {
    mPutLine("R denotes an observation with a large standardized residual");
    OUTLINE();
  }
  if (anyX) {
    mPutLine("X denotes an observation whose X value gives it large influence.");
    OUTLINE();
  }
}
