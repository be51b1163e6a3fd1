// The second half of MixRegress's execution: per response the coefficient table
// (MIXCOEF), the S line and the analysis of variance, the row diagnostics with the
// unusual observations and their storage; then the coefficients, the factor, the
// design matrix and the residual plots.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/anova/MissingPatternWarning.h"
#include "stats/regress/MixRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

// Reports the fit and stores what was asked for. For each response mMixOutput prints the
// coefficients and the analysis of variance, then has Diagnostics work out and store the row
// values; coefficients, factor, design matrix and plots follow after the last response. The plots
// come at the end because they read the residual and fits columns that Diagnostics filled, scratch
// ones included. Terms are reached through columnTerm, which gives the table and the design matrix
// one column order. With brief 0 the tables are left out, but storage and plots still run.
size_t U(INT4 i) { return static_cast<size_t>(i); }

// The label of the kept column j (0-based) of the coefficient table.
std::string ColumnLabel(const MixRegState& s, const MixFit& f, INT4 j, WorkArea& WORK) {
  const INT4 design = f.columnTerm[U(j)];
  const INT4 nb = f.b > 0 ? f.b - 1 : 0;
  // Block numbers are right-aligned in a field with at least one blank. With 5 levels effect 1
  // reads "Block 1"; from 11 levels on the number can reach 10, so the field grows to 3.
  if (design <= nb) {
    if (f.b == 2) return "Block";
    const std::string number = std::to_string(design);
    const size_t field = f.b > 10 ? 3 : 2;
    return "Block" + std::string(field > number.size() ? field - number.size() : 0, ' ') + number;
  }
  const MixTerm& t = f.terms[U(design - 1 - nb)];
  auto label = [&](INT4 i) { return DOELABEL(s.components[U(i - 1)], WORK); };
  switch (t.group) {
    case kMixLinear: return label(t.i);
    case kMixQuadratic: return label(t.i) + "*" + label(t.j);
    case kMixSpecial: return label(t.i) + "*" + label(t.j) + "*" + label(t.k);
    default: return label(t.i) + "*" + label(t.j) + "(-)";
  }
}

void Label8(INT4 column, WorkArea& WORK) { regress::Label(column, -1, WORK); }

// MIXCOEF.
void Coefficients(const MixRegState& s, const MixFit& f, INT4 m, WorkArea& WORK) {
  const INT4 kept = f.kept, dfe = f.residualDf;
  OUTPAGE(kept + 4);
  OUTLINE();
  mPutText("Estimated Regression Coefficients for ");
  Label8(s.responses[U(m)], WORK);
  OUTLINE();
  OUTLINE();
  INT4 w = DOETWID(1, s.components, s.modelType, WORK);
  std::vector<std::string> labels;
  for (INT4 j = 0; j < kept; ++j) {
    labels.push_back(ColumnLabel(s, f, j, WORK));
    // The width covers the widest label actually used, so the figures line up even if one is
    // longer than DOETWID allows for.
    w = std::max(w, static_cast<INT4>(labels.back().size()));
  }
  mPutText("Term");
  OUTTAB(w + 1);
  // The headings end where the figures do: 8 blanks and "Coef" take 12 places, as do the one blank
  // and 11-wide number in each row below.
  OUTSKIP(8);
  mPutText("Coef");
  if (dfe > 0) mPutText("       StDev          T      P");
  OUTLINE();
  const std::vector<double>& coef = f.coef[U(m)];
  const std::vector<double>& se = f.se[U(m)];
  const INT4 dCoef = RSDECIM(coef), dSe = RSDECIM(se);
  for (INT4 j = 0; j < kept; ++j) {
    mPutText(labels[U(j)]);
    OUTTAB(w + 1);
    OUTSKIP(1);
    OUTREAL(coef[U(j)], 11, dCoef);
    if (dfe > 0) {
      OUTSKIP(1);
      OUTREAL(se[U(j)], 11, dSe);
      // Without a standard error above 0 there is no ratio to form, so T and P are both given as
      // missing instead of dividing by 0.
      const bool positive = !regress::IsMissingCode(se[U(j)]) && se[U(j)] > 0.0;
      const double t = positive ? coef[U(j)] / se[U(j)] : kMissingValue;
      OUTSKIP(1);
      OUTREAL(t, 10, 3);
      OUTSKIP(1);
      // The square of a t value with dfe degrees of freedom follows F with 1 and dfe, so its upper
      // tail is the two-sided P.
      OUTREAL(positive ? UPTAIL2(1, dfe, t * t) : kMissingValue, 6, 3);
    }
    OUTLINE();
  }
  OUTLINE();
  OUTLINE();
}

