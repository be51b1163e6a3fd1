// The run of a logistic command (see LogisticDriver.h).
#include "stats/regress/LogisticDriver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionSwitches.h"
#include "kernels/PackedFactor.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/IterationControl.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/LogisticPatterns.h"
#include "stats/regress/LogisticResponse.h"
#include "stats/regress/LogisticTable.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/reliab/shared/LogisticShared.h"
#include "worksheet/VariableRef.h"

namespace {

// Column c's values, rows 1..n.
std::vector<double> Values(INT4 c, INT4 n, WorkArea& WORK) {
  std::vector<double> v(static_cast<size_t>(n), 0.0);
  const double* x = regress::Column(c, WORK);
  for (INT4 i = 0; i < std::min(n, mGetRCRowCt(VT_COL, c)); ++i) v[static_cast<size_t>(i)] = x[i];
  return v;
}

// A factor's values as the row builder reads them: a numeric column's own, a
// text column's level codes with the text of each code.
bool FactorValues(INT4 c, const LogisticState& s, LinearDesign& design, WorkArea& WORK) {
  if (mGetRCTextWidth(VT_COL, c) <= 0) {
    design.data.factors.push_back(Values(c, s.rowCount, WORK));
    design.data.factorTexts.emplace_back();
    return true;
  }
  ResponseValues levels;
  if (!LOGRVALS(c, s.usedRows, levels, WORK)) return false;
  std::vector<double> codes(levels.valueOfRow.begin(), levels.valueOfRow.end());
  std::vector<std::string> texts(static_cast<size_t>(levels.m));
  const size_t width = static_cast<size_t>(mGetRCTextWidth(VT_COL, c));
  for (const INT4 row : s.usedRows) {
    std::string& t = texts[static_cast<size_t>(levels.valueOfRow[static_cast<size_t>(row - 1)] - 1)];
    if (!t.empty()) continue;
    const char* cell = mGetColCellAddr(c, row, nullptr);
    if (cell != nullptr) t.assign(cell, width);
    t.erase(t.find_last_not_of(' ') + 1);
  }
  design.data.factors.push_back(std::move(codes));
  design.data.factorTexts.push_back(std::move(texts));
  return true;
}

// XPWX: the inverse of the information matrix, (R'R)^-1 from the fit's factor,
// into the named matrix. Without a covariance matrix neither it nor the standard
// errors are stored, which a note says when either was asked for.
void StoreInformationInverse(const LogisticState& s, LogisticFitRun& fit, WorkArea& WORK) {
  const bool covariance = fit.failedColumn == 0 && !fit.factor.empty();
  if (!covariance) {
    if (s.infoMatrix == 0 && s.seColumn == 0) return;
    for (const char* line : {"* Note * Variance/Covariance matrix and standard error of",
                             "       * estimated coefficients do not exist.",
                             "       * Storage of these results is not done."}) {
      OUTTEXT(static_cast<INT4>(std::strlen(line)), line);
      OUTFLUSH();
    }
    OUTFLUSH();
    return;
  }
  if (s.infoMatrix == 0) return;
  const INT4 p = static_cast<INT4>(fit.coef.size());
  MATALC(p, p, s.infoMatrix, 0, 0, WORK);
  if (Failed()) return;
  std::vector<double> inverse(static_cast<size_t>(p) * static_cast<size_t>(p));
  PPINVF(fit.factor.data(), static_cast<INT4>(fit.factor.size()), p, inverse.data());
  std::copy(inverse.begin(), inverse.end(), mGetRCValuePtr(VT_MAT, s.infoMatrix));
}

}  // namespace

