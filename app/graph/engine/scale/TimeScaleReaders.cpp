// The time-scale subcommands (see TimeScaleReaders.h).
#include "graph/engine/scale/TimeScaleReaders.h"

#include <limits>
#include <span>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

using timescale::Unit;

// Column and matrix arguments count as variables; an argument of another kind is treated as a
// constant by GTSARGCOLS and GTSRDSTAMP.
bool IsVariable(INT4 n) { return mArgKind(n) == VT_COL || mArgKind(n) == VT_MAT; }

INT4 Graphs() { return mGraphCore().panelCount; }

// The stamp column is kept outside the per-unit arrays, so clearing TIME must reset it too, or
// tick labels would still be read from the old column.
void ClearUnit(Unit u) {
  TimeScaleState& s = mTimeScale();
  s.units[u] = TimeUnitRecord{};
  s.columns[u] = TimeColumnList{};
  if (u == timescale::kTime) s.stampColumn = 0;
}

// Refuses the unit's subcommand: its record cleared.
void RefuseUnit(Unit u, INT4 message, INT4& errflag, INT4& endflag) {
  ClearUnit(u);
  SUBCERR(message, errflag, endflag);
}

// Arguments o+1 to the last as one run of values (count, position); false after
// a refusal by the value reader.
bool ReadValues(INT4 o, INT4& count, INT4& position, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The reader returns two numbers as reals, the count and then the work-area position, hence the
  // casts below.
  double out[2] = {0.0, 0.0};
  GRDVALSD(o, 2, graphargs::kReal, -std::numeric_limits<double>::max(), graphargs::kAtLeast, graphargs::kNoLimit,
           2, out, errflag, endflag, WORK);
  if (errflag > 0 || Failed()) return false;
  count = static_cast<INT4>(out[0]);
  position = static_cast<INT4>(out[1]);
  return true;
}

std::span<const double> Values(INT4 count, INT4 position, WorkArea& WORK) {
  // The values begin one word after the stored position, the same convention the tick code uses
  // for unit lists. A count of 0 gives an empty span without touching the work area.
  if (count <= 0) return {};
  return {WORK.Words(position + 1), static_cast<size_t>(count)};
}

// The leading column arguments into the unit's column list; false when refused.
bool ReadColumns(Unit u, INT4 columns, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  TimeScaleState& s = mTimeScale();
  INT4 list = 0;
  WRKGET(columns, kWorkIntegers, list, WORK);
  if (Failed()) return false;
  for (INT4 i = 1; i <= columns; ++i) {
    INT4 axis = 0;
    GRDAXISARG(i, axis, errflag, endflag, WORK);
    // A bad column in the middle of the run clears the whole unit, so no partly filled column list
    // is kept.
    if (errflag > 0 || Failed()) return ClearUnit(u), false;
    if (mFGetRCTextWidth(VT_COL, mArgRef(i), 0) > 0) return RefuseUnit(u, msg::kIllegalTextUse, errflag, endflag), false;
    WORK.SetInt(list + i - 1, mArgRef(i));
  }
  // Stored after the loop, once every column has passed. The first column also becomes the unit's
  // level; mTimeScaleTicks returns no ticks for a unit whose level is 0.
  s.columns[u] = TimeColumnList{columns, list};
  s.units[u].level = mArgRef(1);
  return true;
}

// Works in stages: mark the unit given, check the unit combination, take the leading columns, then
// take the remaining arguments as its list. The list fields are filled last, so a list that fails
// its check is never recorded.
void ReadUnit(Unit u, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  TimeScaleState& s = mTimeScale();
  // Refused ahead of ClearUnit, so a record the unit already had stays as it was.
  if (s.related != 0) return SUBCERR(msg::kTimeUnitFirst, errflag, endflag);
  ClearUnit(u);
  // Set before GTSUNITS so that the combination check counts this unit too.
  s.units[u].given = 1;
  INT4 error = 0, count = 0;
  GTSUNITS(error, count);
  if (error != 0) return RefuseUnit(u, error, errflag, endflag);
  const INT4 n = mArgCount();
  // Without arguments the unit is given but has no list, and the tick code counts its labels up
  // from a start value.
  if (n == 0) return;
  INT4 columns = 0, orderError = 0;
  GTSARGCOLS(columns, orderError);
  if (orderError != 0) return RefuseUnit(u, msg::kIllegalSequence, errflag, endflag);
  // One column serves any number of panels; more must match the panel count. With 3 panels, 1 or 3
  // columns pass and 2 are refused.
  if (columns > 1 && columns != Graphs())
    return RefuseUnit(u, u == timescale::kMonth ? msg::kIllegalSequence : msg::kArgumentsConflict, errflag, endflag);
  if (columns > 0 && !ReadColumns(u, columns, errflag, endflag, WORK)) return;
  if (columns == n) return;
  INT4 listCount = 0, list = 0;
  // The number of columns is the offset of the first list value: after 2 columns, reading starts
  // at argument 3.
  if (!ReadValues(columns, listCount, list, errflag, endflag, WORK)) return ClearUnit(u);
  const INT4 fault = mTimeListFault(u, Values(listCount, list, WORK));
  if (fault != 0) return RefuseUnit(u, fault, errflag, endflag);
  s.units[u].listCount = listCount;
  s.units[u].list = list;
}