// The kept columns' values of a design row (0-based columnTerm order).
std::vector<double> Kept(const MixFit& f, const std::vector<double>& row) {
  std::vector<double> v;
  // Indexing through columnTerm puts the values in the order of the coefficients and leaves out
  // the constant and the removed terms.
  for (INT4 j = 0; j < f.kept; ++j) v.push_back(row[U(f.columnTerm[U(j)])]);
  return v;
}

// The storage columns of response m, prepared for N values.
struct RowStorage {
  INT4 fits = 0, resi = 0, sres = 0, tres = 0, cook = 0, dfit = 0, hi = 0;
};

// An empty list means the storage was not asked for and gives column 0, which Put ignores.
INT4 Nth(const std::vector<INT4>& list, INT4 m) { return list.empty() ? 0 : list[U(m)]; }

void Put(INT4 column, INT4 row, double value, WorkArea& WORK) {
  if (column != 0) regress::Column(column, WORK)[row - 1] = value;
}

// Step 2 for response m: the diagnostics of every row, listed and stored.
void Diagnostics(const MixRegState& s, const MixFit& f, INT4 m, WorkArea& WORK) {
  // Leverage depends on the design and not on the response, so hiColumn is filled once, with the
  // first response.
  const RowStorage st{Nth(s.fitsColumns, m), Nth(s.resiColumns, m), Nth(s.sresColumns, m), Nth(s.tresColumns, m),
                      Nth(s.cookColumns, m), Nth(s.dfitColumns, m), m == 0 ? s.hiColumn : 0};
  const INT4 N = f.rows.N;
  // The columns are sized to all N rows, unusable ones included, before the first Put writes into
  // them.
  for (INT4 c : {st.fits, st.resi, st.sres, st.tres, st.cook, st.dfit, st.hi})
    if (c != 0) COLALC(N, c, 0, 0, WORK);
  if (mErrorCount() > 0) return;
  DoeUnusual unusual;
  for (INT4 i = 1; i <= N; ++i) {
    // Diagnostics start out missing, so an unusable row stores missing values and the stored
    // columns stay in step with the data rows.
    const double M = kMissingValue;
    DoeRowDiag d{M, M, M, M, M, M, M, M};
    const double y = regress::Column(s.responses[U(m)], WORK)[i - 1];
    if (!regress::IsMissingCode(f.rows.usable[U(i - 1)])) {
      // Two versions of the row are needed: the factor was built from proportions, mode 1, while
      // the coefficients are in amounts, mode 0.
      d = DOEDIAG(f.kept, f.residualDf, true, y, f.S[U(m)], f.R, f.coef[U(m)], Kept(f, mMixRow(1, s, f, i, WORK)),
                  Kept(f, mMixRow(0, s, f, i, WORK)));
      if (s.brief > 0) DOEUNUS(f.kept, f.rows.Used(), s.brief, s.responses[U(m)], i, y, d, unusual, WORK);
    }
    Put(st.fits, i, d.fit, WORK);
    Put(st.resi, i, d.residual, WORK);
    Put(st.sres, i, d.sres, WORK);
    Put(st.tres, i, d.tres, WORK);
    Put(st.cook, i, d.cook, WORK);
    Put(st.dfit, i, d.dfits, WORK);
    Put(st.hi, i, d.leverage, WORK);
  }
  if (s.brief > 0) DOEUNUSEND(unusual);
}

