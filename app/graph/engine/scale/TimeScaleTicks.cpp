// Ticks and labels of the rows of a time scale (see TimeScaleTicks.h).
#include "graph/engine/scale/TimeScaleTicks.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/VariableRef.h"

namespace {

namespace ts = timescale;
using ts::Unit;

const TimeUnitRecord& Record(Unit u) { return mTimeScale().units[u]; }
bool Given(Unit u) { return Record(u).given != 0; }
bool Listed(Unit u) { return Record(u).listCount > 0; }
std::span<const double> ListOf(Unit u, const WorkArea& WORK) {
  const TimeUnitRecord& r = Record(u);
  if (r.listCount <= 0) return {};
  return {WORK.Words(r.list + 1), static_cast<size_t>(r.listCount)};
}

double Fallback(Unit u) {
  switch (u) {
    case ts::kSecond: case ts::kMinute: case ts::kHour: return 0;
    case ts::kYear: return 1900;
    default: return 1;
  }
}
// The natural cycle of a unit without a list (0: none).
INT4 NaturalCycle(Unit u) {
  switch (u) {
    case ts::kSecond: case ts::kMinute: return 60;
    case ts::kHour: return 24;
    case ts::kMonth: return 12;
    case ts::kQuarter: return 4;
    default: return 0;
  }
}
// The lowest value of a unit's natural cycle.
double CycleBottom(Unit u) { return u == ts::kSecond || u == ts::kMinute || u == ts::kHour ? 0 : 1; }

struct Start {
  double value = 0;
  INT4 index = 0;  // list index, 0 without a list
};
Start StartOf(Unit u, INT4 graph, WorkArea& WORK) {
  const TimeUnitRecord& r = Record(u);
  Start s;
  GTSUNITVAL(graph, ts::StartSlot(u), r.listCount, r.list, Fallback(u), s.value, s.index, WORK);
  return s;
}
// A unit's cycle over a higher one: its list length, else its natural cycle.
INT4 Cycle(Unit u) { return Listed(u) ? Record(u).listCount : NaturalCycle(u); }
// A unit's phase: its list index, else its start value counted from 1.
INT4 Phase(Unit u, INT4 graph, WorkArea& WORK) {
  const Start s = StartOf(u, graph, WORK);
  if (Listed(u)) return s.index;
  return static_cast<INT4>(s.value + 1 - CycleBottom(u));
}

// Ticks at 1, then s - p + 2, then every s positions, over n positions.
void FixedTicks(INT4 s, INT4 p, INT4 n, TimeTicks& t) {
  t.step = s;
  if (s <= 0) return;
  const int64_t count = (static_cast<int64_t>(p) + n - 2) / s + 1;
  for (int64_t i = 0; i < count; ++i) t.positions.push_back(i == 0 ? 1.0 : static_cast<double>(s - p + 2 + (i - 1) * s));
}

// The labels of consecutive ticks: the list cycled from the start index, or
// values counted up from the start, wrapping at the top of the natural cycle.
void CountedLabels(Unit u, INT4 graph, TimeTicks& t, WorkArea& WORK) {
  const Start s = StartOf(u, graph, WORK);
  const std::span<const double> list = ListOf(u, WORK);
  const INT4 cycle = NaturalCycle(u);
  double value = s.value;
  size_t index = s.index > 0 ? static_cast<size_t>(s.index - 1) : 0;
  for (size_t i = 0; i < t.positions.size(); ++i) {
    if (!list.empty()) {
      t.labels.push_back(list[index]);
      index = (index + 1) % list.size();
      continue;
    }
    t.labels.push_back(value);
    value += 1;
    if (cycle > 0 && value > CycleBottom(u) + cycle - 1) value = CycleBottom(u);
  }
}

// The calendar walked one day a step from graph's start date: unlisted months
// (and years) are skipped.
class CalendarWalk {
 public:
  CalendarWalk(INT4 graph, WorkArea& WORK) : months_(ListOf(ts::kMonth, WORK)), years_(ListOf(ts::kYear, WORK)) {
    day_ = static_cast<INT4>(StartOf(ts::kDay, graph, WORK).value);
    const Start month = StartOf(ts::kMonth, graph, WORK), year = StartOf(ts::kYear, graph, WORK);
    monthIndex_ = month.index > 0 ? month.index - 1 : 0;
    yearIndex_ = year.index > 0 ? year.index - 1 : 0;
    month_ = months_.empty() ? static_cast<INT4>(month.value) : static_cast<INT4>(months_[monthIndex_]);
    year_ = years_.empty() ? static_cast<INT4>(year.value) : static_cast<INT4>(years_[yearIndex_]);
  }
  INT4 Day() const { return day_; }
  INT4 Month() const { return month_; }
  INT4 Year() const { return year_; }
  void Next() {
    if (++day_ <= TimeCalendar::MonthLength(year_, month_)) return;
    day_ = 1;
    if (months_.empty()) {
      if (++month_ <= 12) return;
      month_ = 1;
    } else {
      monthIndex_ = (monthIndex_ + 1) % months_.size();
      month_ = static_cast<INT4>(months_[monthIndex_]);
      if (monthIndex_ != 0) return;
    }
    if (years_.empty()) {
      ++year_;
    } else {
      yearIndex_ = (yearIndex_ + 1) % years_.size();
      year_ = static_cast<INT4>(years_[yearIndex_]);
    }
  }

