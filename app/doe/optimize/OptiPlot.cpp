// The optimization plot record: building, drawing and interaction (see OptiPlot.h).
#include "doe/optimize/OptiPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "doe/optimize/MROptEval.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "interp/OutputBridge.h"
#include "graph/engine/layout/GraphBuild.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace {
constexpr INT4 kLabelLength = 8;
constexpr INT4 kValueLimit = 12;
constexpr INT4 kTextField = 9;
constexpr INT4 kDecimalLimit = 4;
constexpr INT4 kLabelDigits = 5;
constexpr INT4 kValueDigits = 8;
constexpr double kWholeTolerance = 0.00005;
// The line margin and span within a factor's column, as single-precision numbers:
// the graph library works with single-precision positions.
constexpr float kMargin = 0.05f;
constexpr float kSpan = 0.9f;

// The buffer has one character more than the width, for the terminator, and a width below 1 still
// gets room for one character.
std::string Formatted(double value, INT4 width, INT4 decimals) {
  std::vector<char> buffer(static_cast<size_t>(std::max(width, 1)) + 1, '\0');
  mStreamFormatNumber(value, width, decimals, buffer.data());
  return buffer.data();
}

std::string WithoutLeadingBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

void Digits(double value, INT4 significant, INT4& before, INT4& after) {
  before = 0;
  after = 0;
  mStreamRealDigits(value, significant, &before, &after);
  before = std::max(before, 1);  // the formatter writes 0 before the point
}

// An empty range widened symmetrically: by 1 around 0, else by a tenth of the value.
void Widen(double& low, double& high) {
  // Line positions are divided by high - low, so an empty range must not get through. Taking the
  // absolute value keeps low below high for negative values: -50 becomes -55 to -45, and 0 becomes
  // -1 to 1.
  if (low != high) return;
  const double by = low == 0.0 ? 1.0 : std::fabs(low) / 10.0;
  low -= by;
  high += by;
}

// A missing column is named by its number, so column 7 gives "C7". Otherwise the column's own
// label is used, without leading blanks and cut to 8 characters.
std::string ColumnLabel(const WorkVariable* column, INT4 number) {
  if (!column) {
    std::string label = "C";  // appended, not concatenated: GCC 12 misreads operator+ here
    label += std::to_string(number);
    return label;
  }
  char buffer[kLabelLength + 1] = {};
  column->mGetVariableLabel(kLabelLength, buffer, 0, 0);
  return WithoutLeadingBlanks(buffer).substr(0, kLabelLength);
}

template <class Table>
const char* LabelAt(const Table& table, INT4 i, INT4 count) {
  // The table stays empty until the first label is set, so this test must come before the index is
  // used. The returned pointer refers to the table's own string and holds only until that entry
  // changes.
  if (table.empty() || i < 0 || i >= count) return nullptr;
  return table[static_cast<size_t>(i)].c_str();
}

// Returns the length stored. A result of 0 can mean a refused call or an empty text, so it does
// not tell the two apart.
INT4 SetLabel(std::vector<std::string>& table, INT4 count, const char* text, INT4 i) {
  if (!text || i < 0 || i >= count) return 0;
  if (table.empty()) table.assign(static_cast<size_t>(count), std::string());
  table[static_cast<size_t>(i)] = text;
  return static_cast<INT4>(table[static_cast<size_t>(i)].size());
}
}  // namespace

// ------------------------------------------------------------- number formats
bool mIsWholeValue(double value) {
  // The bound keeps the cast to a 32-bit integer defined, and the negated form also turns away
  // NaN.
  if (!(std::fabs(value) < 2147483648.0)) return false;
  const INT4 whole = static_cast<INT4>(value);
  // The cast drops the fraction instead of rounding, so 3.00003 counts as whole but 2.99999 does
  // not: its integer part is 2 and the difference 0.99999.
  return std::fabs(value - whole) < kWholeTolerance;
}

// The result is one more than the number of decimals the value needs, as long as the limit allows.
// 3 is whole at once and gives 1; 2.5 becomes 25 after one multiplication and gives 2.
INT4 mDecimalsToShow(double value, INT4 limit) {
  double scaled = value;
  for (INT4 i = 0; i < limit; ++i) {
    if (mIsWholeValue(scaled)) return i + 1;
    scaled *= 10.0;
  }
  return limit;
}

