// The design-of-experiments analysis services (see DoeRegressionServices.h).
#include "doe/compute/DoeRegressionServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "stats/anova/FitSummaryLine.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/PackedFactor.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Takes a designed-experiment regression from worksheet columns to printed tables, in steps that
// the caller strings together. DOECHECK comes first, because the DoeRows it fills tells the block
// numbering and the standardization which rows count. Coefficients, leverages and the stored
// factor matrix all read the same triangular factor R, packed by columns. Design points gathered
// row by row supply the pure error. The printers work from results already computed, and
// DoeUnusual carries the state of the unusual-observation listing from row to row until the
// footnotes. kMissingValue marks both an excluded row and a statistic that does not exist.
constexpr INT4 kMaxBlocks = 64;

// Only the missing code itself: a computed statistic above it (an overflowing F, say)
// stays a number here.
bool IsMissingCode(double v) { return v == kMissingValue; }
// The values start one word after the address that mFGetRCAddress returns, hence the + 1; the
// pointer is then indexed from 0 by row.
const double* Values(INT4 column, WorkArea& WORK) { return WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1); }
// Zero-based position of element (i, j) of the packed upper triangle, with 1-based i <= j. Column
// j follows the j(j-1)/2 elements of the columns before it, so (1,1) is 0, (1,2) is 1, (2,2) is 2
// and (2,3) is 3 + 2 - 1 = 4.
INT4 Packed(INT4 i, INT4 j) { return j * (j - 1) / 2 + i - 1; }

INT4 Decimals(double x, INT4 s) {
  INT4 before = 0, decimals = 0;
  OUTDIGITS(x, s, before, decimals);
  return decimals;
}

void Label8(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  mPutText(std::string_view(text, 8));
}

// A row of a text blocking column is empty.
bool EmptyText(INT4 column, INT4 row) { return mFGetColCellTextLen(column, row) == 0; }

}  // namespace

