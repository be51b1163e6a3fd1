// The general linear model's tables of random effects, user tests and means (see
// GlmResultTables.h).
#include "stats/glm/GlmResultTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "compute/CharacterServices.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "interp/Paging.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"

namespace {

// Column padding is computed as a difference, so it can be zero or negative when a label is wider
// than its column; nothing is skipped then and the next text follows at once.
void Skip(INT4 n) {
  if (n > 0) OUTSKIP(n);
}

INT4 OutputWidth() { return mOutputLine().OutputWidth; }

// Any ssType but 1 is titled adjusted, the same split that GLMUTEST uses to pick its sums table.
const char* Using(INT4 ssType) { return ssType == 1 ? "Sequential SS" : "Adjusted SS"; }

// A value right-aligned in width with the given decimals, as text.
std::string Fixed(double value, INT4 width, INT4 decimals) {
  char buffer[64];
  // The width is a minimum: Fixed(12345.5, 7, 4) gives the ten characters of 12345.5000, so a
  // large value pushes the line out instead of losing digits. snprintf bounds the text to the
  // buffer.
  std::snprintf(buffer, sizeof buffer, "%*.*f", static_cast<int>(width), static_cast<int>(decimals), value);
  return buffer;
}

// The decimals of a column: the smaller of those that show its largest value with
// `large` significant digits and its smallest with `small`, at most `limit`.
INT4 ColumnDecimals(double largest, double smallest, INT4 large, INT4 small, INT4 limit) {
  // Only the decimals a and b are used; before is overwritten by the second call and dropped. With
  // a = 2, b = 5 and a limit of 6 the column gets 2 decimals, and a negative result becomes 0.
  INT4 before = 0, a = 0, b = 0;
  OUTDIGITS(largest, large, before, a);
  OUTDIGITS(smallest, small, before, b);
  return std::max<INT4>(std::min({a, b, limit}), 0);
}

// The same over signed values, the largest from 0 and the smallest from 1e20.
INT4 SignedDecimals(const std::vector<double>& values) {
  // Signs count here: {-3, 12} passes 12 and -3, while a list of negative values leaves the
  // largest at 0. An empty list passes the two starting values on.
  double largest = 0.0, smallest = 1.0e20;
  for (const double v : values) {
    largest = std::max(largest, v);
    smallest = std::min(smallest, v);
  }
  return ColumnDecimals(largest, smallest, 6, 4, 6);
}

// A row's number in parentheses.
std::string Numbered(INT4 row) {
  std::string s(1, '(');
  s.append(std::to_string(row));
  s.push_back(')');
  return s;
}

// "Error" in place of a term's label, filled to w.
void ErrorWord(INT4 w) {
  mPutText("Error");
  // The five letters already written count against w, so what follows lines up with the rows that
  // carry a term label.
  Skip(w - 5);
}

// A signed coefficient's piece of an expression: the sign (none before a leading
// positive one), its magnitude in width 8 with 4 decimals unless it is 1.
std::string SignedPiece(double c, bool first, const std::string& name) {
  // For the name (4), a leading 1 gives just "(4)", a later 1 gives " + (4)", and -0.5 gives " -
  // 0.5000*(4)". A minus sign is written even on the first piece, since only the plus can be left
  // out.
  std::string piece = c < 0.0 ? " - " : first ? "" : " + ";
  if (std::fabs(c) != 1.0) piece += Fixed(std::fabs(c), 8, 4) + "*";
  return piece + name;
}

}  // namespace

