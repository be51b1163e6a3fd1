// The calendar of time-series scales (see TimeScaleCalendar.h).
#include "graph/engine/scale/TimeScaleCalendar.h"

#include <cmath>

#include "worksheet/DateTimeCalendar.h"

namespace {

// Floor division by a positive divisor: the count of whole periods of a day count
// before year 0 must round down, or January and February of 1 BC and earlier
// would come out one day late.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// Days of 15 October 1582 in the key d + 31 * (m + 12 * y): from it on the
// Gregorian correction applies.
constexpr int64_t kGregorianKey = 15 + 31 * (10 + 12 * 1582);

// Single-precision constants of the date walk (1/365.25, 1/30.6001 and their
// companions as the walk has always used them), widened to double.
constexpr double kGregorianDaysPerCentury = 2.7379070161259733E-5;
constexpr double kYearFraction = 0.00273785088211298;
constexpr double kYearOffset = 122.0999984741211;
constexpr double kMonthFraction = 0.03267963230609894;
constexpr double kMonthDays = 30.600099563598633;

}  // namespace

INT4 GLEAPYR(INT4 year) { return TimeCalendar::IsLeapYear(year) ? 1 : 0; }

int64_t GJULDAY(INT4 month, INT4 day, INT4& year) {
  if (year == 0) return 0;
  if (year < 0) year += 1;
  const int64_t y = year;
  const int64_t jy = month < 3 ? y - 1 : y;
  const int64_t jm = month < 3 ? int64_t{month} + 13 : int64_t{month} + 1;
  int64_t j = 365 * jy + FloorDiv(jy, 4) + FloorDiv(6 * jm, 10) + 30 * jm + day + 1720995;
  if (day + 31 * (month + 12 * y) >= kGregorianKey) {
    const int64_t a = FloorDiv(jy, 100);
    j += 2 - a + FloorDiv(a, 4);
  }
  return j;
}

void GCALDAT(int64_t julianDay, INT4& month, INT4& day, INT4& year) {
  const double jd = static_cast<double>(julianDay);
  double a = jd;
  if (julianDay >= 2299161) {
    const double alpha = std::trunc((jd - 1867216.0 - 0.25) * kGregorianDaysPerCentury);
    a = jd + 1.0 + alpha - std::trunc(0.25 * alpha);
  }
  const double b = a + 1524.0;
  const double c = std::trunc((a - 2438346.0 - kYearOffset) * kYearFraction + 6680.0);
  const double e = 365.0 * c + std::trunc(0.25 * c);
  const double f = std::trunc((b - e) * kMonthFraction);
  day = static_cast<INT4>(b - e - std::trunc(kMonthDays * f));
  month = static_cast<INT4>(f - 1.0 > 12.0 ? f - 13.0 : f - 1.0);
  year = static_cast<INT4>(month > 2 ? c - 4716.0 : c - 4715.0);
  if (year < 1) year -= 1;
}
