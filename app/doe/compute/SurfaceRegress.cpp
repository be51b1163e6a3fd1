// RSRegress responses = model: the response-surface regression's execution. Checks
// the columns and rows, fits every response (SurfaceFit.h), prints per response
// the coefficient table, the S line, the analysis of variance by term group and
// the unusual observations, stores fits, residuals, diagnostics, coefficients,
// matrices and Quadratic Columns, and draws the residual graphs. The design's
// factor columns are in the units of a pending design dialog fit from the start to
// the end (SurfaceUnitsMarks.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/DoeRegressionServices.h"
#include "doe/compute/SurfaceRegress.h"
#include "doe/design/SurfaceUnitsMarks.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/MissingPatternWarning.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMaxModelColumns = 128;
constexpr INT4 kHighResolution = 1;

size_t U(INT4 i) { return static_cast<size_t>(i); }

// The fit's data: the complete rows of the factors and responses, factor
// positions in the terms, and the rows' blocks.
SurfaceFitData FitData(const RsreOptions& s, const DoeRows& rows, INT4 B, const std::vector<INT4>& level) {
  SurfaceFitData d;
  d.B = B;
  const auto take = [&rows](INT4 column) {
    const double* v = mGetRCValuePtr(VT_COL, column);
    std::vector<double> out;
    for (INT4 i = 0; i < rows.N; ++i)
      if (!mIsMissingValue(rows.usable[U(i)])) out.push_back(v[i]);
    return out;
  };
  for (INT4 f : s.model.factors) d.factors.push_back(take(f));
  for (INT4 y : s.responses) d.responses.push_back(take(y));
  for (INT4 i = 0; i < rows.N; ++i)
    if (B > 0 && !mIsMissingValue(rows.usable[U(i)])) d.block.push_back(level[U(i)]);
  const auto position = [&s](INT4 column) -> INT4 {
    if (column == 0) return 0;
    const auto it = std::find(s.model.factors.begin(), s.model.factors.end(), column);
    return static_cast<INT4>(it - s.model.factors.begin()) + 1;
  };
  for (size_t t = 0; t < s.model.first.size(); ++t) {
    d.first.push_back(position(s.model.first[t]));
    d.second.push_back(position(s.model.second[t]));
  }
  return d;
}

// Pure error from the distinct design points (factor values and block).
void PureError(const SurfaceFitData& d, const SurfaceFit& fit, INT4& df, std::vector<double>& ss) {
  std::vector<DoePoint> points;
  const size_t u = d.responses.front().size();
  for (size_t i = 0; i < u; ++i) {
    std::vector<double> key, y;
    for (const auto& f : d.factors) key.push_back(f[i]);
    if (d.B > 0) key.push_back(d.block[i]);
    for (size_t m = 0; m < d.responses.size(); ++m)
      y.push_back((d.responses[m][i] - fit.responseMean[m]) / fit.responseScale[m]);
    DOEPOINT(key, y, points);
  }
  DOEPURE(static_cast<INT4>(u), points, static_cast<INT4>(d.responses.size()), df, ss);
}

// The analysis-of-variance rows of response m for the shared printer.
DoeAnova AnovaRows(const SurfaceFitData& d, const SurfaceAnova& a, size_t m) {
  DoeAnova rows;
  if (d.B > 0) rows.groups.push_back(kDoeBlocks);
  rows.groups.push_back(kDoeLinear);
  const std::vector<INT4> kinds = RSTERMKIND(d);
  if (std::count(kinds.begin(), kinds.end(), kRsSquare) > 0) rows.groups.push_back(kDoeSquare);
  if (std::count(kinds.begin(), kinds.end(), kRsInteraction) > 0) rows.groups.push_back(kDoeInteraction);
  rows.df = a.df;
  rows.seq = a.seq[m];
  rows.adj = a.adj[m];
  for (size_t g = 0; g < rows.df.size(); ++g)
    rows.ms.push_back(rows.df[g] > 0 ? rows.adj[g] / rows.df[g] : kMissingValue);
  return rows;
}

// Per-row values of one response over all n rows (missing in an incomplete row).
struct RowValues {
  std::vector<double> fits, residuals, sres, tres, cook, dfits, leverage;
  explicit RowValues(INT4 n)
      : fits(U(n), kMissingValue), residuals(fits), sres(fits), tres(fits), cook(fits), dfits(fits), leverage(fits) {}
};

