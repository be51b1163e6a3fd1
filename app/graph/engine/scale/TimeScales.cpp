// The rules of a time-series plot's time scale (see TimeScales.h).
#include "graph/engine/scale/TimeScales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/TimeScaleCalendar.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/VariableRef.h"

using namespace timescale;

namespace {

// Indexed by Unit, so the entries must stay in the enum's order; UnitOfItem searches the same
// table backwards from code to unit.
constexpr INT4 kItemCodes[kUnitCount] = {73, 61, 62, 63, 64, 67, 68, 69, 74};
// Also indexed by Unit. TIME's 0 is no slot at all: GTSUNITVAL tests for 1 to 11 before it lets a
// slot reach StartIndex, which subtracts one to index the table.
constexpr INT4 kStartSlots[kUnitCount] = {7, 4, 3, 2, 1, 9, 10, 11, 0};
// The order in which START values and slots go to the units.
constexpr Unit kStartOrder[] = {kDay, kHour, kMinute, kSecond, kIndex, kMonth, kQuarter, kYear};
// February stands at 28; code that knows the year adds the leap day separately, through
// LeapsBefore or TimeCalendar::MonthLength.
constexpr INT4 kMonthTable[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Both ends are allowed values.
struct Range {
  double low, high;
};
// The natural range of a unit's values (INDEX and TIME: any).
constexpr Range kRanges[kUnitCount] = {{-1.0E300, 1.0E300}, {0, 59}, {0, 59}, {0, 23}, {1, 31},
                                       {1, 12},             {1, 4},  {1, 1.0E300}, {-1.0E300, 1.0E300}};

bool Given(Unit u) { return mTimeScale().units[u].given != 0; }
bool Listed(Unit u) { return mTimeScale().units[u].listCount > 0; }

// A count of zero or less gives an empty span before the position is used, so an unset record with
// position 0 needs no test by the caller.
std::span<const double> Run(INT4 count, INT4 position, const WorkArea& WORK) {
  if (count <= 0) return {};
  return {WORK.Words(position + 1), static_cast<size_t>(count)};
}
std::span<const double> ListOf(Unit u, const WorkArea& WORK) {
  const TimeUnitRecord& r = mTimeScale().units[u];
  return Run(r.listCount, r.list, WORK);
}

// The given calendar and clock units, smallest first.
std::vector<Unit> CalendarUnits() {
  // INDEX and TIME are left out, so the result can be shorter than the unit count; GTSUNITS uses
  // that difference to detect them in a mix. The ascending order is what IsPair, IsTriple and the
  // start computations expect.
  std::vector<Unit> units;
  for (INT4 u = kSecond; u <= kYear; ++u)
    if (Given(static_cast<Unit>(u))) units.push_back(static_cast<Unit>(u));
  return units;
}

// Order matters: the smaller unit comes first. MONTH may stand directly under YEAR, skipping
// QUARTER, but DAY may not stand under QUARTER or YEAR.
bool IsPair(Unit low, Unit high) {
  constexpr std::pair<Unit, Unit> kPairs[] = {{kSecond, kMinute}, {kMinute, kHour}, {kHour, kDay},   {kDay, kMonth},
                                              {kMonth, kQuarter}, {kQuarter, kYear}, {kMonth, kYear}};
  return std::find(std::begin(kPairs), std::end(kPairs), std::pair{low, high}) != std::end(kPairs);
}
// Being made of two legal pairs is not enough: HOUR, DAY, MONTH is refused although HOUR with DAY
// and DAY with MONTH are both in the pair table.
bool IsTriple(Unit low, Unit middle, Unit high) {
  constexpr Unit kTriples[][3] = {
      {kSecond, kMinute, kHour}, {kMinute, kHour, kDay}, {kDay, kMonth, kYear}, {kMonth, kQuarter, kYear}};
  for (const auto& t : kTriples)
    if (t[0] == low && t[1] == middle && t[2] == high) return true;
  return false;
}

// The combination error is dropped here; the count is valid even when the combination is not.
INT4 UnitCount() {
  INT4 error = 0, count = 0;
  GTSUNITS(error, count);
  return count;
}

// Index of the START value of the slot's unit for graph k, 0 for none.
INT4 StartIndex(INT4 k, INT4 slot) {
  // The slot table is filled for one graph, but this lookup serves any graph k, which DayStart
  // needs when it compares the start years of all graphs.
  const TimeScaleState& s = mTimeScale();
  INT4 j = static_cast<INT4>(s.startSlots[static_cast<size_t>(slot - 1)]);
  if (j <= 0) return 0;
  const INT4 u = UnitCount();
  const INT4 n = s.start.count;
  // A single group of values serves all graphs and keeps its index. Otherwise the place within the
  // group is kept and moved to graph k's group: with 3 units, index 5 is place 2, so for graph 3
  // it becomes 2 * 3 + 2 = 8. A multiple of the unit count is the last place, not place 0.
  if (n != u && !(u == 0 && n == 1)) j = u > 0 ? (k - 1) * u + (j % u == 0 ? u : j % u) : k;
  // An index past the values given counts as no value, so the caller's fallback applies.
  return j <= n ? j : 0;
}

// A unit's start value for graph k, replaced by its list index when it has a list.
double StartOf(Unit unit, INT4 k, double fallback, WorkArea& WORK) {
  // With the list 1, 4, 7 a start value of 7 becomes 3. The fallback is looked up in the list as
  // well, and a value not found there becomes 1, so a listed unit never yields 0.
  const TimeUnitRecord& r = mTimeScale().units[unit];
  double value = 0.0;
  INT4 index = 0;
  GTSUNITVAL(k, StartSlot(unit), r.listCount, r.list, fallback, value, index, WORK);
  return r.listCount > 0 ? index : value;
}
// Passing an empty list keeps the value itself, for callers that need a real day, month or year
// even when the unit has a list.
double RawStartOf(Unit unit, INT4 k, double fallback, WorkArea& WORK) {
  double value = 0.0;
  INT4 index = 0;
  GTSUNITVAL(k, StartSlot(unit), 0, 0, fallback, value, index, WORK);
  return value;
}

// Leap years among the years 1 .. y - 1 by the calendar's rule.
int64_t LeapsBefore(int64_t y) {
  // Up to and including 1582 every fourth year is a leap year. Later years follow the Gregorian
  // rule, counted as a difference from 1582 so that the two parts join without a gap or overlap.
  if (y <= 1583) return y <= 1 ? 0 : (y - 1) / 4;
  const auto gregorian = [](int64_t x) { return x / 4 - x / 100 + x / 400; };
  return 1582 / 4 + gregorian(y - 1) - gregorian(1582);
}

// Days of the months of a year that the scale runs through: every month, or the
// listed ones; February with its leap day.
int64_t DaysOfMonths(std::span<const double> months, INT4 year) {
  // Sums just the months passed in, so an empty prefix gives 0 and a month listed twice counts
  // twice.
  int64_t days = 0;
  for (double m : months) days += TimeCalendar::MonthLength(year, static_cast<INT4>(m));
  return days;
}
// Days of the scale's years first .. last - 1.
int64_t DaysOfYears(int64_t first, int64_t last, std::span<const double> months) {
  if (last <= first) return 0;
  // The difference of two running counts gives the leap years in first .. last - 1, without a loop
  // over the years.
  const int64_t leaps = LeapsBefore(last) - LeapsBefore(first);
  if (months.empty()) return 365 * (last - first) + leaps;
  int64_t common = 0, februaries = 0;
  for (double m : months) {
    common += kMonthTable[static_cast<INT4>(m) - 1];
    if (static_cast<INT4>(m) == 2) ++februaries;
  }
  // Each leap year adds a day for each February in the list, and none if February is not listed.
  // Months 1 and 2 over the years 2000 and 2001 give 59 * 2 + 1 * 1 = 119 days.
  return common * (last - first) + februaries * leaps;
}

// Start of a (DAY, MONTH, YEAR) scale without a DAY list, counted in days.
double DayStart(INT4 k, INT4 graphs, WorkArea& WORK) {
  // The origin of the count depends on the lists: GJULDAY's day number without MONTH and YEAR
  // lists, the first listed year with a YEAR list, and the earliest start year of all graphs with
  // a MONTH list alone.
  const INT4 day = static_cast<INT4>(RawStartOf(kDay, k, 1, WORK));
  const INT4 month = static_cast<INT4>(RawStartOf(kMonth, k, 1, WORK));
  INT4 year = static_cast<INT4>(RawStartOf(kYear, k, 1900, WORK));
  const std::span<const double> months = ListOf(kMonth, WORK);
  const std::span<const double> years = ListOf(kYear, WORK);
  if (months.empty() && years.empty()) return static_cast<double>(GJULDAY(month, day, year));
  int64_t days = day;
  // The months of the start year before the start month (or its list index).
  if (months.empty()) {
    for (INT4 m = 1; m < month; ++m) days += TimeCalendar::MonthLength(year, m);
  } else {
    // The index is at least 1 because the list is not empty, so index - 1 is a valid prefix
    // length; it covers the listed months before the start month.
    const INT4 index = static_cast<INT4>(StartOf(kMonth, k, 1, WORK));
    days += DaysOfMonths(months.first(static_cast<size_t>(index - 1)), year);
  }
  if (!years.empty()) {
    // Years between listed ones add nothing. With the years 2000 and 2003 and no MONTH list, 1
    // March 2003 is 1 + 31 + 28 days into its year plus 366 for 2000, which makes 426.
    const INT4 index = static_cast<INT4>(StartOf(kYear, k, 1900, WORK));
    for (INT4 i = 0; i + 1 < index; ++i) days += DaysOfYears(static_cast<int64_t>(years[i]),
                                                              static_cast<int64_t>(years[i]) + 1, months);
    return static_cast<double>(days);
  }
  // All graphs must count from the same year to line up on the axis. With June as the only listed
  // month and starts in 1999 and 2001, the second graph is moved by 2 * 30 = 60 days.
  int64_t earliest = year;
  for (INT4 g = 1; g <= graphs; ++g)
    earliest = std::min<int64_t>(earliest, static_cast<int64_t>(RawStartOf(kYear, g, 1900, WORK)));
  return static_cast<double>(days + DaysOfYears(earliest, year, months));
}

// Months before a start month in days (DAY and MONTH without a DAY list).
double DayMonthStart(INT4 k, WorkArea& WORK) {
  // There is no YEAR on this scale, so February has 28 days here. Day 10 of month 3 gives 31 + 28
  // + 10 = 69; without START values and lists the result is 0.
  const double day = RawStartOf(kDay, k, 0, WORK);
  const std::span<const double> months = ListOf(kMonth, WORK);
  int64_t days = 0;
  if (months.empty()) {
    const INT4 month = static_cast<INT4>(RawStartOf(kMonth, k, 0, WORK));
    for (INT4 m = 1; m < month && m <= 12; ++m) days += kMonthTable[m - 1];
  } else {
    const INT4 index = static_cast<INT4>(StartOf(kMonth, k, 0, WORK));
    for (INT4 i = 0; i + 1 < index; ++i) days += kMonthTable[static_cast<INT4>(months[i]) - 1];
  }
  return day + static_cast<double>(days);
}

// A month's place within its quarter, 1 .. 3.
double InQuarter(double month) {
  // Month 5 gives 2; month 12 leaves remainder 0 and gives 3.
  const INT4 m = static_cast<INT4>(month) % 3;
  return m == 0 ? 3 : m;
}

double SingleUnitStart(INT4 k, WorkArea& WORK) {
  // Reads the START values directly instead of through the slot table: with at most one unit,
  // value k belongs to graph k, or value 1 to all graphs when just one was given.
  const TimeScaleState& s = mTimeScale();
  const INT4 u = UnitCount();
  if (s.start.given != 0 && s.start.count > 0) {
    const INT4 n = s.start.count;
    const INT4 j = (n == u || (u == 0 && n == 1)) ? 1 : k;
    return j <= n ? WORK.Word(s.start.values + j) : 0.0;
  }
  // Defaults without START: 0 for the clock units, 1900 for YEAR and 1 for the others, a scale
  // without any unit included.
  if (Given(kSecond) || Given(kMinute) || Given(kHour)) return 0.0;
  return Given(kYear) ? 1900.0 : 1.0;
}

double PairStart(Unit low, Unit high, INT4 k, WorkArea& WORK) {
  // Months differ in length, so unlisted days cannot use the fixed cycle below. With a DAY list
  // each month has the same number of positions and the cycle works.
  if (low == kDay && high == kMonth && !Listed(kDay)) return DayMonthStart(k, WORK);
  const bool monthQuarter = low == kMonth && high == kQuarter;
  const double lowFallback = low == kMonth || low == kQuarter ? 1 : 0;
  const double highFallback = high == kYear ? 1900 : (monthQuarter ? 1 : 0);
  double l = StartOf(low, k, lowFallback, WORK);
  const double h = StartOf(high, k, highFallback, WORK);
  // The quarter already accounts for the months before it, so the month is reduced to its place
  // inside the quarter: month 5 of quarter 2 gives (2 - 1) * 3 + 2 = 5.
  if (monthQuarter && !Listed(kMonth)) l = InQuarter(l);
  // The cycle is the number of low-unit positions in one high unit; 60 fits SECOND and MINUTE. A
  // list on the low unit replaces the natural length by its number of values, matching the list
  // index that StartOf returns.
  double cycle = 60;
  if (Listed(low)) cycle = mTimeScale().units[low].listCount;
  else if (low == kHour) cycle = 24;
  else if (monthQuarter) cycle = 3;
  else if (low == kMonth) cycle = 12;
  else if (low == kQuarter) cycle = 4;
  // HOUR 5 on DAY 2 gives (2 - 1) * 24 + 5 = 29.
  return (h - 1) * cycle + l;
}

double TripleStart(Unit low, Unit middle, Unit high, INT4 k, INT4 graphs, WorkArea& WORK) {
  // Unlisted days run through months and years of unequal length, so they are counted on the
  // calendar rather than by cycles.
  if (low == kDay && !Listed(kDay)) return DayStart(k, graphs, WORK);
  const bool calendar = high == kYear;
  const double highFallback = calendar ? 1900 : (high == kDay ? 1 : 0);
  double l = StartOf(low, k, calendar ? 1 : 0, WORK);
  const double m = StartOf(middle, k, calendar ? 1 : 0, WORK);
  const double h = StartOf(high, k, highFallback, WORK);
  double cycleLow = 60, cycleMiddle = 60;
  if (low == kMonth) {
    if (!Listed(kMonth)) l = InQuarter(l);
    cycleLow = 3, cycleMiddle = 4;
  } else if (low == kDay) {
    cycleMiddle = 12;
  } else if (low == kMinute) {
    cycleMiddle = 24;
  }
  // List lengths override the natural cycles last, after the chain above has set them. For a DAY
  // scale this always sets cycleLow, since unlisted days have returned earlier.
  if (Listed(low)) cycleLow = mTimeScale().units[low].listCount;
  if (Listed(middle)) cycleMiddle = mTimeScale().units[middle].listCount;
  // MINUTE 30, HOUR 5, DAY 2 gives ((2 - 1) * 24 + 5) * 60 + 30 = 1770.
  return ((h - 1) * cycleMiddle + m) * cycleLow + l;
}

}  // namespace

namespace timescale {

INT4 ItemCode(Unit unit) { return unit < kUnitCount ? kItemCodes[unit] : 0; }
// The result must be tested against kUnitCount before it indexes the unit array, which has no
// entry for that value.
Unit UnitOfItem(INT4 code) {
  for (INT4 u = 0; u < kUnitCount; ++u)
    if (kItemCodes[u] == code) return static_cast<Unit>(u);
  return kUnitCount;
}
INT4 StartSlot(Unit unit) { return unit < kUnitCount ? kStartSlots[unit] : 0; }

}  // namespace timescale

// One state shared by the whole program; the reference gives direct write access, so a change made
// through it is seen by all the rules here.
TimeScaleState& mTimeScale() {
  static TimeScaleState state;
  return state;
}

INT4 mTimeMonthDays(INT4 month) { return month >= 1 && month <= 12 ? kMonthTable[month - 1] : 0; }

void GTSUNITS(INT4& error, INT4& count) {
  const TimeScaleState& s = mTimeScale();
  // The count is set whatever the error turns out to be, because UnitCount relies on it.
  count = 0;
  for (const TimeUnitRecord& r : s.units) count += r.given != 0 ? 1 : 0;
  error = 0;
  const std::vector<Unit> units = CalendarUnits();
  // False as soon as INDEX or TIME is among the given units, which refuses either of them in a
  // pair or triple. It is also tested before units[0] and units[1] are read, so those entries are
  // known to exist.
  const bool calendarOnly = static_cast<INT4>(units.size()) == count;
  if (Given(kTime) && (s.start.given != 0 || s.display.given != 0)) error = msg::kTimeSeriesCombination;
  else if (count == 2 && !(calendarOnly && IsPair(units[0], units[1]))) error = msg::kTimeSeriesCombination;
  else if (count == 3 && !(calendarOnly && IsTriple(units[0], units[1], units[2]))) error = msg::kTimeSeriesCombination;
  else if (count > 3) error = msg::kTimeSeriesCombination;
}

void GTSLEVELS(WorkArea& WORK) {
  TimeScaleState& s = mTimeScale();
  // Without TDISPLAY all rows show; with it, just the rows it names.
  bool low = true, middle = true, top = true;
  if (s.display.given != 0) {
    low = middle = top = false;
    for (double v : Run(s.display.count, s.display.values, WORK)) {
      if (v == kLevelLow) low = true;
      else if (v == kLevelMiddle) middle = true;
      else top = true;
    }
  }
  // A hidden row keeps its code with the sign reversed, so it can still be told which row it is.
  const auto set = [](Unit u, INT4 code, bool shown) { mTimeScale().units[u].level = shown ? code : -code; };
  const INT4 count = UnitCount();
  // A scale without any given unit is treated as INDEX.
  if (count == 0) return set(kIndex, kLevelSingle, low);
  if (count == 1) {
    constexpr Unit kOrder[] = {kIndex, kSecond, kMinute, kHour, kDay, kMonth, kQuarter, kYear, kTime};
    for (Unit u : kOrder)
      if (Given(u)) return set(u, kLevelSingle, low);
    return;
  }
  // Units come smallest first, so two units take the low and middle codes and the top code is used
  // with three.
  const std::vector<Unit> units = CalendarUnits();
  constexpr INT4 kCodes[] = {kLevelLow, kLevelMiddle, kLevelTop};
  const bool shown[] = {low, middle, top};
  for (size_t i = 0; i < units.size() && i < 3; ++i) set(units[i], kCodes[i], shown[i]);
}

void GTSSTART(INT4 k, WorkArea&) {
  TimeScaleState& s = mTimeScale();
  // Must come first: a zero slot also marks a unit that has not received its value yet.
  s.startSlots.fill(0.0);
  if (s.start.given == 0) return;
  const INT4 u = UnitCount();
  const INT4 n = s.start.count;
  INT4 first = k, last = k;
  // One group of values is shared by all graphs; otherwise graph k owns values (k - 1) * u + 1 to
  // k * u.
  if (n == u || (u == 0 && n == 1)) first = 1, last = n;
  else if (u > 0) first = (k - 1) * u + 1, last = k * u;
  for (INT4 j = first; j <= last; ++j) {
    if (u == 0) {
      s.startSlots[StartSlot(kIndex) - 1] = j;
      continue;
    }
    // Each value goes to the first given unit in kStartOrder that is still empty. With DAY, MONTH
    // and YEAR, graph 2 owns values 4, 5 and 6, which go to DAY, MONTH and YEAR in turn.
    for (Unit unit : kStartOrder) {
      double& slot = s.startSlots[static_cast<size_t>(StartSlot(unit) - 1)];
      if (Given(unit) && slot == 0.0) {
        slot = j;
        break;
      }
    }
  }
}

void GTSUNITVAL(INT4 k, INT4 slot, INT4 listCount, INT4 list, double fallback, double& value, INT4& listIndex,
                WorkArea& WORK) {
  const INT4 j = slot >= 1 && slot <= 11 ? StartIndex(k, slot) : 0;
  value = j > 0 ? WORK.Word(mTimeScale().start.values + j) : fallback;
  listIndex = 0;
  if (listCount <= 0) return;
  // Stands when the search finds nothing, so callers can subtract one from the index without a
  // check.
  listIndex = 1;
  const std::span<const double> values = Run(listCount, list, WORK);
  // Searching from the end makes the last duplicate win: value 1 in the list 1, 1, 2 gives index
  // 2.
  for (size_t i = values.size(); i-- > 0;)
    if (values[i] == value) {
      listIndex = static_cast<INT4>(i + 1);
      break;
    }
}

double GTSSTARTPOS(INT4 k, INT4 graphs, WorkArea& WORK) {
  const std::vector<Unit> units = CalendarUnits();
  // Tested on the full unit count, because INDEX and TIME do not appear in the calendar units. The
  // final 1.0 is reached when the count is above one but no two or three calendar units are given.
  if (UnitCount() <= 1) return SingleUnitStart(k, WORK);
  if (units.size() == 2) return PairStart(units[0], units[1], k, WORK);
  if (units.size() == 3) return TripleStart(units[0], units[1], units[2], k, graphs, WORK);
  return 1.0;
}

void GTSAXISID(INT4& id, INT4& error) {
  error = 0;
  // A negative id names the axis by a column and is passed through unchanged.
  if (id < 0) return;
  const INT4 valueAxis = mGraphOptions().switches.transpose != 0 ? 1 : 2;
  // The value axis is always allowed. This has to precede the switch, where id 1 is refused on a
  // scale of several rows although it is the value axis of a transposed graph.
  if (id == valueAxis) return;
  const INT4 c = UnitCount();
  // The caller's id is changed here, and the switch then checks it as id 1.
  if (id == kLevelLow && c < 2) id = 1;
  bool valid = false;
  switch (id) {
    case 1: valid = c < 2; break;
    case 2: valid = true; break;
    case kLevelLow: valid = true; break;
    case kLevelMiddle: valid = c >= 2; break;
    case kLevelTop: valid = c == 3; break;
    default: valid = false;
  }
  if (!valid) error = msg::kIllegalArgument;
}

INT4 GTSCHKTICKS(INT4 k, std::span<const double> positions, WorkArea& WORK) {
  const graphopt::GraphOptionState& opt = mGraphOptions();
  if (k == (opt.switches.transpose != 0 ? 1 : 2)) return 0;
  if (k < 0) {
    PanelAxis x, y, z;
    GETPANEL(opt.panel > 0 ? opt.panel : 1, x, y, z, WORK);
    // The column names the value axis if it is the panel's y column, or its x column when no y
    // column is set; such ticks are not checked.
    if (-k == (y.column != 0 ? y.column : x.column)) return 0;
  }
  const double tolerance = graphopt::F(0.01f);
  for (size_t i = 0; i < positions.size(); ++i) {
    const double p = positions[i];
    // Positions within 0.01 of a whole number pass: 3.005 is accepted, 3.02 is not.
    if (std::fabs(p - std::round(p)) > tolerance) return msg::kNonIntegerValue;
    if (!Given(kIndex) && k < 0 && p < 1.0) return msg::kInvalidTicks;
    // Equal neighbours pass. The tests run position by position, so the first bad position decides
    // which message is returned.
    if (i > 0 && p < positions[i - 1]) return msg::kCategoricalTicksOrder;
  }
  return 0;
}

void GTSTICKSIN(INT4 n, INT4& count, INT4& position, WorkArea& WORK) {
  const graphopt::TickOptions& tick = mGraphOptions().tick;
  count = tick.positionCount;
  position = tick.positionIndex;
  const std::span<const double> given = Run(tick.positionCount, tick.positionIndex, WORK);
  std::vector<double> inside;
  for (double p : given)
    if (p >= 1 && p <= n) inside.push_back(p);
  // Nothing was dropped, so the outputs keep naming the item's own run and no work space is taken.
  if (inside.size() == given.size()) return;
  count = static_cast<INT4>(inside.size());
  // Cleared before the empty case returns, so a count of 0 never goes with the old run's position.
  position = 0;
  if (count == 0) return;
  WRKGET(count, kWorkDoubles, position, WORK);
  if (Failed()) return;
  // The word at the position holds the count and the values follow it, the layout that Run reads.
  WORK.SetWord(position, count);
  for (INT4 i = 0; i < count; ++i) WORK.SetWord(position + 1 + i, inside[static_cast<size_t>(i)]);
}

void GTSTICKDEF() {
  TimeScaleState& s = mTimeScale();
  graphopt::TickOptions& tick = mGraphOptions().tick;
  if (tick.positionCount > 0) {
    s.defaultTicks = 0;
    return;
  }
  // The item shares the scale's run instead of copying it. From here on it looks like an item that
  // lists positions, so a second call on the same item would clear the default flag.
  tick.positionCount = s.positionCount;
  tick.positionIndex = s.positions;
  s.defaultTicks = 1;
}

double GTSINDEXLAB(double p, WorkArea& WORK) {
  const double v = p + mTimeScale().indexOffset - 1.0;
  const std::span<const double> list = ListOf(kIndex, WORK);
  if (list.empty()) return v;
  const auto m = static_cast<int64_t>(list.size());
  // The list repeats along the axis: with 3 values, 4 shows the first again, while 3 leaves
  // remainder 0 and shows the third. Negative values use their magnitude, and fractions are cut
  // off.
  int64_t i = static_cast<int64_t>(std::fabs(v)) % m;
  if (i == 0) i = m;
  return list[static_cast<size_t>(i - 1)];
}

double GTSLABVAL(double p, WorkArea& WORK) {
  const TimeScaleState& s = mTimeScale();
  const Unit unit = UnitOfItem(s.currentCode);
  if (unit == kTime) {
    // Only rows the stamp column has: a position past its end gets no label.
    if (s.stampColumn <= 0 || p < 1.0 || p != std::trunc(p)) return kMissingValue;
    const INT4 rows = mGetRCRowCt(VT_COL, s.stampColumn);
    if (p > rows) return kMissingValue;
    return WORK.Word(mGetRCAddress(VT_COL, s.stampColumn) + static_cast<INT4>(p));
  }
  // The test for an unknown unit must stay first, since the next one indexes the unit array.
  if (unit == kUnitCount || s.units[unit].labels == 0 || s.positionCount <= 0) return 0.0;
  const std::span<const double> positions = Run(s.positionCount, s.positions, WORK);
  // Needs ascending positions. With 1, 32, 60 and p = 40 the search stops at 60 and the label of
  // 32 is taken; a p before the first position takes the first label.
  const auto after = std::upper_bound(positions.begin(), positions.end(), p);
  const size_t i = after == positions.begin() ? 0 : static_cast<size_t>(after - positions.begin() - 1);
  return WORK.Word(s.units[unit].labels + 1 + static_cast<INT4>(i));
}

void GTSUNITSTATE(INT4& count, INT4& labels) {
  const TimeScaleState& s = mTimeScale();
  const Unit unit = UnitOfItem(s.currentCode);
  // Cleared first, so the caller gets zeros when the current code is unknown.
  count = labels = 0;
  if (unit == kUnitCount) return REPERR(msg::kUnnumbered, sev::kSevere);
  count = s.positionCount;
  labels = s.units[unit].labels;
}

ScaleResult GTSNICE(double minimum, double maximum) {
  using graphopt::F;
  ScaleInputs in;
  in.nmin = 4;
  in.nmax = 11;
  in.dmin = minimum;
  in.dmax = maximum;
  in.mnls = F(0.15f), in.mxls = F(0.03f), in.mnus = F(0.02f), in.mxus = F(0.15f);
  in.toll = in.tolu = F(0.99f);
  in.tolerance = F(1.0E-12f);
  const graphopt::RegionDefaults& regions = mGraphOptions().regions;
  const bool started = mTimeScale().start.given != 0;
  // Index 0 is axis 1. A START value clears all four margins, since both conditions include it.
  if (started || regions.rangeMin[0] != kMissingValue) in.mnls = in.mnus = 0.0;
  if (started || regions.rangeMax[0] != kMissingValue) in.mxls = in.mxus = 0.0;
  return GSCALE(in);
}

INT4 mTimeListFault(Unit unit, std::span<const double> values) {
  const Range r = kRanges[unit];
  // The whole list is checked for range before order, so the DAY list 5, 40, 3 reports the range
  // and not the order.
  for (double v : values)
    if (v < r.low || v > r.high) return msg::kIllegalArgument;
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] < values[i - 1]) return msg::kTimeSeriesConstantsOrder;
    if (unit == kIndex && values[i] == values[i - 1]) return msg::kTimeSeriesConstantsOrder;
  }
  return 0;
}

