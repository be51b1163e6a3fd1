// mTimeCls: the clock, calendar arithmetic in units, counting the values of a
// regular pattern, and the unit and span that describe a set of values.
//
// Units are the component kinds: 1 year, 2 and 3 quarter, 4 to 6 month, 7 and 8
// week, 9 day, 10 hour, 11 minute, 12 second, 13 hundredth of a second. Any other
// unit leaves values unchanged.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/DateTimePlatform.h"
#include "qvxconsts.h"

namespace {

using namespace TimeCalendar;

constexpr double kRounding = 0.000000005;

// Finite and not the missing value itself, unlike the command kit's test (a layer
// above): a finite value above the missing value still counts, -infinity does not.
bool IsFiniteNotMissing(double value) { return std::isfinite(value) && value != kMissingValue; }

int64_t ClampDay(int64_t day) { return std::clamp<int64_t>(day, -kDayLimit, kDayLimit); }

// A count of whole units, truncated toward zero and kept within a range where no
// later step overflows (far beyond any calendar the values can hold).
int64_t WholeCount(double count, int64_t limit) {
  const double whole = std::trunc(count);
  if (whole > static_cast<double>(limit)) return limit;
  if (whole < -static_cast<double>(limit)) return -limit;
  return static_cast<int64_t>(whole);
}

// Hundredths in one clock unit (units 10 to 13).
INT4 ClockUnit(INT4 unit) {
  switch (unit) {
    case kTimeHour: return kHundredthsPerHour;
    case kTimeMinute: return kHundredthsPerMinute;
    case kTimeSecond: return kHundredthsPerSecond;
    case kTimeHundredth: return 1;
    default: return 0;
  }
}

// The day number months later, the day cut to the length of the new month.
int64_t AddMonths(const Date& date, int64_t months) {
  int64_t m = date.month + months;
  int64_t year = date.year;
  if (m > 0) {
    year += (m - 1) / 12;
  } else {
    year += m / 12 - 1;
    m = m % 12 + 12;
  }
  INT4 month = static_cast<INT4>(m % 12);
  if (month == 0) month = 12;
  const INT4 y = static_cast<INT4>(year);
  const INT4 day = std::min(date.day, MonthLength(y, month));
  return DayNumber(y, month, day);
}

}  // namespace

// ------------------------------------------------------------------------ clock
double mTimeCls::Now() const {
  TimeClockReading clock{};
  mTimeReadClock(&clock);
  // A clock year from 1970 to 1990 counts as 2070 to 2090.
  const INT4 year = centuryBase + clock.yearsSince1900 + (clock.yearsSince1900 <= 90 ? 100 : 0);
  return Combine(DayNumberOfYearDay(year, clock.dayOfYear), Hundredths(clock.hour, clock.minute, clock.second, 0));
}

double mTimeCls::TimeNow() const {
  const DayTime now = Split(Now());
  return static_cast<double>(now.hundredths) / kHundredthsPerDay + kRounding;
}

double mTimeCls::Today() const { return static_cast<double>(Split(Now()).day); }

