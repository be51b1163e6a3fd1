// The general linear model command's execution (GLMEXEC, see GlmCommand.h).
#include "stats/glm/GlmCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/LevelLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/anova/MissingPatternWarning.h"
#include "stats/anova/OneWayTables.h"
#include "stats/glm/GlmAnalyses.h"
#include "stats/glm/GlmResultTables.h"
#include "stats/glm/GlmTables.h"
#include "stats/glm/ModelData.h"
#include "stats/glm/GlmUnusual.h"
#include "stats/multivar/steps/Manova.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr int64_t kSizeLimit = 2147000000;
constexpr INT4 kHighResolution = 1;
constexpr INT4 kBriefWithoutStore = 7;  // output level 7 keeps no design rows

// A line forced to the screen.

// A column made ready for `rows` values; its values.
double* Prepared(INT4 column, INT4 rows, WorkArea& WORK) {
  COLALC(rows, column, 0, 0, WORK);
  return Failed() ? nullptr : mGetRCValuePtr(VT_COL, column);
}

// The requested columns of every row (the missing value in a row left out), the
// leverages with the first response, and the coefficients.
void StoreResults(const GlmOptions& o, const GlmRun& run, const GlmData& data, WorkArea& WORK) {
  // Room for every column first, the words counted in 64 bits.
  int64_t lists = 0;
  for (const std::vector<INT4>* list : {&o.fits, &o.residuals, &o.standardized, &o.deleted, &o.cook, &o.dfits})
    lists += list->empty() ? 0 : 1;
  const int64_t words = lists * run.n * run.nr + (o.leverageColumn != 0 ? run.n : 0) +
                        (o.coefficients.empty() ? 0 : int64_t{run.p} * run.nr);
  if (words > kSizeLimit) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (words > 0) WRKCHK(static_cast<INT4>(words), WORK);
  if (Failed()) return;
  const INT4 n = run.n - run.rowsNotUsed;
  for (INT4 k = 0; k < run.nr; ++k) {
    const size_t r = static_cast<size_t>(k);
    struct Target {
      const std::vector<INT4>& list;
      double GlmRowFit::*fit;
      double GlmDeleted::*deleted;
    };
    const Target targets[] = {
        {o.fits, &GlmRowFit::fit, nullptr},          {o.residuals, &GlmRowFit::residual, nullptr},
        {o.standardized, &GlmRowFit::standardized, nullptr}, {o.deleted, nullptr, &GlmDeleted::tres},
        {o.cook, nullptr, &GlmDeleted::cook},        {o.dfits, nullptr, &GlmDeleted::dfit},
    };
    std::vector<double*> into;
    for (const Target& t : targets) into.push_back(t.list.empty() ? nullptr : Prepared(t.list[r], run.n, WORK));
    double* leverages = k == 0 && o.leverageColumn != 0 ? Prepared(o.leverageColumn, run.n, WORK) : nullptr;
    if (Failed()) return;
    GlmRowWork work;
    for (INT4 row = 0; row < run.n; ++row) {
      const GlmRowFit f = GLMROWFIT(run, data, k, row, work);
      const GlmDeleted d = run.used[static_cast<size_t>(row)] ? GLMDELETED(f, n, run.p) : GlmDeleted{};
      for (size_t t = 0; t < into.size(); ++t)
        if (into[t] != nullptr) into[t][row] = targets[t].fit != nullptr ? f.*targets[t].fit : d.*targets[t].deleted;
      if (leverages != nullptr) leverages[row] = d.hi;
    }
    if (!o.coefficients.empty()) {
      double* b = Prepared(o.coefficients[r], run.p, WORK);
      if (b == nullptr) return;
      std::copy(run.coefficients[r].begin(), run.coefficients[r].end(), b);
    }
  }
}

// The matrix of the design rows (XMATRIX), n rows by p columns, column by column:
// the coded values of every used row (weighted ones times the root of the
// weight), the missing value across a row not used.
void StoreDesign(const GlmOptions& o, const GlmRun& run, const GlmData& data, WorkArea& WORK) {
  const INT4 zero = 0, fresh = 0;
  MATALC(run.n, run.p, o.xmatrix, zero, fresh, WORK);
  if (Failed()) return;
  double* m = mGetRCValuePtr(VT_MAT, o.xmatrix);
  std::vector<double> x, y, centres;
  GlmRowWork work;
  for (INT4 row = 0; row < run.n; ++row) {
    const bool used = run.used[static_cast<size_t>(row)];
    if (used) GLMXROW(run, data, row, true, x, y, centres, GlmRowCoding{}, work);
    for (INT4 j = 0; j < run.p; ++j)
      m[static_cast<size_t>(j) * static_cast<size_t>(run.n) + static_cast<size_t>(row)] =
          used ? x[static_cast<size_t>(j)] : kMissingValue;
  }
}

