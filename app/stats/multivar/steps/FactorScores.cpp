// The factor score coefficients (FACTCOEF), the scores (FACTSCOR), the column
// writers (FACTSTL, FACTSTC) and the storage and plot steps of the run.
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/MultivariatePlots.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/LinpackRoutines.h"
#include "qvxconsts.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "stats/multivar/steps/ModifiedCholesky.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


void Note(const FactorOptions& o, const char* text) {
  if (o.brief <= 0) return;
  mPutText(text);
  OUTLINE();
  OUTLINE();
}

// The loadings the coefficients, LOAD and the sorted order use.
const std::vector<double>& Shown(const FactorOptions& o, const FactorWork& w) { return o.rotation != 0 ? w.Lr : w.L; }

// Prepares matrix number for r x c values (cleared, new storage) and copies them
// in; false after an error.
bool StoreMatrix(INT4 number, INT4 r, INT4 c, const std::vector<double>& values, WorkArea& WORK) {
  MATALC(r, c, number, 0, 1, WORK);
  if (Failed()) return false;
  std::copy(values.begin(), values.end(), WORK.Words(mFGetRCAddress(VT_MAT, number, 0) + 1));
  return true;
}

}  // namespace

void FACTCOEF(const FactorOptions& o, FactorWork& w) {
  const INT4 p = w.p, m = w.m;
  const std::vector<double>& L = Shown(o, w);
  if (!mLoadingsOnly(o, w)) {
    w.W = w.R;
    INT4 count = 0;
    MODCHOL(w.W.data(), p, p, count);
    double det[2] = {0.0, 0.0};
    const INT4 job = 1;
    DPODI(w.W.data(), p, p, det, job);
    for (INT4 j = 1; j <= p; ++j)
      for (INT4 i = j + 1; i <= p; ++i) w.at(w.W, i, j) = w.at(w.W, j, i);
    for (INT4 k = 1; k <= m; ++k)
      for (INT4 i = 1; i <= p; ++i) {
        double sum = 0.0;
        for (INT4 l = 1; l <= p; ++l) sum += w.at(w.W, l, i) * w.at(L, l, k);
        w.at(w.C, i, k) = o.matrixType == 2 ? std::sqrt(w.at(w.R, i, i)) * sum : sum;
      }
  }
  if (o.sortThreshold != -1.0) mFactorSortedOrder(L, p, m, o.sortThreshold, w.order);
}

// The scores are formed in the score columns themselves, the data read where it
// was before any score column was prepared (new storage leaves it there until the
// work area is packed after the command), so that a score column that is also a
// data column receives the scores and no later factor reads scores as data. False
// after an error, the columns prepared before the one that failed holding their
// scores.
bool FACTSCOR(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  if (w.n == 1) {
    Note(o, "* NOTE * No original data - Factor scores cannot be calculated");
    return true;
  }
  const INT4 n = w.n, p = w.p;
  std::vector<const double*> x(static_cast<size_t>(p));
  for (INT4 j = 0; j < p; ++j) x[static_cast<size_t>(j)] = WORK.Words(w.dataIndex[static_cast<size_t>(j)]);
  const std::vector<double*> out = multivar::PrepareColumns(o.scores, n, WORK);
  const INT4 m = static_cast<INT4>(out.size());
  std::vector<double> z(static_cast<size_t>(p));
  for (INT4 i = 0; i < n; ++i) {
    bool missing = false;
    for (INT4 j = 0; j < p && !missing; ++j) {
      const double value = x[static_cast<size_t>(j)][i];
      missing = value == kMissingValue;
      z[static_cast<size_t>(j)] = (value - w.means[static_cast<size_t>(j)]) / w.s[static_cast<size_t>(j)];
    }
    for (INT4 k = 1; k <= m; ++k) {
      double sum = kMissingValue;
      if (!missing) {
        sum = 0.0;
        for (INT4 j = 1; j <= p; ++j) sum += z[static_cast<size_t>(j - 1)] * w.at(w.C, j, k);
      }
      out[static_cast<size_t>(k - 1)][i] = sum;
    }
  }
  return out.size() == o.scores.size();
}

