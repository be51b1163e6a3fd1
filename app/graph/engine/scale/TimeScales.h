// The rules of a time-series plot's time scale: which units may be combined, the
// display level of each unit's row of labels, which START value belongs to which
// unit, where a series starts in units of the scale's smallest unit, which axis
// ids AXIS, TICK and GRID may name, and the label of a time position.
//
// A time scale is INDEX (plain observation numbers), TIME (a date/time stamp
// column) or one to three of the calendar and clock units SECOND, MINUTE, HOUR,
// DAY, MONTH, QUARTER and YEAR, each with an optional list of the values it runs
// through. Lists, START and TDISPLAY values, label values and time positions are
// runs of doubles in the work area: a run recorded at position p with count n
// holds its values in words p + 1 .. p + n.
#pragma once
#include <array>
#include <span>

#include "graph/engine/scale/AxisScale.h"
#include "qvxtypes.h"

struct WorkArea;

namespace timescale {

// The units, smallest calendar unit first after INDEX; TIME last.
enum Unit : INT4 { kIndex, kSecond, kMinute, kHour, kDay, kMonth, kQuarter, kYear, kTime, kUnitCount };

// Request item code of each unit (INDEX 73, SECOND 61, ..., YEAR 69, TIME 74).
INT4 ItemCode(Unit unit);
// The unit of an item code; kUnitCount for a code of no unit.
Unit UnitOfItem(INT4 code);

// Display codes of the rows of labels: the lowest row, the middle, the top, and
// the row of a scale of one unit. A row that TDISPLAY hides has the negative code.
constexpr INT4 kLevelLow = 11, kLevelMiddle = 12, kLevelTop = 13, kLevelSingle = 1;

// START slot of each unit (1-based; 0 for TIME, which takes no START value).
INT4 StartSlot(Unit unit);

}  // namespace timescale

struct TimeUnitRecord {
  INT4 given = 0;
  INT4 level = 0;      // the first column argument while reading, then the display code
  INT4 listCount = 0;  // listed values and their run
  INT4 list = 0;
  INT4 labels = 0;     // run of label values, one per time position (filled while drawing)
};
struct TimeColumnList {
  INT4 count = 0;  // column arguments and their integer list
  INT4 list = 0;
};
struct TimeValueList {
  INT4 given = 0;
  INT4 count = 0;
  INT4 values = 0;
};

// The time-scale part of the time-series state; all zero outside a time-series
// command.
struct TimeScaleState {
  std::array<TimeUnitRecord, timescale::kUnitCount> units{};
  std::array<TimeColumnList, timescale::kUnitCount> columns{};
  INT4 stampColumn = 0;  // TIME's date/time column
  TimeValueList start, display;
  // START slot table: slot s (entry s - 1) holds the 1-based index of the START
  // value of its unit, 0 for none (slots 5, 6 and 8 are not used).
  std::array<double, 11> startSlots{};
  INT4 positionCount = 0;  // time positions of the scale being drawn and their run
  INT4 positions = 0;
  INT4 levelsDrawn = 0;
  double levelOffset = 0.0;
  INT4 currentCode = 0;  // item code of the unit being drawn
  double tickStep = 0.0;
  double indexOffset = 0.0;  // INDEX label offset
  INT4 defaultTicks = 0;     // the scale's own tick positions are in use
  INT4 suppressPositions = 0;
  INT4 monthLetters = 0;  // the MONTH row is being drawn: its labels are month letters
  // SYMBOL, PROJECT, CONNECT, AREA, START or TDISPLAY was accepted: later time
  // units are refused.
  INT4 related = 0;
};
TimeScaleState& mTimeScale();

// ----------------------------------------------------------------- scale rules

// The number of given units (INDEX and TIME included) and whether they may go
// together: error 121 for an illegal combination (TIME with START or TDISPLAY, a
// pair or triple of units that are not neighbours, more than three), else 0.
void GTSUNITS(INT4& error, INT4& count);

// Gives every given unit its display code from the number of units and TDISPLAY.
void GTSLEVELS(WorkArea& WORK);

// Fills the START slot table for graph k.
void GTSSTART(INT4 k, WorkArea& WORK);

// A unit's start value for graph k (its START value, or the default) and its
// index in the unit's list: the last listed position holding the value, 1 when
// none does, 0 without a list.
void GTSUNITVAL(INT4 k, INT4 slot, INT4 listCount, INT4 list, double fallback, double& value, INT4& listIndex,
                WorkArea& WORK);

// Where graph k starts, counted in the scale's smallest unit (the START slots of
// graph k must be set); graphs is the number of graphs of the command.
double GTSSTARTPOS(INT4 k, INT4 graphs, WorkArea& WORK);

// Checks an axis id of AXIS, TICK or GRID in a time-series graph: 11 becomes 1
// on a scale of one unit; error 2 for an id the scale has no row for, else 0.
void GTSAXISID(INT4& id, INT4& error);

// Checks the positions a TICK subcommand lists for axis id k of a time-series
// graph (the value axis is not checked): whole numbers (31), at least 1 when a
// column names the axis and INDEX is not given (147), ascending (148); 0 when
// they fit.
INT4 GTSCHKTICKS(INT4 k, std::span<const double> positions, WorkArea& WORK);

// The loaded TICK item's positions that lie on the time axis of n positions
// (1 <= p <= n): the item's own run when all do, else a new run of those that do
// (count 0 when none is left).
void GTSTICKSIN(INT4 n, INT4& count, INT4& position, WorkArea& WORK);
// A TICK item that lists no positions takes the scale's own (the default-ticks
// flag set); one that lists positions keeps them (the flag cleared).
void GTSTICKDEF();

// The INDEX label of time position p.
double GTSINDEXLAB(double p, WorkArea& WORK);
// The label value of time position p for the unit being drawn: the label of the
// last scale position not beyond p; for TIME the stamp column's value in row p,
// or the missing value when the column has no row p (no label is drawn there).
double GTSLABVAL(double p, WorkArea& WORK);
// The scale's number of positions and the current unit's label run; an unknown
// current code is an internal error.
void GTSUNITSTATE(INT4& count, INT4& labels);

// Nice ticks of an INDEX or TIME scale over the range (4 to 11 ticks): a user
// minimum of axis 1 drops the low margins, a user maximum the high ones, START
// all of them.
ScaleResult GTSNICE(double minimum, double maximum);

// ------------------------------------------------------------- value checks
// The checks of the readers on the values given; each returns the message
// number of the first fault, or 0.

// A unit's list: within the unit's range (2), in order (150): INDEX strictly
// increasing without a range, the others non-decreasing.
INT4 mTimeListFault(timescale::Unit unit, std::span<const double> values);
// START's values for the given units and lists: their count (124) for graphs
// graphs, then each value (123).
INT4 mTimeStartFault(std::span<const double> values, INT4 graphs, WorkArea& WORK);
// TDISPLAY's values: 11, 12 or 13 as the number of units allows (152).
INT4 mTimeDisplayFault(std::span<const double> values);

// Days of month m (1..12) in the constant table, no leap day.
INT4 mTimeMonthDays(INT4 month);
