// Reading the graph request (see RequestLookup.h, GraphCoreState.h).
#include "graph/engine/request/RequestLookup.h"

#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "interp/CommandKit.h"

// Reads a graph request kept as linked records in the words of a work area, and edits the axis
// slots of its panel records. The single GraphCoreState returned here holds the entry points of
// the item and panel chains and the counts that bound the walks along them. GETPANEL and the field
// setters find a panel by the same search, and GETPANEL itself calls a setter when it builds index
// positions for a time-series plot. A chain that ends before its count is reached raises an
// assertion.
GraphCoreState& mGraphCore() {
  static GraphCoreState state;
  return state;
}

namespace {

// Integers kept in words are exact doubles, read back by truncation.
INT4 Int(const WorkArea& WORK, INT4 k) { return static_cast<INT4>(WORK.Word(k)); }

// The index of panel k's record, 0 when there is none (or after an assertion).
INT4 FindPanel(INT4 k, const WorkArea& WORK) {
  const GraphCoreState& core = mGraphCore();
  INT4 q = core.firstPanel;
  // The count bounds the walk, so even a chain that loops back on itself ends.
  for (INT4 i = 0; i < core.panelCount; ++i) {
    if (q < 1) {
      mGraphAssert("GINIT", "513400");
      return 0;
    }
    if (Int(WORK, q) == k) return q;
    q = Int(WORK, q + 2);
  }
  return 0;
}

// The words hold function before rows while PanelAxis declares rows first, hence s + 3 ahead of s
// + 2.
PanelAxis Slot(const WorkArea& WORK, INT4 s) {
  return {Int(WORK, s), Int(WORK, s + 1), Int(WORK, s + 3), Int(WORK, s + 2), Int(WORK, s + 4)};
}

// Field offsets within an axis slot: column, role, function, rows, data index.
enum Field : INT4 { kColumn = 0, kRole, kFunction, kRows, kData };

void SetField(INT4 k, INT4 axis, Field field, INT4 value, WorkArea& WORK) {
  if (axis < 1 || axis > 3) return;
  const INT4 q = FindPanel(k, WORK);
  if (q < 1) return;
  if (axis == 3 && Int(WORK, q + 1) != 19) return;  // a record of two axes has no z slot
  // Slots are five words each from q + 4 on: the rows (offset 3) of axis 2 are at q + 4 + 5 + 3 =
  // q + 12.
  WORK.SetWord(q + 4 + 5 * (axis - 1) + field, static_cast<double>(value));
}

}  // namespace

// The pairs are gathered first because the block size is known only after the walk. A code listed
// twice gives two pairs for the same item. The outputs are set last, so both stay 0 after an
// assertion or a failed WRKGET.
void GRQFIND(const INT4* codes, INT4 n, INT4& count, INT4& start, WorkArea& WORK) {
  count = 0;
  start = 0;
  std::vector<std::pair<INT4, INT4>> pairs;
  const GraphCoreState& core = mGraphCore();
  INT4 p = core.header > 0 ? Int(WORK, core.header + 2) : 0;
  for (INT4 item = 0; item < core.itemCount; ++item) {
    if (p < 1) return mGraphAssert("GINIT", "490200");
    const INT4 code = Int(WORK, p + 1);
    if (code < 10) return mGraphAssert("GINIT", "490600");
    if (code > 100) return mGraphAssert("GINIT", "490800");
    for (INT4 i = 0; i < n; ++i)
      if (codes[i] == code) pairs.emplace_back(i + 1, p);
    p = Int(WORK, p + 2);
  }
  if (pairs.empty()) return;
  INT4 l = 0;
  WRKGET(2 * static_cast<INT4>(pairs.size()), kWorkIntegers, l, WORK);
  if (mErrorCount() > 0) return;
  for (size_t i = 0; i < pairs.size(); ++i) {
    WORK.SetInt(l + 2 * static_cast<INT4>(i), pairs[i].first);
    WORK.SetInt(l + 2 * static_cast<INT4>(i) + 1, pairs[i].second);
  }
  count = static_cast<INT4>(pairs.size());
  start = l;
}

void GETPANEL(INT4 k, PanelAxis& x, PanelAxis& y, PanelAxis& z, WorkArea& WORK) {
  x.column = y.column = z.column = 0;
  x.data = y.data = z.data = 0;
  if (mGraphCore().responseSurface == 1) return mResponseSurfacePanel().RSPANELGET(x, y, z);
  const INT4 q = FindPanel(k, WORK);
  if (q < 1) return;
  x = Slot(WORK, q + 4);
  y = Slot(WORK, q + 9);
  if (Int(WORK, q + 1) == 19) z = Slot(WORK, q + 14);
  const GraphCoreState& core = mGraphCore();
  if (core.timeSeries != 1) return;
  // A time-series plot: x counts the rows of y.
  x.rows = y.rows;
  x.function = y.function;
  x.column = 0;
  // Only the caller's columns and roles are exchanged; those in the panel record stay as they
  // were.
  if (mGraphOptions().switches.transpose == 1) {
    x.column = y.column;
    y.column = 0;
    y.role = 1;
    x.role = 0;
  } else {
    x.role = 1;
    y.role = 0;
  }
  // With the index suppressed, x.data stays as read from the slot.
  if (core.suppressIndex == 1) return;
  // The index positions s, s + 1, ..., s + n - 1 in words of their own.
  const INT4 n = x.rows;
  const double s = core.timeStart == kMissingValue ? 1.0 : core.timeStart;
  INT4 b = 0;
  WRKGET(n, kWorkDoubles, b, WORK);
  if (mErrorCount() > 0) return;
  // A start of 5 and three rows put 5, 6, 7 into W(b + 1) to W(b + 3).
  for (INT4 i = 1; i <= n; ++i) WORK.SetWord(b + i, s + (i - 1));
  x.data = b;
  // Enters the new block in the record too, so the slot and x.data name the same data.
  GPANAXOPTA(k, 1, b, WORK);
}

void GPANAXCOL(INT4 k, INT4 axis, INT4 value, WorkArea& WORK) { SetField(k, axis, kColumn, value, WORK); }
void GPANAXROLE(INT4 k, INT4 axis, INT4 value, WorkArea& WORK) { SetField(k, axis, kRole, value, WORK); }
void GPANAXFUNC(INT4 k, INT4 axis, INT4 value, WorkArea& WORK) { SetField(k, axis, kFunction, value, WORK); }
void GPANAXOPTB(INT4 k, INT4 axis, INT4 value, WorkArea& WORK) { SetField(k, axis, kRows, value, WORK); }
void GPANAXOPTA(INT4 k, INT4 axis, INT4 value, WorkArea& WORK) { SetField(k, axis, kData, value, WORK); }