void GLMEMSTAB(const GlmRun& run, const std::vector<std::vector<double>>& C, INT4 ssType, INT4 w) {
  const ModelTerms& m = run.model;
  const INT4 nt = run.nt;
  // The count is the title, the header, nt + 1 rows and the closing line, with a row taken as one
  // line even if its expression wraps.
  OUTPAGE(nt + 4);
  mPutLine(std::string("Expected Mean Squares, using ") + Using(ssType));
  OUTLINE();
  mPutText("Source");
  // A row uses 3 characters for its number, w for the label and 2 blanks, so expressions start
  // after w + 5. "Source" takes 6 of these, which leaves w - 1 to skip.
  Skip(w - 3 + 2);
  mPutLine("Expected Mean Square for Each Term");
  const std::string separator(1, static_cast<char>(mFGetOutputListSeparator()));
  for (INT4 i = 1; i <= nt + 1; ++i) {
    OUTINT(i, 2);
    Skip(1);
    if (i <= nt) GLMTERMLBL(m, m.terms[static_cast<size_t>(i - 1)], w, 3);
    else ErrorWord(w);
    Skip(2);
    // The limit is the room right of the label column and the indent is that column's width, so
    // wrapped pieces continue under the first one.
    GlmWrappedLine out{OutputWidth() - (w + 5), w + 5};
    // The error's number, nt + 1, opens the expression in every row without a coefficient. In the
    // Error row it is the whole expression.
    out.Put(Numbered(nt + 1));
    if (i <= nt) {
      const std::vector<double>& row = C[static_cast<size_t>(i - 1)];
      std::vector<INT4> fixed;
      // The terms run from last to first, so each marked one goes in at the front of fixed to
      // leave that list in ascending order.
      for (INT4 j = nt; j >= 1; --j) {
        const double c = row[static_cast<size_t>(j - 1)];
        // kMissingValue is a marker here, not a number: it sends the term to the Q[...] list. The
        // next test must skip it too, or it would be printed as a coefficient.
        if (c == kMissingValue) fixed.insert(fixed.begin(), j);
        if (c == 0.0 || c == kMissingValue) continue;
        // A coefficient of exactly 1 leaves seven blanks, the width of a printed one, so the
        // numbers in parentheses stay aligned between rows.
        out.Put(" + " + (c == 1.0 ? std::string(7, ' ') : Fixed(c, 7, 4)) + Numbered(j));
      }
      // Each number is a piece of its own so that a long list can wrap. With terms 1 and 3 and a
      // comma as separator the pieces are " + Q[1" and ", 3]".
      for (size_t f = 0; f < fixed.size(); ++f)
        out.Put((f == 0 ? " + Q[" : separator + " ") + std::to_string(fixed[f]) + (f + 1 == fixed.size() ? "]" : ""));
    }
    OUTLINE();
  }
  OUTLINE();
}

void GLMERRTAB(const GlmRun& run, const GlmVarComp& vc, INT4 k, INT4 ssType, INT4 w, INT4 decimals) {
  const ModelTerms& m = run.model;
  const INT4 nt = run.nt;
  const size_t K = static_cast<size_t>(k);
  OUTPAGE(nt + 3);
  mPutLine(std::string("Error Terms for Tests, using ") + Using(ssType));
  OUTLINE();
  mPutText("Source");
  Skip(w - 3 + 1);
  mPutLine(" Error DF  Error MS  Synthesis of Error MS");
  for (INT4 i = 1; i <= nt; ++i) {
    const size_t t = static_cast<size_t>(i - 1);
    OUTINT(i, 2);
    Skip(1);
    GLMTERMLBL(m, m.terms[t], w, 3);
    Skip(2);
    // Two decimals are shown because the degrees of freedom of a combined error term need not be
    // whole.
    OUTREAL(vc.df[K][t], 8, 2);
    Skip(1);
    OUTREAL(vc.denominators[K][t], 9, decimals);
    Skip(2);
    // The 25 is made up of 3 for the row number, 2 blanks, 8 for the degrees of freedom, 1 blank,
    // 9 for the mean square and 2 blanks. It must change with any of those fields.
    GlmWrappedLine out{OutputWidth() - (w + 25), w + 25};
    bool first = true;
    for (INT4 u = 1; u <= nt + 1; ++u) {
      const double c = vc.D[t][static_cast<size_t>(u - 1)];
      // Zero coefficients are passed over before first is cleared, so the leading piece is the
      // first one printed, whatever its number. Number nt + 1 stands for the error.
      if (c == 0.0) continue;
      out.Put(SignedPiece(c, first, Numbered(u)));
      first = false;
    }
    OUTLINE();
  }
  OUTLINE();
}

void GLMVCTAB(const GlmRun& run, const GlmVarComp& vc, INT4 k, INT4 ssType, INT4 w) {
  const ModelTerms& m = run.model;
  const INT4 nt = run.nt;
  const std::vector<double>& v = vc.components[static_cast<size_t>(k)];
  // Index nt is the error and always counts as random. The size test is needed because randomTerms
  // is empty when no factor is random; the table then has the Error row alone.
  const auto random = [&](INT4 t) { return t == nt || (static_cast<size_t>(t) < run.randomTerms.size() && run.randomTerms[static_cast<size_t>(t)]); };
  double largest = 0.0, smallest = 1.0e20;
  for (INT4 t = 0; t <= nt; ++t)
    if (random(t)) {
      // Magnitudes are compared, so a negative estimate takes part in the choice of decimals by
      // its size. The error is always included, so at least one value replaces the starting ones.
      largest = std::max(largest, std::fabs(v[static_cast<size_t>(t)]));
      smallest = std::min(smallest, std::fabs(v[static_cast<size_t>(t)]));
    }
  const INT4 decimals = ColumnDecimals(largest, smallest, 6, 4, 5);
  // This allows a row for every term and the error, an upper bound because fixed terms are left
  // out below.
  OUTPAGE(nt + 4);
  mPutLine(std::string("Variance Components, using ") + Using(ssType));
  OUTLINE();
  mPutText("Source");
  Skip(w - 6 + 1);
  mPutLine(" Estimated Value");
  for (INT4 t = 0; t <= nt; ++t) {
    if (!random(t)) continue;
    if (t < nt) GLMTERMLBL(m, m.terms[static_cast<size_t>(t)], w, 0);
    else ErrorWord(w);
    Skip(1);
    // The width 16 equals the length of the heading " Estimated Value", which keeps the numbers
    // flush with its right edge.
    OUTREAL(v[static_cast<size_t>(t)], 16, decimals);
    OUTLINE();
  }
  OUTLINE();
}

