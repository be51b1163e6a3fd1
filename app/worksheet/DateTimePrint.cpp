// mTimeCls: printing date/time values by the current format, single components of
// a value, and the ODBC time stamp layout.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qvxbase.h"

#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "qvxconsts.h"

namespace {

using namespace TimeCalendar;

constexpr INT4 kFirstPrintableYear = 1000;
constexpr INT4 kLastPrintableYear = 4000;

// A value that can be shown: present, finite and within the years 1000 to 4000.
// Tested on the value itself, so that the missing value and day numbers far
// outside any calendar give "*" at once.
bool Printable(double value) {
  if (!std::isfinite(value) || value == kMissingValue) return false;
  const double first = static_cast<double>(DayNumber(kFirstPrintableYear, 1, 1));
  const double past = static_cast<double>(DayNumber(kLastPrintableYear + 1, 1, 1));
  return value >= first && value < past;
}

// A value split down to its calendar and clock fields.
struct Fields {
  DayTime split;
  Date date;
  ClockTime clock;
  INT4 week;
};

Fields FieldsOf(double value) {
  Fields f{};
  f.split = Split(value);
  f.date = DateOf(f.split.day);
  f.clock = ClockOf(f.split.hundredths);
  f.week = Week(f.date.dayOfYear);
  return f;
}

bool IsDateKind(INT4 kind) { return kind >= kTimeYear && kind <= kTimeDay; }

bool IsMarkSeparator(const char* separator) {
  char capitals[3] = {mToUpper(separator[0]), separator[0] ? mToUpper(separator[1]) : '\0', '\0'};
  return strcmp(capitals, "Q") == 0 || strcmp(capitals, "WK") == 0;
}

// The width that component code of the format uses: that of the first component of
// the kind, or the fallback when the format has none.
INT4 WidthOr(const TimeFormatFields& f, INT4 kind, INT4 fallback) {
  const INT4 width = f.WidthOfKind(kind);
  return width > 0 ? width : fallback;
}

// Text and number of one component code (0..14); -1 for an unknown code.
INT4 CodeText(const TimeFormatFields& f, const Fields& v, INT4 code, char* text) {
  const INT4 quarter = Quarter(v.date.month);
  switch (code) {
    case 0: sprintf(text, "%d", v.date.year % 100); return v.date.year % 100;
    case 1: sprintf(text, "%d", v.date.year); return v.date.year;
    case 2: sprintf(text, "Q%d", quarter); return quarter;
    case 3: sprintf(text, "%dQ", quarter); return quarter;
    case 4: sprintf(text, "%0*d", WidthOr(f, kTimeMonth, 1), v.date.month); return v.date.month;
    case 5: strcpy(text, mTimeMonthName(v.date.month, true)); return v.date.month;
    case 6: strcpy(text, mTimeMonthName(v.date.month, false)); return v.date.month;
    case 7: sprintf(text, "Wk%0*d", WidthOr(f, kTimeWeek, 2), v.week); return v.week;
    case 8: sprintf(text, "%0*dWk", WidthOr(f, kTimeWeekFirst, 2), v.week); return v.week;
    case 9: sprintf(text, "%0*d", WidthOr(f, kTimeDay, 1), v.date.day); return v.date.day;
    case 10: {
      const INT4 weekday = DayOfWeek(v.split.day);
      strcpy(text, mTimeDayName(weekday, false));
      return weekday;
    }
    case 11: sprintf(text, "%0*d", WidthOr(f, kTimeHour, 1), v.clock.hour); return v.clock.hour;
    case 12: sprintf(text, "%0*d", WidthOr(f, kTimeMinute, 1), v.clock.minute); return v.clock.minute;
    case 13: sprintf(text, "%0*d", WidthOr(f, kTimeSecond, 1), v.clock.second); return v.clock.second;
    case 14: sprintf(text, "%0*d", WidthOr(f, kTimeHundredth, 1), v.clock.hundredth); return v.clock.hundredth;
    default: text[0] = '\0'; return -1;
  }
}

// Text of one format component; for the hour of a 12-hour clock also its AM/PM word.
void ComponentPiece(const TimeFormatFields& f, const Fields& v, const TimeComponent& c, char* piece,
                    const char** amPm) {
  const INT4 width = c.width > 0 ? c.width : 1;
  switch (c.kind) {
    case kTimeYear:
      if (c.width == 2)
        sprintf(piece, "%.2i", v.date.year % 100);  // two digits, zero-padded
      else
        sprintf(piece, "%.4i", v.date.year);  // four digits, zero-padded
      break;
    case kTimeQuarter: CodeText(f, v, 2, piece); break;
    case kTimeQuarterFirst: CodeText(f, v, 3, piece); break;
    case kTimeMonth: sprintf(piece, "%0*i", width, v.date.month); break;
    case kTimeMonthAbbrev: strcpy(piece, mTimeMonthName(v.date.month, false)); break;
    case kTimeMonthFull: strcpy(piece, mTimeMonthName(v.date.month, true)); break;
    case kTimeWeek: CodeText(f, v, 7, piece); break;
    case kTimeWeekFirst: CodeText(f, v, 8, piece); break;
    case kTimeDay: sprintf(piece, "%0*i", width, v.date.day); break;
    case kTimeHour: {
      INT4 hour = v.clock.hour;
      if (f.is24Hour == 0) {
        *amPm = hour < 12 ? "AM" : "PM";
        hour %= 12;
        if (hour == 0) hour = 12;
      }
      sprintf(piece, "%0*i", width, hour);
      break;
    }
    case kTimeMinute: sprintf(piece, "%0*i", width, v.clock.minute); break;
    case kTimeSecond: sprintf(piece, "%0*i", width, v.clock.second); break;
    case kTimeHundredth: sprintf(piece, "%0*i", width, v.clock.hundredth); break;
    default: piece[0] = '\0'; break;
  }
}

}  // namespace

