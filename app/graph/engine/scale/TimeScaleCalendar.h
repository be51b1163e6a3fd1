// The calendar of time-series scales: leap years and Julian day numbers, with
// which a DAY, MONTH and YEAR scale counts its positions in days.
//
// A Julian day number counts days from noon of 1 January 4713 BC in the Julian
// calendar. Dates from 15 October 1582 on are Gregorian and earlier ones Julian,
// so 4 October 1582 (day 2299160) is followed by 15 October (2299161). There is
// no year 0: year -1 is 1 BC. The leap rule is the worksheet calendar's: before
// 1583 every year divisible by 4, from 1583 the Gregorian rule.
#pragma once
#include <cstdint>

#include "qvxtypes.h"

// 1 when the year is a leap year, else 0.
INT4 GLEAPYR(INT4 year);

// Julian day number of a date; year 0 gives 0. A negative year is first increased
// by one (in place: the caller's year becomes the astronomical year). The day is
// not checked against the month's length: day 0 is the month's eve, day 32 of
// January is 1 February.
int64_t GJULDAY(INT4 month, INT4 day, INT4& year);

// The date of a Julian day number; a year before 1 AD is given as a negative year
// (-1 for 1 BC).
void GCALDAT(int64_t julianDay, INT4& month, INT4& day, INT4& year);