INT4 mTimeDisplayFault(std::span<const double> values) {
  const INT4 u = UnitCount();
  for (double v : values) {
    const bool known = v == kLevelLow || v == kLevelMiddle || v == kLevelTop;
    // One unit allows just the low code, two units the low and middle, and three units all of
    // them.
    if (!known || (u <= 1 && v != kLevelLow) || (u < 3 && v == kLevelTop)) return msg::kInvalidTimeScale;
  }
  return 0;
}

namespace {

// One START value for its unit; month is the month of the value's group so far
// (0 before MONTH's value).
bool StartValueFits(Unit unit, double v, std::span<const double> rest, INT4& month, WorkArea& WORK) {
  const std::span<const double> list = ListOf(unit, WORK);
  if (!list.empty()) {
    // A listed unit accepts exactly its listed values. The month is still recorded, because a
    // QUARTER value later in the group is checked against it.
    if (std::find(list.begin(), list.end(), v) == list.end()) return false;
    if (unit == kMonth) month = static_cast<INT4>(v);
    return true;
  }
  switch (unit) {
    case kIndex: return true;
    case kDay: {
      INT4 length = 31;
      // DAY and MONTH are legal together just as DAY, MONTH or DAY, MONTH, YEAR, and the caller
      // has already checked the combination. So the next value is the month and the one after it
      // the year. Day 29 of February passes with a leap year and fails when no YEAR is given.
      if (Given(kMonth) && !rest.empty()) {
        if (rest[0] < 1 || rest[0] > 12) return false;
        const INT4 m = static_cast<INT4>(rest[0]);
        length = mTimeMonthDays(m);
        if (m == 2 && Given(kYear) && rest.size() > 1 && rest[1] >= 1 && GLEAPYR(static_cast<INT4>(rest[1])) != 0)
          length = 29;
      }
      return v >= 1 && v <= length;
    }
    case kMonth:
      if (v < 1 || v > 12) return false;
      month = static_cast<INT4>(v);
      return true;
    case kQuarter:
      if (v < 1 || v > 4) return false;
      // The quarter must contain the group's month: month 8 requires (8 - 1) / 3 + 1 = 3. MONTH
      // comes before QUARTER in the caller's order, so the month is already known.
      return !Given(kMonth) || month == 0 || v == (month - 1) / 3 + 1;
    default: return v >= kRanges[unit].low && v <= kRanges[unit].high;
  }
}

}  // namespace