void GLMUTEST(const GlmRun& run, const GlmUserTest& test, INT4 k, INT4 ssType, INT4 w, INT4 decimals) {
  const ModelTerms& m = run.model;
  const size_t K = static_cast<size_t>(k);
  const GlmSumsTable& sums = ssType == 1 ? run.sequential : run.adjusted;
  OUTPAGE(run.nt + 7);
  mPutLine(std::string("User Specified Tests, using ") + Using(ssType));
  OUTLINE();
  mPutText("Source");
  Skip(w - 6 + 1);
  mPutText("  DF");
  mPutText(ssType == 1 ? "    Seq MS" : "    Adj MS");
  mPutLine("  Error DF  Error MS      F     P");
  const double errorMS = test.errorMS[K], errorDf = test.df[K];
  // GLMUTESTF leaves the degrees of freedom at 0 when the error term is nothing
  // against the total mean square; a negative combination tests nothing either.
  const bool formed = errorMS > 0.0 && errorDf > 0.0;
  // tested holds 0-based indices into the model's terms: t selects the term's label, columns and
  // mean square, while i is its place in this test.
  for (size_t i = 0; i < test.tested.size(); ++i) {
    const size_t t = test.tested[i];
    GLMTERMLBL(m, m.terms[t], w, 0);
    Skip(1);
    const INT4 df = run.termCols[t];
    OUTINT(df, 4);
    Skip(1);
    OUTREAL(sums.ms[K][t], 9, decimals);
    Skip(1);
    OUTREAL(errorDf, 9, 2);
    Skip(1);
    OUTREAL(errorMS, 9, decimals);
    if (formed && df > 0) {
      const double f = test.f[K][i];
      Skip(1);
      OUTREAL(f, 6, 2);
      Skip(1);
      // The P value is the upper tail of the F distribution. FCDF receives errorDf as a double, so
      // fractional degrees of freedom are kept.
      OUTREAL(1.0 - FCDF(f, df, errorDf), 5, 3);
      OUTLINE();
    } else {
      // The stars fall under the last characters of the F and P columns, 7 and 6 wide with their
      // blanks. The note is repeated for each row that cannot be tested.
      mPutLine("      *     *");
      mPutLine("* NOTE * Test cannot be done.");
    }
  }
  mPutText("Error term: ");
  // The count starts at 12 because "Error term: " already takes 12 characters of the line; the
  // indent of 12 puts later lines under the first piece.
  GlmWrappedLine out{OutputWidth(), 12, 12};
  bool first = true;
  for (size_t e = 0; e < test.errorTerms.size(); ++e) {
    out.Put(SignedPiece(test.coefficients[e], first, mGlmLabel(m, m.terms[test.errorTerms[e]])));
    first = false;
  }
  // If the combination has no model terms, first is still true here and a positive error
  // coefficient gets no plus sign.
  if (test.withError) out.Put(SignedPiece(test.errorCoefficient, first, "Error"));
  OUTLINE();
  OUTLINE();
}

namespace {

void CovariateMeans(const GlmRun& run) {
  const ModelTerms& m = run.model;
  const INT4 nc = run.nc;
  const INT4 meanDecimals = SignedDecimals(run.covariateMeans);
  const INT4 sdDecimals = SignedDecimals(run.covariateSds);
  // More than five covariates are set in two columns, filled downwards. Seven give 4 lines:
  // entries 0 to 3 on the left, 4 to 6 on the right, and the last line has no right half.
  const INT4 lines = nc > 5 ? (nc + 1) / 2 : nc;
  const bool twoColumns = nc > 5;
  OUTPAGE(lines + 3);
  mPutLine("Means for Covariates");
  OUTLINE();
  const std::string header = "Covariate      Mean     StDev";
  mPutLine(twoColumns ? header + std::string(10, ' ') + header : header);
  const auto entry = [&](INT4 c) {
    std::string label = mGlmColumnName(m.covariates[static_cast<size_t>(c)]);
    // Short names are padded to 8, so an entry is 8 + 2 + 9 + 1 + 9 = 29 characters, the length of
    // the header.
    label.resize(8, ' ');
    mPutText(label);
    Skip(2);
    OUTREAL(run.covariateMeans[static_cast<size_t>(c)], 9, meanDecimals);
    Skip(1);
    OUTREAL(run.covariateSds[static_cast<size_t>(c)], 9, sdDecimals);
  };
  for (INT4 i = 0; i < lines; ++i) {
    entry(i);
    if (twoColumns && i + lines < nc) {
      Skip(10);
      entry(i + lines);
    }
    OUTLINE();
  }
  OUTLINE();
}

// A response's label centred over its Mean and StDev columns between periods.
std::string Centred(const std::string& label) {
  const INT4 L = static_cast<INT4>(label.size());
  // Periods and label make 12 characters, with the odd period after: a label of 5 gets 3 before
  // and 4 after. With the two blanks that is 14, and the 6 skipped by the caller complete the 20
  // of a Mean and StDev pair.
  const INT4 before = std::max<INT4>((12 - L) / 2, 0), after = std::max<INT4>(12 - L - (12 - L) / 2, 0);
  return std::string(static_cast<size_t>(before), '.') + " " + label + " " + std::string(static_cast<size_t>(after), '.');
}

}  // namespace

