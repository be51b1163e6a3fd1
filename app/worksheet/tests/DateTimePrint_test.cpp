// Printing date/time values: every component kind, separators, the 12-hour clock,
// dates as day numbers, components by code, and the ODBC time stamp layout.
#include <cmath>
#include <limits>
#include <string>

#include "date_time_test_support.h"
#include "worksheet/DateTime.h"

namespace {

using dttest::At;
using dttest::DateTimeTest;
using dttest::kMissing;

// Day numbers used below (counted by hand, see the calendar test): 28 October
// 1995 = 35000, 2 January 1995 = 34701, 5 January 1995 = 34704, 4 March 2005 =
// 38415 (1 January 2005 = 2 + 105 * 365 + 26 leap years = 38353, + 31 + 28 + 3).
struct PrintCase {
  const char* format;
  double value;
  const char* text;
};

// The rows for 1000 and 1500 pin down the calendar: century years up to 1500 count as leap years,
// unlike in the Gregorian rule, and no days are skipped. The five extra leap days (1000, 1100,
// 1300, 1400, 1500) put 1 January 1000 at -328721 instead of -328716.
TEST_F(DateTimeTest, PrintsEveryComponentKind) {
  // The 12-hour clock has no hour 0, so noon and midnight both print 12: 35000.5 gives 12:00 PM
  // and 35000.0 gives 12:00 AM.
  const PrintCase cases[] = {
      {"m/d/yy", 35000.5, "10/28/95"},
      {"d-mmm-yy h:mm AM/PM", 35000.5, "28-Oct-95 12:00 PM"},
      {"d-mmm-yy h:mm AM/PM", 35000.0, "28-Oct-95 12:00 AM"},
      {"yyQq", 35000, "95Q4"},
      {"qQyy", 35000, "4Q95"},
      {"wwWkyyyy", 35000, "43Wk1995"},  // day 301 of the year: (301 - 1) / 7 + 1 = 43
      {"yyyyWkww", 35000, "1995Wk43"},
      {"Wkw", 34714, "Wk3"},            // 15 January: (15 - 1) / 7 + 1 = 3
      {"wWk", 34714, "3Wk"},
      {"mm/dd/yyyy", 34704, "01/05/1995"},
      {"dd.mm.yyyy", 34704, "05.01.1995"},
      {"mmmm-yy", 35000, "October-95"},
      {"m/d/yy", 38415, "3/4/05"},      // two-digit year zero-padded
      {"yyyy-mm-dd hh:mm", -0.25, "1899-12-29 18:00"},
      {"m/d/yyyy", 0.5, "12/30/1899"},
      {"hh:mm:ss.ss", At(0, 10, 5, 7, 25), "10:05:07.25"},
      {"h:mm:ss", At(0, 9, 5, 7), "9:05:07"},
      {"hh:mm", At(0, 9, 5), "09:05"},
      {"h:mm AM/PM", At(0, 1, 0), "1:00 AM"},
      {"h:mm AM/PM", At(0, 12, 0), "12:00 PM"},
      {"h:mm AM/PM", At(0, 13, 0), "1:00 PM"},
      {"h:mm AM/PM", At(0, 23, 59), "11:59 PM"},
      {"hh:mm AM/PM", At(0, 0, 30), "12:30 AM"},
      {"m/d/yyyy", -328721, "1/1/1000"},  // the first day that can be shown
      {"m/d/yyyy", 767376, "12/31/4000"},  // the last one
      {"m/d/yyyy", -146037, "2/29/1500"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.format);
    Use(c.format);
    EXPECT_EQ(Print(c.value), c.text) << c.value;
  }
}

// The value is split at the whole day below it, so -0.25 is day -1 with 0.75 of a day left, 18:00.
// The flag affects the date alone: a format without a date prints just the time.
TEST_F(DateTimeTest, DateAsDayNumber) {
  Use("m/d/yy h:mm");
  EXPECT_EQ(Print(35000.25, 1), "35000 6:00");
  EXPECT_EQ(Print(-0.25, 1), "-1 18:00");
  Use("m/d/yy");
  EXPECT_EQ(Print(35000.25, 1), "35000");
  Use("hh:mm");
  EXPECT_EQ(Print(35000.25, 1), "06:00");
}

TEST_F(DateTimeTest, OutputDecimalSeparatorBeforeHundredths) {
  dttest::DecimalScope comma(',', ',');
  // Reading the format needs the comma as input decimal and printing uses the output decimal, so
  // the scope has to cover both calls.
  ASSERT_EQ(time_.SetFormat("hh:mm:ss,ss"), 1);
  EXPECT_EQ(Print(At(0, 10, 5, 7, 25)), "10:05:07,25");
}

TEST_F(DateTimeTest, ValuesThatCannotBeShownPrintAStar) {
  Use("m/d/yy h:mm");
  // Infinity, NaN and values as large as 1e300 have no defined conversion to an integer in C++, so
  // they have to be refused while still a double. NaN also makes both "too small" and "too large"
  // comparisons false, so those two tests alone would let it through.
  const double values[] = {kMissing,
                           -700000,         // year below 1000
                           -328722,         // 31 December 999
                           767377,          // 1 January 4001
                           1e18,
                           -1e300,
                           1e300,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) EXPECT_EQ(Print(value), "*") << value;
  EXPECT_EQ(Print(kMissing, 1), "*");
}

// The codes are not the component kinds of a format: 10 is the weekday here and the hour there.
// The current format decides the width: month 1 prints as 01 with mm, but as 1 when the format has
// no month.
TEST_F(DateTimeTest, ComponentTextByCode) {
  // 2 January 1995 (a Monday, day 2 of week 1, first quarter) at 13:05:07.25.
  const double value = At(34701, 13, 5, 7, 25);
  struct Case {
    const char* format;
    INT4 code;
    const char* text;
    INT4 number;
  };
  const Case cases[] = {
      {"hh:mm:ss.ss", 0, "95", 95},
      {"hh:mm:ss.ss", 1, "1995", 1995},
      {"hh:mm:ss.ss", 2, "Q1", 1},
      {"hh:mm:ss.ss", 3, "1Q", 1},
      {"hh:mm:ss.ss", 4, "1", 1},        // no month in the format: plain number
      {"mm/dd/yy", 4, "01", 1},          // width of the format's month
      {"hh:mm:ss.ss", 5, "January", 1},
      {"hh:mm:ss.ss", 6, "Jan", 1},
      {"hh:mm:ss.ss", 7, "Wk01", 1},     // no week in the format: two digits
      {"Wkw", 7, "Wk1", 1},
      {"hh:mm:ss.ss", 8, "01Wk", 1},
      {"hh:mm:ss.ss", 9, "2", 2},
      {"mm/dd/yy", 9, "02", 2},
      {"hh:mm:ss.ss", 10, "Mon", 0},
      {"hh:mm:ss.ss", 11, "13", 13},
      {"m/d/yy", 12, "5", 5},            // no minute in the format: plain number
      {"hh:mm:ss.ss", 12, "05", 5},
      {"hh:mm:ss.ss", 13, "07", 7},
      {"hh:mm:ss.ss", 14, "25", 25},
      {"hh:mm:ss.ss", 15, "", -1},
      {"hh:mm:ss.ss", -1, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " code " << c.code);
    Use(c.format);
    // The old content shows that the text is overwritten even for an unknown code, which gives an
    // empty text and -1. The missing value gives -1 too, but with "*" as its text.
    char text[kTimeTextMax + 1] = "garbage";
    EXPECT_EQ(time_.ComponentText(value, c.code, text), c.number);
    EXPECT_STREQ(text, c.text);
  }
  char text[kTimeTextMax + 1];
  EXPECT_EQ(time_.ComponentText(kMissing, 1, text), -1);
  EXPECT_STREQ(text, "*");
}

TEST_F(DateTimeTest, TimeParts) {
  INT2 hour, minute, second, hundredth;
  time_.TimeParts(At(34701, 13, 5, 7, 25), &hour, &minute, &second, &hundredth);
  EXPECT_EQ(hour, 13);
  EXPECT_EQ(minute, 5);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(hundredth, 25);
  time_.TimeParts(-0.25, &hour, &minute, &second, &hundredth);
  EXPECT_EQ(hour, 18);
}

TEST_F(DateTimeTest, TimestampsBothWays) {
  OdbcTimestamp stamp{};
  time_.ToTimestamp(At(34701, 13, 5, 7, 25), &stamp);
  EXPECT_EQ(stamp.year, 1995);
  EXPECT_EQ(stamp.month, 1);
  EXPECT_EQ(stamp.day, 2);
  EXPECT_EQ(stamp.hour, 13);
  EXPECT_EQ(stamp.minute, 5);
  EXPECT_EQ(stamp.second, 7);
  // ODBC counts the fraction in billionths of a second, so one hundredth is 10,000,000 and 25 of
  // them give 250,000,000.
  EXPECT_EQ(stamp.fraction, 250000000u);  // 25 hundredths = 0.25 s

  // Nonzero fields go in, so the zeros found afterwards must have been written by ToTimestamp.
  stamp = OdbcTimestamp{1, 2, 3, 4, 5, 6, 7};
  time_.ToTimestamp(kMissing, &stamp);
  EXPECT_EQ(stamp.year, 0);
  EXPECT_EQ(stamp.month, 0);
  EXPECT_EQ(stamp.fraction, 0u);

  // A year the layout cannot carry (beyond 9999) gives no time stamp either:
  // 1 January 10000 is 1 January 2000 + 20 cycles of 146,097 days.
  stamp = OdbcTimestamp{1, 2, 3, 4, 5, 6, 7};
  time_.ToTimestamp(36526 + 20 * 146097.0, &stamp);
  EXPECT_EQ(stamp.year, 0);
  EXPECT_EQ(stamp.day, 0);
  time_.ToTimestamp(36526 + 20 * 146097.0 - 1, &stamp);  // 31 December 9999
  EXPECT_EQ(stamp.year, 9999);
  EXPECT_EQ(stamp.month, 12);
  EXPECT_EQ(stamp.day, 31);

  double value = 0;
  const OdbcTimestamp noon{1995, 10, 28, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(time_.FromTimestamp(&noon, &value), 35000.5);
  EXPECT_DOUBLE_EQ(value, 35000.5);
  // 999999999 / 10000000 is 99 with the rest dropped; rounding up would give 100 hundredths and
  // carry into the next second. 2000 is a leap year because 400 divides it, so 29 February is day
  // 36526 + 59 = 36585.
  const OdbcTimestamp leap{2000, 2, 29, 0, 0, 0, 999999999};  // 99 hundredths, truncated
  EXPECT_DOUBLE_EQ(time_.FromTimestamp(&leap, &value), At(36585, 0, 0, 0, 99));
}

TEST_F(DateTimeTest, TimestampWithFieldsOutOfRangeGivesTheMissingValue) {
  // A fraction of 1000000000 is a full second, one more than the largest value allowed. In the
  // last row month and day are both far out of range, so the month has to be checked before it is
  // used to find the number of days.
  const OdbcTimestamp bad[] = {
      {1995, 13, 1, 0, 0, 0, 0},     {1995, 0, 1, 0, 0, 0, 0},   {1995, 2, 29, 0, 0, 0, 0},
      {1995, 1, 0, 0, 0, 0, 0},      {1995, 1, 32, 0, 0, 0, 0},  {1995, 1, 1, 24, 0, 0, 0},
      {1995, 1, 1, 0, 60, 0, 0},     {1995, 1, 1, 0, 0, 60, 0},  {1995, 1, 1, 0, 0, 0, 1000000000},
      {0, 1, 1, 0, 0, 0, 0},         {-5, 1, 1, 0, 0, 0, 0},     {1995, 65535, 65535, 0, 0, 0, 0},
  };
  for (const OdbcTimestamp& stamp : bad) {
    // Starting from 0 shows that the missing value is stored as well as returned.
    double value = 0;
    EXPECT_EQ(time_.FromTimestamp(&stamp, &value), kMissing)
        << stamp.year << "-" << stamp.month << "-" << stamp.day << " " << stamp.hour << ":" << stamp.minute;
    EXPECT_EQ(value, kMissing);
  }
}

TEST_F(DateTimeTest, FormatNowPrintsTheClock) {
  Use("m/d/yy h:mm");
  char text[kTimeTextMax + 1];
  time_.FormatNow(text);  // the fake clock: 28 October 1995 12:00
  EXPECT_STREQ(text, "10/28/95 12:00");
}

}  // namespace