// Whether the work area has room for the design rows: (n + 1) p words, asked
// without leaving an error behind.
bool RoomForDesign(const GlmRun& run, WorkArea& WORK) {
  if (run.p > kSizeLimit / std::max<INT4>(run.n, 1)) return false;
  const int64_t words = (static_cast<int64_t>(run.n) + 1) * run.p;
  if (words > kSizeLimit) return false;
  WRKCHK(static_cast<INT4>(words), WORK);
  const bool room = !Failed();
  RESERR();
  return room;
}

// The residual graphs of each response, from the residuals of the kind RTYPE asks for.
void DrawGraphs(const GlmOptions& o, const GlmRun& run, WorkArea& WORK) {
  const std::vector<INT4>& residuals =
      o.residualType == 2 ? o.standardized : o.residualType == 3 ? o.deleted : o.residuals;
  if (residuals.empty()) return;
  const INT4 type = o.residualType;
  for (INT4 k = 0; k < run.nr; ++k) {
    const size_t r = static_cast<size_t>(k);
    const INT4 response = o.model.responses[r];
    // An exact fit: the constant's standard error is nothing against the
    // response's own spread.
    const double zero = 1e-6 * std::sqrt(run.sequential.ms[r][static_cast<size_t>(run.nt + 1)]);
    if (o.histogram) RESHIST(kHighResolution, residuals[r], response, type, WORK);
    if (o.normal) {
      if (run.standardErrors[r][0] <= zero) {
        mPutLine("* NOTE * Cannot perform the Normal Score plot with MSE=0");
        OUTLINE();
      } else {
        RESNORM(kHighResolution, residuals[r], response, type, WORK);
      }
    }
    if (o.versusFits && !o.fits.empty()) RESFITS(kHighResolution, residuals[r], o.fits[r], response, type, WORK);
    if (o.versusOrder) RESORDER(kHighResolution, residuals[r], response, type, o.orderColumn, WORK);
    if (o.versusVariables) {
      const INT4 count = static_cast<INT4>(o.versusColumns.size());
      RESVAR(kHighResolution, residuals[r], response, count, o.versusColumns.data(), type, WORK);
    }
  }
}

// The fit and everything it prints and stores.
// The multivariate tests' view of the fit: the model's terms and columns, the
// requests, the packed design factor in model order, the rotated responses and
// the residual factor.
ManovaInput ManovaOf(const GlmOptions& o, const GlmRun& run) {
  const ModelTerms& m = o.model;
  ManovaInput in;
  in.kind = ManovaCaller::kLinearModel;
  in.p = run.nr;
  in.responses = m.responses;
  in.factors = m.factors;
  in.covariates = m.covariates;
  for (const ModelTerm& t : m.terms) in.terms.push_back({t.crossed, t.all, t.digits});
  in.df.assign(run.termCols.begin(), run.termCols.begin() + run.nt + 1);
  in.requests = mManovaRequests(o.requests.manova, [](INT4 number) { return number; });
  in.sscp = o.sscp;
  in.eigen = o.eigen;
  in.partial = o.partial;
  in.noUnivariate = o.noUnivariate;
  in.np = run.p;
  in.factor = run.R;
  in.rotated = run.Z;
  in.residualFactor = run.E;
  return in;
}

// Random factors exclude the multivariate tests: a note when any was asked for,
// and every multivariate request (NOUNIVARIATE too) is cleared.
void ClearMultivariate(GlmOptions& o) {
  if (!o.requests.manova.empty() || o.sscp || o.eigen || o.partial) {
    if (mOutputLine().HighColumn > 1) OUTLINE();
    mPutLine("* NOTE * GLM cannot do MANOVA tests when there are random effects.");
  }
  o.requests.manova.clear();
  o.sscp = o.eigen = o.partial = o.noUnivariate = false;
}