// The diagnostics of every complete row of response m (S from its residual sum of
// squares in the analysis of variance), its unusual observations and the storage
// the subcommands asked for.
void Observations(const RsreOptions& s, const DoeRows& rows, const SurfaceFitData& d, const SurfaceFit& fit,
                  size_t m, double residualSS, WorkArea& WORK) {
  RowValues v(rows.N);
  const double S = fit.residualDf > 0 ? std::sqrt(residualSS / fit.residualDf) : 0.0;
  const bool deleted = !s.tres.empty() || !s.cook.empty() || !s.dfits.empty() || s.hiColumn != 0;
  DoeUnusual unusual;
  unusual.responseSurface = true;
  INT4 last = rows.N;
  while (last > 0 && mIsMissingValue(rows.usable[U(last - 1)])) --last;
  std::vector<double> raw, standardized;
  size_t u = 0;
  for (INT4 i = 0; i < rows.N; ++i) {
    if (mIsMissingValue(rows.usable[U(i)])) continue;
    RSXROW(false, d, fit, u, raw);
    RSXROW(true, d, fit, u, standardized);
    const double y = d.responses[m][u];
    const DoeRowDiag g = DOEDIAG(fit.pe, fit.residualDf, deleted, y, S, fit.R, fit.coef[m],
                                 mEstimable(fit, standardized), mEstimable(fit, raw));
    if (s.brief > 0) {
      DOEUNUS(fit.pe, rows.Used(), s.brief, s.responses[m], i + 1, y, g, unusual, WORK);
      if (i + 1 == last) DOEUNUSEND(unusual);
    }
    v.fits[U(i)] = g.fit;
    v.residuals[U(i)] = g.residual;
    v.sres[U(i)] = g.sres;
    v.tres[U(i)] = g.tres;
    v.cook[U(i)] = g.cook;
    v.dfits[U(i)] = g.dfits;
    v.leverage[U(i)] = g.leverage;
    ++u;
  }
  const auto store = [m, &WORK](const std::vector<INT4>& list, const std::vector<double>& values) {
    if (!list.empty() && !Failed()) DOESTCOL(values, list[m], WORK);
  };
  store(s.fits, v.fits);
  store(s.residuals, v.residuals);
  store(s.sres, v.sres);
  store(s.tres, v.tres);
  store(s.cook, v.cook);
  store(s.dfits, v.dfits);
  if (m == 0 && s.hiColumn != 0 && !Failed()) DOESTCOL(v.leverage, s.hiColumn, WORK);
}

// The design matrix: n rows of the estimable raw model columns, a row of missing
// values for an incomplete row.
void StoreDesignMatrix(const RsreOptions& s, const DoeRows& rows, const SurfaceFitData& d, const SurfaceFit& fit,
                       WorkArea& WORK) {
  MATALC(rows.N, fit.pe, s.xmatrix, 0, 0, WORK);
  if (Failed()) return;
  double* x = WORK.Words(mFGetRCAddress(VT_MAT, s.xmatrix, 0) + 1);
  std::vector<double> raw;
  size_t u = 0;
  for (INT4 i = 0; i < rows.N; ++i) {
    const bool complete = !mIsMissingValue(rows.usable[U(i)]);
    std::vector<double> kept(U(fit.pe), kMissingValue);
    if (complete) {
      RSXROW(false, d, fit, u++, raw);
      kept = mEstimable(fit, raw);
    }
    for (INT4 c = 0; c < fit.pe; ++c) x[U(i) + U(c) * U(rows.N)] = kept[U(c)];
  }
}

// The p coefficients of response m, 0 for a removed column.
std::vector<double> AllColumns(const SurfaceFit& fit, size_t m) {
  std::vector<double> all(U(fit.p), 0.0);
  size_t e = 0;
  for (size_t c = 0; c < all.size(); ++c)
    if (fit.status[c] != kRsRemoved) all[c] = fit.coef[m][e++];
  return all;
}

// The residual graphs, each kind for every response in turn; no normal plot of a
// response whose residual sum of squares is 0.
void Graphs(RsreOptions& s, const SurfaceAnova& a, WorkArea& WORK) {
  const std::vector<INT4>& e = s.ResidualsOfType();
  if (e.empty()) return;
  const INT4 type = s.rtype;
  const size_t r = s.responses.size();
  for (size_t m = 0; m < r && s.ghist; ++m) RESHIST(kHighResolution, e[m], s.responses[m], type, WORK);
  for (size_t m = 0; m < r && s.gnorm; ++m) {
    if (a.seq[m][U(a.K)] == 0.0) {
      mPutText("* NOTE * Cannot perform the Normal Score plot with MSE=0");
      OUTFLUSH();
      OUTFLUSH();
      continue;
    }
    RESNORM(kHighResolution, e[m], s.responses[m], type, WORK);
  }
  for (size_t m = 0; m < r && s.gfits && !s.fits.empty(); ++m)
    RESFITS(kHighResolution, e[m], s.fits[m], s.responses[m], type, WORK);
  for (size_t m = 0; m < r && s.gorder; ++m) RESORDER(kHighResolution, e[m], s.responses[m], type, s.gordColumn, WORK);
  for (size_t m = 0; m < r && s.gvars; ++m)
    RESVAR(kHighResolution, e[m], s.responses[m], static_cast<INT4>(s.gvarColumns.size()), s.gvarColumns.data(), type,
           WORK);
}

