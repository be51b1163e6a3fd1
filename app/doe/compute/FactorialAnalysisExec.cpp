// FFactorial's execution (FFACEXEC): the option checks, the data and design
// checks, the fit of the estimable columns, the tables, the alias structure, the
// storage and the residual graphs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/EffectsPlot.h"
#include "doe/compute/FactorialAlias.h"
#include "doe/compute/FactorialAliasTable.h"
#include "doe/compute/FactorialAnalysisData.h"
#include "doe/compute/FactorialMeans.h"
#include "doe/compute/FactorialMeansPrint.h"
#include "doe/compute/FactorialRows.h"
#include "doe/compute/FactorialSums.h"
#include "doe/compute/FactorialTables.h"
#include "doe/compute/FactorialUnusual.h"
#include "graph/engine/ResidualPlots.h"
#include "graph/engine/StatGraphSupport.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/MissingPatternWarning.h"
#include "worksheet/VariableRef.h"

namespace {

// Slightly below the largest 32-bit signed integer, 2147483647. It bounds both the storage sizes
// and the number of alias candidates.
constexpr int64_t kSizeLimit = 2147000000;
constexpr INT4 kMostOrder = 15;
constexpr INT4 kHighResolution = 1;

// Step 2: the checks of the options against each other.
bool OptionsAgree(const FfacOptions& s) {
  // The tests form one chain, so a single error is reported even when several options disagree.
  // LEVELS and INUNIT are required together, and CTPT needs INUNIT and so LEVELS too.
  if (s.model.maxOrder > kMostOrder) mPutError("Higher than 15-way interaction not allowed.");
  else if (s.ALIASORD > kMostOrder) mPutError("Higher than 15-way interaction request in ALIAS not allowed.");
  else if (!s.levels.empty() && s.INUNIT == -1) mPutError("Must specify INUNIT with LEVELS.");
  else if (s.INUNIT != -1 && s.levels.empty()) mPutError("Must specify LEVELS with INUNIT.");
  else if (s.CTPTCOL > 0 && s.INUNIT == -1) mPutError("Must specify INUNIT with CTPT.");
  return !Failed();
}

// Everything one run of the command holds.
struct Analysis {
  FactorialData data;
  AliasCheck check;
  FactorialLayout layout;
  // The uncoded solution is filled only when hasUncoded is set; the tables, effects and
  // diagnostics work from the coded one.
  FactorialSolution coded, uncoded;
  FactorialFit cube;  // the cube points' coded factor as FITCUBE left it, before the checks
  bool hasUncoded = false;
  std::vector<std::string> factorLabels, covariateLabels;
  INT4 centreRows = 0;
};

INT4 CountCentreRows(const std::vector<double>& weights) {
  return static_cast<INT4>(std::count(weights.begin(), weights.end(), -1.0));
}

// The factors (1-based) of a term.
std::vector<INT4> TermFactors(const FactorialModel& m, const FactorialTerm& t) {
  // The factors come out in rising order, which fixes the order of the names and letters built
  // from them.
  std::vector<INT4> out;
  const INT4 k = static_cast<INT4>(m.factors.size());
  for (INT4 f = 1; f <= k; ++f)
    if (FactorialTermHas(t, f, k)) out.push_back(f);
  return out;
}

// Step 6: the sizes, formed in 64 bits before their limit is tested.
bool SizesFit(const FfacOptions& s, const FactorialData& d) {
  // A factor of b block levels takes b - 1 columns; the 1 in the sum below is the constant.
  const int64_t blocks = d.check.blockLevels >= 2 ? d.check.blockLevels - 1 : 0;
  const int64_t p = static_cast<int64_t>(s.ICOVAR.size()) + static_cast<int64_t>(s.model.terms.size()) + 1 + blocks +
                    (d.check.fitc != 0 ? 1 : 0);
  const int64_t N = d.N, nz = static_cast<int64_t>(s.model.responses.size());
  // For 8 columns, 16 rows and one response this is 256 + 36 + 9 + 128 = 429 words.
  const int64_t words = p * N * 2 + p * (p + 1) / 2 + (p + 1) * nz + 8 * N * nz;
  if (p * N > kSizeLimit || words > kSizeLimit) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  return true;
}

// Step 7: the cube-point pass, the confounding check and the screening.
bool Confounding(const FfacOptions& s, Analysis& a) {
  // Describes the columns to the checks, fits the cube points, and lets ALIASCHK and then ESTCHECK
  // reduce the fit. What they leave in a.check, above all termStatus, decides in Layout which
  // columns the final fit has.
  const FactorialModel& m = s.model;
  FactorialData& d = a.data;
  AliasCheck& c = a.check;
  c.blocks = d.runs.blocks;
  c.covariates = static_cast<INT4>(s.ICOVAR.size());
  c.fitc = d.check.fitc != 0;
  for (const FactorialTerm& t : m.terms) {
    c.mainEffect.push_back(t.factors == 1 || TermFactors(m, t).size() == 1);
    std::string name;
    for (const INT4 f : TermFactors(m, t)) name += (name.empty() ? "" : "*") + a.factorLabels[static_cast<size_t>(f - 1)];
    c.names.push_back(name);
  }
  c.covariateNames = a.covariateLabels;
  // Centre rows count as usable, so they are taken off to leave the runs of the cube-point pass.
  c.cubeRuns = d.usable - a.centreRows;
  c.tol = s.TOLER1;
  c.tolFix1 = s.TOLFIX1;
  c.tol2 = s.TOLER2;
  c.tolFix2 = s.TOLFIX2;
  c.outputWidth = mOutputLine().OutputWidth;
  // Error lines and their continuation reach the screen at any output level.
  bool refusing = false;
  c.print = [&refusing, &s](std::string_view text) {
    refusing = refusing || text.starts_with("* ERROR *");
    if (refusing) mPutForcedLine(text);
    else if (s.BRIEF > 0) mPutLine(text);
  };
  FactorialFit fit;
  FITCUBE(d.runs, 0, fit);
  // The copy must be taken before ALIASCHK, which moves confounded columns within the factor.
  // FFSOLVE may later reuse the untouched copy.
  a.cube = fit;
  ALIASCHK(c, fit);
  // An orthogonal design without covariates or centre points needs no further screening after
  // ALIASCHK.
  if (!c.error && (c.nonOrthogonal || c.covariates > 0 || a.centreRows > 0))
    ESTCHECK(c, fit, d.runs, 0, a.centreRows, d.usable);
  // The checks report failure in their own flag. Recording it here makes Failed() true, which
  // stops the command.
  if (c.error) REPERR(msg::kUnnumbered, sev::kSevere);
  return !Failed();
}

// The kept columns in model order, the terms by increasing order.
void Layout(const FfacOptions& s, Analysis& a) {
  // The status entries run constant, blocks, terms. With three block levels there are two block
  // columns at entries 1 and 2, and the first term is entry 3.
  const std::vector<INT4>& status = a.check.termStatus;
  const INT4 blockColumns = a.data.runs.blocks > 1 ? a.data.runs.blocks - 1 : 0;
  // An entry past the end of the list counts as kept; any status other than 0 drops the column.
  const auto kept = [&status](INT4 index) { return index >= static_cast<INT4>(status.size()) || status[static_cast<size_t>(index)] == 0; };
  FactorialLayout& l = a.layout;
  l.covariates = static_cast<INT4>(s.ICOVAR.size());
  for (INT4 b = 0; b < blockColumns; ++b)
    if (kept(1 + b)) l.blockColumns.push_back(b);
  std::vector<INT4> terms;
  for (INT4 t = 0; t < static_cast<INT4>(s.model.terms.size()); ++t)
    if (kept(1 + blockColumns + t)) terms.push_back(t);
  const auto order = [&s](INT4 t) { return static_cast<INT4>(TermFactors(s.model, s.model.terms[static_cast<size_t>(t)]).size()); };
  // The sort is stable, so terms of equal order stay in model order: A, A*B, B becomes A, B, A*B.
  std::stable_sort(terms.begin(), terms.end(), [&order](INT4 x, INT4 y) { return order(x) < order(y); });
  for (const INT4 t : terms) {
    l.terms.push_back(t);
    l.termOrders.push_back(order(t));
  }
  l.maxOrder = s.model.maxOrder;
  l.centre = a.data.check.fitc;
}

// The result points to a.coded, so the analysis must outlive it.
FactorialTableInput TableInput(const FfacOptions& s, const Analysis& a, size_t r, WorkArea& WORK) {
  FactorialTableInput in;
  in.response = mFactorialLabel(s.model.responses[r], WORK);
  in.covariates = a.covariateLabels;
  in.blockLevels = a.data.runs.blocks;
  // This can be less than blockLevels - 1, because confounded or screened-out block columns are
  // not in the layout.
  in.blockColumns = static_cast<INT4>(a.layout.blockColumns.size());
  for (const INT4 t : a.layout.terms) {
    std::vector<std::string> names;
    for (const INT4 f : TermFactors(s.model, s.model.terms[static_cast<size_t>(t)]))
      names.push_back(a.factorLabels[static_cast<size_t>(f - 1)]);
    in.terms.push_back(std::move(names));
  }
  in.centreTerm = a.layout.centre == 1;
  in.hasCovariates = !s.ICOVAR.empty();
  in.hasBlocks = a.data.runs.blocks > 1;
  in.maxOrder = s.model.maxOrder;
  in.fit = &a.coded;
  in.r = r;
  return in;
}

// A column made ready for `rows` values; its values, or null after an error.
double* Prepared(INT4 column, INT4 rows, WorkArea& WORK) {
  // The pointer is fetched after the allocation, which can change where the column's values are.
  COLALC(rows, column, 0, 0, WORK);
  return Failed() ? nullptr : mGetRCValuePtr(VT_COL, column);
}

// The column gets as many rows as there are values.
bool Store(INT4 column, const std::vector<double>& values, WorkArea& WORK) {
  double* into = Prepared(column, static_cast<INT4>(values.size()), WORK);
  if (into == nullptr) return false;
  std::copy(values.begin(), values.end(), into);
  return true;
}

// Storage lists may be empty or shorter than the responses. A result of 0 means no column was
// asked for, which callers test with > 0.
INT4 Listed(const std::vector<INT4>& list, size_t r) { return r < list.size() ? list[r] : 0; }

// Step 18.2: the per-row diagnostics, their table and their storage.
bool Unusual(const FfacOptions& s, const Analysis& a, size_t r, const FactorialTableInput& in, WorkArea& WORK) {
  const FactorialData& d = a.data;
  UnusualInput u;
  u.left = d.N - d.usable;
  u.y = d.responses[r];
  // A row can be unusable because of a factor, covariate or block while its response is present.
  // Its response is blanked too, so the diagnostics leave the row out.
  for (size_t i = 0; i < u.y.size(); ++i)
    if (d.check.weights[i] == kMissingValue) u.y[i] = kMissingValue;
  u.X = &a.coded.X;
  u.b = a.coded.coef[r];
  u.R = a.coded.R;
  u.residualSS = a.coded.ResidualSS(r);
  u.residualDF = a.coded.ResidualDF();
  std::vector<UnusualRow> rows;
  const bool done = FFACUNUSUAL(u, rows, [](std::string_view text) { mPutError(text); });
  // The table is printed before the outcome is tested, so a failed calculation still shows the
  // rows formed so far.
  FFACUNUSUALPRINT(in, u.y, rows, s.BRIEF);
  if (!done) return false;
  struct Target {
    INT4 column;
    double UnusualRow::*value;
  };
  // Leverages depend on the model matrix and not on the response, so they are stored once, with
  // the first response.
  const INT4 hi = r == 0 ? s.HICOL : 0;
  const Target targets[] = {{Listed(s.IFITS, r), &UnusualRow::fit},  {Listed(s.IRESI, r), &UnusualRow::residual},
                            {Listed(s.ISRES, r), &UnusualRow::sres}, {Listed(s.ITRES, r), &UnusualRow::tres},
                            {Listed(s.ICOOK, r), &UnusualRow::cook}, {Listed(s.IDFIT, r), &UnusualRow::dfits},
                            {hi, &UnusualRow::leverage}};
  // Each target pairs a column with the member of UnusualRow it receives; a column of 0 is
  // skipped.
  for (const Target& t : targets) {
    if (t.column <= 0) continue;
    std::vector<double> values;
    for (const UnusualRow& row : rows) values.push_back(row.*t.value);
    if (!Store(t.column, values, WORK)) return false;
  }
  return true;
}

// Step 15: the model matrix into XMAT, N rows by its columns.
bool StoreModelMatrix(const FfacOptions& s, const Analysis& a, WorkArea& WORK) {
  const std::vector<std::vector<double>> rows = XMATROWS(a.data.runs, a.hasUncoded ? 1 : 0, a.check.termStatus);
  const INT4 N = static_cast<INT4>(rows.size());
  const INT4 columns = rows.empty() ? 0 : static_cast<INT4>(rows[0].size());
  const INT4 zero = 0, fresh = 0;
  MATALC(N, columns, s.XMATNUM, zero, fresh, WORK);
  if (Failed()) return false;
  double* m = mGetRCValuePtr(VT_MAT, s.XMATNUM);
  // The matrix is stored column after column, while the rows come one by one. With 8 rows, the
  // value at row 2 and column 1, both counted from 0, goes to place 1 * 8 + 2 = 10.
  for (INT4 j = 0; j < columns; ++j)
    for (INT4 i = 0; i < N; ++i)
      m[static_cast<size_t>(j) * static_cast<size_t>(N) + static_cast<size_t>(i)] = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
  return true;
}

// Step 19: the alias structure.
void AliasTable(const FfacOptions& s, const Analysis& a) {
  if (s.ALIASORD == 0) return;
  // This stands before the output level test, so the note appears even when BRIEF is 0.
  if (a.data.check.botched) {
    mPutForcedLine("* NOTE * Some factors have more than 2 levels, no alias table was printed.");
    mPutForcedLine("");
    return;
  }
  if (s.BRIEF <= 0) return;
  const INT4 f = static_cast<INT4>(s.model.factors.size());
  INT4 order = s.ALIASORD;
  // ALIA without an order takes all orders up to six factors, order 3 for seven to ten, and order
  // 2 from eleven on.
  if (order == -1) order = f >= 11 ? 2 : f >= 7 ? 3 : f;
  order = std::min(order, f);
  // Counts the factor products to be examined, each binomial coefficient formed from the one
  // before. Seven factors to order 3 give 7 + 21 + 35 = 63. Doubles keep the count from
  // overflowing before it is compared.
  double candidates = 0.0, binomial = 1.0;
  for (INT4 k = 1; k <= order; ++k) {
    binomial = binomial * (f - k + 1) / k;
    candidates += binomial;
  }
  if (candidates > static_cast<double>(kSizeLimit)) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  const FactorialLayout& l = a.layout;
  AliasTableInput in;
  in.factors = f;
  in.covariates = l.covariates;
  in.blockLevels = a.data.runs.blocks;
  in.order = order;
  in.fitc = l.centre == 1;
  in.nonOrthogonal = a.check.nonOrthogonal;
  const size_t q = static_cast<size_t>(a.coded.q);
  in.X = &a.coded.X;
  in.weights = a.data.check.weights;
  in.factorCodes.resize(in.weights.size());
  // Unusable rows keep an empty entry, so the codes stay in step with the weights.
  for (size_t r = 0; r < in.weights.size(); ++r)
    if (in.weights[r] != kMissingValue) in.factorCodes[r] = FactorialCodedFactors(a.data.runs, static_cast<INT4>(r));
  // The entries must follow the column order of the coded matrix: constant, covariates, blocks,
  // terms. The leading ones are empty, and the resize to q adds an empty entry for a centre-point
  // column at the end.
  in.columnFactors.assign(static_cast<size_t>(1 + l.covariates) + l.blockColumns.size(), {});
  for (const INT4 t : l.terms) in.columnFactors.push_back(TermFactors(s.model, s.model.terms[static_cast<size_t>(t)]));
  in.columnFactors.resize(q);
  in.factorLabels = a.factorLabels;
  in.outputWidth = mOutputLine().OutputWidth;
  in.print = mPutLine;
  FFALIAS(in);
}

// The effects of the term columns of response r: 2 times their coded coefficients
// (the constant, covariates, blocks and the centre-point column left out).
std::vector<double> TermEffects(const Analysis& a, size_t r) {
  // Skips the constant, the covariates and the kept block columns. Blocks dropped from the layout
  // have no coefficient and must not be counted.
  const size_t firstTerm = static_cast<size_t>(1 + a.layout.covariates) + a.layout.blockColumns.size();
  std::vector<double> effects;
  // A coefficient is the change per coded unit, and low to high is two units from -1 to +1: a
  // coefficient of 1.5 is an effect of 3.
  for (size_t j = 0; j < a.layout.terms.size(); ++j) effects.push_back(2 * a.coded.coef[r][firstTerm + j]);
  return effects;
}

// The effects of response r with their term letters.
EffectsPlotInput EffectsOf(const FfacOptions& s, const Analysis& a, size_t r) {
  EffectsPlotInput in;
  in.values = TermEffects(a, r);
  for (const INT4 t : a.layout.terms) {
    std::string label;
    // The letters are joined without a separator, unlike the names in the alias messages, which
    // are joined by "*".
    for (const INT4 f : TermFactors(s.model, s.model.terms[static_cast<size_t>(t)])) label += mEffectLetter(f);
    in.labels.push_back(label);
  }
  in.factorNames = a.factorLabels;
  in.response = static_cast<INT4>(r);
  in.responseName = mGraphColumnName(s.model.responses[r], 8);
  in.maxOrder = s.model.maxOrder;
  return in;
}

// Step 18.8: the graphs of the effects, or of the t values when the residual error
// has degrees of freedom.
void EffectsGraphs(const FfacOptions& s, const Analysis& a, size_t r) {
  if (!s.GEFFECTS && !s.GPARETO) return;
  EffectsPlotInput in = EffectsOf(s, a, r);
  in.residualDF = a.coded.ResidualDF();
  // Without residual degrees of freedom there is no error estimate, and the plain effects are
  // plotted.
  if (in.residualDF > 0) {
    const size_t firstTerm = static_cast<size_t>(1 + a.layout.covariates) + a.layout.blockColumns.size();
    in.standardized = true;
    for (size_t j = 0; j < in.values.size(); ++j) {
      const double se = a.coded.se[r][firstTerm + j];
      // Coefficient over standard error equals effect over its own standard error, since both
      // double. A zero standard error gives 0 in place of a division by zero.
      in.values[j] = se > 0.0 ? a.coded.coef[r][firstTerm + j] / se : 0.0;
    }
  }
  if (s.GEFFECTS) {
    in.alpha = s.GEFFALPHA;
    EFFPLOT(2, in);
  }
  // The Pareto chart is left out when the effects plot before it has failed.
  if (s.GPARETO && !Failed()) {
    in.alpha = s.GPARALPHA;
    EFFPARETO(in);
  }
}

// The printed means of response r: the rows of the MEAN terms in model order.
FactorialMeansPrint MeansInput(const FfacOptions& s, const Analysis& a, const FactorialMeans& means, size_t r,
                               WorkArea& WORK) {
  FactorialMeansPrint p;
  const FactorialData& d = a.data;
  p.response = mFactorialLabel(s.model.responses[r], WORK);
  p.factorNames = a.factorLabels;
  for (size_t f = 0; f < d.check.factors.size(); ++f) {
    const ColumnLevels& levels = d.check.factorLevels[f];
    p.textLevels.emplace_back();
    // Text labels are taken when there are exactly two levels; otherwise the pair stays empty,
    // which further down means the factor does not group centre points.
    if (d.check.factors[f].text && levels.texts.size() == 2) p.textLevels.back() = {levels.texts[0], levels.texts[1]};
    // A numeric factor whose LEVELS values are text is labelled by those texts.
    const LevelTable& given = d.check.levels;
    // The LEVELS table holds low and high per factor, so the second factor (f = 1) reads entries 2
    // and 3 and needs a table of at least 4.
    if (!d.check.factors[f].text && given.size() >= 2 * f + 2 && given[2 * f].isText)
      p.textLevels.back() = {given[2 * f].text, given[2 * f + 1].text};
  }
  p.uncoded = d.check.uncodedTable;
  // The rows of each MEAN entry in list order, then the entries in model order.
  std::vector<std::pair<INT4, size_t>> entries;
  // Finds where each entry's rows start in the means. A positive entry with k factors takes 2^k
  // rows, a negative one its absolute value. For a two-factor term 3, then -2, then a one-factor
  // term 1, the starts are 0, 4 and 6.
  size_t row = 0;
  for (const INT4 entry : s.MEANT) {
    const size_t cells = entry > 0 ? size_t{1} << TermFactors(s.model, s.model.terms[static_cast<size_t>(entry - 1)]).size()
                                   : static_cast<size_t>(-entry);
    // Negative entries are passed over in the print, but their rows must still be counted or the
    // later terms would read the wrong means.
    if (entry > 0) entries.emplace_back(entry, row);
    row += cells;
  }
  // Pairs sort by term number first and starting row second, which gives model order.
  std::stable_sort(entries.begin(), entries.end());
  for (const auto& [entry, first] : entries) {
    const std::vector<INT4> term = TermFactors(s.model, s.model.terms[static_cast<size_t>(entry - 1)]);
    p.meanTerms.push_back(term);
    for (size_t c = 0; c < (size_t{1} << term.size()); ++c) {
      p.means.push_back(means.means[r][first + c]);
      p.sds.push_back(means.errors[r][first + c]);
    }
  }
  p.hasSd = a.coded.ResidualDF() > 0;
  p.covariateNames = a.covariateLabels;
  for (const std::vector<double>& x : d.covariates) {
    double sum = 0.0, squares = 0.0, n = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
      if (d.check.weights[i] != kMissingValue) sum += x[i], n += 1.0;
    const double mean = sum / n;
    for (size_t i = 0; i < x.size(); ++i)
      if (d.check.weights[i] != kMissingValue) squares += (x[i] - mean) * (x[i] - mean);
    p.covariateMeans.push_back(mean);
    // The standard deviation needs two values, or it is missing.
    p.covariateSds.push_back(n > 1.0 ? std::sqrt(squares / (n - 1.0)) : kMissingValue);
  }
  p.lineWidth = mOutputLine().OutputWidth;
  // A design with text factors (text columns, or numeric ones with text LEVELS
  // values) has pseudo centre points, grouped by those factors: a text column's
  // row by its text, a numeric one's by its value to the nearest integer (-1 the
  // first level).
  for (size_t f = 0; f < d.check.factors.size(); ++f)
    if (!p.textLevels[f].first.empty()) p.groupingFactors.push_back(static_cast<INT4>(f + 1));
  p.pseudoCentre = !p.groupingFactors.empty();
  for (size_t i = 0; i < d.check.weights.size(); ++i) {
    if (d.check.weights[i] != -1.0) continue;
    p.centreValues.push_back(d.responses[r][i]);
    INT4 group = 0;
    for (size_t g = 0; g < p.groupingFactors.size(); ++g) {
      const size_t f = static_cast<size_t>(p.groupingFactors[g] - 1);
      const CheckColumn& column = d.check.factors[f];
      // The numeric values are read from the runs because FFRUNS moved them out of the check's
      // columns.
      const std::vector<double>& values = d.runs.factorValues[f];
      const bool high = column.text ? i < column.texts.size() && column.texts[i] == p.textLevels[f].second
                                    : i < values.size() && std::lround(values[i]) != -1;
      // Each grouping factor owns one bit, set at its high level. With two of them, first low and
      // second high give group 2; without any, all centre points fall into group 0.
      if (high) group |= INT4{1} << g;
    }
    p.centreGroups.push_back(group);
  }
  p.cubeTerms = means.cubeTerms;
  p.corners = means.corners[r];
  return p;
}

// Steps 18.5 and 18.7: the means, the centre-point mean and the cube pictures.
void MeansOutput(const FfacOptions& s, const FactorialMeansPrint& p) {
  double centre = kMissingValue;
  // FFACMEANS runs first, because FFACCENTER takes the first part of its result. Without MEAN
  // terms the centre mean stays missing, and the cube is drawn with that.
  if (!s.MEANT.empty()) centre = FFACCENTER(p, FFACMEANS(p).first);
  if (!s.CUBET.empty()) FFACCUBE(p, centre);
}

// Step 20: the coefficients (second vector) and the effects of the term columns.
bool StoreCoefficients(const FfacOptions& s, const Analysis& a, WorkArea& WORK) {
  for (size_t r = 0; r < s.model.responses.size(); ++r) {
    // The coefficients are stored in uncoded units when there is an uncoded fit, while the effects
    // stored below come from the coded one.
    const std::vector<double>& second = a.hasUncoded ? a.uncoded.coef[r] : a.coded.coef[r];
    if (Listed(s.ICOEF, r) > 0 && !Store(s.ICOEF[r], second, WORK)) return false;
    if (Listed(s.IEFFE, r) > 0 && !Store(s.IEFFE[r], TermEffects(a, r), WORK)) return false;
  }
  return true;
}

// Steps 21 and 22: the residual graphs of every response.
void Graphs(FfacOptions& s, const Analysis& a, WorkArea& WORK) {
  // The graphs read the stored residual columns of the chosen type, so they must come after
  // Unusual has filled them. An empty list means no graphs.
  const std::vector<INT4>& residuals = s.ResidualsOfType();
  if (residuals.empty()) return;
  const INT4 type = s.RTYPE;
  for (size_t r = 0; r < s.model.responses.size() && r < residuals.size(); ++r) {
    const INT4 e = residuals[r], y = s.model.responses[r];
    if (s.GHIST) RESHIST(kHighResolution, e, y, type, WORK);
    if (s.GNORM) {
      // A residual sum of squares of zero leaves no spread for normal scores, so a note replaces
      // the plot.
      if (a.coded.ResidualSS(r) == 0.0) {
        mPutLine("* NOTE * Cannot perform the Normal Score plot with MSE=0.");
        mPutLine("");
      } else {
        RESNORM(kHighResolution, e, y, type, WORK);
      }
    }
    // The plot against fits needs a fits column for this response and is skipped without one.
    if (s.GFITS && Listed(s.IFITS, r) > 0) RESFITS(kHighResolution, e, s.IFITS[r], y, type, WORK);
    if (s.GORDER) RESORDER(kHighResolution, e, y, type, s.GORDCOL, WORK);
    if (s.GVARS) RESVAR(kHighResolution, e, y, static_cast<INT4>(s.IGVAR.size()), s.IGVAR.data(), type, WORK);
  }
}

// Step 17: the notes after the title.
void Notes(const Analysis& a) {
  const FactorialDataCheck& c = a.data.check;
  // The notes do not exclude each other; a design can get several of them.
  if (a.data.missingPattern) MISSWRN();
  if (c.centreNote) {
    mPutLine("* NOTE * Data in the worksheet do not appear to match");
    mPutLine("         the center point column.");
    mPutLine("");
  }
  if (c.unitsNote) {
    mPutLine("* NOTE * Data in the worksheet do not appear to match");
    mPutLine("         the units and/or levels given for the design.");
    mPutLine("");
  }
  if (c.botched) {
    mPutLine("* NOTE * This design has some botched runs.");
    mPutLine("         It will be analyzed using a regression approach.");
    mPutLine("");
  }
}

// True when the coded fit's rows are the cube points' rows as FITCUBE rotated
// them: no centre point, every block column and term kept in the model's order
// (none aliased or removed), no centre-point column.
bool CubeFitServes(const Analysis& a) {
  const FactorialRuns& d = a.data.runs;
  const FactorialLayout& l = a.layout;
  if (d.fitc || l.centre != 0 || l.covariates != static_cast<INT4>(d.covariates.size())) return false;
  // The counts must agree before the loops below mean anything: a layout that lacks just the last
  // term would pass them, since its terms 0, 1, 2 and so on still match their places.
  if (l.Columns() != d.Columns() || a.cube.P != d.Columns()) return false;
  for (size_t b = 0; b < l.blockColumns.size(); ++b)
    if (l.blockColumns[b] != static_cast<INT4>(b)) return false;
  // Layout sorts terms by order, so a model that lists A*B before B fails here and is fitted anew.
  for (size_t t = 0; t < l.terms.size(); ++t)
    if (l.terms[t] != static_cast<INT4>(t)) return false;
  return std::find(d.status.begin(), d.status.end(), -1.0) == d.status.end();
}

bool Fit(const FfacOptions& s, Analysis& a, WorkArea& WORK) {
  FactorialData& d = a.data;
  // FFGATHER must come first, as the checks work on the columns and weights it fills.
  if (!FFGATHER(s, d, WORK) || !FFCHECKS(s, d)) return false;
  FFRUNS(s, d);
  for (const INT4 f : s.model.factors) a.factorLabels.push_back(mFactorialLabel(f, WORK));
  for (const INT4 c : s.ICOVAR) a.covariateLabels.push_back(mFactorialLabel(c, WORK));
  // The centre rows can be counted only after FFCHECKS; FFGATHER leaves nothing but 0 and missing
  // in the weights.
  a.centreRows = CountCentreRows(d.check.weights);
  // The sizes are tested before Confounding builds the first factor.
  if (!SizesFit(s, d) || !Confounding(s, a)) return false;
  Layout(s, a);
  // The saved cube-point factor is handed over only when it has the same rows and columns as this
  // fit. A null pointer makes no use of it.
  if (!FFSOLVE(d.runs, a.layout, 0, true, a.coded, CubeFitServes(a) ? &a.cube : nullptr)) {
    mPutError("Calculation impossible.");
    return false;
  }
  a.hasUncoded = !d.check.uncodedTable.empty();
  // The second fit uses the same kept columns in uncoded units, so both solutions have their
  // coefficients in the same places.
  if (a.hasUncoded && !FFSOLVE(d.runs, a.layout, 1, false, a.uncoded)) {
    mPutError("Calculation impossible.");
    return false;
  }
  return true;
}

void Run(FfacOptions& s, WorkArea& WORK) {
  if (s.BRIEF == 0) mParsedCommand().TitleNumber = 0;
  SHOWSESS();
  if (!OptionsAgree(s)) return;
  Analysis a;
  if (!Fit(s, a, WORK)) return;
  // The means and the model matrix are settled before the title, so a failure there ends the
  // command without any tables.
  FactorialMeans means = FFMEANSPREP(s, a.layout, a.coded);
  if (Failed()) return;
  if (s.XMATNUM > 0 && !StoreModelMatrix(s, a, WORK)) return;
  PUTTITLE();
  if (s.BRIEF > 0) Notes(a);
  for (size_t r = 0; r < s.model.responses.size(); ++r) {
    const FactorialTableInput in = TableInput(s, a, r, WORK);
    if (s.BRIEF > 0) {
      FFACEFFECTS(0, in, {});
      FFACANOVA(in);
    }
    // Called at any output level, because it also stores the fits, residuals and other
    // diagnostics.
    if (!Unusual(s, a, r, in, WORK)) return;
    if (a.hasUncoded && s.BRIEF > 0) FFACEFFECTS(1, in, a.uncoded.coef[r]);
    if (s.EPLOTREQ && s.BRIEF > 0) EFFPLOT(1, EffectsOf(s, a, r));
    if (Failed()) return;
    if (s.BRIEF > 0 && (!s.MEANT.empty() || !s.CUBET.empty())) MeansOutput(s, MeansInput(s, a, means, r, WORK));
    // Means and their errors are stored even when BRIEF suppresses their printing.
    if (Listed(s.ISMEAN, r) > 0 && !Store(s.ISMEAN[r], means.means[r], WORK)) return;
    if (Listed(s.ISSTD, r) > 0 && !Store(s.ISSTD[r], means.errors[r], WORK)) return;
    EffectsGraphs(s, a, r);
    if (Failed()) return;
  }
  // Stands outside the loop because aliasing depends on the design and not on a response.
  AliasTable(s, a);
  // The coefficients are not stored when anything up to the alias table has failed.
  if (Failed() || !StoreCoefficients(s, a, WORK)) return;
  Graphs(s, a, WORK);
}

}  // namespace

void FFACEXEC(WorkArea& WORK, CommandOptions& options) {
  // The options must be the FfacOptions filled by the parse routine.
  FfacOptions& s = mOptionsOf<FfacOptions>(options);
  // An error already recorded before this call leaves the command without any work done.
  if (!Failed()) Run(s, WORK);
  // The temporary fits and residual columns go with the options (their destructor).
}
