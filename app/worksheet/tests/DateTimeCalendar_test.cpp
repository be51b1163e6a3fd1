// Date/time values and the calendar: day numbers across centuries and leap years,
// splitting values into day and time of day, weekdays.
#include <cmath>
#include <limits>

#include "date_time_test_support.h"
#include "worksheet/DateTimeCalendar.h"

namespace date_time_calendar_test {

using namespace TimeCalendar;

// Every expected day number below is counted by hand from 1 January 1900 = day 2:
// whole years of 365 days plus one for each leap year passed, then the days before
// the month. Before 1900 the days are counted back from 31 December 1899 = day 1.
struct DateCase {
  int64_t day;
  INT4 year, month, dayOfMonth;
  const char* how;
};

const DateCase kDates[] = {
    {0, 1899, 12, 30, "day 0"},
    {1, 1899, 12, 31, "day 1"},
    {-1, 1899, 12, 29, "the day before day 0"},
    {2, 1900, 1, 1, "day 2"},
    {60, 1900, 2, 28, "2 + 31 + 27"},
    {61, 1900, 3, 1, "1900 is no leap year: 28 February is followed by 1 March"},
    {367, 1901, 1, 1, "2 + 365"},
    {34700, 1995, 1, 1, "2 + 95 * 365 + 23 leap years (1904..1992)"},
    {35000, 1995, 10, 28, "34700 + 300 (28 October is day 301 of the year)"},
    {35124, 1996, 2, 29, "1 January 1996 = 34700 + 365 = 35065, + 59"},
    {36526, 2000, 1, 1, "2 + 100 * 365 + 24 leap years (1904..1996)"},
    {36585, 2000, 2, 29, "2000 is a leap year (divisible by 400): 36526 + 59"},
    {36586, 2000, 3, 1, "36585 + 1"},
    {73051, 2100, 1, 1, "2 + 200 * 365 + 49 leap years (1904..2096, 2000 included)"},
    {73110, 2100, 3, 1, "2100 is no leap year: 73051 + 59"},
    {767376, 4000, 12, 31, "1 January 2000 + 5 cycles of 146,097 days = 767011 for 1 January 4000, + 365"},
    {-36522, 1800, 1, 1, "2 - (100 * 365 + 24 leap years 1804..1896; 1800 is none)"},
    {-109571, 1600, 1, 1, "2 - (300 * 365 + 73 leap years, 1600 included)"},
    {-115780, 1583, 1, 1, "2 - (317 * 365 + 77 leap years 1584..1896)"},
    {-115781, 1582, 12, 31, "the day before; no days are dropped between the rules"},
    {-116145, 1582, 1, 1, "1582 has 365 days: -115781 - 364"},
    {-146096, 1500, 1, 1, "-115780 - (83 * 365 + 21 leap years 1500..1580)"},
    {-146037, 1500, 2, 29, "1500 is a leap year before 1583: -146096 + 31 + 28"},
    {-146036, 1500, 3, 1, "-146037 + 1"},
    {-328721, 1000, 1, 1, "-115780 - (583 * 365 + 146 leap years 1000..1580)"},
    {-693605, 1, 1, 1, "-115780 - (1582 * 365 + 395 leap years 4..1580)"},
};

TEST(DateTimeCalendar, DayNumbersAndDatesAcrossCenturies) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(DayNumber(c.year, c.month, c.dayOfMonth), c.day);
    const Date date = DateOf(c.day);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.dayOfMonth);
  }
}

TEST(DateTimeCalendar, LeapYearRuleChangesIn1583) {
  EXPECT_TRUE(IsLeapYear(1500));   // every fourth year before 1583
  EXPECT_TRUE(IsLeapYear(1100));
  EXPECT_FALSE(IsLeapYear(1582));
  EXPECT_TRUE(IsLeapYear(1584));
  EXPECT_TRUE(IsLeapYear(1600));
  EXPECT_FALSE(IsLeapYear(1700));  // from 1583 on, centuries only when divisible by 400
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_EQ(MonthLength(1500, 2), 29);
  EXPECT_EQ(MonthLength(1700, 2), 28);
  EXPECT_EQ(MonthLength(1995, 13), 0);
  // 29 February 1700 does not exist: the day after 28 February is 1 March.
  const Date next = DateOf(DayNumber(1700, 2, 28) + 1);
  EXPECT_EQ(next.month, 3);
  EXPECT_EQ(next.day, 1);
}

