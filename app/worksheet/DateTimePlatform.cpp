// The local clock and the user locale's texts from Windows (see DateTimePlatform.h).
#include "worksheet/DateTimePlatform.h"

#include <windows.h>

#include <ctime>

namespace {

DateTimePlatformHooks g_hooks;

LCTYPE LocaleType(INT4 item, INT4 index) {
  switch (item) {
    case kLocaleMonthName:
      return index >= 1 && index <= 12 ? LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleAbbrevMonthName:
      return index >= 1 && index <= 12 ? LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleDayName:
      return index >= 1 && index <= 7 ? LOCALE_SDAYNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleAbbrevDayName:
      return index >= 1 && index <= 7 ? LOCALE_SABBREVDAYNAME1 + static_cast<LCTYPE>(index - 1) : 0;
    case kLocaleShortDate:
      return LOCALE_SSHORTDATE;
    default:
      return 0;
  }
}

}  // namespace

DateTimePlatformHooks mTimeSetPlatformHooks(const DateTimePlatformHooks& hooks) {
  const DateTimePlatformHooks previous = g_hooks;
  g_hooks = hooks;
  return previous;
}

void mTimeReadClock(TimeClockReading* reading) {
  if (g_hooks.readClock) {
    g_hooks.readClock(reading);
    return;
  }
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_s(&local, &now);
  reading->yearsSince1900 = local.tm_year;
  reading->dayOfYear = local.tm_yday + 1;
  reading->hour = local.tm_hour;
  reading->minute = local.tm_min;
  reading->second = local.tm_sec;
}

MBOOL mTimeLocaleText(INT4 item, INT4 index, char* buffer, INT4 size) {
  if (!buffer || size < 1) return MFALSE;
  buffer[0] = '\0';
  if (g_hooks.localeText) return g_hooks.localeText(item, index, buffer, size) ? MTRUE : MFALSE;
  const LCTYPE type = LocaleType(item, index);
  if (type == 0) return MFALSE;
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, size) == 0) {
    buffer[0] = '\0';
    return MFALSE;
  }
  buffer[size - 1] = '\0';
  return buffer[0] != '\0' ? MTRUE : MFALSE;
}
