// The clock, adding calendar and clock units, counting the values of a pattern,
// counting units between values, and the unit and span of a set of values.
#include <climits>

#include "date_time_test_support.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"

namespace {

using dttest::At;
using dttest::DateTimeTest;
using dttest::FakePlatform;
using dttest::kMissing;

// Day numbers counted by hand (1 January 1900 = day 2, 365 days a year plus one per
// leap year passed): 1 January 1995 = 34700; 15 January 1995 = 34714; 31 January
// 1995 = 34730; 28 February 1995 = 34758; 15 December 1994 = 34700 - 17 = 34683;
// 15 December 1993 = 34683 - 365 = 34318; 31 December 1995 = 35064; 1 January 1996
// = 35065; 31 January 1996 = 35095; 29 February 1996 = 35124; 1 January 1997 =
// 35065 + 366 = 35431; 1 March 1997 = 35431 + 59 = 35490; 15 November 1995 = 34700
// + 318 = 35018; 10 February 1996 = 35065 + 40 = 35105; 30 November 1995 = 35033.

TEST_F(DateTimeTest, ClockGivesNowTodayAndTimeOfDay) {
  FakePlatform::clock = {95, 301, 12, 0, 0};  // day 301 of 1995 is 28 October
  EXPECT_DOUBLE_EQ(time_.Now(), 35000.5);
  EXPECT_DOUBLE_EQ(time_.Today(), 35000);
  EXPECT_DOUBLE_EQ(time_.TimeNow(), 0.5 + 0.000000005);

  FakePlatform::clock = {124, 1, 6, 30, 15};  // 1 January 2024: 2 + 124 * 365 + 30 leap years
  EXPECT_DOUBLE_EQ(time_.Now(), At(45292, 6, 30, 15));
  // A clock year from 1970 to 1990 counts as 2070 to 2090: 1 January 2080 is
  // 36526 + 80 * 365 + 20 leap years (2000..2076) = 65746.
  FakePlatform::clock = {80, 1, 0, 0, 0};
  EXPECT_DOUBLE_EQ(time_.Today(), 65746);
}

struct AddCase {
  double count;
  INT4 unit;
  double value;
  double result;
  const char* what;
};

TEST_F(DateTimeTest, AddUnits) {
  const AddCase cases[] = {
      {1, 4, 34730, 34758, "31 January 1995 + 1 month: cut to 28 February"},
      {1, 4, 35095, 35124, "31 January 1996 + 1 month: 29 February"},
      {-1, 5, 34714, 34683, "15 January 1995 - 1 month"},
      {-13, 6, 34714, 34318, "15 January 1995 - 13 months"},
      {12, 4, 34714, 34714 + 365, "a year of months"},
      {1, 1, 35124, 35490, "29 February 1996 + 1 year is 1 March 1997"},
      {1, 2, 35033, 35124, "30 November 1995 + 1 quarter: cut to 29 February 1996"},
      {-2, 3, 35065, 34700 + 181, "1 January 1996 - 2 quarters: 1 July 1995 (day 182 of the year)"},
      {3, 7, 34700, 34721, "3 weeks"},
      {1.9, 8, 34700, 34707, "weeks are whole"},
      {1.5, 9, At(34700, 1, 0), At(34701, 1, 0), "days are whole: 1.5 days add one"},
      {-2, 10, At(34700, 1, 0), At(34699, 23, 0), "1 January 1995 01:00 - 2 hours"},
      {1.5, 10, At(34700, 1, 0), At(34700, 2, 30), "1.5 hours add 90 minutes"},
      {90, 11, At(34700, 23, 0), At(34701, 0, 30), "minutes across midnight"},
      {-1, 12, 34700, At(34699, 23, 59, 59), "one second back"},
      {-1, 13, 34700, At(34699, 23, 59, 59, 99), "one hundredth back"},
      {2, 4, At(34730, 6, 0), At(34730 + 59, 6, 0), "months keep the time of day: 31 March"},
      {5, 0, 34700.25, 34700.25, "unknown unit"},
      {5, 14, 34700.25, 34700.25, "unknown unit"},
  };
  for (const AddCase& c : cases) {
    double result = 0;
    EXPECT_NEAR(time_.AddUnits(c.count, c.unit, c.value, &result), c.result, 1e-9) << c.what;
    EXPECT_NEAR(result, c.result, 1e-9) << c.what;
  }
  // Years before 1583 follow the older rule: 29 February 1500 (-146037) + 4 years
  // is 29 February 1504 = -146037 + 4 * 365 + 1 (leap day of 1504 not yet passed).
  EXPECT_EQ(time_.AddUnits(4, 1, -146037, nullptr), -146037 + 4 * 365 + 1);
}

TEST_F(DateTimeTest, AddUnitsToTheMissingValueGivesTheMissingValue) {
  double result = 0;
  EXPECT_EQ(time_.AddUnits(1, 9, kMissing, &result), kMissing);
  EXPECT_EQ(result, kMissing);
  EXPECT_EQ(time_.AddUnits(kMissing, 9, 34700, &result), kMissing);
  // Far-out counts are harmless.
  EXPECT_EQ(time_.AddUnits(1e300, 9, 34700, &result), static_cast<double>(TimeCalendar::kDayLimit));
  EXPECT_EQ(time_.AddUnits(-1e300, 10, 34700, &result), -static_cast<double>(TimeCalendar::kDayLimit));
}

struct StepCase {
  double start, end, step;
  INT4 unit;
  INT4 count;
  const char* what;
};

TEST_F(DateTimeTest, CountSteps) {
  const StepCase cases[] = {
      {34700, 35065, 1, 4, 13, "1 January 1995 to 1 January 1996 by months: both ends"},
      {34700, 35064, 1, 4, 12, "to 31 December 1995: 1 December is the last"},
      {34700, 35065, 1, 2, 5, "by quarters: January, April, July, October, January"},
      {34700, 35065, 3, 5, 5, "by three months"},
      {34700, 34710, 2, 9, 6, "days 0, 2, ..., 10"},
      {34700, 34709, 2, 9, 5, "the end not reached: 0, 2, ..., 8"},
      {34700, 34700 + 21, 1, 7, 4, "weeks"},
      {34700, 34701, 6, 10, 5, "hours 0, 6, 12, 18, 24"},
      {34700, At(34700, 0, 59), 15, 11, 4, "minutes 0, 15, 30, 45"},
      {34730, 34789, 1, 4, 3, "31 January, 28 February, 31 March 1995"},
      {35124, 35489, 1, 1, 1, "29 February 1996 + 1 year is 1 March 1997, past 28 February 1997"},
      {35124, 35490, 1, 1, 2, "... which is reached on 1 March 1997"},
      {34700, 34700, 1, 9, 1, "a single value"},
  };
  for (const StepCase& c : cases) EXPECT_EQ(time_.CountSteps(c.start, c.end, c.step, c.unit), c.count) << c.what;
  EXPECT_LT(time_.CountSteps(34710, 34700, 1, 9), 1);  // an end before the start
  EXPECT_LT(time_.CountSteps(35065, 34700, 1, 4), 1);
}

TEST_F(DateTimeTest, CountStepsWithAStepOfZeroOrMissingBoundsIsZero) {
  for (INT4 unit : {1, 4, 9, 10, 13}) EXPECT_EQ(time_.CountSteps(34700, 35065, 0, unit), 0) << unit;
  EXPECT_EQ(time_.CountSteps(34700, kMissing, 1, 9), 0);
  EXPECT_EQ(time_.CountSteps(kMissing, 34700, 1, 9), 0);
  EXPECT_EQ(time_.CountSteps(34700, 35065, kMissing, 9), 0);
  EXPECT_EQ(time_.CountSteps(34700, 1e9, 1e-300, 9), INT_MAX);  // a count beyond any integer is capped
}

struct UnitsCase {
  double start, end;
  INT4 unit;
  double count;
  const char* what;
};

TEST_F(DateTimeTest, CountUnits) {
  const UnitsCase cases[] = {
      {35018, 35105, 4, 4, "15 November 1995 to 10 February 1996: Nov, Dec, Jan, Feb"},
      {35018, 35105, 1, 1, "years: the start year not counted"},
      {35018, 35105, 2, 2, "quarters: Q4 1995 and Q1 1996"},
      {35018, 35105, 7, 14, "weeks: week 46 (day 319) to week 6 (day 41): (54 - 46) + 6"},
      {35018, 35105, 9, 88, "days, both ends: 35105 - 35018 + 1"},
      {34700, 34730, 4, 1, "the same month"},
      {34700, 35064, 2, 4, "the same year: Q1 to Q4"},
      {At(34700, 6, 0), At(34701, 8, 30), 10, 26, "1 day and 2.5 hours: 26 whole hours"},
      {At(34700, 6, 0), At(34701, 8, 30), 11, 1590, "1440 + 150 minutes"},
      {At(34700, 6, 0), At(34700, 6, 0, 5, 25), 12, 5, "seconds"},
      {At(34700, 6, 0), At(34700, 6, 0, 5, 25), 13, 525, "hundredths"},
      {34710, 34700, 9, 0, "an end before the start"},
  };
  for (const UnitsCase& c : cases) {
    double count = -1;
    time_.CountUnits(c.start, c.end, c.unit, &count);
    EXPECT_EQ(count, c.count) << c.what;
  }
}

TEST_F(DateTimeTest, ScaleFindsTheUnitAndSpan) {
  Use("m/d/yy h:mm");
  TimeFormatRecord dateTime{};
  time_.Pack(&dateTime);
  Use("m/d/yy");
  TimeFormatRecord dateOnly{};
  time_.Pack(&dateOnly);

  double minimum = -1, span = -1;
  // Same day, whole hours 1, 9 and 5: they differ first in the hour.
  const double hours[] = {At(34700, 1, 0), At(34700, 9, 0), At(34700, 5, 0)};
  EXPECT_EQ(time_.Scale(hours, 3, &dateTime, &minimum, &span), 10);
  EXPECT_DOUBLE_EQ(minimum, At(34700, 1, 0));
  EXPECT_EQ(span, 8);
  EXPECT_STREQ(time_.formatText, "m/d/yy h:mm");  // the record was unpacked

  // Different days at noon: the day; with a date-only format the finest kind is the
  // day (9) too.
  const double days[] = {At(34705, 12, 0), At(34700, 12, 0)};
  EXPECT_EQ(time_.Scale(days, 2, &dateTime, &minimum, &span), 9);
  EXPECT_EQ(span, 6);  // days counted with both ends

  // Values differing in the minute are shown no finer than the format: a day.
  const double minutes[] = {At(34700, 1, 0), At(34700, 1, 5)};
  EXPECT_EQ(time_.Scale(minutes, 2, &dateOnly, &minimum, &span), 9);
  EXPECT_EQ(span, 1);

  // A single value: minimum 0 and the span from 0 to 0 in the finest unit.
  const double one[] = {35000.5};
  EXPECT_EQ(time_.Scale(one, 1, &dateTime, &minimum, &span), 11);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(span, 0);

  // Nothing present: minimum 0.
  const double none[] = {kMissing, kMissing};
  EXPECT_EQ(time_.Scale(none, 2, &dateOnly, &minimum, &span), 9);
  EXPECT_EQ(minimum, 0);
}

TEST_F(DateTimeTest, ScaleComparesWithTheFirstPresentValue) {
  Use("m/d/yy");
  TimeFormatRecord dateOnly{};
  time_.Pack(&dateOnly);
  // 1 January 1995 and 1 January 2000 differ only in the year; a missing value in
  // front does not change that.
  const double values[] = {kMissing, 34700, 36526};
  double minimum = -1, span = -1;
  EXPECT_EQ(time_.Scale(values, 3, &dateOnly, &minimum, &span), 1);
  EXPECT_EQ(minimum, 34700);
  EXPECT_EQ(span, 5);
}

}  // namespace