std::string mOptiFormatValue(double value, INT4 limit) {
  INT4 before = 0, after = 0;
  Digits(value, kValueDigits, before, after);
  const INT4 decimals = mDecimalsToShow(value, kDecimalLimit);
  // The width adds the decimal point and, for a negative value, the minus sign. With 2 digits
  // before the point, -12.5 needs 2 + 2 + 1 + 1 = 6.
  INT4 width = before + decimals + 1 + (value < 0.0 ? 1 : 0);
  // With a limit of 12 a width of 13 is kept, while 14 drops to 12.
  if (width > limit + 1) width = limit;
  return Formatted(value, width, decimals);
}

std::string mOptiTargetLabel(double target) {
  return "Targ: " + WithoutLeadingBlanks(Formatted(target, kTextField, mDecimalsToShow(target, kDecimalLimit)));
}

// Unlike the other texts, the decimals come from the digit count at 5 significant digits, capped
// at 5, and the width is made to fit, so there are no blanks to strip.
std::string mOptiDesirabilityText(double d) {
  INT4 before = 0, after = 0;
  Digits(d, kLabelDigits, before, after);
  after = std::min(after, kLabelDigits);
  return Formatted(d, before + after + 1 + (d < 0.0 ? 1 : 0), after);
}

std::string mOptiPredictionText(double y) {
  return "y = " + WithoutLeadingBlanks(Formatted(y, kTextField, mDecimalsToShow(y, kDecimalLimit)));
}

// ------------------------------------------------------------ label tables
const char* mMROptGetFactorLabel(const MROptimizer& o, INT4 i) { return LabelAt(o.ppFactorLabels, i, o.i4FactorCt); }
INT4 mMROptSetFactorLabel(MROptimizer& o, const char* text, INT4 i) {
  return SetLabel(o.ppFactorLabels, o.i4FactorCt, text, i);
}
const char* mMROptGetResponseLabel(const MROptimizer& o, INT4 i) {
  return LabelAt(o.ppResponseLabels, i, o.i4ResponseCt);
}
INT4 mMROptSetResponseLabel(MROptimizer& o, const char* text, INT4 i) {
  return SetLabel(o.ppResponseLabels, o.i4ResponseCt, text, i);
}

// -------------------------------------------------------------------- record
OptiPlot::OptiPlot(MROptimizer* optimizer) : m_pOptimizer(optimizer) { mOptiPlotCurrent().record = this; }

OptiPlot::~OptiPlot() {
  mMROptFree(m_pOptimizer);
  // A record made later may already be current, and destroying an older one must leave that
  // pointer alone.
  if (mOptiPlotCurrent().record == this) mOptiPlotCurrent().record = nullptr;
}

void OptiPlot::Destroy(OptiPlot* record) { delete record; }

// Ownership changes hands midway. Until the record exists, each failure frees the optimizer here;
// once the record holds it, destroying the record frees both, and a separate free would release
// the optimizer twice.
INT4 OptiPlot::Restore(IStorage* storage) {
  MROptimizer* o = mMROptInit();
  if (!o) return 1;
  const INT4 status = o->mMROptReadStorage(storage);
  if (status != 0) {
    mMROptFree(o);
    return status;
  }
  OptiPlot* record = new (std::nothrow) OptiPlot(o);
  if (!record) {
    mMROptFree(o);
    return 1;
  }
  o->pPlot = record;
  if (record->Build(0)) return 0;
  Destroy(record);
  return 1;
}

void OptiPlot::FactorRange(INT4 j, double& low, double& high) const {
  low = m_pOptimizer->pFactorMin[j];
  high = m_pOptimizer->pFactorMax[j];
  Widen(low, high);
}

// Factor labels go both to the record, for drawing, and to the optimizer, where a restored plot
// looks for them. Response labels are kept in the optimizer only, and drawing reads them there.
void OptiPlot::TakeNamesFromWorksheet() {
  MROptimizer& o = *m_pOptimizer;
  for (INT4 j = 0; j < m_i4FactorCt; ++j) {
    const INT4 number = o.i4FactorCols[j];
    m_ppszFactorLabels[j] = ColumnLabel(mFindRCVariable(VT_COL, number), number);
    mMROptSetFactorLabel(o, m_ppszFactorLabels[j].c_str(), j);
  }
  for (INT4 r = 0; r < m_i4RespCt; ++r) {
    const WorkVariable* response = o.pResponseCols[r];
    mMROptSetResponseLabel(o, ColumnLabel(response, response ? response->ref.number : 0).c_str(), r);
  }
}