// One check that the work area has room for every array of the fit at once: the
// row flags, the point table, the model rows, the factor with its rotated
// responses, the transformation and its inverse, the coefficients, the analysis of
// variance and the per-row storages asked for. Message 29 when it has not.
bool RoomForTheFit(const RsreOptions& s, const DoeRows& rows, const SurfaceFitData& d, WorkArea& WORK) {
  const std::int64_t n = rows.N, u = rows.Used(), r = static_cast<std::int64_t>(s.responses.size());
  const std::int64_t k = static_cast<std::int64_t>(s.model.factors.size()), p = mSurfaceModelColumns(d);
  const std::int64_t storages = static_cast<std::int64_t>(!s.fits.empty() + !s.residuals.empty() + !s.sres.empty() +
                                                          !s.tres.empty() + !s.cook.empty() + !s.dfits.empty());
  const std::int64_t words = n + (3 * r + k + (d.B > 0 ? 1 : 0)) * u + 4 * p + 3 * (p * (p + 1) / 2) + p * r +
                             4 * r * p + 8 * r + (n * r) * storages + (s.hiColumn != 0 ? n : 0) + 8;
  if (words > kWorkIndexLimit) return REPERR(msg::kInsufficientStorage, sev::kSevere), false;
  WRKCHK(static_cast<INT4>(words), WORK);
  return !Failed();
}

// Everything between the two conversions of the design's units; stops at the
// first error.
void Run(RsreOptions& s, WorkArea& WORK) {
  DoeRows rows;
  if (!DOECHECK(1, s.model.factors, s.responses, s.blockColumn, rows, WORK)) return;
  INT4 B = 0;
  std::vector<INT4> level;
  if (s.blockColumn != 0 && !DOEBLOCK(s.blockColumn, rows, B, level, WORK)) return;
  const SurfaceFitData d = FitData(s, rows, B, level);
  if (mSurfaceModelColumns(d) > kMaxModelColumns) {
    mPutError("More than 128 terms");
    return;
  }
  if (!RoomForTheFit(s, rows, d, WORK)) return;
  SurfaceFit fit;
  if (!mFitSurface(d, fit, s.tolerances)) {
    if (fit.stopPhase != 0) mSurfaceScreenStop(s, d, fit, WORK);
    return;
  }
  if (fit.Removed()) RSDROPNOTE(s, d, fit, WORK);
  INT4 pureDf = 0;
  std::vector<double> pureSS;
  PureError(d, fit, pureDf, pureSS);
  const SurfaceAnova a = RSANOVSS(d, fit, pureDf, pureSS);
  if (Failed()) return;
  PUTTITLE();
  if (rows.patternsDiffer) MISSWRN();
  const size_t K = U(a.K);
  for (size_t m = 0; m < s.responses.size() && !Failed(); ++m) {
    if (s.brief > 0) {
      RSCOEFPR(s, d, fit, m, WORK);
      double S = 0.0, rsq = 0.0, rsqAdj = 0.0;
      DOERSQ(a.df[K], a.df[K + 3], a.seq[m][K], a.seq[m][K + 3], S, rsq, rsqAdj);
      DOESLINE(S, rsq, rsqAdj);
      DOEANOVA(2, s.responses[m], AnovaRows(d, a, m), WORK);
    }
    Observations(s, rows, d, fit, m, a.seq[m][K], WORK);
  }
  for (size_t m = 0; m < s.coefficients.size() && !Failed(); ++m) DOESTCOL(fit.coef[m], s.coefficients[m], WORK);
  if (s.rmatrix != 0 && !Failed()) DOESTRM(fit.R, fit.pe, s.rmatrix, WORK);
  if (s.xmatrix != 0 && !Failed()) StoreDesignMatrix(s, rows, d, fit, WORK);
  for (size_t m = 0; m < s.quadratic.size() && !Failed(); ++m)
    DOESTCOL(RSQUADST(d, s.blockColumn, s.model.factors, AllColumns(fit, m), fit.status), s.quadratic[m], WORK);
  if (Failed()) return;
  if (s.brief > 0) OUTLINE();
  Graphs(s, a, WORK);
}

}  // namespace

void RSREEXEC(WorkArea& WORK, CommandOptions& options) {
  RsreOptions& s = mOptionsOf<RsreOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  if (mDOEBeforeRSFit() == 0) mPutError("Error modifing DOE design");
  else Run(s, WORK);
  // The scratch columns go with the options; the design's units come back whatever happened.
  if (mDOEAfterRSFit() == 0) mPutError("Error modifing DOE design");
}
