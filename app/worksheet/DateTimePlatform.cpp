// The local clock and the user locale's texts from Windows (see DateTimePlatform.h).
#include "worksheet/DateTimePlatform.h"

#include <windows.h>

#include <ctime>

#include "qvxservice.h"

namespace {

// Clock readings and locale texts both come from the object held in this slot, so an installed
// replacement answers for both. The free functions forward to its virtual methods. The default
// locale method turns item and index into a Windows locale type, then queries it.
constinit ServiceSlot<DateTimePlatform> g_platform;

LCTYPE LocaleType(INT4 item, INT4 index) {
  switch (item) {
    case kLocaleMonthName:
      // The thirteenth month's constant does not follow the twelfth's, so it cannot be reached by
      // the addition below, where index 3 gives LOCALE_SMONTHNAME1 + 2.
      if (index == 13) return LOCALE_SMONTHNAME13;
      return index >= 1 && index <= 12 ? LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleAbbrevMonthName:
      if (index == 13) return LOCALE_SABBREVMONTHNAME13;
      return index >= 1 && index <= 12 ? LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleDayName:
      return index >= 1 && index <= 7 ? LOCALE_SDAYNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleAbbrevDayName:
      return index >= 1 && index <= 7 ? LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleShortDate:
      return LOCALE_SSHORTDATE;
    case kLocaleFirstDayOfWeek:
      return LOCALE_IFIRSTDAYOFWEEK;
    default:
      return 0;
  }
}

}  // namespace

DateTimePlatform& mDateTimePlatform() { return g_platform.get(); }
void mSetDateTimePlatform(DateTimePlatform* platform) { g_platform.install(platform); }

void mTimeReadClock(TimeClockReading* reading) { mDateTimePlatform().readClock(reading); }

void DateTimePlatform::readClock(TimeClockReading* reading) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_s(&local, &now);
  reading->yearsSince1900 = local.tm_year;
  // tm_yday counts from 0, so 1 January becomes 1.
  reading->dayOfYear = local.tm_yday + 1;
  reading->hour = local.tm_hour;
  reading->minute = local.tm_min;
  reading->second = local.tm_sec;
}

MBOOL mTimeLocaleText(INT4 item, INT4 index, char* buffer, INT4 size) {
  if (!buffer || size < 1) return MFALSE;
  // Emptied before the call, so an implementation that fails without writing still leaves an empty
  // text.
  buffer[0] = '\0';
  return mDateTimePlatform().localeText(item, index, buffer, size) ? MTRUE : MFALSE;
}

MBOOL DateTimePlatform::localeText(INT4 item, INT4 index, char* buffer, INT4 size) {
  const LCTYPE type = LocaleType(item, index);
  if (type == 0) return MFALSE;
  // A result of 0 includes a buffer too small for the text, which is then refused, not shortened.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, size) == 0) {
    buffer[0] = '\0';
    return MFALSE;
  }
  buffer[size - 1] = '\0';
  // An empty text, as for a missing thirteenth month, counts as not supplied.
  return buffer[0] != '\0' ? MTRUE : MFALSE;
}