// A missing label becomes an empty text and a missing line position becomes 0, so an optimizer
// with shorter tables does not cause a read past their end.
void OptiPlot::TakeNamesFromOptimizer() {
  for (INT4 j = 0; j < m_i4FactorCt; ++j) {
    const char* label = mMROptGetFactorLabel(*m_pOptimizer, j);
    m_ppszFactorLabels[j] = label ? label : "";
    m_pdLinePos[j] = j < static_cast<INT4>(m_pOptimizer->pPlotX.size()) ? m_pOptimizer->pPlotX[j] : 0.0;
  }
}

// The arrays are sized from the optimizer's counts before any names are taken, because the naming
// steps assign by index. The state must then be loaded before positions are stored or anything is
// drawn.
bool OptiPlot::Build(MBOOL fresh) {
  const MROptimizer& o = *m_pOptimizer;
  m_i4FactorCt = o.i4FactorCt;
  m_i4RespCt = o.i4ResponseCt;
  m_i4TermCt = o.i4TermCt;
  m_bFresh = fresh;
  const size_t k = static_cast<size_t>(m_i4FactorCt), m = static_cast<size_t>(m_i4RespCt);
  m_pdX.assign(k, 0.0);
  m_pdY.assign(m, 0.0);
  m_pdD.assign(m, 0.0);
  m_pdTerms.assign(static_cast<size_t>(m_i4TermCt), 0.0);
  m_pdQuad.assign(3, 0.0);
  m_ppszFactorLabels.assign(k, std::string());
  m_pdLinePos.assign(k, 0.0);
  m_ppszGoalLabels.assign(m, std::string());
  if (fresh)
    TakeNamesFromWorksheet();
  else
    TakeNamesFromOptimizer();
  for (size_t r = 0; r < m; ++r) {
    const INT4 goal = o.i4Goal[r];
    // A goal that is neither 1 nor 2 is labelled "Maximum".
    m_ppszGoalLabels[r] = goal == 2 ? mOptiTargetLabel(o.dTarget[r]) : goal == 1 ? "Minimum" : "Maximum";
  }
  GOPTIBEGIN(m_i4FactorCt, m_i4RespCt, kOptiVisibleFactors, kOptiVisibleResponses);
  INT4 open = 0;
  GWINOPENQ(open);
  if (open != 1) return false;
  LoadState(0);
  // Positions are computed from the optimum just loaded. A restored plot skips this, since it
  // would overwrite the positions taken from the optimizer.
  if (fresh) StorePositions();
  Draw(1);
  GOPTIEND();
  if (!fresh) {
    // The plot is first drawn at the optimum, then all lines are moved without redrawing and one
    // redraw shows the result. The moves also mark the plot as moved, so a reset can take a
    // restored plot back to the optimum.
    for (INT4 j = 0; j < m_i4FactorCt; ++j) MoveFactor(j, static_cast<float>(m_pdLinePos[j]), 0);
    Redraw();
  }
  return true;
}

void OptiPlot::LoadState(INT4 which) {
  const MROptimizer& o = *m_pOptimizer;
  if (which == 0) {
    const INT4 b = o.i4BestVertex;
    m_dCompDesir = o.pVertexD[b];
    m_pdY = o.pVertexY[b];
    m_pdD = o.pVertexDes[b];
    // Coordinates are stored by factor first, so the best vertex is gathered one factor at a time,
    // while its predictions and desirabilities are copied as whole rows.
    for (INT4 j = 0; j < m_i4FactorCt; ++j) m_pdX[j] = o.pVertexX[j][b];
    return;
  }
  // The shown setting is the input here; the terms, predictions, desirabilities and composite
  // value are brought up to date from it.
  m_dCompDesir = mMROptEvalPoint(o, m_pdX, m_pdTerms, m_pdY, m_pdD);
}

void OptiPlot::Draw(MBOOL first) {
  DrawDesirabilityLabel();
  DrawResponseLabels();
  DrawFactorLabels();
  DrawSubplots(first);
}

void OptiPlot::DrawDesirabilityLabel() { mGraphWindowLibrary().optiSetDLabel(mOptiDesirabilityText(m_dCompDesir).c_str()); }

void OptiPlot::DrawResponseLabels() {
  for (INT4 r = 0; r < m_i4RespCt; ++r) {
    const char* name = mMROptGetResponseLabel(*m_pOptimizer, r);
    const std::string prediction = mOptiPredictionText(m_pdY[r]);
    const std::string desirability = "d = " + mOptiDesirabilityText(m_pdD[r]);
    mGraphWindowLibrary().optiSetRespLabel(m_i4RespCt, r, name ? name : "", m_ppszGoalLabels[r].c_str(),
                                           prediction.c_str(), desirability.c_str());
  }
}