 private:
  std::span<const double> months_, years_;
  size_t monthIndex_ = 0, yearIndex_ = 0;
  INT4 day_ = 1, month_ = 1, year_ = 1900;
};

// MONTH or YEAR over days: a tick at the first position and wherever the value changes.
void CalendarTicks(Unit u, const TimeTickSetting& c, TimeTicks& t, WorkArea& WORK) {
  t.step = -1;
  CalendarWalk walk(c.graph, WORK);
  INT4 last = 0;
  for (INT4 p = 1; p <= c.positions; ++p, walk.Next()) {
    const INT4 value = u == ts::kMonth ? walk.Month() : walk.Year();
    if (p > 1 && value == last) continue;
    t.positions.push_back(p);
    t.labels.push_back(value);
    last = value;
  }
}

// The labels of DAY: days of the month of consecutive days, or its list cycled.
void DayLabels(const TimeTickSetting& c, TimeTicks& t, WorkArea& WORK) {
  if (Listed(ts::kDay)) return CountedLabels(ts::kDay, c.graph, t, WORK);
  CalendarWalk walk(c.graph, WORK);
  for (size_t i = 0; i < t.positions.size(); ++i, walk.Next()) t.labels.push_back(walk.Day());
}

void EveryPosition(INT4 n, TimeTicks& t) {
  t.step = 1;
  for (INT4 p = 1; p <= n; ++p) t.positions.push_back(p);
}

// The span and phase of a unit over the lower units given.
bool SpanOver(Unit u, INT4 g, INT4& s, INT4& p, WorkArea& WORK) {
  const auto clockOver = [&](Unit lower, Unit lowest) {
    if (Given(lowest)) {
      s = Cycle(lower) * Cycle(lowest);
      p = (Phase(lower, g, WORK) - 1) * Cycle(lowest) + Phase(lowest, g, WORK);
    } else {
      s = Cycle(lower), p = Phase(lower, g, WORK);
    }
  };
  const auto monthCycle = [](INT4 natural) { return Listed(ts::kMonth) ? Record(ts::kMonth).listCount : natural; };
  switch (u) {
    case ts::kMinute: s = Cycle(ts::kSecond), p = Phase(ts::kSecond, g, WORK); return true;
    case ts::kHour: clockOver(ts::kMinute, ts::kSecond); return true;
    case ts::kDay: clockOver(ts::kHour, ts::kMinute); return true;
    case ts::kMonth: s = Cycle(ts::kDay), p = Phase(ts::kDay, g, WORK); return true;
    case ts::kQuarter: {
      s = monthCycle(3);
      const Start m = StartOf(ts::kMonth, g, WORK);
      const INT4 inQuarter = static_cast<INT4>(m.value) % 3;
      p = Listed(ts::kMonth) ? m.index : (inQuarter == 0 ? 3 : inQuarter);
      return true;
    }
    case ts::kYear:
      if (Given(ts::kDay)) {
        const INT4 days = Cycle(ts::kDay);
        s = days * (Given(ts::kMonth) ? monthCycle(12) : 12);
        p = (Given(ts::kMonth) ? Phase(ts::kMonth, g, WORK) - 1 : 0) * days + Phase(ts::kDay, g, WORK);
      } else if (Given(ts::kMonth) && Given(ts::kQuarter)) {
        const INT4 months = monthCycle(3);
        const INT4 quarters = Listed(ts::kQuarter) ? Record(ts::kQuarter).listCount : 4;
        s = months * quarters;
        const INT4 m = Phase(ts::kMonth, g, WORK) % months;
        p = (Phase(ts::kQuarter, g, WORK) - 1) * months + (m == 0 ? months : m);
      } else if (Given(ts::kMonth)) {
        s = monthCycle(12), p = Phase(ts::kMonth, g, WORK);
      } else {
        s = Cycle(ts::kQuarter), p = Phase(ts::kQuarter, g, WORK);
      }
      return true;
    default: return false;
  }
}

// INDEX and TIME: nice ticks over the axis's range in label values.
void NiceTicks(Unit u, const TimeTickSetting& c, TimeTicks& t, WorkArea& WORK) {
  const bool indexList = u == ts::kIndex && Listed(ts::kIndex);
  double s0 = 1;
  if (u == ts::kIndex) {
    const Start s = StartOf(ts::kIndex, c.graph, WORK);
    s0 = indexList ? s.index : s.value;
  }
  t.labelOffset = s0;
  const ScaleResult r = GTSNICE(s0 - (1 - c.scaleMin), s0 - (1 - c.scaleMax));
  t.step = std::max(1.0, std::round(r.step));
  double label = std::trunc(r.tmin);
  INT4 count = r.ticks;
  const double lowest = indexList ? 1 : s0;
  while (count > 0 && label < lowest) label += t.step, --count;
  const std::span<const double> list = ListOf(ts::kIndex, WORK);
  const INT4 stamp = mTimeScale().stampColumn;
  for (INT4 i = 0; i < count; ++i, label += t.step) {
    const double position = label - s0 + 1;
    t.positions.push_back(position);
    if (u == ts::kTime) {
      const INT4 rows = stamp > 0 ? mGetRCRowCt(VT_COL, stamp) : 0;
      // A position past the stamp column's rows gets no label.
      const bool inside = position >= 1 && position <= rows;
      t.labels.push_back(inside ? WORK.Word(mGetRCAddress(VT_COL, stamp) + static_cast<INT4>(position)) : kMissingValue);
    } else if (indexList) {
      const auto m = static_cast<int64_t>(list.size());
      const int64_t k = static_cast<int64_t>(label) % m;
      t.labels.push_back(list[static_cast<size_t>((k == 0 ? m : k) - 1)]);
    } else {
      t.labels.push_back(label);
    }
  }
}

}  // namespace

TimeTicks mTimeScaleTicks(Unit u, const TimeTickSetting& c, WorkArea& WORK) {
  TimeTicks t;
  if (u >= ts::kUnitCount || !Given(u) || Record(u).level == 0) return t;
  if (u == ts::kIndex || u == ts::kTime) {
    NiceTicks(u, c, t, WORK);
    return t;
  }
  const bool calendar = (u == ts::kMonth || u == ts::kYear) && c.lowerDrawn && Given(ts::kDay) && !Listed(ts::kDay);
  if (calendar) {
    CalendarTicks(u, c, t, WORK);
    return t;
  }
  INT4 s = 0, p = 0;
  if (!c.lowerDrawn || u == ts::kSecond || !SpanOver(u, c.graph, s, p, WORK)) EveryPosition(c.positions, t);
  else FixedTicks(s, p, c.positions, t);
  if (u == ts::kDay) DayLabels(c, t, WORK);
  else CountedLabels(u, c.graph, t, WORK);
  return t;
}