// --------------------------------------------------------------------- add units
double mTimeCls::AddUnits(double count, INT4 unit, double value, double* result) const {
  // There is nothing to move when the value or the count is missing.
  if (!IsFiniteNotMissing(value) || !IsFiniteNotMissing(count)) {
    if (result) *result = kMissingValue;
    return kMissingValue;
  }
  DayTime split = Split(value);
  const Date date = DateOf(split.day);
  switch (unit) {
    case kTimeYear: {
      const INT4 year = static_cast<INT4>(date.year + WholeCount(count, 10000000));
      split.day = DayNumber(year, date.month, date.day);  // 29 February + 1 year is 1 March
      break;
    }
    case kTimeQuarter:
    case kTimeQuarterFirst:
      split.day = AddMonths(date, 3 * WholeCount(count, 40000000));
      break;
    case kTimeMonth:
    case kTimeMonthAbbrev:
    case kTimeMonthFull:
      split.day = AddMonths(date, WholeCount(count, 120000000));
      break;
    case kTimeWeek:
    case kTimeWeekFirst:
      split.day += 7 * WholeCount(count, kDayLimit);
      break;
    case kTimeDay:
      split.day += WholeCount(count, 2 * kDayLimit);
      break;
    case kTimeHour:
    case kTimeMinute:
    case kTimeSecond:
    case kTimeHundredth: {
      // The full count, not truncated; floor division keeps the time of day forward.
      const double t = split.hundredths + count * ClockUnit(unit);
      const double days = std::floor(t / kHundredthsPerDay);
      if (!(std::fabs(days) <= static_cast<double>(kDayLimit))) {  // beyond any calendar
        split.day = days > 0 ? kDayLimit : -kDayLimit;
        split.hundredths = 0;
        break;
      }
      const double rest = std::trunc(t - days * kHundredthsPerDay);
      split.day += static_cast<int64_t>(days);
      split.hundredths = static_cast<INT4>(std::clamp(rest, 0.0, static_cast<double>(kHundredthsPerDay - 1)));
      break;
    }
    default:
      break;
  }
  const double moved = Combine(ClampDay(split.day), split.hundredths);
  if (result) *result = moved;
  return moved;
}

// -------------------------------------------------------------------- count steps
INT4 mTimeCls::CountSteps(double start, double end, double step, INT4 unit) const {
  // A step of zero would never pass the end; missing bounds or step give no pattern.
  if (step == 0 || !IsFiniteNotMissing(start) || !IsFiniteNotMissing(end) || !IsFiniteNotMissing(step)) return 0;
  double d = end - start;
  d += d >= 0 ? kRounding : -kRounding;
  const DayTime span = Split(d);
  const Date s = DateOf(Split(start).day);
  const Date e = DateOf(Split(end).day);
  const int64_t years = static_cast<int64_t>(e.year) - s.year;
  double extent = 0;
  switch (unit) {
    case kTimeYear: extent = static_cast<double>(years); break;
    case kTimeQuarter:
    case kTimeQuarterFirst:
      extent = years == 0 ? static_cast<double>((e.month - s.month) / 3)
                          : static_cast<double>((years - 1) * 4 + (12 - s.month + e.month) / 3);
      break;
    case kTimeMonth:
    case kTimeMonthAbbrev:
    case kTimeMonthFull:
      extent = years == 0 ? static_cast<double>(e.month - s.month)
                          : static_cast<double>((years - 1) * 12 + 12 - s.month + e.month);
      break;
    case kTimeWeek:
    case kTimeWeekFirst: extent = d / 7; break;
    case kTimeDay: extent = d; break;
    case kTimeHour: extent = static_cast<double>(span.day * 24 + span.hundredths / kHundredthsPerHour); break;
    case kTimeMinute: extent = static_cast<double>(span.day * 1440 + span.hundredths / kHundredthsPerMinute); break;
    case kTimeSecond: extent = static_cast<double>(span.day * 86400 + span.hundredths / kHundredthsPerSecond); break;
    case kTimeHundredth:
      extent = static_cast<double>(span.day) * kHundredthsPerDay + span.hundredths;
      break;
    default: break;
  }
  const double count = std::clamp(std::trunc(extent / step + 1), static_cast<double>(INT_MIN + 1),
                                  static_cast<double>(INT_MAX));
  const INT4 n = static_cast<INT4>(count);
  const double last = AddUnits((count - 1) * step, unit, start, nullptr);
  return last > end ? n - 1 : n;
}