// The end labels show the factor's real minimum and maximum, not the widened range that an empty
// factor range is drawn over.
void OptiPlot::DrawFactorLabels() {
  for (INT4 j = 0; j < m_i4FactorCt; ++j) {
    const std::string low = mOptiFormatValue(m_pOptimizer->pFactorMin[j], kValueLimit);
    const std::string high = mOptiFormatValue(m_pOptimizer->pFactorMax[j], kValueLimit);
    const std::string shown = mOptiFormatValue(m_pdX[j], kValueLimit);
    mGraphWindowLibrary().optiSetFactLabel(j, m_ppszFactorLabels[j].c_str(), low.c_str(), high.c_str(),
                                           shown.c_str());
  }
}

// Each response is handled in two passes. The first finds the lowest and highest value over the
// curves of all factors, so that the subplots in a row share one vertical scale; the second
// computes each curve again for drawing, because x and y hold only one curve at a time.
void OptiPlot::DrawSubplots(MBOOL first) {
  double x[kOptiCurvePoints], y[kOptiCurvePoints];
  // The curve of response r along factor j, the other factors at the shown setting.
  auto curve = [&](INT4 r, INT4 j) {
    const MROptQuadratic q = mMROptPartialQuadratic(*m_pOptimizer, r, j, m_pdX);
    m_pdQuad = {q.a, q.b, q.c};
    double low = 0.0, high = 0.0;
    FactorRange(j, low, high);
    // Twenty points leave 19 intervals, so point 0 lies at low and point 19 at high. The divisor
    // must change together with kOptiCurvePoints.
    const double step = (high - low) / 19.0;
    for (INT4 p = 0; p < kOptiCurvePoints; ++p) {
      x[p] = p * step + low;
      y[p] = (x[p] * x[p] * q.c + x[p] * q.b) + q.a;
    }
  };
  for (INT4 r = 0; r < m_i4RespCt; ++r) {
    // The starting extremes lie far outside ordinary values, so the first curve point replaces
    // both.
    double minimum = 1e308, maximum = -1e308;
    for (INT4 j = 0; j < m_i4FactorCt; ++j) {
      curve(r, j);
      for (double v : y) {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
      }
    }
    Widen(minimum, maximum);
    for (INT4 j = 0; j < m_i4FactorCt; ++j) {
      curve(r, j);
      mGraphWindowLibrary().optiGenSubplot(first, m_i4RespCt, m_i4FactorCt, r, j, kOptiCurvePoints, minimum,
                                           maximum, m_pdX[j], m_pdY[r], x, y);
    }
  }
}

// ---------------------------------------------------------------- interaction
void OptiPlot::StorePositions() {
  for (INT4 j = 0; j < m_i4FactorCt; ++j) {
    double low = 0.0, high = 0.0;
    FactorRange(j, low, high);
    // For factor 2 with range 10 to 30, a value of 20 lies at 2 + 0.05 + 0.9 * 0.5 = 2.5.
    // MoveFactor must stay the exact inverse of this formula.
    m_pdLinePos[j] = j + 0.05 + 0.9 * (m_pdX[j] - low) / (high - low);
  }
}

void OptiPlot::MoveFactor(INT4 j, float position, MBOOL redraw) {
  if (j < 0 || j >= m_i4FactorCt) return;
  m_bMoved = 1;
  double low = 0.0, high = 0.0;
  FactorRange(j, low, high);
  m_pdX[j] = low + ((static_cast<double>(position) - j - static_cast<double>(kMargin)) / static_cast<double>(kSpan)) *
                       (high - low);
  m_pdLinePos[j] = position;
  if (redraw) Redraw();
}

// Only the line position is recorded; the factor value and the moved mark stay as they are. A plot
// rebuilt from storage ignores the call and keeps its restored positions.
void OptiPlot::SetFactorPosition(INT4 j, float position) {
  if (m_bFresh == 1 && j >= 0 && j < m_i4FactorCt) m_pdLinePos[j] = position;
}

// The state is evaluated first because every label and curve is drawn from it.
void OptiPlot::Redraw() {
  LoadState(1);
  mGraphWindowLibrary().clearOptiPlot();
  Draw(0);
}

// A plot that has not been moved already shows the optimum and is left alone. The line positions
// are recomputed after the optimum is loaded, since they derive from the shown setting.
void OptiPlot::Reset() {
  if (!m_bMoved) return;
  LoadState(0);
  mGraphWindowLibrary().clearOptiPlot();
  Draw(0);
  StorePositions();
  m_bMoved = 0;
}
