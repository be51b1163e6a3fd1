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

bool LMFACTVALS(INT4 c, INT4 rowCount, std::span<const INT4> usedRows, LinearDesign& design, WorkArea& WORK) {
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
  // The covariates are read in place, except by the row builder of a model with
  // factors (it reads the design's copies) and where a column is shorter than
  // the rows.
  const bool factors = !design.model.factors.empty();
  std::vector<std::vector<double>> padded;
  std::vector<std::span<const double>> covariates;
  for (const INT4 c : design.model.covariates) {
    if (factors) {
      design.data.covariates.push_back(Values(c, s.rowCount, WORK));
      covariates.push_back(design.data.covariates.back());
    } else if (mGetRCRowCt(VT_COL, c) >= s.rowCount) {
      covariates.emplace_back(regress::Column(c, WORK), static_cast<size_t>(s.rowCount));
    } else {
      padded.push_back(Values(c, s.rowCount, WORK));
      covariates.push_back(padded.back());
    }
  }
  design.rows = s.rowCount;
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

  // The patterns are formed over the design's factor values and the covariates'
  // views.
  PatternData d;
  for (const std::vector<double>& f : design.data.factors) d.factors.push_back(f);
  d.covariates = covariates;
  d.scales = LOGCSCAL(d.covariates);
  if (s.freqGiven != 0) d.frequencies = Values(s.freqColumn, s.rowCount, WORK);
  LogisticRun run(s, design);
  run.usedRows = static_cast<INT4>(s.usedRows.size());
  // The logistic fits and summaries need only the number of rows in use: their
  // list becomes the sorted rows (the probit command's output reads the list).
  ScratchVector<INT4> rows;
  if (s.probitMode != 0) {
    rows = s.usedRows;
  } else {
    rows = std::move(s.usedRows);
    s.usedRows.clear();
  }
  LinearDesignRows designRows(design, std::move(covariates));
  if (twoColumns) {
    PatternCells grid;
    LOGSORTROWS(d, std::vector<INT4>(static_cast<size_t>(s.rowCount), 1), {1}, rows);
    if (!LOGPATST(d, s.responseForm, Values(s.responses[0], s.rowCount, WORK), Values(s.responses[1], s.rowCount, WORK),
                  rows, grid))
      return false;
    run.cells = LOGCELLS(grid, m, designRows);
    run.patternRows.reserve(static_cast<size_t>(grid.patterns));
    for (size_t c = 0; c < grid.rows.size(); c += static_cast<size_t>(m)) run.patternRows.push_back(grid.rows[c]);
  } else {
    std::vector<INT4> orderOf(static_cast<size_t>(m));
    for (size_t i = 0; i < order.size(); ++i) orderOf[static_cast<size_t>(order[i] - 1)] = static_cast<INT4>(i + 1);
    std::vector<bool> ends;
    LOGSORTROWS(d, values.valueOfRow, orderOf, rows, &ends);
    if (!mLogisticPatternCells(d, values.valueOfRow, orderOf, rows, ends, m, designRows, run.cells, run.patternRows))
      return false;
  }
  rows = {};
  d = PatternData{};
  padded = {};
  // The response's codes per row are not needed once the cells hold the counts.
  values.valueOfRow = {};
  run.values = std::move(values);
  run.order = order;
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
  const LogisticCells& cells = run.cells;
  for (size_t c = 0; c < cells.patterns(); ++c) {
    const LogisticCells::Counts counts = cells.counts(c);
    if (twoColumns) {
      run.successes += counts[0];
      run.trials += counts[0] + counts[1];
      continue;
    }
    for (size_t j = 0; j < counts.size(); ++j) {
      run.valueCounts[static_cast<size_t>(order[j] - 1)] += counts[j];
      run.total += counts[j];
    }
  }
  if (s.probitMode != 0) return s.PROBITFIT(run, WORK);
  run.saved = LOGSTART(s.commandKind, run.settings.link, run.cells, p);
  // L0 is taken at the default starting values; the screen's pass over the cells
  // gives it when the fit starts there.
  const bool defaultStart = s.startColumn == 0;
  if (!defaultStart) {
    const LogisticSubModel full{p, {}};
    run.l0 = SubModelLoglik(run.cells, s.commandKind, run.settings.link, full, run.saved);
    if (!LOGSTARVALS(s.startColumn, p, run.saved, WORK)) return false;
    run.settings.startGiven = true;
  }
  const INT4 failed = LOGSCREEN(run.cells, s.commandKind, run.settings.link, run.saved, run.settings.tol,
                                run.startFactor, run.startRhs, defaultStart ? &run.l0 : nullptr);
  if (failed != 0) {
    LOGRANKD(failed, std::vector<INT4>(design.run.termCols.begin(), design.run.termCols.begin() + design.run.nt),
             s.commandKind, m, design.model);
    return false;
  }
  return mLogisticFits(run, WORK);
}
