// Date/time values and the calendar (see DateTimeCalendar.h).
#include "worksheet/DateTimeCalendar.h"

#include <cmath>
#include <cstring>

#include "qvxbase.h"

namespace TimeCalendar {
namespace {

// Rounding of the fraction of a day: 0.000000005 of a day (0.0432 hundredths)
// absorbs the error of the double that holds the value.
constexpr double kRounding = 0.000000005;

constexpr INT4 kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr INT4 kMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

// A count of leap years that grows by one past every leap year: LeapCount(y + 1)
// - LeapCount(y) is 1 exactly when y is a leap year. Every fourth year up to
// 1582; the 1583 rule from there on (both forms give 396 for 1583).
int64_t LeapCount(int64_t year) {
  if (year <= 1583) return FloorDiv(year - 1, 4) + 1;
  const int64_t y = year - 1;
  const int64_t gregorian = FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
  return 396 + gregorian - 383;
}

// Signed sum of the lengths of the years from 1900 up to year - 1 (negative for a
// year before 1900: minus the lengths of the years year to 1899).
int64_t DaysBeforeYear(int64_t year) {
  return 365 * (year - 1900) + LeapCount(year) - LeapCount(1900);
}

}  // namespace

DayTime Split(double value) {
  if (!std::isfinite(value)) return {0, 0};
  if (value >= static_cast<double>(kDayLimit)) return {kDayLimit, 0};
  if (value <= -static_cast<double>(kDayLimit)) return {-kDayLimit, 0};
  const double whole = std::trunc(value);
  DayTime split{static_cast<int64_t>(whole), 0};
  if (value == whole) return split;
  double frac = std::fabs(value - whole) + (value >= 0 ? kRounding : -kRounding);
  if (value < 0 && frac > 0) {
    split.day -= 1;
    frac = 1.0 - frac;
  }
  split.hundredths = static_cast<INT4>(frac * kHundredthsPerDay);
  if (split.hundredths < 0) split.hundredths = 0;
  // A value within the rounding of the next midnight is that midnight, not 24:00.
  if (split.hundredths >= kHundredthsPerDay) {
    split.day += 1;
    split.hundredths -= kHundredthsPerDay;
  }
  return split;
}

double Combine(int64_t day, int64_t hundredths) {
  return static_cast<double>(day) + static_cast<double>(hundredths) / kHundredthsPerDay;
}

bool IsLeapYear(INT4 year) {
  if (year < 1583) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

INT4 YearLength(INT4 year) { return IsLeapYear(year) ? 366 : 365; }

INT4 MonthLength(INT4 year, INT4 month) {
  if (month < 1 || month > 12) return 0;
  return kMonthLength[month] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

INT4 DaysBeforeMonth(INT4 month) { return (month >= 1 && month <= 12) ? kDaysBefore[month] : 0; }

int64_t DayNumber(INT4 year, INT4 month, INT4 day) {
  const INT4 leapDay = (month > 2 && IsLeapYear(year)) ? 1 : 0;
  return DaysBeforeYear(year) + DaysBeforeMonth(month) + day + leapDay + 1;
}

int64_t DayNumberOfYearDay(INT4 year, INT4 dayOfYear) { return DaysBeforeYear(year) + dayOfYear + 1; }

Date DateOf(int64_t day) {
  // First guess from the mean year length of the rule in force, then the exact
  // year by at most a few steps.
  const int64_t start1583 = DayNumberOfYearDay(1583, 1);
  int64_t year = day >= start1583
                     ? 1583 + static_cast<int64_t>(std::floor((day - start1583) / 365.2425))
                     : 1583 + static_cast<int64_t>(std::floor((day - start1583) / 365.25));
  while (DaysBeforeYear(year) + 2 > day) --year;
  while (DaysBeforeYear(year + 1) + 2 <= day) ++year;
  Date date{};
  date.year = static_cast<INT4>(year);
  date.dayOfYear = static_cast<INT4>(day - (DaysBeforeYear(year) + 1));
  const INT4 leap = IsLeapYear(date.year) ? 1 : 0;
  date.month = 1;
  for (INT4 m = 12; m >= 1; --m) {
    const INT4 before = kDaysBefore[m] + (m > 2 ? leap : 0);
    if (before < date.dayOfYear) {
      date.month = m;
      date.day = date.dayOfYear - before;
      break;
    }
  }
  return date;
}

INT4 Week(INT4 dayOfYear) { return (dayOfYear - 1) / 7 + 1; }

INT4 Quarter(INT4 month) { return (month - 1) / 3 + 1; }

INT4 DayOfWeek(int64_t day) {
  // Day 0, 30 December 1899, was a Saturday (5 when Monday is 0).
  int64_t weekday = (day + 5) % 7;
  if (weekday < 0) weekday += 7;
  return static_cast<INT4>(weekday);
}

INT4 Hundredths(INT4 hour, INT4 minute, INT4 second, INT4 hundredth) {
  return hour * kHundredthsPerHour + minute * kHundredthsPerMinute + second * kHundredthsPerSecond + hundredth;
}

ClockTime ClockOf(INT4 t) {
  return {t / kHundredthsPerHour, (t % kHundredthsPerHour) / kHundredthsPerMinute,
          (t % kHundredthsPerMinute) / kHundredthsPerSecond, t % kHundredthsPerSecond};
}

}  // namespace TimeCalendar

// ------------------------------------------------------------ month and day names
namespace {

struct NameTables {
  char monthAbbrev[13][kTimeAbbrevNameMax + 1];
  char monthAbbrevCaps[13][kTimeAbbrevNameMax + 1];
  char monthFull[13][kTimeFullNameMax + 1];
  char monthFullCaps[13][kTimeFullNameMax + 1];
  char dayAbbrev[7][kTimeAbbrevNameMax + 1];
  char dayFull[7][kTimeFullNameMax + 1];
};

// The built-in English names (constant-initialised, so usable before any code runs).
NameTables g_names = {
    {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"", "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"", "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
     "NOVEMBER", "DECEMBER"},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
};

void CopyCut(char* dest, const char* source, INT4 max) {
  strncpy(dest, source ? source : "", static_cast<size_t>(max));
  dest[max] = '\0';
}

// Capitals as the system makes them (the same conversion that reading typed month
// names applies to the typed text).
void Capitals(char* text) { mStringToUpper(text); }

bool ValidMonth(INT4 month) { return month >= 1 && month <= 12; }
bool ValidWeekday(INT4 weekday) { return weekday >= 0 && weekday <= 6; }

}  // namespace

const char* mTimeMonthName(INT4 month, bool full) {
  if (!ValidMonth(month)) return "";
  return full ? g_names.monthFull[month] : g_names.monthAbbrev[month];
}

const char* mTimeMonthNameCaps(INT4 month, bool full) {
  if (!ValidMonth(month)) return "";
  return full ? g_names.monthFullCaps[month] : g_names.monthAbbrevCaps[month];
}

const char* mTimeDayName(INT4 weekday, bool full) {
  if (!ValidWeekday(weekday)) return "";
  return full ? g_names.dayFull[weekday] : g_names.dayAbbrev[weekday];
}

void mTimeSetMonthName(INT4 month, bool full, const char* name) {
  if (!ValidMonth(month)) return;
  if (full) {
    CopyCut(g_names.monthFull[month], name, kTimeFullNameMax);
    CopyCut(g_names.monthFullCaps[month], name, kTimeFullNameMax);
    Capitals(g_names.monthFullCaps[month]);
  } else {
    CopyCut(g_names.monthAbbrev[month], name, kTimeAbbrevNameMax);
    CopyCut(g_names.monthAbbrevCaps[month], name, kTimeAbbrevNameMax);
    Capitals(g_names.monthAbbrevCaps[month]);
  }
}

void mTimeSetDayName(INT4 weekday, bool full, const char* name) {
  if (!ValidWeekday(weekday)) return;
  if (full)
    CopyCut(g_names.dayFull[weekday], name, kTimeFullNameMax);
  else
    CopyCut(g_names.dayAbbrev[weekday], name, kTimeAbbrevNameMax);
}

INT4 mTimeLongestMonthName(bool full) {
  size_t longest = 0;
  for (INT4 month = 1; month <= 12; ++month) {
    const size_t length = strlen(mTimeMonthNameCaps(month, full));
    if (length > longest) longest = length;
  }
  return static_cast<INT4>(longest);
}