TEST(DateTimeCalendar, EveryDayOfFourCenturiesFollowsItsPredecessor) {
  // A second method: step through the calendar day by day and compare.
  Date expected{1582, 1, 1, 1};
  for (int64_t day = DayNumber(1582, 1, 1); day <= DayNumber(2001, 1, 1); ++day) {
    const Date date = DateOf(day);
    ASSERT_EQ(date.year, expected.year) << day;
    ASSERT_EQ(date.month, expected.month) << day;
    ASSERT_EQ(date.day, expected.day) << day;
    ASSERT_EQ(date.dayOfYear, expected.dayOfYear) << day;
    ASSERT_EQ(DayNumberOfYearDay(date.year, date.dayOfYear), day);
    const bool leap = (expected.year < 1583) ? expected.year % 4 == 0
                                             : (expected.year % 4 == 0 && expected.year % 100 != 0) ||
                                                   expected.year % 400 == 0;
    const int lengths[13] = {0, 31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    ++expected.dayOfYear;
    if (++expected.day > lengths[expected.month]) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
        expected.dayOfYear = 1;
      }
    }
  }
}

TEST(DateTimeCalendar, SplittingValuesIntoDayAndHundredths) {
  struct Case {
    double value;
    int64_t day;
    INT4 hundredths;
  };
  const Case cases[] = {
      {0.5, 0, 4320000},                            // noon: half of 8,640,000
      {-0.25, -1, 6480000},                         // 29 December 1899 at 18:00
      {35000.25, 35000, 2160000},                   // 6:00
      {-1.0, -1, 0},                                // no fraction
      {dttest::At(34701, 13, 5, 7, 25), 34701, 4710725},  // 13*360000 + 5*6000 + 7*100 + 25
      {dttest::At(0, 23, 59, 59, 99), 0, 8639999},  // the last hundredth of a day
      {1.0 - 1e-10, 1, 0},                          // within the rounding of midnight: the next day
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    const DayTime split = Split(c.value);
    EXPECT_EQ(split.day, c.day) << c.value;
    EXPECT_EQ(split.hundredths, c.hundredths) << c.value;
  }
  EXPECT_EQ(Split(1e300).day, kDayLimit);  // far-out values are clamped, not overflowed
  EXPECT_EQ(Split(-1e300).day, -kDayLimit);
  EXPECT_DOUBLE_EQ(Combine(-1, 6480000), -0.25);
}

TEST(DateTimeCalendar, ClockFieldsWeeksQuartersAndWeekdays) {
  EXPECT_EQ(Hundredths(10, 5, 7, 25), 3630725);
  const ClockTime clock = ClockOf(3630725);
  EXPECT_EQ(clock.hour, 10);
  EXPECT_EQ(clock.minute, 5);
  EXPECT_EQ(clock.second, 7);
  EXPECT_EQ(clock.hundredth, 25);

  EXPECT_EQ(Week(1), 1);
  EXPECT_EQ(Week(7), 1);
  EXPECT_EQ(Week(8), 2);
  EXPECT_EQ(Week(365), 53);  // 31 December is in week 53
  EXPECT_EQ(Quarter(3), 1);
  EXPECT_EQ(Quarter(10), 4);

  // Known weekdays (0 = Monday): 1 January 1900 was a Monday, 2 January 1995 a
  // Monday, 1 January 2000 a Saturday, 4 July 1776 a Thursday.
  EXPECT_EQ(DayOfWeek(2), 0);
  EXPECT_EQ(DayOfWeek(34701), 0);
  EXPECT_EQ(DayOfWeek(36526), 5);
  EXPECT_EQ(DayOfWeek(DayNumber(1776, 7, 4)), 3);
  // Before 1583 the weekdays run on day by day, also across the leap day of 1500
  // that the later rule does not have: 29 February is a Wednesday, 1 March a
  // Thursday (as the later rule's weekday formula also gives for 1 March 1500:
  // (1 + 2*3 + 12/5 + 1500 + 375 - 15 + 3) mod 7 = 3).
  EXPECT_EQ(DayOfWeek(-146036), 3);
  EXPECT_EQ(DayOfWeek(-146037), 2);
}

TEST(DateTimeCalendar, NameTablesKeepTheirSizes) {
  dttest::PlatformScope platform;
  EXPECT_STREQ(mTimeMonthName(10, false), "Oct");
  EXPECT_STREQ(mTimeMonthNameCaps(10, true), "OCTOBER");
  EXPECT_STREQ(mTimeDayName(6, true), "Sunday");
  EXPECT_STREQ(mTimeMonthName(0, false), "");
  EXPECT_EQ(mTimeLongestMonthName(true), 9);  // SEPTEMBER
  mTimeSetMonthName(9, false, "Septembre.");  // cut to 7 characters
  EXPECT_STREQ(mTimeMonthName(9, false), "Septemb");
  EXPECT_STREQ(mTimeMonthNameCaps(9, false), "SEPTEMB");
  mTimeSetDayName(0, true, "A day name of more than thirty-one characters");
  EXPECT_EQ(strlen(mTimeDayName(0, true)), 31u);
}

}  // namespace date_time_calendar_test
