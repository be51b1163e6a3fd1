// The time scales' calendar: Julian day numbers of Gregorian dates against R,
// the Julian calendar before the switch of October 1582, years before 1 AD, the
// leap rule, and the dates given back for the day numbers.
#include "graph/engine/scale/TimeScaleCalendar.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "worksheet/DateTimeCalendar.h"

namespace time_scale_calendar_test {

struct DatedDay {
  INT4 year, month, day;
  int64_t julian;
};

// Julian day numbers from R 4.2.2: as.numeric(as.Date(d)) + 2440588 (R's dates
// are Gregorian, so only dates from 15 October 1582 on). The dates before the
// switch are worked by hand from 1 January 1 AD = 1721424 (0 + 1721424 in the
// Julian walk) and the lengths of the Julian years.
constexpr DatedDay kDays[] = {
    {1582, 10, 15, 2299161}, {1583, 1, 1, 2299239},   {1600, 2, 29, 2305507}, {1700, 2, 28, 2342031},
    {1700, 3, 1, 2342032},   {1899, 12, 30, 2415019}, {1900, 1, 1, 2415021},  {1900, 3, 1, 2415080},
    {1970, 1, 1, 2440588},   {2000, 1, 1, 2451545},   {2000, 2, 29, 2451604}, {2024, 12, 31, 2460676},
    {2100, 3, 1, 2488129},   {9999, 12, 31, 5373484},
    // Julian calendar: the day before the switch, the first of the era, and the
    // first of 1 BC (a Julian leap year of 366 days) and of its March.
    {1582, 10, 4, 2299160},  {1, 1, 1, 1721424},      {-1, 1, 1, 1721058},    {-1, 3, 1, 1721118},
};

TEST(TimeScaleCalendar, JulianDaysOfDatesAndTheirDatesBack) {
  for (const DatedDay& c : kDays) {
    INT4 year = c.year;
    EXPECT_EQ(GJULDAY(c.month, c.day, year), c.julian) << c.year << "-" << c.month << "-" << c.day;
    INT4 m = 0, d = 0, y = 0;
    GCALDAT(c.julian, m, d, y);
    EXPECT_EQ(y, c.year) << c.julian;
    EXPECT_EQ(m, c.month) << c.julian;
    EXPECT_EQ(d, c.day) << c.julian;
  }
}

TEST(TimeScaleCalendar, YearZeroAndNegativeYearsAreStoredBack) {
  INT4 zero = 0;
  EXPECT_EQ(GJULDAY(6, 1, zero), 0);
  EXPECT_EQ(zero, 0);
  INT4 bc = -1;
  GJULDAY(3, 1, bc);
  EXPECT_EQ(bc, 0);  // the astronomical year of 1 BC
  INT4 ad = 1999;
  GJULDAY(3, 1, ad);
  EXPECT_EQ(ad, 1999);
}

// Every day from 1583 to 2400 agrees with the worksheet calendar, whose day 0 is
// 30 December 1899 (Julian day 2415019), both ways.
TEST(TimeScaleCalendar, GregorianDaysAgreeWithTheWorksheetCalendar) {
  const int64_t first = TimeCalendar::DayNumber(1583, 1, 1);
  const int64_t last = TimeCalendar::DayNumber(2400, 12, 31);
  int64_t faults = 0;
  for (int64_t n = first; n <= last; ++n) {
    const TimeCalendar::Date date = TimeCalendar::DateOf(n);
    INT4 year = date.year;
    INT4 m = 0, d = 0, y = 0;
    GCALDAT(n + 2415019, m, d, y);
    if (GJULDAY(date.month, date.day, year) != n + 2415019 || y != date.year || m != date.month || d != date.day) {
      if (++faults <= 3) ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day;
    }
  }
  EXPECT_EQ(faults, 0);
}

TEST(TimeScaleCalendar, LeapYearsSwitchRuleIn1583) {
  struct Case {
    INT4 year, leap;
  };
  constexpr Case kCases[] = {{1500, 1}, {1582, 0}, {1584, 1}, {1600, 1}, {1700, 0}, {1900, 0},
                             {2000, 1}, {2023, 0}, {2024, 1}, {-4, 1},   {-5, 0}};
  for (const Case& c : kCases) EXPECT_EQ(GLEAPYR(c.year), c.leap) << c.year;
}

}  // namespace time_scale_calendar_test