bool DOECHECK(INT4 extra, const std::vector<INT4>& components, const std::vector<INT4>& responses, INT4 blockColumn,
              DoeRows& rows, WorkArea& WORK) {
  // Components, responses and the block column are pooled so that a column serving in two roles is
  // caught as well as one listed twice in the same role.
  std::vector<INT4> all = components;
  all.insert(all.end(), responses.begin(), responses.end());
  if (blockColumn != 0) all.push_back(blockColumn);
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (all[i] == all[j]) {
        REPERR(msg::kColumnRepeated, sev::kSevere);
        return false;
      }
  // The first component sets the length for the others, so components must not be empty. If that
  // column has no rows, the loop below reports it as empty on its first pass.
  const INT4 n = mFGetRCRowCt(VT_COL, components[0], 0);
  for (INT4 c : all) {
    const INT4 length = mFGetRCRowCt(VT_COL, c, 0);
    if (length == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (length != n) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  }
  rows.N = n;
  rows.excluded = 0;
  rows.usable.assign(static_cast<size_t>(n), 0.0);
  rows.patternsDiffer = false;
  // A text column holds no numeric missing code, so its rows are tested by text length instead.
  const bool textBlocks = blockColumn != 0 && mFGetRCTextWidth(VT_COL, blockColumn, 0) > 0;
  for (INT4 i = 0; i < n; ++i) {
    bool out = false;
    for (INT4 c : components) out = out || IsMissingCode(Values(c, WORK)[i]);
    if (blockColumn != 0) out = out || (textBlocks ? EmptyText(blockColumn, i + 1) : IsMissingCode(Values(blockColumn, WORK)[i]));
    // The responses' patterns differ only where the row would be used but for them.
    INT4 missingResponses = 0;
    for (INT4 c : responses) missingResponses += IsMissingCode(Values(c, WORK)[i]) ? 1 : 0;
    // With two responses, a row where just one is missing sets the flag; a row where both are
    // missing, or where a component is missing too, does not.
    if (missingResponses > 0 && missingResponses < static_cast<INT4>(responses.size()) && !out)
      rows.patternsDiffer = true;
    out = out || missingResponses > 0;
    if (out) {
      rows.usable[static_cast<size_t>(i)] = kMissingValue;
      ++rows.excluded;
    }
  }
  // Checked last because it needs the final exclusion count. With 3 components and extra = 1, at
  // least 4 usable rows are required. On this failure rows is already filled.
  if (rows.Used() < static_cast<INT4>(components.size()) + extra) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  return true;
}

// Works in two passes: GRPNAM finds the levels among the usable rows, then GRPSET looks up the
// level of each of those rows. b and level are written only after the level count has passed both
// limits, so a failed call leaves them as they were.
bool DOEBLOCK(INT4 blockColumn, const DoeRows& rows, INT4& b, std::vector<INT4>& level, WorkArea& WORK) {
  std::vector<INT4> used;
  // The grouping routines take 1-based row numbers, while usable and level are indexed from 0.
  for (INT4 i = 0; i < rows.N; ++i)
    if (!IsMissingCode(rows.usable[static_cast<size_t>(i)])) used.push_back(i + 1);
  const INT4 start = mFGetRCAddress(VT_COL, blockColumn, 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, blockColumn, 0);
  const INT4 count = static_cast<INT4>(used.size());
  INT4 L = 0, D = 0;
  GRPNAM(start, blockColumn, rows.N, 1, used.data(), count, 1, width, 0, nullptr, L, D, WORK);
  if (mErrorCount() > 0) return false;
  if (L > kMaxBlocks) {
    mPutError("Maximum number of blocks = 64.");
    return false;
  }
  if (L < 2) {
    mPutError("Blocking column is constant");
    return false;
  }
  b = L;
  level.assign(static_cast<size_t>(rows.N), 0);
  // D comes from the GRPNAM call above, so the order of the two calls matters. Excluded rows are
  // not visited and keep level 0.
  for (INT4 row : used) GRPSET(start, row, level[static_cast<size_t>(row - 1)], D, WORK);
  return true;
}

// Two passes per response: the mean first, then the squared deviations about it. The divisor is
// the number of used rows, not one less: 2, 4, 6 give mean 4, sum of squares 8 and scale sqrt(8/3)
// = 1.633. At least one usable row is needed, or the mean divides by zero.
void DOESTAND(const std::vector<const double*>& responses, const DoeRows& rows, std::vector<double>& centres,
              std::vector<double>& scales) {
  centres.clear();
  scales.clear();
  const double n = rows.Used();
  for (const double* y : responses) {
    double sum = 0.0, raw = 0.0;
    // The raw sum of squares is gathered as the yardstick for deciding whether the deviations are
    // mere rounding. A scale of 1 for a constant response avoids a later division by zero.
    for (INT4 i = 0; i < rows.N; ++i)
      if (!IsMissingCode(rows.usable[static_cast<size_t>(i)])) sum += y[i], raw += y[i] * y[i];
    const double mean = sum / n;
    double ss = 0.0;
    for (INT4 i = 0; i < rows.N; ++i)
      if (!IsMissingCode(rows.usable[static_cast<size_t>(i)])) ss += (y[i] - mean) * (y[i] - mean);
    centres.push_back(mean);
    // Only a response without variation keeps its units: a small scale is no reason.
    scales.push_back(ss <= 1e-24 * raw || ss == 0.0 ? 1.0 : std::sqrt(ss / n));
  }
}

bool DOECOEF(INT4 r, INT4 kept, const std::vector<double>& R, INT4 P, const std::vector<double>& Z,
             std::vector<std::vector<double>>& coef, std::vector<double>& diag) {
  const INT4 lr = static_cast<INT4>(R.size());
  coef.assign(static_cast<size_t>(r), {});
  for (INT4 m = 0; m < r; ++m) {
    // Response m occupies Z from m * P on, and only its first kept values enter the solve, so kept
    // must not exceed P. The copy is needed because TRISOL overwrites its right-hand side with the
    // solution.
    std::vector<double> b(Z.begin() + static_cast<std::ptrdiff_t>(m) * P, Z.begin() + static_cast<std::ptrdiff_t>(m) * P + kept);
    INT4 info = 0;
    TRISOL(1, R.data(), lr, kept, b.data(), info);
    if (info != 0) {
      mPutError("Cannot solve for the coefficients");
      return false;
    }
    coef[static_cast<size_t>(m)] = b;
  }
  diag.assign(static_cast<size_t>(kept), 0.0);
  // The j-th diagonal element of (R'R)^-1 is the squared length of the u that solves R'u = e_j, so
  // one triangular solve per column replaces forming the inverse.
  for (INT4 j = 1; j <= kept; ++j) {
    std::vector<double> u(static_cast<size_t>(kept), 0.0);
    u[static_cast<size_t>(j - 1)] = 1.0;
    INT4 info = 0;
    TRISOL(2, R.data(), lr, kept, u.data(), info);
    if (info != 0) {
      mPutError("Cannot solve for the coefficients");
      return false;
    }
    for (double v : u) diag[static_cast<size_t>(j - 1)] += v * v;
  }
  return true;
}

void DOEPOINT(const std::vector<double>& key, const std::vector<double>& standardized, std::vector<DoePoint>& points) {
  auto same = [](double v, double x) {
    // The tolerance is relative to the stored key, so a key value of 0 matches only an exact 0.
    double lo = v * (1.0 - 1e-12), hi = v * (1.0 + 1e-12);
    if (v < 0.0) std::swap(lo, hi);
    return lo <= x && x <= hi;
  };
  // The first matching point wins and keeps the key of the row that opened it, so the key does not
  // drift as rows are added.
  DoePoint* point = nullptr;
  for (DoePoint& p : points) {
    bool match = true;
    for (size_t i = 0; i < key.size() && match; ++i) match = same(p.key[i], key[i]);
    if (match) {
      point = &p;
      break;
    }
  }
  if (point == nullptr) {
    points.push_back(DoePoint{key, 0.0, std::vector<double>(standardized.size(), 0.0),
                              std::vector<double>(standardized.size(), 0.0)});
    // Taken after push_back, which may move the elements and invalidate earlier pointers. The
    // standardized vector must have the same length on each call, since sum and sumsq are sized
    // here once.
    point = &points.back();
  }
  point->count += 1.0;
  for (size_t m = 0; m < standardized.size(); ++m) {
    point->sum[m] += standardized[m];
    point->sumsq[m] += standardized[m] * standardized[m];
  }
}

void DOEPURE(INT4 usedRows, const std::vector<DoePoint>& points, INT4 r, INT4& df, std::vector<double>& ss) {
  // Each point spends one degree of freedom on its mean: 10 used rows in 7 points leave 3.
  df = usedRows - static_cast<INT4>(points.size());
  ss.assign(static_cast<size_t>(r), 0.0);
  for (const DoePoint& p : points) {
    // A single row has no spread about its own mean. For two rows with standardized values 1 and
    // 3, the sum is 4 and the sum of squares 10, contributing 10 - 16 / 2 = 2.
    if (p.count <= 1.0) continue;
    for (size_t m = 0; m < ss.size(); ++m) ss[m] += p.sumsq[m] - p.sum[m] * p.sum[m] / p.count;
  }
  for (double& v : ss)
    if (std::fabs(v) < 9.999999747378752e-06) v = 0.0;
}

// A residual sum of 20 on 8 degrees of freedom and a total of 100 on 10 give S = sqrt(2.5) =
// 1.581, R-Sq = 80 and R-Sq(adj) = 100 (1 - 2.5 / 10) = 75.
void DOERSQ(INT4 residualDf, INT4 totalDf, double residualSS, double totalSS, double& S, double& rsq, double& rsqAdj) {
  S = residualDf < 1 ? kMissingValue : std::sqrt(residualSS / residualDf);
  rsq = rsqAdj = kMissingValue;
  if (totalSS <= 0.0 || residualDf < 1) return;
  rsq = 100.0 * (1.0 - residualSS / totalSS);
  rsqAdj = 100.0 * (1.0 - S * S / (totalSS / totalDf));
  // The adjusted value goes negative when the residual mean square exceeds the total one; it is
  // then shown as 0.
  if (rsqAdj <= 0.0) rsqAdj = 0.0;
}

void DOESLINE(double S, double rsq, double rsqAdj) { mPutFitSummaryLine(S, !IsMissingCode(S), rsq, rsqAdj); }

namespace {

// Indexed directly by the group number, so the order must follow the numbering in DoeAnova; entry
// 0 only fills the place before group 1. The labels are padded to equal width to keep the columns
// aligned.
constexpr const char* kGroupLabels[] = {"", "Blocks               ", "  Linear             ", "  Quadratic          ",
                                        "  Special Cubic      ", "  Full Cubic         ",
                                        "  Square             ", "  Interaction        "};

// F and P in their fields (both missing when F is missing).
void FandP(double F, INT4 df1, INT4 df2) {
  OUTSKIP(1);
  OUTREAL(F, 6, 2);
  OUTSKIP(1);
  OUTREAL(IsMissingCode(F) ? kMissingValue : UPTAIL2(df1, df2, F), 6, 3);
}

}  // namespace

// Collects the lines to print in a list first, then prints them in one loop, so the choice of rows
// and the decimals are settled before any output. The vectors df, seq, adj and ms must each hold G
// + 4 entries: the G groups, then residual, lack of fit, pure error and total.
void DOEANOVA(INT4, INT4 responseColumn, const DoeAnova& a, WorkArea& WORK) {
  const size_t G = a.groups.size();
  const INT4 dfRes = a.df[G], dfLof = a.df[G + 1], dfPure = a.df[G + 2], dfTot = a.df[G + 3];
  INT4 dfReg = 0;
  // Blocks stay out of the regression. Linear with 2 degrees of freedom and sum 30 plus quadratic
  // with 3 and 15 give 5 and 45, a mean square of 9.
  double ssReg = 0.0;
  for (size_t g = 0; g < G; ++g)
    if (a.groups[g] != 1) dfReg += a.df[g], ssReg += a.seq[g];
  const double msReg = dfReg > 0 ? ssReg / dfReg : kMissingValue;
  // A mean square that does not exist (no degrees of freedom) counts as not positive.
  auto positive = [](double ms) { return !IsMissingCode(ms) && ms > 0.0; };
  const double msRes = a.ms[G], msLof = a.ms[G + 1], msPure = a.ms[G + 2];
  // The rows to print: label, df, seq, adj, ms, kind (0 term, 1 regression,
  // 2 residual, 3 lack of fit, 4 pure error, 5 total).
  struct Row {
    const char* label;
    INT4 df;
    double seq, adj, ms;
    INT4 kind;
  };
  std::vector<Row> rows;
  auto term = [&](size_t g) {
    if (a.df[g] > 0) rows.push_back({kGroupLabels[a.groups[g]], a.df[g], a.seq[g], a.adj[g], a.ms[g], 0});
  };
  for (size_t g = 0; g < G; ++g)
    if (a.groups[g] == 1) term(g);
  if (dfReg > 0) rows.push_back({"Regression           ", dfReg, ssReg, ssReg, msReg, 1});
  for (size_t g = 0; g < G; ++g)
    if (a.groups[g] != 1) term(g);
  rows.push_back({"Residual Error       ", dfRes, a.seq[G], a.adj[G], msRes, 2});
  // Without pure error the lack of fit is the whole residual, and the line would only repeat the
  // one above it.
  if (dfLof > 0 && dfLof != dfRes) rows.push_back({"  Lack-of-Fit        ", dfLof, a.seq[G + 1], a.adj[G + 1], msLof, 3});
  if (dfPure > 0) rows.push_back({"  Pure Error         ", dfPure, a.seq[G + 2], a.adj[G + 2], msPure, 4});
  rows.push_back({"Total                ", dfTot, a.seq[G + 3], a.seq[G + 3], kMissingValue, 5});
  // Decimals over the table's rows as the fit filled them, printed or not: every
  // sequential sum, and the adjusted sums and mean squares of all rows but Total. A
  // row without degrees of freedom holds 0 (its mean square does not exist). The
  // Regression line is made here and does not take part.
  std::vector<double> adjs(a.adj.begin(), a.adj.begin() + static_cast<std::ptrdiff_t>(G + 3)), mss;
  for (size_t g = 0; g < G + 3; ++g) mss.push_back(a.df[g] > 0 ? a.ms[g] : 0.0);
  const INT4 dSeq = RSDECIM(a.seq), dAdj = RSDECIM(adjs), dMs = RSDECIM(mss);
  OUTLINE();
  mPutText("Analysis of Variance for ");
  Label8(responseColumn, WORK);
  OUTLINE();
  OUTLINE();
  mPutText("Source                DF     Seq SS      Adj SS      Adj MS      F      P");
  OUTLINE();
  for (const Row& r : rows) {
    mPutText(r.label);
    OUTINT(r.df, 3);
    OUTSKIP(1);
    // With no residual degrees of freedom there is nothing to test against, so asterisks fill the
    // three columns and the F and P code is skipped.
    if (r.kind == 2 && r.df == 0) {
      mPutText("         *           *           *");
      OUTLINE();
      continue;
    }
    OUTREAL(r.seq, 10, dSeq);
    if (r.kind != 5) {
      OUTSKIP(1);
      OUTREAL(r.adj, 11, dAdj);
      OUTSKIP(1);
      OUTREAL(r.ms, 11, dMs);
    }
    // When the residual mean square is not positive, the regression line leaves F and P blank,
    // whereas a term line prints them as missing.
    if (r.kind == 1 && positive(msRes) && r.ms >= 0.0) FandP(r.ms / msRes, r.df, dfRes);
    if (r.kind == 0) FandP(positive(msRes) && r.ms >= 0.0 ? r.ms / msRes : kMissingValue, r.df, dfRes);
    // Lack of fit is tested against pure error, not against the residual, and uses the pure error
    // degrees of freedom for P.
    if (r.kind == 3) FandP(positive(r.ms) && positive(msPure) ? r.ms / msPure : kMissingValue, r.df, dfPure);
    OUTLINE();
  }
  OUTLINE();
}

// Fills the results in order of dependence and returns early as soon as a later one cannot exist.
// The initial values are set so that whatever was not reached is already missing.
DoeRowDiag DOEDIAG(INT4 kept, INT4 residualDf, bool extended, double y, double S, const std::vector<double>& R,
                   const std::vector<double>& coef, const std::vector<double>& proportions,
                   const std::vector<double>& amounts) {
  const double M = kMissingValue;
  DoeRowDiag d{0.0, 0.0, M, M, M, M, M, M};
  for (INT4 j = 0; j < kept; ++j) d.fit += coef[static_cast<size_t>(j)] * amounts[static_cast<size_t>(j)];
  d.residual = y - d.fit;
  // The leverage x'(R'R)^-1 x equals the squared length of u where R'u = x, so a single solve is
  // enough.
  std::vector<double> u(proportions.begin(), proportions.begin() + kept);
  INT4 info = 0;
  TRISOL(2, R.data(), static_cast<INT4>(R.size()), kept, u.data(), info);
  double h = 0.0;
  for (double v : u) h += v * v;
  d.leverage = std::max(h, 0.0);
  if (IsMissingCode(S)) return d;  // no residual degrees of freedom
  if (S <= 1e-12 && residualDf == 0) d.leverage = M;
  d.seFit = IsMissingCode(d.leverage) ? M : S * std::sqrt(d.leverage);
  // The variance of the residual, S^2 (1 - leverage). When the leverage is close to 1 the
  // difference is only rounding, possibly negative, so it is set to 0 before the square root.
  double v = S * S - (IsMissingCode(d.seFit) ? 0.0 : d.seFit * d.seFit);
  if (v <= S * S * 1e-12) v = 0.0;
  const double root = std::sqrt(v);
  // The row determines its own fit, so dividing by this root would be meaningless; the
  // standardized residual stays missing.
  if (root < 1e-12) return d;
  d.sres = d.residual / root;
  if (!extended || IsMissingCode(d.leverage)) return d;
  const double sr = d.sres, dfE = residualDf, tol = dfE * 1e-12 * 100.0;
  const double hl = d.leverage;
  const double limit = 0.9990000128746033;
  // Both denominators, dfE - sr^2 and 1 - hl, must be clearly positive. With dfE = 10, sr = 2, hl
  // = 0.2 and kept = 4, the deleted residual is 2 sqrt(9/6) = 2.449, Cook's distance 4 * 0.2 /
  // (0.8 * 4) = 0.25 and DFITS 2.449 sqrt(0.25) = 1.225.
  if (sr * sr < dfE - tol && hl < limit) {
    d.tres = sr * std::sqrt(std::max(0.0, (dfE - 1.0) / (dfE - sr * sr)));
    d.cook = sr * sr * hl / ((1.0 - hl) * kept);
    d.dfits = d.tres * std::sqrt(hl / (1.0 - hl));
  } else {
    // Where the formulas break down, 10000 with the sign of the residual stands in for an
    // unbounded value. Cook's distance needs only the leverage below its limit, so it is still
    // computed when just the residual condition failed.
    d.tres = d.dfits = d.residual < 0.0 ? -10000.0 : 10000.0;
    d.cook = hl >= limit ? 10000.0 : sr * sr * hl / ((1.0 - hl) * kept);
  }
  return d;
}

void DOEUNUS(INT4 kept, INT4 usedRows, INT4 brief, INT4 responseColumn, INT4 row, double y, const DoeRowDiag& d,
             DoeUnusual& u, WorkArea& WORK) {
  // Three times the average leverage kept / usedRows, capped at 0.99: 4 coefficients and 20 rows
  // give 0.6, while 7 and 20 would give 1.05 and so 0.99.
  if (!u.headed) u.cutoff = usedRows <= kept ? 0.0 : std::min(3.0 * kept / usedRows, 0.99);
  const bool flagR = !IsMissingCode(d.sres) && std::fabs(d.sres) > 2.0;
  const bool flagX = !IsMissingCode(d.leverage) && d.leverage > u.cutoff;
  const bool every = u.responseSurface ? brief == 3 : brief >= 3;
  if (!(flagR || flagX || every)) return;
  // The heading waits for the first row that is listed, so a response with nothing to list prints
  // none. The caller therefore passes the same DoeUnusual for each row of one response and a fresh
  // one for the next.
  if (!u.headed) {
    if (u.responseSurface) OUTPAGE(5);
    else OUTLINE();
    if (!(u.responseSurface && every)) {
      mPutText("Unusual Observations for ");
      Label8(responseColumn, WORK);
      OUTLINE();
      OUTLINE();
    }
    mPutText("Observation   ");
    Label8(responseColumn, WORK);
    mPutText("         Fit     StDev Fit   Residual    St Resid");
    OUTLINE();
    u.headed = true;
  }
  u.anyR = u.anyR || flagR;
  u.anyX = u.anyX || flagX;
  OUTINT(row, 11);
  OUTSKIP(1);
  OUTREAL(y, 10, 3);
  OUTSKIP(1);
  OUTREAL(d.fit, 11, 3);
  OUTSKIP(1);
  OUTREAL(d.seFit, 13, 3);
  OUTSKIP(1);
  OUTREAL(d.residual, 10, 3);
  OUTSKIP(1);
  OUTREAL(d.sres, 11, 2);
  OUTCHAR(flagR ? 'R' : ' ');
  OUTCHAR(flagX ? 'X' : ' ');
  OUTLINE();
}

// Each footnote appears only if its flag was printed on some row, as recorded by DOEUNUS.
void DOEUNUSEND(const DoeUnusual& u) {
  if (u.anyR) {
    OUTLINE();
    mPutText("R denotes an observation with a large standardized residual");
    OUTLINE();
  }
  if (u.anyX) {
    OUTLINE();
    mPutText("X denotes an observation whose X value gives it large influence.");
    OUTLINE();
  }
}

void DOESTCOL(const std::vector<double>& values, INT4 column, WorkArea& WORK) {
  const INT4 n = static_cast<INT4>(values.size());
  COLALC(n, column, 0, 0, WORK);
  if (mErrorCount() > 0) return;
  // The address is looked up after COLALC has prepared the column for n values, and only if no
  // error is recorded.
  std::copy(values.begin(), values.end(), WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1));
}