INT4 mTimeStartFault(std::span<const double> values, INT4 graphs, WorkArea& WORK) {
  INT4 error = 0, u = 0;
  GTSUNITS(error, u);
  if (error != 0) return error;
  const auto n = static_cast<INT4>(values.size());
  const INT4 groups = u > 0 ? n / u : n;
  const INT4 remainder = u > 0 ? n % u : 0;
  // START gives either one group for all graphs or one group per graph: 3 units and 2 graphs take
  // 3 or 6 values, while 4 leave a remainder and are refused.
  if ((groups != 1 && groups != graphs) || remainder != 0) return msg::kStartParameterCount;
  if (u == 0) return 0;
  // For each legal combination this must give the same order as kStartOrder, or a value would be
  // checked for one unit and used for another. INDEX may stand elsewhere because it is never
  // combined.
  constexpr Unit kOrder[] = {kIndex, kDay, kHour, kMinute, kSecond, kMonth, kQuarter, kYear};
  for (INT4 g = 0; g < groups; ++g) {
    const std::span<const double> group = values.subspan(static_cast<size_t>(g * u), static_cast<size_t>(u));
    // Reset for each group, so a quarter is not compared with the month of the graph before.
    INT4 month = 0;
    size_t i = 0;
    for (Unit unit : kOrder) {
      if (!Given(unit) || i >= group.size()) continue;
      if (!StartValueFits(unit, group[i], group.subspan(i + 1), month, WORK)) return msg::kStartOutOfRange;
      ++i;
    }
  }
  return 0;
}
