// What the date/time code asks of the system: the local clock and the user
// locale's names and short date format. Thin, so that the computation stays free of
// window code; tests replace both by installing a DateTimePlatform of their own.
#pragma once
#include "qvxtypes.h"

// The local calendar time as the system gives it.
struct TimeClockReading {
  INT4 yearsSince1900;
  INT4 dayOfYear;  // 1 = 1 January
  INT4 hour;       // 0..23
  INT4 minute;
  INT4 second;
};

// Texts of the user locale.
enum TimeLocaleItem : INT4 {
  kLocaleMonthName = 1,       // index 1..13 (13: the calendar's thirteenth month, mostly none)
  kLocaleAbbrevMonthName = 2, // index 1..13
  kLocaleDayName = 3,         // index 1..7, 1 = Monday
  kLocaleAbbrevDayName = 4,   // index 1..7, 1 = Monday
  kLocaleShortDate = 5,       // index unused
  kLocaleFirstDayOfWeek = 6   // index unused; "0" Monday to "6" Sunday
};

// Reads the local clock.
void mTimeReadClock(TimeClockReading* reading);
// Copies a locale text into the buffer (terminated within size); 1 when the system
// supplies it, 0 when not (the buffer is then empty).
MBOOL mTimeLocaleText(INT4 item, INT4 index, char* buffer, INT4 size);

// The system behind mTimeReadClock and mTimeLocaleText (localeText is given a
// buffer already emptied); the default asks Windows (see qvxservice.h for replacing
// it).
class DateTimePlatform {
 public:
  virtual ~DateTimePlatform() = default;
  virtual void readClock(TimeClockReading* reading);
  virtual MBOOL localeText(INT4 item, INT4 index, char* buffer, INT4 size);
};
DateTimePlatform& mDateTimePlatform();
void mSetDateTimePlatform(DateTimePlatform* platform);  // nullptr restores the system
