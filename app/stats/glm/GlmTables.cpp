// The general linear model's tables: term labels, the factor table, the
// analysis-of-variance table and the coefficient table.
#include "stats/glm/GlmTables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/anova/OneWayTables.h"

namespace {

// A negative count arises when a label is longer than its column, and is treated as no padding.
void Skip(INT4 n) {
  if (n > 0) OUTSKIP(n);
}

// Fills the current line with blanks up to `width` characters of the row.
void FillTo(INT4 used, INT4 width) { Skip(width - used); }

std::string Name(INT4 column) { return mGlmColumnName(column); }

INT4 Power(const ModelTerm& t, size_t c) { return t.CovariatePower(c); }

// The first factor has the highest bit: with three factors the masks are 4, 2 and 1. Every
// crossed, all and nesting mask read in this file depends on this order.
INT4 Bit(const ModelTerms& m, size_t k) { return 1 << (static_cast<INT4>(m.factors.size()) - 1 - static_cast<INT4>(k)); }

// The pieces of a term's label: names joined by "*", then "(" nesting names ")".
// The balanced commands adjust for their covariates as one block: their labels
// name factors only.
std::vector<std::string> LabelPieces(const ModelTerms& m, const ModelTerm& t, bool covariates = true) {
  // The sign of crossed carries no factor, so it is removed with abs before each mask test.
  std::vector<std::string> names;
  for (size_t k = 0; k < m.factors.size(); ++k)
    if ((std::abs(t.crossed) & Bit(m, k)) != 0) names.push_back(Name(m.factors[k]));
  // A covariate is repeated as often as its power, so a square of X reads X*X.
  for (size_t c = 0; covariates && c < m.covariates.size(); ++c)
    for (INT4 d = Power(t, c); d > 0; --d) names.push_back(Name(m.covariates[c]));
  std::vector<std::string> pieces;
  for (size_t i = 0; i < names.size(); ++i) {
    // The star is a separate piece, so a wrapped label may break on either side of it but not
    // inside a name.
    if (i > 0) pieces.push_back("*");
    pieces.push_back(names[i]);
  }
  // Factors in all but not in crossed are the nesting ones. With factors A and B, all = 3 and
  // crossed = 1 leave 2, which is A, and the label reads B(A).
  const INT4 nesting = t.all & ~std::abs(t.crossed);
  if (nesting != 0) {
    pieces.push_back("(");
    bool first = true;
    for (size_t k = 0; k < m.factors.size(); ++k) {
      if ((nesting & Bit(m, k)) == 0) continue;
      if (!first) pieces.push_back(" ");
      pieces.push_back(Name(m.factors[k]));
      first = false;
    }
    pieces.push_back(")");
  }
  return pieces;
}

// This is the length on a single line; the width functions use it to find the widest label before
// any wrapping.
INT4 LabelLength(const ModelTerms& m, const ModelTerm& t, bool covariates = true) {
  INT4 n = 0;
  for (const std::string& p : LabelPieces(m, t, covariates)) n += static_cast<INT4>(p.size());
  return n;
}

// Writes the pieces, a piece that would pass `width` beginning a new line after
// `indent` blanks; the characters on the last line.
INT4 WrappedLabel(const std::vector<std::string>& pieces, INT4 width, INT4 indent) {
  GlmWrappedLine line{width, indent};
  for (const std::string& piece : pieces) line.Put(piece);
  // The count leaves out the indent of a continued line, so padding to the same width ends at the
  // same column whether or not the label wrapped.
  return line.count;
}

// Kind 3: the regression-type commands, whose terms may hold covariates.
constexpr INT4 kRegressionKind = 3;

INT4 OutputWidth() { return mOutputLine().OutputWidth; }

// The decimals that show the reference value of a table with 4 significant digits.
INT4 TableDecimals(double mse, double modelSS, INT4 modelDf, INT4 limit) {
  // The reference is the largest of the error mean square, a thousandth of the model sum of
  // squares and a tenth of the model mean square. For 2, 500 and 5 degrees of freedom these are 2,
  // 0.5 and 10, so 10 sets the decimals.
  double reference = std::max(mse, modelSS / 1000.0);
  // The test keeps a model without degrees of freedom from dividing by zero.
  if (modelDf > 0) reference = std::max(reference, modelSS / modelDf / 10.0);
  INT4 before = 0, after = 0;
  OUTDIGITS(reference, 4, before, after);
  return std::min(after, limit);
}

}  // namespace