// -------------------------------------------------------------------- count units
void mTimeCls::CountUnits(double start, double end, INT4 unit, double* count) const {
  *count = 0;
  if (end < start) return;
  const DayTime span = Split(end - start + kRounding);
  const ClockTime clock = ClockOf(span.hundredths);
  const DayTime startSplit = Split(start), endSplit = Split(end);
  const Date s = DateOf(startSplit.day);
  const Date e = DateOf(endSplit.day);
  const double years = static_cast<double>(e.year) - s.year;
  const double days = static_cast<double>(span.day);
  switch (unit) {
    case kTimeYear: *count = years; break;
    case kTimeQuarter:
    case kTimeQuarterFirst:
      *count = years == 0 ? Quarter(e.month) - Quarter(s.month) + 1
                          : (years - 1) * 4 + (5 - Quarter(s.month)) + Quarter(e.month);
      break;
    case kTimeMonth:
    case kTimeMonthAbbrev:
    case kTimeMonthFull:
      *count = years == 0 ? e.month - s.month + 1 : (years - 1) * 12 + (13 - s.month) + e.month;
      break;
    case kTimeWeek:
    case kTimeWeekFirst: {
      const INT4 sw = Week(s.dayOfYear), ew = Week(e.dayOfYear);
      *count = years == 0 ? ew - sw + 1 : (years - 1) * 53 + (54 - sw) + ew;
      break;
    }
    case kTimeDay: *count = static_cast<double>(endSplit.day - startSplit.day + 1); break;
    case kTimeHour: *count = days * 24 + clock.hour; break;
    case kTimeMinute: *count = days * 1440 + clock.hour * 60 + clock.minute; break;
    case kTimeSecond: *count = days * 86400 + clock.hour * 3600 + clock.minute * 60 + clock.second; break;
    case kTimeHundredth:
      *count = days * kHundredthsPerDay + static_cast<double>(span.hundredths);
      break;
    default: break;
  }
}

// -------------------------------------------------------------------------- scale
namespace {

// The fields compared between values, finest first, with the unit each stands for.
struct ScaleFields {
  INT4 value[7];
};
constexpr INT4 kScaleUnits[7] = {kTimeHundredth, kTimeSecond, kTimeMinute, kTimeHour, kTimeDay, kTimeMonth,
                                 kTimeYear};

ScaleFields ScaleFieldsOf(double value) {
  const DayTime split = Split(value);
  const Date date = DateOf(split.day);
  const ClockTime clock = ClockOf(split.hundredths);
  return {{clock.hundredth, clock.second, clock.minute, clock.hour, date.day, date.month, date.year}};
}

// The unit of the finest field in which two values differ; 0 when none does.
INT4 DifferenceLevel(const ScaleFields& a, const ScaleFields& b) {
  for (INT4 i = 0; i < 7; ++i)
    if (a.value[i] != b.value[i]) return kScaleUnits[i];
  return 0;
}

}  // namespace

INT4 mTimeCls::Scale(const double* values, INT4 n, const TimeFormatRecord* record, double* minimum, double* span) {
  *minimum = 0;
  *span = 0;
  Unpack(record);
  INT4 finest = 0;
  for (INT4 i = 0; i < componentCount; ++i) finest = std::max(finest, components[i].kind);
  double low = 0, high = 0;
  INT4 level = 0;
  if (n > 1) {
    high = values[0] == kMissingValue ? -values[0] : values[0];
    low = values[0];
    // Values are compared with the first value present: a missing first value has
    // no calendar fields to compare with.
    bool haveReference = values[0] != kMissingValue;
    ScaleFields reference = haveReference ? ScaleFieldsOf(values[0]) : ScaleFields{};
    for (INT4 i = 1; i < n; ++i) {
      const double v = values[i];
      if (v == kMissingValue) continue;
      high = std::max(high, v);
      low = std::min(low, v);
      const ScaleFields fields = ScaleFieldsOf(v);
      if (!haveReference) {
        reference = fields;
        haveReference = true;
        continue;
      }
      level = std::max(level, DifferenceLevel(reference, fields));
    }
  }
  if (low == kMissingValue) low = high = 0;
  const INT4 unit = (level != 0 && level < finest) ? level : finest;
  CountUnits(low, high, unit, span);
  *minimum = low;
  return unit;
}
