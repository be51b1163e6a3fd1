// PCA's execution routine (PCAEXEC) and its steps: the column checks (PCACOLS), the
// matrix and its eigen analysis, the scores (PCASCORE), the printed tables
// (PCAPRINT), the stored coefficients and scores (PCASTORE) and the scree and score
// plots; scratch score columns are given back on every way out.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/MultivariatePlots.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/PcaState.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "stats/multivar/steps/PcaCorrelation.h"
#include "worksheet/VariableRef.h"

namespace {



// The eigen analysis: d ascending, V's column c the eigenvector of d(c).
struct Eigen {
  std::vector<double> d, V;
  double at(INT4 p, INT4 j, INT4 component) const {  // coefficient of variable j (from 0) in a component (from 1)
    return V[static_cast<size_t>(j) + static_cast<size_t>(p - component) * static_cast<size_t>(p)];
  }
  double value(INT4 p, INT4 component) const { return d[static_cast<size_t>(p - component)]; }
};

// PCACOLS; false after an error.
bool CheckColumns(PcaOptions& s) {
  s.dataIndex.clear();
  for (INT4 j = 0; j < s.p; ++j) {
    const INT4 c = s.columns[static_cast<size_t>(j)];
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (j == 0) {
      s.n = rows;
      if (rows < 2) {
        REPERR(msg::kNotEnoughData, sev::kSevere);
        return false;
      }
    } else if (rows != s.n) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    s.dataIndex.push_back(mFGetRCAddress(VT_COL, c, 0) + 1);
  }
  for (INT4 j = 0; j < s.p; ++j)
    for (INT4 l = j + 1; l < s.p; ++l)
      if (s.columns[static_cast<size_t>(j)] == s.columns[static_cast<size_t>(l)]) {
        REPERR(msg::kColumnRepeated, sev::kSevere);
        return false;
      }
  return true;
}

// Step 2: scratch score columns for the score plot; false after an error.
bool PrepareScorePlot(PcaOptions& s, WorkArea& WORK) {
  if (!s.scorePlot) return true;
  const char* refusal = "Require two score columns for a SCORE plot";
  if (!s.scores.empty()) {
    if (s.scores.size() >= 2) return true;
    mPutError(refusal);
    return false;
  }
  if (s.k < 2) {
    mPutError(refusal);
    return false;
  }
  std::vector<INT4> named = s.columns;
  named.insert(named.end(), s.coef.begin(), s.coef.end());
  s.scratch = true;
  for (INT4 c = 0; c < s.k; ++c) {
    const INT4 column = multivar::TakeScratchColumn(named, WORK);
    if (column < 0) {
      if (!Failed()) REPERR(msg::kInsufficientStorage, sev::kSevere);
      return false;
    }
    s.scores.push_back(column);
    named.push_back(column);
  }
  return true;
}

// PCASCORE: the scores of components 1 to out.size() into out (n rows each), the
// missing value on a row with a missing value; x holds the p data columns.
void Scores(const PcaOptions& s, const Eigen& e, const std::vector<double>& means, const std::vector<double>& scales,
            const std::vector<const double*>& x, const std::vector<double*>& out) {
  const INT4 n = s.n, p = s.p, q = static_cast<INT4>(out.size());
  const double root = std::sqrt(static_cast<double>(n - s.missingRows - 1));
  // The weight of each raw value: v_j sqrt(m - 1) / scale_j for the correlation
  // matrix, v_j for the covariance matrix; the centring is one constant per score.
  std::vector<double> w(static_cast<size_t>(p) * static_cast<size_t>(q));
  std::vector<double> shift(static_cast<size_t>(q), 0.0);
  for (INT4 c = 1; c <= q; ++c)
    for (INT4 j = 0; j < p; ++j) {
      double& wj = w[static_cast<size_t>(j) + static_cast<size_t>(c - 1) * static_cast<size_t>(p)];
      wj = e.at(p, j, c);
      if (s.kind == 1) {
        wj *= root / scales[static_cast<size_t>(j)];
        shift[static_cast<size_t>(c - 1)] += wj * means[static_cast<size_t>(j)];
      }
    }
  std::vector<double> row(static_cast<size_t>(p));
  for (INT4 i = 0; i < n; ++i) {
    bool missing = false;
    for (INT4 j = 0; j < p; ++j) {
      row[static_cast<size_t>(j)] = x[static_cast<size_t>(j)][i];
      missing = missing || row[static_cast<size_t>(j)] == kMissingValue;
    }
    for (INT4 c = 0; c < q; ++c) {
      if (missing) {
        out[static_cast<size_t>(c)][i] = kMissingValue;
        continue;
      }
      const double* wc = w.data() + static_cast<size_t>(c) * static_cast<size_t>(p);
      double sum = 0.0;
      for (INT4 j = 0; j < p; ++j) sum += wc[j] * row[static_cast<size_t>(j)];
      out[static_cast<size_t>(c)][i] = sum - shift[static_cast<size_t>(c)];
    }
  }
}

void ValueOrStar(bool known, double x, INT4 decimals) {
  if (known) {
    OUTREAL(x, 10, decimals);
  } else {
    OUTSKIP(9);
    mPutText("*");
  }
}

// PCAPRINT.
void Print(const PcaOptions& s, const Eigen& e, WorkArea& WORK) {
  const INT4 p = s.p;
  const INT4 q = std::max((mOutputLine().OutputWidth - 10) / 10, 1);
  OUTPAGE(8);
  OUTLINE();
  mPutText(s.kind == 1 ? "Eigenanalysis of the Correlation Matrix" : "Eigenanalysis of the Covariance Matrix");
  OUTLINE();
  OUTLINE();
  if (s.missingRows != 0) {
    OUTINT(s.n - s.missingRows, 5);
    mPutText(" cases used");
    OUTINT(s.missingRows, 4);
    mPutText(" cases contain missing values");
    OUTLINE();
    OUTLINE();
  }
  const INT4 decimals = multivar::Decimals(e.value(p, 1), 5);
  double total = 0.0;
  for (double d : e.d) total += d;
  // With every eigenvalue 0 (constant columns under COVA) there is no proportion.
  const bool shares = total != 0.0;
  double cumulative = 0.0;
  for (INT4 first = 1; first <= p; first += q) {
    const INT4 last = std::min(first + q - 1, p);
    OUTPAGE(4);
    mPutText("Eigenvalue");
    for (INT4 c = first; c <= last; ++c) OUTREAL(e.value(p, c), 10, decimals);
    OUTLINE();
    mPutText("Proportion");
    for (INT4 c = first; c <= last; ++c) ValueOrStar(shares, shares ? e.value(p, c) / total : 0.0, 3);
    OUTLINE();
    mPutText("Cumulative");
    for (INT4 c = first; c <= last; ++c) {
      if (shares) cumulative += e.value(p, c) / total;
      ValueOrStar(shares, cumulative, 3);
    }
    OUTLINE();
    OUTLINE();
  }
  for (INT4 first = 1; first <= s.k; first += q) {
    const INT4 last = std::min(first + q - 1, s.k);
    OUTPAGE(p + 2);
    mPutText("Variable  ");
    for (INT4 c = first; c <= last; ++c) {
      OUTSKIP(c < 10 ? 7 : c < 100 ? 6 : 5);
      mPutText("PC");
      OUTINT(c, 0);
    }
    OUTLINE();
    for (INT4 j = 0; j < p; ++j) {
      multivar::Label(s.columns[static_cast<size_t>(j)], WORK);
      OUTSKIP(2);
      for (INT4 c = first; c <= last; ++c) OUTREAL(e.at(p, j, c), 10, 3);
      OUTLINE();
    }
    OUTLINE();
  }
}

// PCASTORE of the coefficients; false after an error.
bool StoreCoefficients(const PcaOptions& s, const Eigen& e, WorkArea& WORK) {
  for (size_t c = 0; c < s.coef.size(); ++c) {
    const double* v = e.V.data() + static_cast<size_t>(s.p - static_cast<INT4>(c) - 1) * static_cast<size_t>(s.p);
    if (!multivar::StoreColumn(s.coef[c], v, s.p, WORK)) return false;
  }
  return true;
}

// PCASTORE of the scores, formed in the score columns themselves; false after an
// error, the columns prepared before the one that failed holding their scores. The
// data is read where it was before any column was prepared, so a score column that
// is also a data column receives its scores and no later score reads scores as
// data.
bool StoreScores(const PcaOptions& s, const Eigen& e, const std::vector<double>& means,
                 const std::vector<double>& scales, WorkArea& WORK) {
  if (s.scores.empty()) return true;
  std::vector<const double*> x(static_cast<size_t>(s.p));
  for (INT4 j = 0; j < s.p; ++j) x[static_cast<size_t>(j)] = WORK.Words(s.dataIndex[static_cast<size_t>(j)]);
  const std::vector<double*> out = multivar::PrepareColumns(s.scores, s.n, WORK);
  Scores(s, e, means, scales, x, out);
  return out.size() == s.scores.size();
}

// Steps 3 to 8; false when the command stopped with an error.
bool Run(PcaOptions& s, WorkArea& WORK) {
  const INT4 p = s.p;
  const size_t np = static_cast<size_t>(p);
  std::vector<double> A(np * np), means(np), scales(np);
  Eigen e{std::vector<double>(np), std::vector<double>(np * np)};
  PCACORR(means.data(), scales.data(), A.data(), s.missingRows, s.dataIndex.data(), s.columns.data(), s.n, p, s.kind,
          WORK);
  if (Failed()) return false;
  if (!mSymmetricEigen(A.data(), p, e.d.data(), e.V.data())) {
    mPutError("Calculation of eigenvalues is impossible");
    return false;
  }
  PUTTITLE();
  Print(s, e, WORK);
  if (Failed()) return false;
  mErrorState().ERMODE = 4;
  const bool coefFirst = s.storageOrder == 2;
  if (coefFirst && !StoreCoefficients(s, e, WORK)) return false;
  if (!StoreScores(s, e, means, scales, WORK)) return false;
  if (!coefFirst && !StoreCoefficients(s, e, WORK)) return false;
  if (s.scree) {
    std::vector<double> values(np);
    for (INT4 c = 1; c <= p; ++c) values[static_cast<size_t>(c - 1)] = e.value(p, c);
    SCREEPLT(1, p, values.data(), s.columns.front(), s.columns.back(), WORK);
  }
  if (s.scorePlot) {
    const INT4 rows = mFGetRCRowCt(VT_COL, s.scores[1], 0);
    SCOREPLT(1, rows, multivar::Column(s.scores[0], WORK), multivar::Column(s.scores[1], WORK), s.columns.front(),
             s.columns.back(), WORK);
  }
  return true;
}

}  // namespace

void PCAEXEC(WorkArea& WORK, CommandOptions& options) {
  PcaOptions& s = mOptionsOf<PcaOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  if (CheckColumns(s) && PrepareScorePlot(s, WORK)) Run(s, WORK);
  if (s.scratch)
    for (INT4 c : s.scores) CAFREECOL(c);
  s.scratch = false;
}