void GLMMEANTAB(const GlmRun& run, const std::vector<size_t>& terms, const GlmCellMeans& means) {
  const ModelTerms& m = run.model;
  if (run.nc > 0) CovariateMeans(run);
  // The values of all responses are pooled so that every block of the table uses the same
  // decimals.
  std::vector<double> allMeans, allSds;
  for (INT4 k = 0; k < run.nr; ++k) {
    const size_t K = static_cast<size_t>(k);
    allMeans.insert(allMeans.end(), means.means[K].begin(), means.means[K].end());
    allSds.insert(allSds.end(), means.standardErrors[K].begin(), means.standardErrors[K].end());
  }
  const INT4 meanDecimals = SignedDecimals(allMeans), sdDecimals = SignedDecimals(allSds);
  // The terms with cells (a term with a covariate has none).
  std::vector<size_t> shown;
  for (const size_t t : terms)
    if (std::find(means.term.begin(), means.term.end(), t) != means.term.end()) shown.push_back(t);
  // The covariate means are already printed by now; only the least-squares part is left out when
  // no requested term has cells.
  if (shown.empty()) return;
  INT4 tw = 0;
  for (const size_t t : shown) tw = std::max(tw, static_cast<INT4>(mGlmLevelLabel(run, m.terms[t]).size()));
  const INT4 nr = run.nr;
  // Each response takes 20 characters, so 19 + 3 * 20 and 39 + 2 * 20 both come to 79. Wider
  // labels leave one response to a block.
  const INT4 perBlock = nr == 1 ? 1 : tw <= 19 ? 3 : tw <= 39 ? 2 : 1;
  // The division rounds up: 5 responses at 3 to a block need 2 blocks, the second holding 2.
  const INT4 blocks = (nr + perBlock - 1) / perBlock;
  const INT4 rows = static_cast<INT4>(shown.size() + means.term.size());
  OUTPAGE(nr == 1 ? rows + 2 : (rows + 2) * blocks + 2);
  mPutLine(nr == 1 ? "Least Squares Means for " + mGlmColumnName(m.responses[0]) : std::string("Least Squares Means"));
  OUTLINE();
  for (INT4 b = 0; b < blocks; ++b) {
    const INT4 from = b * perBlock, to = std::min(nr, from + perBlock);
    if (nr > 1) {
      if (b > 0) OUTLINE();
      for (INT4 k = from; k < to; ++k) {
        Skip(k == from ? tw + 6 : 6);
        mPutText(Centred(mGlmColumnName(m.responses[static_cast<size_t>(k)])));
      }
      OUTLINE();
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      const ModelTerm& term = m.terms[shown[i]];
      const std::string label = mGlmLevelLabel(run, term);
      mPutText(label);
      // The column headings share the line of the block's first label; later labels stand alone on
      // theirs.
      if (i == 0) {
        Skip(tw - static_cast<INT4>(label.size()));
        for (INT4 k = from; k < to; ++k) mPutText("      Mean     StDev");
      }
      OUTLINE();
      for (size_t c = 0; c < means.term.size(); ++c) {
        // Cells of all terms lie in one list, so each term picks out its own. The index c must
        // stay the one into the full list, since means, standardErrors and levels are all read
        // with it.
        if (means.term[c] != shown[i]) continue;
        const std::string line = mGlmLevelLine(run, term, means.levels[c]);
        mPutText(line);
        Skip(tw - static_cast<INT4>(line.size()));
        for (INT4 k = from; k < to; ++k) {
          Skip(1);
          OUTREAL(means.means[static_cast<size_t>(k)][c], 9, meanDecimals);
          Skip(1);
          OUTREAL(means.standardErrors[static_cast<size_t>(k)][c], 9, sdDecimals);
        }
        OUTLINE();
      }
    }
  }
  OUTLINE();
}