void DesignMatrix(const MixRegState& s, const MixFit& f, WorkArea& WORK) {
  const INT4 N = f.rows.N, k = f.kept;
  MATALC(N, k, s.xmatMatrix, 0, 0, WORK);
  if (mErrorCount() > 0) return;
  for (INT4 i = 1; i <= N; ++i) {
    std::vector<double> row(U(k), kMissingValue);
    // The stored design is in amounts, matching the reported coefficients; unusable rows remain as
    // rows of missing values.
    if (!regress::IsMissingCode(f.rows.usable[U(i - 1)])) row = Kept(f, mMixRow(0, s, f, i, WORK));
    double* x = WORK.Words(mFGetRCAddress(VT_MAT, s.xmatMatrix, 0) + 1);
    // The matrix is laid out column by column: with N 10, row 3 of the second column is at offset
    // 2 + 10 = 12.
    for (INT4 j = 0; j < k; ++j) x[U(i - 1) + U(j) * U(N)] = row[U(j)];
  }
}

void Plots(MixRegState& s, const MixFit& f, WorkArea& WORK) {
  if (s.plotColumnsMissing) {
    mPutText("* NOTE * No free column for the residual plots; they are not drawn");
    OUTLINE();
  }
  const INT4 type = s.residualType, kind = 1;
  const std::vector<INT4>& residuals = mMixResidualColumns(s);
  for (size_t m = 0; m < s.responses.size(); ++m) {
    // The list is empty when no plot needed residuals or no scratch columns were free; stopping
    // here keeps residuals[m] within range.
    if (residuals.empty()) break;
    const INT4 r = residuals[m], y = s.responses[m];
    if (s.plotHist) RESHIST(kind, r, y, type, WORK);
    if (s.plotNormal) {
      const DoeAnova& a = f.anova[m];
      // The entry just after the groups is the residual mean square, which is exactly 0 when Anova
      // has set a negligible residual to 0.
      if (a.ms[a.groups.size()] == 0.0) {
        mPutText("* NOTE * Cannot perform the Normal Score plot with MSE=0");
        OUTLINE();
        OUTLINE();
      } else {
        RESNORM(kind, r, y, type, WORK);
      }
    }
    if (s.plotFits) RESFITS(kind, r, s.fitsColumns[m], y, type, WORK);
    if (s.plotOrder) RESORDER(kind, r, y, type, s.orderColumn, WORK);
    if (s.plotVars) {
      const INT4 count = static_cast<INT4>(s.plotVarList.size());
      RESVAR(kind, r, y, count, s.plotVarList.data(), type, WORK);
    }
  }
}

}  // namespace

void mMixOutput(MixRegState& s, const MixFit& f, WorkArea& WORK) {
  PUTTITLE();
  if (f.rows.patternsDiffer) MISSWRN();
  for (INT4 m = 0; m < static_cast<INT4>(s.responses.size()); ++m) {
    if (s.brief != 0) {
      Coefficients(s, f, m, WORK);
      DOESLINE(f.S[U(m)], f.rsq[U(m)], f.rsqAdj[U(m)]);
      DOEANOVA(1, s.responses[U(m)], f.anova[U(m)], WORK);
    }
    Diagnostics(s, f, m, WORK);
    // An error for one response, such as a failed allocation, ends the output before the next
    // response, the matrices and the plots.
    if (mErrorCount() > 0) return;
  }
  // coefColumns is either empty, so that nothing is stored, or has one column per response, as
  // PerResponse ensured.
  for (size_t m = 0; m < s.coefColumns.size(); ++m) DOESTCOL(f.coef[m], s.coefColumns[m], WORK);
  if (s.rmatMatrix != 0) DOESTRM(f.R, f.kept, s.rmatMatrix, WORK);
  if (s.xmatMatrix != 0) DesignMatrix(s, f, WORK);
  if (mErrorCount() > 0) return;
  Plots(s, f, WORK);
}
