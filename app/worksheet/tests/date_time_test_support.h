// Shared by the date/time tests: a fixed clock and a scripted locale in place of
// the system, the decimal separators held at a full stop, and helpers that build
// values from their definition (day + hundredths / 8,640,000).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/DateTimePlatform.h"
#include "missing_test_support.h"

namespace dttest {

using qvxtest::kMissing;

// A value from its day number and clock time, by the definition of the encoding.
inline double At(double day, int hour, int minute, int second = 0, int hundredth = 0) {
  return day + (hour * 360000.0 + minute * 6000.0 + second * 100.0 + hundredth) / 8640000.0;
}

// The platform the tests see. The clock reads 28 October 1995 12:00:00 (day
// 35000.5) unless a test sets another reading; the locale is English with the
// short date format M/d/yy unless a test changes an entry.
struct FakePlatform : DateTimePlatform {
  static inline TimeClockReading clock{95, 301, 12, 0, 0};
  static inline std::map<std::pair<INT4, INT4>, std::string> locale;

  void readClock(TimeClockReading* reading) override { *reading = clock; }
  MBOOL localeText(INT4 item, INT4 index, char* buffer, INT4 size) override {
    auto it = locale.find({item, index});
    if (it == locale.end() || static_cast<INT4>(it->second.size()) >= size) return MFALSE;
    strcpy(buffer, it->second.c_str());
    return MTRUE;
  }
  static void English() {
    static const char* months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
    static const char* days[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    locale.clear();
    for (INT4 m = 1; m <= 12; ++m) {
      locale[{kLocaleMonthName, m}] = months[m - 1];
      locale[{kLocaleAbbrevMonthName, m}] = std::string(months[m - 1], 3);
    }
    for (INT4 d = 1; d <= 7; ++d) {
      locale[{kLocaleDayName, d}] = days[d - 1];
      locale[{kLocaleAbbrevDayName, d}] = std::string(days[d - 1], 3);
    }
    locale[{kLocaleShortDate, 0}] = "M/d/yy";
    clock = {95, 301, 12, 0, 0};
  }
};

// Installs the fake platform with English names for its lifetime; the name tables
// are English again afterwards.
class PlatformScope {
 public:
  PlatformScope() {
    FakePlatform::English();
    mTimeFormatInit();
  }
  ~PlatformScope() {
    FakePlatform::English();
    mTimeFormatInit();
  }
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;

 private:
  FakePlatform platform_;
  ServiceOverride<DateTimePlatform> installed_{mDateTimePlatform, mSetDateTimePlatform, platform_};
};

// Sets the decimal separators for input and output, and puts back the previous ones.
class DecimalScope {
 public:
  DecimalScope(char input, char output) : input_(mGetInputDecimal()), output_(mGetOutputDecimal()) {
    mSetInputDecimal(input);
    mSetOutputDecimal(output);
  }
  ~DecimalScope() {
    mSetInputDecimal(input_);
    mSetOutputDecimal(output_);
  }
  DecimalScope(const DecimalScope&) = delete;
  DecimalScope& operator=(const DecimalScope&) = delete;

 private:
  char input_, output_;
};

// A fresh object on the fake platform with full stops as decimal separators.
class DateTimeTest : public ::testing::Test {
 protected:
  PlatformScope platform_;
  DecimalScope decimal_{'.', '.'};
  mTimeCls time_;

  // Makes a format current, failing the test when it is refused.
  void Use(const char* format) { ASSERT_EQ(time_.SetFormat(format), 1) << format; }
  std::string Print(double value, INT4 dateAsDayNumber = 0) {
    char text[kTimeTextMax + 1];
    time_.Format(value, dateAsDayNumber, text);
    return text;
  }
  std::string Canonical() {
    char text[kTimeTextMax + 1];
    time_.GetLayout(text, nullptr, nullptr, nullptr);
    return text;
  }
};

// 150 different canonical formats, as many as a user format list holds: 144 dates
// (3 separators, 4 months, 2 days, 2 years, 3 orders) and 6 times.
inline std::vector<std::string> FullListOfFormats() {
  std::vector<std::string> formats;
  for (const char* sep : {"-", ".", "/"})
    for (const char* m : {"m", "mm", "mmm", "mmmm"})
      for (const char* d : {"d", "dd"})
        for (const char* y : {"yy", "yyyy"}) {
          formats.push_back(std::string(m) + sep + d + sep + y);
          formats.push_back(std::string(d) + sep + m + sep + y);
          formats.push_back(std::string(y) + sep + m + sep + d);
        }
  for (const char* t : {"h:mm", "hh:mm", "h:mm:ss", "hh:mm:ss", "mm:ss", "h:mm AM/PM"}) formats.push_back(t);
  return formats;
}

}  // namespace dttest