bool mLogisticRun(LogisticState& s, WorkArea& WORK) {
  if (!LOGCHECK(s, WORK)) return false;
  LinearDesign design;
  SessionModelEnvironment env(WORK);
  if (!LMTERMS(env, s.modelLines, s.covariates, design.model)) return false;
  const bool twoColumns = s.responseForm != 0;
  ResponseValues values;
  INT4 m = 2;
  if (!twoColumns) {
    if (!LOGRVALS(s.responses[0], s.usedRows, values, WORK)) return false;
    m = values.m;
    if (!LOGRCHK(s.commandKind, m, static_cast<INT4>(s.eproColumns.size()), static_cast<INT4>(s.noccColumns.size()),
                 static_cast<INT4>(s.cumpColumns.size())))
      return false;
  }
  for (const INT4 f : design.model.factors)
    if (!FactorValues(f, s, design, WORK)) return false;
  for (const INT4 c : design.model.covariates) design.data.covariates.push_back(Values(c, s.rowCount, WORK));
  const bool nominal = s.commandKind == 3;
  if (!LMDESIGN(s.commandKind, false, nominal ? 2 : m, s.usedRows, design)) return false;
  const INT4 p = nominal ? design.designColumns * (m - 1) : design.designColumns;

  // The response order: position i holds value index order[i].
  std::vector<INT4> order;
  bool responseSet = false;
  if (!mLogisticReferences(s, twoColumns ? nullptr : &values, design, order, responseSet, WORK)) return false;
  if (s.commandKind == 2 && (s.orderColumn != 0 || !s.orderValues.empty())) {
    if (!ORDERSET(s, values, order, WORK)) return false;
  } else if (!responseSet) {
    for (const INT4 position : RESPORD(s.commandKind, s.responseForm, m)) order.push_back(position + 1);
  }

  PatternData d;
  d.factors = design.data.factors;
  d.covariates = design.data.covariates;
  d.scales = LOGCSCAL(d.covariates);
  if (s.freqGiven != 0) d.frequencies = Values(s.freqColumn, s.rowCount, WORK);
  std::vector<INT4> rows = s.usedRows;
  PatternCells grid;
  double total = 0.0;
  if (twoColumns) {
    LOGSORTROWS(d, std::vector<INT4>(static_cast<size_t>(s.rowCount), 1), {1}, rows);
    if (!LOGPATST(d, s.responseForm, Values(s.responses[0], s.rowCount, WORK), Values(s.responses[1], s.rowCount, WORK),
                  rows, grid))
      return false;
  } else {
    std::vector<INT4> orderOf(static_cast<size_t>(m));
    for (size_t i = 0; i < order.size(); ++i) orderOf[static_cast<size_t>(order[i] - 1)] = static_cast<INT4>(i + 1);
    LOGSORTROWS(d, values.valueOfRow, orderOf, rows);
    PatternCells compact;
    if (!LOGPATT(d, values.valueOfRow, rows, compact)) return false;
    LOGGRID(compact, order, grid);
  }
  const LogisticCells cells = LOGCELLS(grid, m, design);

  LogisticFitRun fit;
  fit.link = nominal ? 1 : s.link;
  fit.maxIterations = s.maxIterations;
  fit.ctolLoglik = s.ctolLoglik;
  fit.ctolParam = s.ctolParam;
  fit.tol[0] = s.tolScreen1;
  fit.tol[2] = s.tolScreen2;
  fit.coef = LOGSTART(s.commandKind, fit.link, cells, p);
  const double l0 = nominal ? NominalLoglik(cells, fit.coef) : CumulativeLoglik(cells, fit.link, fit.coef);
  if (s.startColumn != 0) {
    if (!LOGSTARVALS(s.startColumn, p, fit.coef, WORK)) return false;
    fit.startGiven = true;
  }
  const INT4 failed = LOGSCREEN(cells, s.commandKind, fit.link, fit.coef, fit.tol);
  if (failed != 0) {
    LOGRANKD(failed, std::vector<INT4>(design.run.termCols.begin(), design.run.termCols.begin() + design.run.nt),
             s.commandKind, m, design.model);
    return false;
  }
  PUTTITLE();
  SHOWSESS();
  if (mSessionSwitches().ConstantTerm == 0) {
    const std::string note = "* NOTE * Logistic Regression ignores the NoConstant command.";
    OUTTEXT(static_cast<INT4>(note.size()), note.data());
    OUTFLUSH();
  }
  const double lstart = nominal ? NominalLoglik(cells, fit.coef) : CumulativeLoglik(cells, fit.link, fit.coef);
  const double lref = fit.startGiven ? std::max(lstart, l0) : l0;
  fit.history = s.showIterations != 0 && s.briefLevel >= 1;
  if (fit.history) ITERLINE(0, lstart);
  const bool ok = nominal ? NominalNewtonRaphson(cells, lref, fit) : CumulativeNewtonRaphson(cells, lref, fit);
  if (!ok || Failed()) return false;
  const INT4 noVariance = fit.failedColumn != 0 ? 1 : 0;
  LOGSTCOEF(s.coefColumn, s.seColumn, fit.coef, noVariance, fit.var, WORK);
  if (Failed()) return false;

  if (s.briefLevel >= 1) {
    if (nominal) OUTLINE();
    else LOGLINK(s.link);
    if (twoColumns) {
      double successes = 0.0, trials = 0.0;
      for (size_t c = 0; c < grid.counts.size(); c += 2) successes += grid.counts[c], trials += grid.counts[c] + grid.counts[c + 1];
      LOGRINST(s.responseForm, s.responses, successes, trials, WORK);
    } else {
      std::vector<double> counts(static_cast<size_t>(m), 0.0);
      for (size_t c = 0; c < grid.counts.size(); ++c) {
        counts[static_cast<size_t>(grid.values[c] - 1)] += grid.counts[c];
        total += grid.counts[c];
      }
      LOGRINFO(s.commandKind, values, order, counts, total, WORK);
    }
  }
  if (s.briefLevel >= 3) LMFINFO(design);
  if (s.briefLevel >= 1 && s.maxIterations >= 1) {
    LogisticTableFit table;
    table.m = m;
    table.link = fit.link;
    table.coef = fit.coef;
    table.var = fit.var;
    table.rows = s.rowCount;
    table.usedRows = static_cast<INT4>(s.usedRows.size());
    table.freqGiven = s.freqGiven;
    if (nominal) {
      table.responseColumn = values.column;
      table.responseList = values.list;
      table.order = order;
      LOGTABNM(table, design);
    } else {
      LOGTABLE(table, design);
    }
  }
  STORECON(s.loglikConstant, fit.loglik);
  if (!Failed()) StoreInformationInverse(s, fit, WORK);
  return !Failed();
}