// LOAD and COEF: the m columns of a p x m array into the m columns of the list.
bool FACTSTL(const std::vector<double>& a, INT4 m, INT4 p, const std::vector<INT4>& list, WorkArea& WORK) {
  for (INT4 k = 0; k < m; ++k)
    if (!multivar::StoreColumn(list[static_cast<size_t>(k)], a.data() + static_cast<size_t>(k) * p, p, WORK))
      return false;
  return true;
}
bool FACTSTC(const std::vector<double>& a, INT4 m, INT4 p, const std::vector<INT4>& list, WorkArea& WORK) {
  return FACTSTL(a, m, p, list, WORK);
}

bool mFactorStore(const FactorOptions& o, FactorWork& w, WorkArea& WORK) {
  const INT4 p = w.p, m = w.m;
  const bool loadingsOnly = mLoadingsOnly(o, w);
  if (o.residualMatrix != 0) {
    if (loadingsOnly) {
      Note(o, "* NOTE * No original data - Residual matrix cannot be calculated");
    } else {
      std::vector<double> residual(w.R);
      for (INT4 j = 1; j <= p; ++j)
        for (INT4 i = 1; i <= p; ++i)
          for (INT4 k = 1; k <= m; ++k) residual[static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * p] -= w.at(w.L, i, k) * w.at(w.L, j, k);
      if (!StoreMatrix(o.residualMatrix, p, p, residual, WORK)) return false;
    }
  }
  if (o.rotationMatrix != 0) {
    if (o.rotation == 0)
      Note(o, "* NOTE * Rotation not performed - Rotation matrix was not calculated");
    else if (!StoreMatrix(o.rotationMatrix, m, m, w.T, WORK))
      return false;
  }
  if (!o.scores.empty() && !FACTSCOR(o, w, WORK)) return false;
  if (!o.loadings.empty() && !FACTSTL(Shown(o, w), m, p, o.loadings, WORK)) return false;
  if (!o.coef.empty()) {
    if (loadingsOnly)
      Note(o, "* NOTE * No original data - Coefficients cannot be calculated");
    else if (!FACTSTC(w.C, m, p, o.coef, WORK))
      return false;
  }
  if (o.eigenColumn != 0) {
    // Only principal components analyse R into eigenvalues and vectors; with
    // loadings given there is none to store either.
    if (!w.eigenAnalysis) {
      Note(o, "* NOTE * No eigenvalues and eigenvectors saved");
    } else {
      std::vector<double> vectors(static_cast<size_t>(p) * m);
      for (INT4 c = 1; c <= m; ++c)
        for (INT4 i = 1; i <= p; ++i) vectors[static_cast<size_t>(i - 1) + static_cast<size_t>(c - 1) * p] = w.at(w.V, i, p - c + 1);
      if (!StoreMatrix(o.eigenMatrix, p, m, vectors, WORK)) return false;
      if (!multivar::StoreColumn(o.eigenColumn, w.d.data(), m, WORK)) return false;
    }
  }
  const INT4 first = o.variables.empty() ? 0 : o.variables.front();
  const INT4 last = o.variables.empty() ? 0 : o.variables.back();
  if (o.scree) {
    // With loadings given only their m variances were ever computed.
    const INT4 q = o.inputLoadings.empty() ? p : m;
    SCREEPLT(2, q, w.d.data(), first, last, WORK);
  }
  if (o.scorePlot) {
    const INT4 rows = mFGetRCRowCt(VT_COL, o.scores[1], 0);
    SCOREPLT(2, rows, multivar::Column(o.scores[0], WORK), multivar::Column(o.scores[1], WORK), first, last, WORK);
  }
  if (o.loadingPlot)
    LOADPLT(2, p, multivar::Column(o.loadings[0], WORK), multivar::Column(o.loadings[1], WORK), o.variables.data(),
            first, last, WORK);
  return !Failed();
}