void mTimeCls::Format(double value, INT4 dateAsDayNumber, char* text) const {
  text[0] = '\0';
  if (!Printable(value)) {
    strcpy(text, "*");
    return;
  }
  const Fields v = FieldsOf(value);
  if (v.date.year < kFirstPrintableYear || v.date.year > kLastPrintableYear) {
    strcpy(text, "*");
    return;
  }
  const char* amPm = nullptr;
  for (INT4 i = 0; i < componentCount && i < kTimeMaxComponents; ++i) {
    const TimeComponent& c = components[i];
    char piece[kTimeFullNameMax + 8];
    ComponentPiece(*this, v, c, piece, &amPm);
    if (dateAsDayNumber == 1 && IsDateKind(c.kind)) {
      sprintf(text, "%d", static_cast<INT4>(v.split.day));
      continue;
    }
    if (text[0] != '\0') {
      if (IsDateKind(c.kind)) {
        if (!IsMarkSeparator(dateSeparator)) strcat(text, dateSeparator);
      } else if (i > 0 && IsDateKind(components[i - 1].kind)) {
        strcat(text, " ");
      } else if (c.kind == kTimeHundredth) {
        const char decimal[2] = {mGetOutputDecimal(), '\0'};
        strcat(text, decimal);
      } else {
        strcat(text, timeSeparator);
      }
    }
    strcat(text, piece);
  }
  if (is24Hour == 0 && amPm) {
    strcat(text, " ");
    strcat(text, amPm);
  }
}

INT4 mTimeCls::ComponentText(double value, INT4 code, char* text) const {
  text[0] = '\0';
  if (code < 0 || code > 14) return -1;
  // A value that Format would show as "*" has no components either.
  if (!Printable(value)) {
    strcpy(text, "*");
    return -1;
  }
  return CodeText(*this, FieldsOf(value), code, text);
}

void mTimeCls::TimeParts(double value, INT2* hour, INT2* minute, INT2* second, INT2* hundredth) const {
  const ClockTime clock = ClockOf(Split(value).hundredths);
  *hour = static_cast<INT2>(clock.hour);
  *minute = static_cast<INT2>(clock.minute);
  *second = static_cast<INT2>(clock.second);
  *hundredth = static_cast<INT2>(clock.hundredth);
}

namespace {
constexpr UINT4 kFractionPerHundredth = 10000000;  // billionths of a second
constexpr INT4 kFirstStampYear = 1;
constexpr INT4 kLastStampYear = 9999;
}  // namespace

void mTimeCls::ToTimestamp(double value, OdbcTimestamp* stamp) const {
  *stamp = OdbcTimestamp{};
  if (!std::isfinite(value) || value == kMissingValue) return;
  const Fields v = FieldsOf(value);
  // A year the layout cannot hold (or an ODBC reader would refuse) is no time stamp.
  if (v.date.year < kFirstStampYear || v.date.year > kLastStampYear) return;
  stamp->year = static_cast<INT2>(v.date.year);
  stamp->month = static_cast<UINT2>(v.date.month);
  stamp->day = static_cast<UINT2>(v.date.day);
  stamp->hour = static_cast<UINT2>(v.clock.hour);
  stamp->minute = static_cast<UINT2>(v.clock.minute);
  stamp->second = static_cast<UINT2>(v.clock.second);
  stamp->fraction = static_cast<UINT4>(v.clock.hundredth) * kFractionPerHundredth;
}

double mTimeCls::FromTimestamp(const OdbcTimestamp* stamp, double* value) const {
  // Fields outside their ranges give the missing value rather than a day number
  // taken from past the end of the month tables.
  const bool valid = stamp->year >= kFirstStampYear && stamp->year <= kLastStampYear && stamp->month >= 1 &&
                     stamp->month <= 12 && stamp->day >= 1 &&
                     stamp->day <= MonthLength(stamp->year, stamp->month) && stamp->hour <= 23 &&
                     stamp->minute <= 59 && stamp->second <= 59 && stamp->fraction <= 999999999u;
  double result = kMissingValue;
  if (valid) {
    const INT4 hundredths = Hundredths(stamp->hour, stamp->minute, stamp->second,
                                       static_cast<INT4>(stamp->fraction / kFractionPerHundredth));
    result = Combine(DayNumber(stamp->year, stamp->month, stamp->day), hundredths);
  }
  if (value) *value = result;
  return result;
}

void mTimeCls::FormatNow(char* text) const { Format(Now(), 0, text); }
