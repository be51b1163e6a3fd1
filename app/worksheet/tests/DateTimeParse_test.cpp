// Reading typed date/time text: the current format, the fallback formats, two-digit
// years, reshaping of the format, and text that must be refused.
#include <string>

#include "date_time_test_support.h"
#include "worksheet/DateTime.h"

namespace {

using dttest::At;
using dttest::kMissing;

// Day numbers counted by hand from 1 January 1900 = day 2 (365 days a year plus one
// per leap year passed):
//   1 January 1995 = 34700, 5 January 1995 = 34704, 1 January 1996 = 35065,
//   29 February 1996 = 35065 + 59 = 35124, 1 October 1995 = 34700 + 273 = 34973,
//   5 January 1920 = 2 + 20 * 365 + 4 leap years + 4 = 7310,
//   5 January 1999 = 2 + 99 * 365 + 24 + 4 = 36165, 5 January 2000 = 36526 + 4 = 36530,
//   5 January 2019 = 2 + 119 * 365 + 29 + 4 = 43470, 4 March 2005 = 38415.
class DateTimeParse : public dttest::DateTimeTest {
 protected:
  DateTimeParse() {
    time_.referenceDay = 35000;  // typed text takes its default date from 28 October 1995
    time_.defaultFormatCount = 0;
  }
  // Parses a copy of the text; the value, or the missing value with the result 0.
  INT4 Read(const char* text, double* value) {
    char buffer[200];
    strcpy(buffer, text);
    return time_.Parse(buffer, value);
  }
};

struct ReadCase {
  const char* format;
  const char* text;
  double value;
  const char* formatAfter;  // the current format reshaped to the text
};

TEST_F(DateTimeParse, ReadsTextsWithTheCurrentFormat) {
  const ReadCase cases[] = {
      {"m/d/yy", "1/5/95", 34704, "m/d/yy"},
      {"m/d/yy", "1/5/1995", 34704, "m/d/yyyy"},
      {"m/d/yy", "01/05/95", 34704, "m/d/yy"},
      {"m/d/yy", "3/4/05", 38415, "m/d/yy"},
      {"m/d/yy", "2/29/96", 35124, "m/d/yy"},
      {"m/d/yy", "1/5", 34704, "m/d"},  // the year of the reference day
      {"mmm-yy", "Jan-95", 34700, "mmm-yy"},
      {"mmm-yy", "JAN-95", 34700, "mmm-yy"},
      {"mmm-yy", "January-95", 34700, "mmmm-yy"},
      {"mmm-yy", "may-95", 34700 + 120, "mmm-yy"},  // 1 May: day 121 of the year
      {"dd.mm.yyyy", "5.1.1995", 34704, "d.m.yyyy"},
      {"yyQq", "95Q4", 34973, "yyQq"},
      {"qQyy", "4Q95", 34973, "qQyy"},
      {"yyyyWkww", "1995Wk43", 34700 + 7 * 42, "yyyyWkww"},  // 1 January + 7 * (43 - 1)
      {"m/d/yy h:mm", "1/5/95 10:30", At(34704, 10, 30), "m/d/yy h:mm"},
      {"m/d/yy h:mm", "1/5/95 10:30 PM", At(34704, 22, 30), "m/d/yy h:mm AM/PM"},
      {"m/d/yy h:mm", "1/5/95   10:30", At(34704, 10, 30), "m/d/yy h:mm"},
      {"m/d/yy h:mm", "3:45 PM", At(0, 15, 45), "h:mm AM/PM"},
      {"m/d/yy h:mm", "3:45", At(0, 3, 45), "h:mm"},
      {"m/d/yy h:mm", "12:30 AM", At(0, 0, 30), "h:mm AM/PM"},
      {"m/d/yy h:mm", "12:30 pm", At(0, 12, 30), "h:mm AM/PM"},
      {"m/d/yy h:mm", "11:59 PM", At(0, 23, 59), "h:mm AM/PM"},
      {"h:mm:ss.ss", "10:05:07.25", At(0, 10, 5, 7, 25), "h:mm:ss.ss"},
      {"h:mm:ss.ss", "10:05:07", At(0, 10, 5, 7), "h:mm:ss"},
      {"h:mm:ss", "10:05:07.25", At(0, 10, 5, 7, 25), "h:mm:ss.ss"},  // hundredths after the seconds
      {"hh:mm", "23:59", At(0, 23, 59), "h:mm"},
      // No date separator: a word with the time separator is the time part.
      {"yyyy h:mm", "3:45", At(0, 3, 45), "h:mm"},
      // A year alone: the month of the reference day (October) and day 1.
      {"yyyy h:mm", "1995", 34973, "yyyy"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " reading " << c.text);
    Use(c.format);
    double value = 0;
    ASSERT_EQ(Read(c.text, &value), 1);
    EXPECT_NEAR(value, c.value, 1e-9);
    EXPECT_STREQ(time_.formatText, c.formatAfter);
  }
}

TEST_F(DateTimeParse, TwoDigitYearsOnBothSidesOfThePivot) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1/5/00", 36530},  // 0 to 19: 2000 to 2019
      {"1/5/19", 43470},
      {"1/5/20", 7310},   // 20 to 99: 1920 to 1999
      {"1/5/99", 36165},
      {"1/5/0019", 43470},  // the rule looks at the year's value, not its length
  };
  for (const Case& c : cases) {
    Use("m/d/yy");
    double value = 0;
    ASSERT_EQ(Read(c.text, &value), 1) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  time_.centuryBase = 2000;  // the base shifts both ranges
  Use("m/d/yy");
  double value = 0;
  ASSERT_EQ(Read("1/5/20", &value), 1);
  EXPECT_EQ(value, 36530 + 20 * 365 + 5);  // 5 January 2020: 5 leap years 2000..2016
}

