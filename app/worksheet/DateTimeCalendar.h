// Date/time values and the calendar behind them.
//
// A date/time value is a double: its integer part counts days from 30 December
// 1899 (day 0; 1 January 1900 is day 2, earlier dates are negative) and its
// fraction is the time of day in hundredths of a second / 8,640,000. Nothing finer
// than a hundredth is represented.
//
// The calendar: from 1583 on a year is a leap year when it is divisible by 4 and
// not by 100, or divisible by 400; before 1583 every year divisible by 4 is one.
// The rule changes between 1582 and 1583 and no days are dropped.
//
// Also here: the month and day name tables, global to the program (English until
// the locale's names replace them at start-up).
#pragma once
#include <cstdint>

#include "qvxtypes.h"

namespace TimeCalendar {

constexpr INT4 kHundredthsPerDay = 8640000;
constexpr INT4 kHundredthsPerHour = 360000;
constexpr INT4 kHundredthsPerMinute = 6000;
constexpr INT4 kHundredthsPerSecond = 100;

// Day numbers are kept within +-kDayLimit (about 2.7 million years either way):
// splitting a value beyond that clamps its day, so that no calendar computation
// overflows whatever double it is handed.
constexpr int64_t kDayLimit = 1000000000;

// A value split into its day and its time of day.
struct DayTime {
  int64_t day;
  INT4 hundredths;  // 0 .. 8,639,999
};

// The date of a day number.
struct Date {
  INT4 year;
  INT4 month;      // 1..12
  INT4 day;        // 1..31
  INT4 dayOfYear;  // 1..366
};

// The time of day of a count of hundredths.
struct ClockTime {
  INT4 hour, minute, second, hundredth;
};

// Splits a value into day and hundredths: the day is the value truncated toward
// zero, the fraction (rounded by 0.000000005 away from zero) counted forward from
// midnight, so -0.25 is day -1 at 18:00. Non-finite values split as day 0.
DayTime Split(double value);
// day + hundredths / 8,640,000.
double Combine(int64_t day, int64_t hundredths);

bool IsLeapYear(INT4 year);
INT4 YearLength(INT4 year);
INT4 MonthLength(INT4 year, INT4 month);  // 0 for a month outside 1..12
// Days of the year before the first of the month (ordinary year); month 1..12.
INT4 DaysBeforeMonth(INT4 month);

// Day number of (year, month, day); the day is not checked against the month's
// length, so 29 February of an ordinary year is 1 March. Month 1..12.
int64_t DayNumber(INT4 year, INT4 month, INT4 day);
// Day number of (year, day of the year counted from 1).
int64_t DayNumberOfYearDay(INT4 year, INT4 dayOfYear);
// Date of a day number (the same result as walking year by year from 1900 or
// from 1899, found without the walk).
Date DateOf(int64_t day);

INT4 Week(INT4 dayOfYear);    // (day of year - 1) / 7 + 1: 1..53
INT4 Quarter(INT4 month);     // 1..4
// Day of the week, 0 = Monday .. 6 = Sunday, counted from the day number.
INT4 DayOfWeek(int64_t day);

INT4 Hundredths(INT4 hour, INT4 minute, INT4 second, INT4 hundredth);
ClockTime ClockOf(INT4 hundredths);

}  // namespace TimeCalendar

// ------------------------------------------------------------ month and day names
// Abbreviated names hold at most 7 characters, full names at most 31. Printing uses
// the own-case tables, reading typed month names the capital tables; day names are
// printed only.
constexpr INT4 kTimeAbbrevNameMax = 7;
constexpr INT4 kTimeFullNameMax = 31;

const char* mTimeMonthName(INT4 month, bool full);      // own case; month 1..12
const char* mTimeMonthNameCaps(INT4 month, bool full);  // capitals; month 1..12
const char* mTimeDayName(INT4 weekday, bool full);      // 0 = Monday .. 6 = Sunday
// Replaces a name; the own-case month setters also set the capital name. Longer
// names are cut to the table's size.
void mTimeSetMonthName(INT4 month, bool full, const char* name);
void mTimeSetDayName(INT4 weekday, bool full, const char* name);
// The longest of the twelve capital month names, abbreviated or full.
INT4 mTimeLongestMonthName(bool full);