// The tables of one response that follow its analysis of variance.
void ResponseTables(const GlmOptions& o, const GlmRun& run, const GlmAnalyses& a, INT4 k) {
  if (o.outputLevel <= 0 || o.noUnivariate) return;
  const INT4 w = GLMSRCW(run.model, 0, run.nt);
  const INT4 decimals = mGlmTableDecimals(run, k, o.ssType);
  if (o.ems && a.randomEffects) {
    GLMEMSTAB(run, a.C, o.ssType, w);
    GLMERRTAB(run, a.vc, k, o.ssType, w, decimals);
    GLMVCTAB(run, a.vc, k, o.ssType, w);
  }
  for (const GlmUserTest& test : a.tests) GLMUTEST(run, test, k, o.ssType, w, decimals);
}

void Run(GlmOptions& o, WorkArea& WORK) {
  SHOWSESS();
  if (!o.random.terms.empty()) ClearMultivariate(o);
  const ModelTerms& m = o.model;
  GlmData data;
  const INT4 message = mModelData(m, o.weightColumn, data, WORK);
  if (message == msg::kNoDataInColumn) mPutError("No data in column.");
  if (message == msg::kColumnLengthsNotEqual) mPutError("Column lengths not equal.");
  if (message != 0 || Failed()) return;
  GlmRun run;
  mGlmFit(run, m, data, o.tolerances);
  if (run.tooLarge) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (!run.error.empty()) {
    const size_t split = run.error.find('\n');
    if (split == std::string::npos) {
      mPutError(run.error.c_str());
    } else {
      mPutError(run.error.substr(0, split).c_str());
      mPutLine(run.error.substr(split + 1));
    }
    return;
  }
  if (Failed()) return;
  if (!o.random.terms.empty()) run.randomTerms = mGlmRandomTerms(run.model, o.random.crossed);
  // The design rows go to XMATRIX when the work area has room for them.
  if (o.xmatrix != 0) {
    if (o.outputLevel != kBriefWithoutStore && RoomForDesign(run, WORK)) StoreDesign(o, run, data, WORK);
    else mPutForcedLine("* NOTE * There is not enough space to store the matrix for XMATRIX.");
    if (Failed()) return;
  }
  GlmAnalyses analyses;
  if (run.aliased == 0 && (!GLMANALYSES(o, run, data, analyses, WORK) || Failed())) return;
  PUTTITLE();
  if (run.missingPattern) MISSWRN();
  const bool univariate = !o.noUnivariate;
  if (o.outputLevel > 0 && run.nf > 0 && univariate) GLMFACTAB(run, true);
  const bool coefficients = o.outputLevel >= 3 || (o.outputLevel == 2 && run.nc > 0);
  GlmAovExtras extras;
  if (analyses.randomEffects) extras.df = &analyses.vc.df;
  // A zero denominator in a table cancels the comparisons.
  bool comparisons = analyses.pairwise || analyses.control;
  extras.comparisons = &comparisons;
  for (INT4 k = 0; k < run.nr; ++k) {
    if (o.outputLevel > 0 && univariate) GLMAOVTAB(run, k, o.ssType, extras);
    if (run.aliased > 0) continue;
    if (coefficients && univariate) GLMCOEFTAB(run, k);
    if (o.outputLevel >= 2 && univariate) GLMUNUSUAL(run, data, k);
    ResponseTables(o, run, analyses, k);
  }
  if (run.aliased > 0) return;
  if (!analyses.meanTerms.empty() && o.outputLevel > 0 && univariate)
    GLMMEANTAB(run, analyses.meanTerms, analyses.means);
  if (comparisons && analyses.pairwise) GLMPAIRPR(run, analyses.pairs);
  if (comparisons && analyses.control) GLMCTLPR(run, analyses.controls);
  StoreResults(o, run, data, WORK);
  if (Failed()) return;
  mGlmStoreMeans(o, run, analyses, WORK);
  if (Failed()) return;
  if (!o.requests.manova.empty() || o.sscp || o.eigen || o.partial) {
    ManovaInput input = ManovaOf(o, run);
    MANOVA(input, WORK);
  }
  DrawGraphs(o, run, WORK);
}

// Scratch columns taken for the graphs are deleted however the command ended;
// columns the user named are never touched.
void ReleaseScratch(GlmOptions& o) {
  for (INT4 c : o.scratchFits) CAFREECOL(c);
  if (o.scratchStorage)
    for (INT4 c : o.scratchResiduals) CAFREECOL(c);
  o.scratchFits.clear();
  o.scratchResiduals.clear();
}

}  // namespace

void GLMEXEC(WorkArea& WORK, CommandOptions& options) {
  GlmOptions& o = mOptionsOf<GlmOptions>(options);
  if (!o.suppress && !Failed()) Run(o, WORK);
  ReleaseScratch(o);
}
