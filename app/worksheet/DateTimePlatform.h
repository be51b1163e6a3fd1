// What the date/time code asks of the system: the local clock and the user
// locale's names and short date format. Thin, so that the computation stays free of
// window code; tests replace both through DateTimePlatformHooks.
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
  kLocaleMonthName = 1,       // index 1..12
  kLocaleAbbrevMonthName = 2, // index 1..12
  kLocaleDayName = 3,         // index 1..7, 1 = Monday
  kLocaleAbbrevDayName = 4,   // index 1..7, 1 = Monday
  kLocaleShortDate = 5        // index unused
};

// Reads the local clock.
void mTimeReadClock(TimeClockReading* reading);
// Copies a locale text into the buffer (terminated within size); 1 when the system
// supplies it, 0 when not (the buffer is then empty).
MBOOL mTimeLocaleText(INT4 item, INT4 index, char* buffer, INT4 size);

// Hooks for tests: when set, they are called instead of the system.
struct DateTimePlatformHooks {
  void (*readClock)(TimeClockReading* reading) = nullptr;
  MBOOL (*localeText)(INT4 item, INT4 index, char* buffer, INT4 size) = nullptr;
};
// Installs the hooks and returns the previous ones.
DateTimePlatformHooks mTimeSetPlatformHooks(const DateTimePlatformHooks& hooks);