void DOESTRM(const std::vector<double>& R, INT4 k, INT4 matrix, WorkArea& WORK) {
  MATALC(k, k, matrix, 0, 0, WORK);
  if (mErrorCount() > 0) return;
  // The matrix is stored by columns, so element (i, j) lies at (i - 1) + (j - 1) k. For k = 3,
  // packed element 4, which is (2,3), goes to position 7.
  double* m = WORK.Words(mFGetRCAddress(VT_MAT, matrix, 0) + 1);
  for (INT4 j = 1; j <= k; ++j)
    for (INT4 i = 1; i <= k; ++i) m[(i - 1) + (j - 1) * k] = i <= j ? R[static_cast<size_t>(Packed(i, j))] : 0.0;
}

INT4 DOETWID(INT4, const std::vector<INT4>& components, INT4 modelType, WorkArea& WORK) {
  std::vector<INT4> lengths;
  for (INT4 c : components) lengths.push_back(static_cast<INT4>(DOELABEL(c, WORK).size()));
  std::sort(lengths.begin(), lengths.end(), std::greater<INT4>());
  // Padding with zeros lets models with fewer than three components use the same sums. Label
  // lengths 5, 3 and 2 give 9 for linear, 5 + 3 + 1 = 9 and so 10 for quadratic, and 12 and so 13
  // for cubic.
  lengths.resize(3, 0);
  INT4 L = lengths[0];
  if (modelType == 1) L = lengths[0] + lengths[1] + 1;
  if (modelType >= 2) L = lengths[0] + lengths[1] + lengths[2] + 2;
  return L > 8 ? L + 1 : 9;
}

INT4 RSDECIM(const std::vector<double>& values) {
  // The comparison is signed, so among 120 and -3 the smallest is -3.
  double largest = -1e20, smallest = 1e20;
  for (double v : values) largest = std::max(largest, v), smallest = std::min(smallest, v);
  return std::min({Decimals(largest, 6), Decimals(smallest, 4), 6});
}

std::string DOELABEL(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  // For an all-blank label the search returns npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}
