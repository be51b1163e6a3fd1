// The run of a logistic command (see LogisticDriver.h).
#include "stats/regress/LogisticDriver.h"

#include <algorithm>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/LogisticPatterns.h"
#include "stats/regress/LogisticResponse.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

// Column c's values, rows 1..n.
std::vector<double> Values(INT4 c, INT4 n, WorkArea& WORK) {
  const double* x = regress::Column(c, WORK);
  std::vector<double> v(x, x + std::max<INT4>(std::min(n, mGetRCRowCt(VT_COL, c)), 0));
  v.resize(static_cast<size_t>(n), 0.0);
  return v;
}

}  // namespace

bool LMFACTVALS(INT4 c, INT4 rowCount, const std::vector<INT4>& usedRows, LinearDesign& design, WorkArea& WORK) {
  if (mGetRCTextWidth(VT_COL, c) <= 0) {
    design.data.factors.push_back(Values(c, rowCount, WORK));
    design.data.factorTexts.emplace_back();
    return true;
  }
  ResponseValues levels;
  if (!LOGRVALS(c, usedRows, levels, WORK)) return false;
  std::vector<double> codes(levels.valueOfRow.begin(), levels.valueOfRow.end());
  std::vector<std::string> texts(static_cast<size_t>(levels.m));
  const size_t width = static_cast<size_t>(mGetRCTextWidth(VT_COL, c));
  for (const INT4 row : usedRows) {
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

// Only the probit command's options, which override it, set probitMode.
bool LogisticState::PROBITFIT(LogisticRun&, WorkArea&) { return true; }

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
    if (!LMFACTVALS(f, s.rowCount, s.usedRows, design, WORK)) return false;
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

  // The patterns are formed over the design's own values, lent to the pattern
  // data (no copy of the columns) and given back before the cells are built.
  PatternData d;
  d.factors = std::move(design.data.factors);
  d.covariates = std::move(design.data.covariates);
  d.scales = LOGCSCAL(d.covariates);
  if (s.freqGiven != 0) d.frequencies = Values(s.freqColumn, s.rowCount, WORK);
  std::vector<INT4> rows = s.usedRows;
  PatternCells grid;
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

  design.data.factors = std::move(d.factors);
  design.data.covariates = std::move(d.covariates);

  LogisticRun run(s, design);
  run.values = std::move(values);
  run.order = order;
  run.cells = LOGCELLS(grid, m, design);
  run.patternRows.reserve(static_cast<size_t>(grid.patterns));
  for (size_t c = 0; c < grid.rows.size(); c += static_cast<size_t>(m)) run.patternRows.push_back(grid.rows[c]);
  run.m = m;
  run.p = p;
  run.nominal = nominal;
  run.twoColumns = twoColumns;
  run.settings.link = nominal ? 1 : s.link;
  run.settings.maxIterations = s.maxIterations;
  run.settings.ctolLoglik = s.ctolLoglik;
  run.settings.ctolParam = s.ctolParam;
  run.settings.tol[0] = s.tolScreen1;
  run.settings.tol[2] = s.tolScreen2;
  // The response's counts for its information lines.
  run.valueCounts.assign(static_cast<size_t>(m), 0.0);
  if (twoColumns) {
    for (size_t c = 0; c + 1 < grid.counts.size(); c += 2) {
      run.successes += grid.counts[c];
      run.trials += grid.counts[c] + grid.counts[c + 1];
    }
  } else {
    for (size_t c = 0; c < grid.counts.size(); ++c) {
      run.valueCounts[static_cast<size_t>(grid.values[c] - 1)] += grid.counts[c];
      run.total += grid.counts[c];
    }
  }
  // The grid's rows stay with the run; the rest of it is in the cells.
  run.cellRows = std::move(grid.rows);
  grid = PatternCells{};
  if (s.probitMode != 0) return s.PROBITFIT(run, WORK);
  run.saved = LOGSTART(s.commandKind, run.settings.link, run.cells, p);
  const LogisticSubModel full{p, {}};
  run.l0 = SubModelLoglik(run.cells, s.commandKind, run.settings.link, full, run.saved);
  if (s.startColumn != 0) {
    if (!LOGSTARVALS(s.startColumn, p, run.saved, WORK)) return false;
    run.settings.startGiven = true;
  }
  const INT4 failed = LOGSCREEN(run.cells, s.commandKind, run.settings.link, run.saved, run.settings.tol);
  if (failed != 0) {
    LOGRANKD(failed, std::vector<INT4>(design.run.termCols.begin(), design.run.termCols.begin() + design.run.nt),
             s.commandKind, m, design.model);
    return false;
  }
  return mLogisticFits(run, WORK);
}