// START or TDISPLAY: the list is given while its values are checked (the unit
// combination counts it), kept when the check passes, else cleared.
template <class Fault>
void ReadValueList(TimeValueList& list, Fault fault, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  // Marked given with no values yet; count and position follow once the check has passed.
  list = TimeValueList{1, 0, 0};
  INT4 count = 0, position = 0;
  if (!ReadValues(0, count, position, errflag, endflag, WORK)) {
    list = TimeValueList{};
    return;
  }
  const INT4 message = fault(Values(count, position, WORK));
  if (message != 0) {
    list = TimeValueList{};
    return SUBCERR(message, errflag, endflag);
  }
  list = TimeValueList{1, count, position};
}

}  // namespace

// The scan goes on after the first constant to find a misplaced variable. For column, column,
// constant, column it gives count 2 and orderError 1.
void GTSARGCOLS(INT4& count, INT4& orderError) {
  count = orderError = 0;
  const INT4 n = mArgCount();
  bool constantSeen = false;
  for (INT4 i = 1; i <= n; ++i) {
    if (!IsVariable(i)) {
      constantSeen = true;
    } else if (constantSeen) {
      orderError = 1;
    } else {
      ++count;
    }
  }
}

void GTSRDINDX(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kIndex, errflag, endflag, WORK); }
void GTSRDSEC(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kSecond, errflag, endflag, WORK); }
void GTSRDMIN(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kMinute, errflag, endflag, WORK); }
void GTSRDHOUR(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kHour, errflag, endflag, WORK); }
void GTSRDDAY(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kDay, errflag, endflag, WORK); }
void GTSRDMON(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kMonth, errflag, endflag, WORK); }
void GTSRDQTR(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kQuarter, errflag, endflag, WORK); }
void GTSRDYEAR(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadUnit(timescale::kYear, errflag, endflag, WORK); }

void GTSRDSTAMP(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const Unit u = timescale::kTime;
  TimeScaleState& s = mTimeScale();
  ClearUnit(u);
  s.units[u].given = 1;
  INT4 error = 0, count = 0;
  GTSUNITS(error, count);
  if (error != 0) return RefuseUnit(u, error, errflag, endflag);
  if (mArgCount() != 1) return RefuseUnit(u, msg::kArgumentsConflict, errflag, endflag);
  // The unit stays given with stampColumn 0, for which the tick code finds no rows and gives
  // missing labels.
  if (!IsVariable(1)) return;  // a constant: TIME without a stamp column
  const INT4 c = mArgRef(1);
  // A matrix is refused here as well, with the same message as a column that holds no date/time
  // values.
  if (mArgKind(1) != VT_COL || !mIsDateTimeColumn(c)) return RefuseUnit(u, msg::kDateTimeColumnRequired, errflag, endflag);
  PanelAxis x, y, z;
  // Without a positive panel option, panel 1 supplies the row count to compare with.
  GETPANEL(mGraphOptions().panel > 0 ? mGraphOptions().panel : 1, x, y, z, WORK);
  // Tick labels are fetched from the stamp column by row position, so its length has to match the
  // panel's y rows.
  if (mGetRCRowCt(VT_COL, c) != y.rows) return RefuseUnit(u, msg::kColumnLengthsNotEqual, errflag, endflag);
  INT4 list = 0;
  WRKGET(1, kWorkIntegers, list, WORK);
  if (Failed()) return ClearUnit(u);
  WORK.SetInt(list, c);
  s.columns[u] = TimeColumnList{1, list};
  s.units[u].level = c;
  s.stampColumn = c;
}

void GTSRDSTART(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  ReadValueList(
      mTimeScale().start, [&WORK](std::span<const double> v) { return mTimeStartFault(v, Graphs(), WORK); },
      errflag, endflag, WORK);
}

// The unit combination is checked again with TDISPLAY already marked given; a fault there takes
// precedence over one in the display values themselves.
void GTSRDTDISP(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  ReadValueList(
      mTimeScale().display,
      [](std::span<const double> v) {
        INT4 fault = 0, units = 0;
        GTSUNITS(fault, units);
        return fault != 0 ? fault : mTimeDisplayFault(v);
      },
      errflag, endflag, WORK);
}