void GlmWrappedLine::Put(const std::string& piece) {
  const INT4 n = static_cast<INT4>(piece.size());
  // The test on count lets a piece longer than the limit go out on an empty line as it is, without
  // a useless break before it. With limit 10 and count 8, a piece of 3 starts a new line and count
  // becomes 3.
  if (count > 0 && count + n > limit) {
    OUTLINE();
    Skip(indent);
    // The count restarts at 0 after the indent, so limit measures the text right of the indent and
    // not the whole line.
    count = 0;
  }
  mPutText(piece);
  count += n;
}

std::string mGlmColumnName(INT4 column) {
  char label[8];
  mColumnLabel(column, label, mWorkArea());
  // Exactly 8 characters are taken, without relying on a terminating null.
  std::string s(label, 8);
  // For an all-blank label find_last_not_of returns npos; adding 1 wraps it to 0, so everything is
  // erased and the name is empty.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

INT4 GLMSRCW(const ModelTerms& model, INT4 first, INT4 last) {
  INT4 w = 0;
  for (INT4 t = first; t < last; ++t) w = std::max(w, LabelLength(model, model.terms[static_cast<size_t>(t)]));
  // The width is held to what the number columns leave, then raised to at least 8. On a line of 79
  // a longest label of 30 gives 25, and GLMTERMLBL wraps it.
  return std::max(8, std::min(w, OutputWidth() - 54));
}

void GLMTERMLBL(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 indent) {
  // Filling up to width after the last piece is what lets callers write the next column without
  // knowing the label's length. The indent affects continued lines only.
  FillTo(WrappedLabel(LabelPieces(model, term), width, indent), width);
}

INT4 GLMTERMLEN(const ModelTerms& model, const ModelTerm& term) { return LabelLength(model, term); }

INT4 AOVSRCW(const ModelTerms& model, INT4 kind) {
  INT4 w = 0;
  for (const ModelTerm& t : model.terms) w = std::max(w, LabelLength(model, t, kind == kRegressionKind));
  // Labels of the regression kind include covariates and leave 53 characters to the other columns;
  // the other kinds leave 43. The same kind must be passed to AOVTERMLBL, or the width will not
  // fit its labels.
  return std::max(8, std::min(w, OutputWidth() - (kind == kRegressionKind ? 53 : 43)));
}

void AOVTERMLBL(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 kind) {
  const INT4 count = WrappedLabel(LabelPieces(model, term, kind == kRegressionKind), width, 0);
  // The gap after the label column is included here, 1 blank for the regression kind and 2 for the
  // others.
  FillTo(count, width + (kind == kRegressionKind ? 1 : 2));
}

// The factors-only label in one string, for callers that place it themselves instead of having it
// wrapped and filled.
std::string mBalancedLabel(const ModelTerms& model, const ModelTerm& term) {
  std::string label;
  for (const std::string& piece : LabelPieces(model, term, false)) label += piece;
  return label;
}

void mBalancedTermLabel(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 indent) {
  FillTo(WrappedLabel(LabelPieces(model, term, false), width, indent), width);
}

void GLMFACTAB(const GlmRun& run, bool withType) {
  const ModelTerms& m = run.model;
  // The factors' main-effect terms, in factor order.
  std::vector<const ModelTerm*> mains(m.factors.size(), nullptr);
  // A main effect has one crossed factor and no covariate; a nested factor qualifies, since
  // nesting shows only in all. The first such term of a factor is kept.
  for (const ModelTerm& t : m.terms) {
    if (std::popcount(static_cast<UINT4>(std::abs(t.crossed))) != 1 ||
        t.HasCovariates())
      continue;
    for (size_t k = 0; k < m.factors.size(); ++k)
      if (std::abs(t.crossed) == Bit(m, k) && mains[k] == nullptr) mains[k] = &t;
  }
  INT4 fw = 0;
  for (const ModelTerm* t : mains)
    if (t != nullptr) fw = std::max(fw, LabelLength(m, *t));
  fw = std::max(8, std::min(fw, OutputWidth() - 54));
  OUTPAGE(static_cast<INT4>(m.factors.size()) + 4);
  if (mOutputLine().HighColumn > 1) OUTLINE();  // ends a line begun, adds no blank one
  mPutText("Factor");
  Skip(fw - 6);
  if (withType) mPutText("   Type");
  mPutText(" Levels Values");
  OUTLINE();
  // The 14 is 7 for the type and 7 for the number of levels. Continued values skip fw + 14 to
  // stand under the first ones.
  const INT4 room = OutputWidth() - fw - 14;
  for (size_t k = 0; k < m.factors.size(); ++k) {
    // A factor without a main-effect term of its own gets no row, although its levels may appear
    // in other terms.
    if (mains[k] == nullptr) continue;
    GLMTERMLBL(m, *mains[k], fw, 0);
    // The pointer difference gives the term's index. It holds because mains points into
    // run.model's own terms, reached through a reference and not a copy.
    const size_t term = static_cast<size_t>(mains[k] - m.terms.data());
    const bool random = term < run.randomTerms.size() && run.randomTerms[term];
    if (withType) mPutText(random ? " random" : "  fixed");
    const FactorLevels& f = run.levels[k];
    OUTINT(f.Total(), 7);
    INT4 format[kColumnFormatWords] = {};
    COLFMT(m.factors[k], format, mWorkArea());
    // A width below 1 is raised to 1 so that every value has a field and used grows by at least 2
    // each time.
    const INT4 valueWidth = std::max<INT4>(format[1], 1);
    INT4 used = 0;
    for (size_t v = 0; v < f.values.size(); ++v) {
      // With room for 20 and values 4 wide, each takes 5 with its blank: four fit and the fifth
      // starts a new line. The test on used keeps the first value on the line it finds.
      if (used > 0 && used + valueWidth + 1 > room) {
        OUTLINE();
        Skip(fw + 14);
        used = 0;
      }
      Skip(1);
      if (f.texts.empty()) {
        OUTREAL(f.values[v], valueWidth, std::max<INT4>(format[2], 0));
      } else {
        // Texts are padded on the left, so they line up on the right as the numbers do.
        Skip(valueWidth - static_cast<INT4>(f.texts[v].size()));
        mPutText(f.texts[v]);
      }
      used += valueWidth + 1;
    }
    OUTLINE();
  }
  OUTLINE();
}

std::string mGlmLabel(const ModelTerms& model, const ModelTerm& term) {
  std::string label;
  for (const std::string& piece : LabelPieces(model, term)) label += piece;
  return label;
}

INT4 mGlmTableDecimals(const GlmRun& run, INT4 k, INT4 ssType) {
  // This is the choice GLMAOVTAB makes, so the decimals suit the mean squares it prints. With
  // aliased columns the adjusted table is not used, whatever ssType asks for.
  const GlmSumsTable& tests = ssType == 1 || run.aliased > 0 ? run.sequential : run.adjusted;
  const auto& seqSS = run.sequential.ss[static_cast<size_t>(k)];
  const size_t error = static_cast<size_t>(run.nt), total = static_cast<size_t>(run.nt + 1);
  // Total minus error gives the model's sum of squares and degrees of freedom. In termCols these
  // two follow the nt terms, at nt and nt + 1.
  return TableDecimals(tests.ms[static_cast<size_t>(k)][error], seqSS[total] - seqSS[error],
                       run.termCols[total] - run.termCols[error], 7);
}

void GLMAOVTAB(const GlmRun& run, INT4 k, INT4 ssType, const GlmAovExtras& extras) {
  const ModelTerms& m = run.model;
  const INT4 T = run.nt;
  const INT4 w = GLMSRCW(m, 0, T);
  const bool deficient = run.aliased > 0;
  const GlmSumsTable& tests = ssType == 1 || deficient ? run.sequential : run.adjusted;
  const auto& seqSS = run.sequential.ss[static_cast<size_t>(k)];
  const auto& ms = tests.ms[static_cast<size_t>(k)];
  OUTPAGE(T + 7);
  mPutText("Analysis of Variance for " + Name(m.responses[static_cast<size_t>(k)]) +
       (ssType == 1 ? ", using Sequential SS for Tests" : ", using Adjusted SS for Tests"));
  OUTLINE();
  OUTLINE();
  mPutText("Source");
  Skip(w - 6 + 1);
  // A rank-deficient fit has another layout: the degrees of freedom before and after aliasing and
  // the sequential sums only.
  if (deficient) {
    mPutText(" Model DF   Reduced DF     Seq SS");
  } else {
    mPutText("  DF");
    Skip(2);
    mPutText("   Seq SS     Adj SS");
    Skip(2);
    mPutText(ssType == 1 ? "   Seq MS" : "   Adj MS");
    Skip(2);
    mPutText("     F      P");
  }
  OUTLINE();
  const size_t error = static_cast<size_t>(T);
  const INT4 decimals = mGlmTableDecimals(run, k, ssType);
  bool zeroDenominator = false, negative = false, approximate = false;
  const auto& df = run.termCols;
  // Rows 0 to T - 1 are the terms, T is the error and T + 1 the total, the same order as in the
  // sums tables and termCols.
  for (INT4 i = 0; i < T + 2; ++i) {
    const size_t r = static_cast<size_t>(i);
    if (i < T) {
      GLMTERMLBL(m, m.terms[r], w, 0);
    } else {
      mPutText(i == T ? "Error" : "Total");
      FillTo(5, w);
    }
    Skip(1);
    if (deficient) {
      OUTINT(df[r], 9);
      OUTINT(run.dfEffective[r], 13);
      // The plus marks a row whose degrees of freedom changed through aliasing; the error row is
      // exempt. A blank replaces it elsewhere to keep the sums aligned.
      mPutText(df[r] != run.dfEffective[r] && i != T ? "+" : " ");
      OUTREAL(seqSS[r], 10, decimals);
      negative = negative || seqSS[r] < 0.0;
      OUTLINE();
      // Leaving here matters: the code below reads the adjusted sums, which belong to fits without
      // aliased columns.
      continue;
    }
    OUTINT(df[r], 4);
    Skip(1);
    OUTREAL(seqSS[r], 10, decimals);
    negative = negative || seqSS[r] < 0.0;
    // The error row has an adjusted sum and a mean square but no F; the total row stops after its
    // sequential sum.
    if (i <= T) {
      const double adj = run.adjusted.ss[static_cast<size_t>(k)][r];
      Skip(1);
      OUTREAL(adj, 10, decimals);
      negative = negative || adj < 0.0;
      Skip(1);
      OUTREAL(ms[r], 10, decimals);
    }
    if (i < T) {
      double f = tests.f[static_cast<size_t>(k)][r];
      // The stored ratio carries two signals. kMissingValue means a zero denominator, and must be
      // tested before the sign; a negative value means a synthesized denominator, so -3.2 prints
      // as 3.20 with an x after P.
      if (f == kMissingValue) {
        Skip(2);
        mPutText("    **");
        zeroDenominator = true;
      } else {
        const bool synthesized = f < 0.0;
        f = std::fabs(f);
        approximate = approximate || synthesized;
        Skip(1);
        OUTREAL(f, 7, 2);
        Skip(1);
        // The denominator's degrees of freedom: the synthesized ones, else the error's.
        double denominatorDf = df[error] > 0 ? df[error] : kMissingValue;
        if (extras.df != nullptr) denominatorDf = (*extras.df)[static_cast<size_t>(k)][r];
        // Without usable degrees of freedom the ratio is still shown and only P is starred.
        // UPTAIL2 serves the ordinary error term; the FCDF branch takes the caller's denominator
        // degrees of freedom as a double, so they may be fractional.
        if (df[r] <= 0 || denominatorDf == kMissingValue || denominatorDf <= 0.0)
          mPutText("    **");
        else if (extras.df == nullptr)
          OUTREAL(UPTAIL2(df[r], df[error], f), 6, 3);
        else
          OUTREAL(1.0 - FCDF(f, df[r], denominatorDf), 6, 3);
        if (synthesized) mPutText(" x");
      }
    }
    OUTLINE();
  }
  OUTLINE();
  const auto note = [](const char* text) {
    mPutText(text);
    OUTLINE();
  };
  if (deficient) {
    note("+ Rank deficiency due to empty cells or collinearity.");
    note("  No storage of results or further analysis will be done.");
    OUTLINE();
  }
  if (approximate) {
    note("x Not an exact F-test.");
    OUTLINE();
  }
  if (zeroDenominator) {
    note("** Denominator of F-test is zero.");
    // The flag belongs to the caller and works both ways: a true value asks for the note, and it
    // is then cleared to report that the comparisons are off.
    if (extras.comparisons != nullptr && *extras.comparisons) {
      note("** Unable to do multiple comparisons.");
      *extras.comparisons = false;
    }
    OUTLINE();
  }
  if (negative) {
    note("* NOTE * There is a negative SS, so design is not orthogonal.");
    OUTLINE();
  }
}

namespace {

// The global level (1-based, running across cells) of every factor that a design
// column of a term names: its own factors' and, through their cells, their
// nesting factors'.
using ColumnLevels = std::vector<INT4>;  // per factor, 0 when the column names none

// The immediate nesting factors of factor i (from its single-factor entry).
INT4 NestingOf(const GlmRun& run, INT4 i) {
  // The same bit order as Bit, taken from run.nf. A factor not found among the single-factor terms
  // counts as not nested.
  const INT4 bit = 1 << (run.nf - 1 - i);
  for (size_t k = 0; k < run.mainFactorBit.size(); ++k)
    if (run.mainFactorBit[k] == bit) return run.nestBits[k];
  return 0;
}

// The design columns of a term in the order the design row codes them (GLMLEVNEXT
// one column after the other): the term's factors vary like an odometer, the
// last fastest, each over the levels but the last of its nesting cell.
std::vector<ColumnLevels> GLMLEVNEXT(const GlmRun& run, const ModelTerm& term) {
  using Cells = std::vector<std::vector<ColumnLevels>>;
  // The start is one cell with one all-zero entry, so the first factor has something to extend. A
  // term without factors returns that single entry.
  Cells v{{ColumnLevels(static_cast<size_t>(run.nf), 0)}};
  for (INT4 i = 0; i < run.nf; ++i) {
    if ((std::abs(term.crossed) & (1 << (run.nf - 1 - i))) == 0) continue;
    const FactorLevels& f = run.levels[static_cast<size_t>(i)];
    Cells out;
    for (const auto& ca : v) {
      // Level numbers run on across cells: with 3 and 2 levels, the first level of the second cell
      // is 4.
      INT4 before = 0;
      for (INT4 c = 0; c < f.cells; ++c) {
        std::vector<ColumnLevels> cell;
        // Keeping the earlier factors in the outer loop makes the newest vary fastest. The last
        // level of each cell has no column, so 3 levels give 2; crossing A of 3 levels with B of 2
        // gives (1,1) and (2,1).
        for (const ColumnLevels& ea : ca)
          for (INT4 k = 1; k < f.levelCount[static_cast<size_t>(c)]; ++k) {
            ColumnLevels e = ea;
            e[static_cast<size_t>(i)] = before + k;
            mGlmNestingLevels(run, i, before + k, e);
            cell.push_back(std::move(e));
          }
        before += f.levelCount[static_cast<size_t>(c)];
        // The cell is added even when it is empty, as happens for a cell with a single level.
        out.push_back(std::move(cell));
      }
    }
    v = std::move(out);
  }
  std::vector<ColumnLevels> columns;
  for (const auto& cell : v)
    for (const ColumnLevels& e : cell) columns.push_back(e);
  return columns;
}

}  // namespace

// Fills the levels of factor i's nesting factors from the cell of its level.
void mGlmNestingLevels(const GlmRun& run, INT4 i, INT4 level, std::vector<INT4>& levels) {
  const FactorLevels& f = run.levels[static_cast<size_t>(i)];
  // The search walks the cells until the running count reaches level. With counts 3 and 2, level 4
  // lies in cell 1; the last cell takes whatever remains.
  INT4 cell = 0, before = 0;
  while (cell + 1 < f.cells && level > before + f.levelCount[static_cast<size_t>(cell)]) before += f.levelCount[static_cast<size_t>(cell++)];
  const INT4 nesting = NestingOf(run, i);
  // Mixed radix over the nesting factors, the last the least significant.
  for (INT4 j = run.nf - 1; j >= 0; --j) {
    if ((nesting & (1 << (run.nf - 1 - j))) == 0) continue;
    const INT4 total = run.levels[static_cast<size_t>(j)].Total();
    // The digit is taken before the division drops it. For nesting factors with 2 and 3 levels,
    // cell 4 gives 4 % 3 + 1 = 2 for the last, then 1 % 2 + 1 = 2 for the first.
    levels[static_cast<size_t>(j)] = cell % total + 1;
    cell /= total;
    // A nesting factor may itself be nested, so its level is resolved the same way; the recursion
    // ends at a factor that has no nesting.
    mGlmNestingLevels(run, j, levels[static_cast<size_t>(j)], levels);
  }
}

namespace {

// Each factor's value width (its name or its values, whichever is wider) and the
// decimals of its values.
struct LevelWidths {
  std::vector<INT4> width, decimals;
  explicit LevelWidths(const ModelTerms& m) : width(m.factors.size()), decimals(m.factors.size()) {
    for (size_t f = 0; f < m.factors.size(); ++f) {
      INT4 format[kColumnFormatWords] = {};
      COLFMT(m.factors[f], format, mWorkArea());
      // One width serves names and values, so a label and the lines under it line up factor by
      // factor. A name of 4 over values 6 wide gives 6.
      width[f] = std::max(static_cast<INT4>(Name(m.factors[f]).size()), format[1]);
      decimals[f] = std::max<INT4>(format[2], 0);
    }
  }
  std::string Padded(size_t f, const std::string& s) const {
    // Text longer than the width is kept whole, without padding.
    return std::string(static_cast<size_t>(std::max<INT4>(width[f] - static_cast<INT4>(s.size()), 0)), ' ') + s;
  }
};

// Appends a piece to a list, after the separator when the list is not empty.
void Join(std::string& list, char separator, const std::string& piece) {
  if (!list.empty()) list.push_back(separator);
  list.append(piece);
}

// The label: covariates, "(" nesting factors ")", then the term's own factors.
struct LevelLabel {
  std::string covariates, nesting, own;
  std::string Text() const { return covariates + nesting + own; }
};

LevelLabel MakeLevelLabel(const ModelTerms& m, const LevelWidths& widths, const ModelTerm& t) {
  LevelLabel l;
  for (size_t c = 0; c < m.covariates.size(); ++c)
    for (INT4 d = Power(t, c); d > 0; --d) Join(l.covariates, '*', Name(m.covariates[c]));
  const INT4 crossed = std::abs(t.crossed);
  // This star joins the covariates to the factors that follow. It is stored in the covariate part
  // so that LevelLine blanks it out too.
  if (!l.covariates.empty() && crossed != 0) l.covariates.push_back('*');
  const INT4 nesting = t.all & ~crossed;
  for (size_t f = 0; f < m.factors.size(); ++f) {
    // Names are padded to the factor's width before joining, which makes each one stand over its
    // values.
    if ((nesting & Bit(m, f)) != 0) Join(l.nesting, ' ', widths.Padded(f, Name(m.factors[f])));
    if ((crossed & Bit(m, f)) != 0) Join(l.own, '*', widths.Padded(f, Name(m.factors[f])));
  }
  if (!l.nesting.empty()) l.nesting = "(" + l.nesting + ")";
  return l;
}

// The line under a label naming the levels of a design column or a cell: blanks
// for the covariate part, a blank where the label has each parenthesis.
std::string LevelLine(const GlmRun& run, const LevelWidths& widths, const LevelLabel& l, const ModelTerm& term,
                      const std::vector<INT4>& levels) {
  const ModelTerms& m = run.model;
  std::string line(l.covariates.size(), ' ');
  const auto value = [&](size_t f) {
    const FactorLevels& fl = run.levels[f];
    // Levels are 1-based and count through all cells, as values and texts are stored. The entry
    // must be set for each factor of the term, since 0 has no value to point to.
    const size_t at = static_cast<size_t>(levels[f] - 1);
    if (!fl.texts.empty()) return widths.Padded(f, fl.texts[at]);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", widths.decimals[f], fl.values[at]);
    return widths.Padded(f, buffer);
  };
  const INT4 nesting = term.all & ~std::abs(term.crossed);
  std::string nested, own;
  for (size_t f = 0; f < m.factors.size(); ++f) {
    if ((nesting & Bit(m, f)) != 0) Join(nested, ' ', value(f));
    // A blank stands where the label has a star, one character for one, so the columns do not
    // drift.
    if ((std::abs(term.crossed) & Bit(m, f)) != 0) Join(own, ' ', value(f));
  }
  // The blanks stand in for the parentheses. With widths 2 and 3 the label "( A)  B" has below it
  // "  1  12" for levels of value 1 and 12.
  if (!nested.empty()) line.append(" ").append(nested).append(" ");
  return line.append(own);
}

}  // namespace

std::string mGlmLevelLabel(const GlmRun& run, const ModelTerm& term) {
  return MakeLevelLabel(run.model, LevelWidths(run.model), term).Text();
}

std::string mGlmLevelLine(const GlmRun& run, const ModelTerm& term, const std::vector<INT4>& levels) {
  // The widths are worked out again from the columns on each call, so this line matches
  // mGlmLevelLabel for the same model without any state between them.
  const LevelWidths widths(run.model);
  return LevelLine(run, widths, MakeLevelLabel(run.model, widths, term), term, levels);
}

void GLMCOEFTAB(const GlmRun& run, INT4 k) {
  const ModelTerms& m = run.model;
  const LevelWidths widths(m);
  const auto label = [&](const ModelTerm& t) { return MakeLevelLabel(m, widths, t); };
  INT4 tw = 8;
  for (const ModelTerm& t : m.terms) tw = std::max(tw, static_cast<INT4>(label(t).Text().size()));
  // One blank is added to the longest label, at least the 8 of "Constant", and the column stops at
  // 36. Longer labels are not cut; they simply get no padding.
  tw = std::min(tw + 1, 36);
  const auto& b = run.coefficients[static_cast<size_t>(k)];
  const auto& se = run.standardErrors[static_cast<size_t>(k)];
  const INT4 dfError = run.termCols[static_cast<size_t>(run.nt)];
  // A standard deviation counts as zero against the response's own spread.
  const double zero = 1e-6 * std::sqrt(run.sequential.ms[static_cast<size_t>(k)][static_cast<size_t>(run.nt + 1)]);
  const auto fields = [&](size_t j) {
    INT4 before = 0, d = 0;
    // The decimals follow the standard deviation unless the coefficient is over 100 times larger.
    // For 250 and 0.5 the reference is 2.5, so both numbers of the row share decimals suited to
    // that.
    OUTDIGITS(std::max(se[j], std::fabs(b[j]) / 100.0), 4, before, d);
    d = std::min(d, 6);
    OUTREAL(b[j], 9, d);
    Skip(1);
    OUTREAL(se[j], 9, d);
    Skip(1);
    if (se[j] > zero && se[j] > 0.0) {
      const double t = b[j] / se[j];
      OUTREAL(t, 8, 2);
      Skip(1);
      // The square of t has an F distribution with 1 and dfError degrees of freedom, so its upper
      // tail is the two-sided P value of t.
      OUTREAL(UPTAIL2(1, dfError, t * t), 6, 3);
    } else {
      // The stars fill the 8 + 1 + 6 characters of the T and P columns. This branch also avoids
      // dividing by a standard deviation of zero.
      mPutText("       *      *");
    }
    OUTLINE();
  };
  OUTPAGE(run.nt + 2);
  mPutText("Term");
  Skip(tw);
  mPutText(" Coef     StDev        T      P");
  OUTLINE();
  mPutText("Constant");
  Skip(tw - 8);
  fields(0);
  // Column 0 is the constant, and j then steps through the design columns without a gap. Each
  // label is right only if GLMLEVNEXT yields exactly the columns of each term, in design order.
  size_t j = 1;
  for (const ModelTerm& term : m.terms) {
    const LevelLabel l = label(term);
    const std::string text = l.Text();
    mPutText(text);
    // A term of covariates alone has one design column, so its numbers go on the label's own line.
    // Terms with factors print the label first and a line per column under it.
    if (term.crossed == 0 && term.all == 0) {
      Skip(tw - static_cast<INT4>(text.size()));
      fields(j++);
      continue;
    }
    OUTLINE();
    for (const ColumnLevels& levels : GLMLEVNEXT(run, term)) {
      const std::string line = LevelLine(run, widths, l, term, levels);
      mPutText(line);
      Skip(tw - static_cast<INT4>(line.size()));
      fields(j++);
    }
  }
  OUTLINE();
}