TEST_F(DateTimeParse, EmptyTextAndStarAreTheMissingValue) {
  Use("m/d/yy");
  for (const char* text : {"", "*", "    ", "  *  "}) {
    double value = 0;
    EXPECT_EQ(Read(text, &value), 1) << '"' << text << '"';
    EXPECT_EQ(value, kMissing);
  }
  char text[] = "   1/5/95   ";
  double value = 0;
  ASSERT_EQ(time_.Parse(text, &value), 1);
  EXPECT_STREQ(text, "1/5/95");  // left-justified and trimmed in place
}

TEST_F(DateTimeParse, RefusedTextsGiveTheMissingValueAndKeepTheFormat) {
  const ReadCase cases[] = {
      {"m/d/yy", "+0 1:30", 0, nullptr},
      {"m/d/yy", "-1/5/95", 0, nullptr},
      {"m/d/yy", "2/30/95", 0, nullptr},   // no 30 February
      {"m/d/yy", "2/29/95", 0, nullptr},   // 1995 is no leap year
      {"m/d/yy", "0/5/95", 0, nullptr},
      {"m/d/yy", "13/5/95", 0, nullptr},
      {"m/d/yy", "1/32/95", 0, nullptr},
      {"m/d/yy", "1/5/9", 0, nullptr},     // a year has 2 or 4 digits
      {"m/d/yy", "1/5/995", 0, nullptr},
      {"m/d/yy", "1/5/4001", 0, nullptr},
      {"m/d/yy", "1/a/95", 0, nullptr},
      {"m/d/yy", "1/5/95/3", 0, nullptr},  // more fields than date components
      {"m/d/yy", "1/5/9x", 0, nullptr},
      {"m/d/yy", "abc", 0, nullptr},
      {"m/d/yy", "/", 0, nullptr},
      {"m/d/yy", "1/5/95 10:30", 0, nullptr},  // no time component in the format
      {"m/d/yy h:mm", "1/5/95 10:30 XM", 0, nullptr},
      {"m/d/yy h:mm", "1/5/95 10:30 PM x", 0, nullptr},  // a fourth word
      {"m/d/yy h:mm", "13:00 PM", 0, nullptr},
      {"m/d/yy h:mm", "0:30 AM", 0, nullptr},
      {"m/d/yy h:mm", "24:00", 0, nullptr},
      {"m/d/yy h:mm", "10:60", 0, nullptr},
      {"m/d/yy h:mm", ":", 0, nullptr},
      {"h:mm:ss.ss", "10:5", 0, nullptr},  // minutes need two digits
      {"h:mm:ss.ss", "10:05:7", 0, nullptr},
      {"h:mm:ss.ss", "10:05:60", 0, nullptr},
      {"h:mm:ss.ss", "10:05:07.5", 0, nullptr},
      {"h:mm:ss.ss", "10:05:07.25:33", 0, nullptr},  // hundredths twice
      {"mmm-yy", "Ja-95", 0, nullptr},
      {"mmm-yy", "Foo-95", 0, nullptr},
      {"yyQq", "95Q5", 0, nullptr},
      {"yyQq", "95Q4 10:30", 0, nullptr},  // no time with a quarter
      {"yyyyWkww", "1995Wk54", 0, nullptr},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " reading " << c.text);
    Use(c.format);
    double value = 0;
    EXPECT_EQ(Read(c.text, &value), 0);
    EXPECT_EQ(value, kMissing);
    EXPECT_STREQ(time_.formatText, c.format);
  }
  std::string longText(80, '1');  // 80 characters or more are no match
  Use("m/d/yy");
  double value = 0;
  EXPECT_EQ(Read(longText.c_str(), &value), 0);
  EXPECT_EQ(value, kMissing);
}

TEST_F(DateTimeParse, FallbackFormatsAreTriedInOrder) {
  strcpy(time_.defaultFormats[0], "d.m.yy h:mm:ss.ss");
  strcpy(time_.defaultFormats[1], "mmm-yy h:mm:ss.ss");
  time_.defaultFormatCount = 2;
  Use("m/d/yy");
  double value = 0;
  // Not the current format (no "/" in it and no month of that form): the second
  // fallback reads it, and the format is reshaped to the text.
  ASSERT_EQ(Read("Jan-95", &value), 1);
  EXPECT_EQ(value, 34700);
  EXPECT_STREQ(time_.formatText, "mmm-yy");
  // The first fallback: 5 January 1995 written day first.
  Use("m/d/yy");
  ASSERT_EQ(Read("5.1.95", &value), 1);
  EXPECT_EQ(value, 34704);
  EXPECT_STREQ(time_.formatText, "d.m.yy");
  // Nothing reads it: the format is the one before.
  Use("m/d/yy");
  EXPECT_EQ(Read("Foo-95", &value), 0);
  EXPECT_STREQ(time_.formatText, "m/d/yy");
}

TEST_F(DateTimeParse, TextPlainlyMeantForTheFormatIsNotGivenToTheFallbacks) {
  strcpy(time_.defaultFormats[0], "d/m/yy");  // would read 13/5/95 as 13 May 1995
  time_.defaultFormatCount = 1;
  Use("m/d/yy");
  double value = 0;
  EXPECT_EQ(Read("13/5/95", &value), 0);
  EXPECT_STREQ(time_.formatText, "m/d/yy");
  // A current format that does not fit the text at all (a "/" in a month name)
  // leaves the fallback free to read it.
  Use("mmm-yy");
  ASSERT_EQ(Read("13/5/95", &value), 1);
  EXPECT_EQ(value, 34700 + 132);  // 13 May 1995: day 133 of the year
  EXPECT_STREQ(time_.formatText, "d/m/yy");
}

}  // namespace
