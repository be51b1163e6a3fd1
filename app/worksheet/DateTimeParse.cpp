// mTimeCls: reading typed date/time text with the current format and, failing
// that, with the locale's fallback formats. A successful reading reshapes the
// current format to the shape of the text read.
#include <cstdint>
#include <cstring>

#include "qvxbase.h"

#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "qvxconsts.h"

namespace {

using namespace TimeCalendar;

constexpr size_t kDatePartMax = 21;
// Just enough for "hh:mm:ss.ss", which is 11 characters.
constexpr size_t kTimePartMax = 11;
constexpr INT4 kMaxDateFields = 3;
// Hour, minute, second and hundredths.
constexpr INT4 kMaxTimeFields = 4;

// Digits with at most a leading sign, read as an integer (saturating far beyond
// any value a field may take).
bool ReadInteger(const char* field, int64_t* value) {
  const char* p = field;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!*p) return false;
  int64_t v = 0;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // From 1000000000000 on further digits are checked but no longer added, so v stays below ten
    // times that and cannot overflow. Such a number fails the callers' range tests.
    if (v < 1000000000000LL) v = v * 10 + (*p - '0');
  }
  *value = negative ? -v : v;
  return true;
}

bool IsAmPmWord(const char* word, char* which) {
  const char a = mToUpper(word[0]);
  // The tests run from left to right and stop at the terminator, so a word of one letter is not
  // read past its end. The letter is handed back on success alone, which leaves amPm_ at 0 for
  // other words.
  if ((a != 'A' && a != 'P') || mToUpper(word[1]) != 'M' || word[2] != '\0') return false;
  *which = a;
  return true;
}

// Cuts a part at every occurrence of the separator (no separator: one field).
// Separators at the very start are dropped. False when there are more fields than max.
bool CutFields(char* part, const char* separator, char** fields, INT4 max, INT4* count) {
  *count = 0;
  // Cuts in place: the fields point into part, whose separators are overwritten by terminators.
  // "1999Q2" cut at "Q" gives "1999" and "2"; "Wk12" cut at "Wk" loses its leading mark and gives
  // "12". Two separators in a row give an empty field, which the field readers refuse.
  const size_t length = strlen(separator);
  if (length > 0)
    while (strncmp(part, separator, length) == 0) part += length;
  for (;;) {
    // Tested before storing, so the caller's array is not overrun.
    if (*count == max) return false;
    fields[(*count)++] = part;
    char* next = length > 0 ? strstr(part, separator) : nullptr;
    if (!next) return true;
    *next = '\0';
    part = next + length;
  }
}

bool ContainsInCapitals(const char* text, const char* what) {
  if (!what[0]) return false;  // an unset separator occurs nowhere
  char a[kTimeTextMax + 1], b[8];
  strncpy(a, text, kTimeTextMax);
  a[kTimeTextMax] = '\0';
  strncpy(b, what, sizeof b - 1);
  b[sizeof b - 1] = '\0';
  mStringToUpper(a);
  mStringToUpper(b);
  return strstr(a, b) != nullptr;
}

// Month 1..12 of a name in capitals: abbreviated names first, then full names.
INT4 MonthOfName(const char* capitals) {
  for (INT4 month = 1; month <= 12; ++month)
    if (strcmp(capitals, mTimeMonthNameCaps(month, false)) == 0) return month;
  for (INT4 month = 1; month <= 12; ++month)
    if (strcmp(capitals, mTimeMonthNameCaps(month, true)) == 0) return month;
  return 0;
}

// What one match of a text against a format found.
struct Match {
  bool matched = false;
  bool definite = false;  // the text was plainly meant for this format
  int64_t day = 0;
  INT4 hundredths = 0;
  TimeFormatFields shape;  // the format reshaped to the text
};

// Matching of one text against one format shape.
class Matcher {
 public:
  // Date parts missing from the text come from the reference day. The shape takes over the
  // format's separators and clock but none of its components; Reshape adds those that are really
  // read.
  Matcher(const mTimeCls& format, Match* result) : f_(format), r_(result) {
    const Date reference = DateOf(format.referenceDay);
    year_ = reference.year;
    month_ = reference.month;
    day_ = reference.day;
    r_->shape = static_cast<const TimeFormatFields&>(format);
    r_->shape.componentCount = 0;
  }

  void Run(const char* text) {
    const size_t length = strlen(text);
    if (length < 1 || length > static_cast<size_t>(kTimeTextMax)) return;
    char copy[kTimeTextMax + 1];
    // Cutting writes terminators into the text, and Parse needs it whole for its next attempt.
    strcpy(copy, text);
    char* words[3];
    INT4 count = 0;
    if (!CutWords(copy, words, &count)) return;
    char* datePart = nullptr;
    char* timePart = nullptr;
    if (!AssignParts(words, count, &datePart, &timePart)) return;
    if (datePart && (strlen(datePart) > kDatePartMax || strcmp(datePart, f_.dateSeparator) == 0)) return;
    if (timePart && (strlen(timePart) > kTimePartMax || strcmp(timePart, f_.timeSeparator) == 0)) return;
    // The date goes first because ReadTime refuses a text in which a quarter or week was found.
    if (datePart && !ReadDate(datePart)) return;
    if (timePart && !ReadTime(timePart)) return;
    // A time alone gets day 0. Weeks are counted in steps of seven days from 1 January, whatever
    // weekday that is: week 3 gives 1 + 14, which is 15 January.
    if (!dateRead_)
      r_->day = 0;
    else if (week_ > 0)
      r_->day = DayNumber(year_, 1, 1) + 7 * static_cast<int64_t>(week_ - 1);
    else
      r_->day = DayNumber(year_, month_, day_);
    r_->hundredths = Hundredths(hour_, minute_, second_, hundredth_);
    r_->matched = true;
  }

 private:
  // Words cut at blanks; a fourth word is no match.
  static bool CutWords(char* text, char** words, INT4* count) {
    // Blanks become terminators, so the words are parts of the one buffer.
    for (char* p = text; *p;) {
      while (*p == ' ') *p++ = '\0';
      if (!*p) break;
      if (*count == 3) return false;
      words[(*count)++] = p;
      while (*p && *p != ' ') ++p;
    }
    return *count > 0;
  }

  bool AssignParts(char** words, INT4 count, char** datePart, char** timePart) {
    // Three words are date, time and AM/PM. Two are a time with AM/PM if the second word is that
    // mark, otherwise date and time. A single word is a time if the format is a pure time, or if
    // it contains the time separator and not the date separator: "12:30" under "d/m/yy h:mm".
    // Whatever has a date part is marked definite.
    if (count == 3) {
      r_->definite = true;
      if (!IsAmPmWord(words[2], &amPm_)) return false;
      r_->shape.is24Hour = 0;
      *timePart = words[1];
      *datePart = words[0];
    } else if (count == 2) {
      if (IsAmPmWord(words[1], &amPm_)) {
        r_->shape.is24Hour = 0;
        *timePart = words[0];
      } else {
        // Two words that do not end in AM/PM keep the clock setting of the format, since the shape
        // was copied from it.
        r_->definite = true;
        *timePart = words[1];
        *datePart = words[0];
      }
    } else if (f_.formatKind == 1 && !f_.dateSeparator[0]) {
      *timePart = words[0];
    } else if (!ContainsInCapitals(words[0], f_.dateSeparator) && f_.timeSeparator[0] &&
               strstr(words[0], f_.timeSeparator)) {
      *timePart = words[0];
    } else {
      r_->definite = true;
      *datePart = words[0];
    }
    return true;
  }

  void Reshape(INT4 kind, INT4 width) {
    TimeFormatFields& shape = r_->shape;
    if (shape.componentCount < kTimeMaxComponents)
      shape.components[shape.componentCount++] = {kind, static_cast<INT2>(width)};
  }

  // A number where one is needed; anything else is no match and not plainly meant.
  bool Number(const char* field, int64_t* value) {
    if (ReadInteger(field, value)) return true;
    r_->definite = false;
    return false;
  }

  bool ReadDate(char* part);
  bool ReadDateField(INT4 kind, INT4 width, const char* field);
  bool ReadYear(INT4 width, const char* field);
  bool ReadMonthName(const char* field);
  bool ReadTime(char* part);
  bool ReadTimeField(INT4 kind, char* field);

  const mTimeCls& f_;
  Match* r_;
  INT4 year_, month_, day_;
  INT4 hour_ = 0, minute_ = 0, second_ = 0, hundredth_ = 0;
  INT4 week_ = 0;
  char amPm_ = 0;
  bool dateRead_ = false, dayRead_ = false, weekOrQuarter_ = false, hundredthRead_ = false;
};

bool Matcher::ReadDate(char* part) {
  char* fields[kMaxDateFields];
  INT4 count = 0;
  if (!CutFields(part, f_.dateSeparator, fields, kMaxDateFields, &count)) return false;
  TimeComponent dateComponents[kTimeMaxComponents];
  INT4 dateCount = 0;
  // Fields and components are paired by position, and the text may stop early: "5/3" under
  // "d/m/yy" gives day and month, and the year stays that of the reference day.
  for (INT4 i = 0; i < f_.componentCount; ++i)
    if (f_.components[i].kind <= kTimeDay) dateComponents[dateCount++] = f_.components[i];
  if (count > dateCount) {
    // More fields than this format has may still suit another one, so Parse is allowed to go on to
    // the fallback formats.
    r_->definite = false;
    return false;
  }
  for (INT4 i = 0; i < count; ++i) {
    const char* field = fields[i];
    while (*field == ' ') ++field;
    if (!ReadDateField(dateComponents[i].kind, dateComponents[i].width, field)) return false;
    dateRead_ = true;
  }
  // A date without a day means the first of the month. Keeping the reference day could give a day
  // the month does not have, such as 31 in April.
  if (dateRead_ && !dayRead_) day_ = 1;
  // Tested after the whole date is read, because the month or year may follow the day; 29 February
  // depends on the year.
  return day_ <= MonthLength(year_, month_);
}

bool Matcher::ReadYear(INT4 width, const char* field) {
  const size_t length = strlen(field);
  int64_t v = 0;
  if (length != 2 && length != 4) {
    // A number of the wrong length, such as "199", stays definite and ends the search; a text that
    // is no number lets the next format try.
    if (!ReadInteger(field, &v)) r_->definite = false;
    return false;
  }
  if (!Number(field, &v)) return false;
  // A two-digit year under a four-digit format is still accepted. The mismatch just leaves the
  // fallback formats open in case a later field fails.
  if (static_cast<INT4>(length) != width) r_->definite = false;
  if (v < 0) return false;
  // The value decides, not the length: "0005" is shifted in the same way as "05" and gives the
  // year 2005.
  if (v <= 19)
    v += f_.centuryBase + 100;  // two-digit years 00 to 19: 2000 to 2019
  else if (v <= 99)
    v += f_.centuryBase;  // 20 to 99: 1920 to 1999
  if (v > 4000) return false;
  year_ = static_cast<INT4>(v);
  Reshape(kTimeYear, static_cast<INT4>(length));
  return true;
}

bool Matcher::ReadMonthName(const char* field) {
  const size_t length = strlen(field);
  char capitals[kTimeTextMax + 1];
  strcpy(capitals, field);
  mStringToUpper(capitals);
  const INT4 month = MonthOfName(capitals);
  int64_t v = 0;
  // Digits, very short texts and texts with a decimal separator or slash were probably not meant
  // as a month name. Clearing the flag before the return below lets another format try them.
  if (length < 3 || ReadInteger(field, &v) || weekOrQuarter_ || strchr(field, mGetInputDecimal()) ||
      strchr(field, '/'))
    r_->definite = false;
  if (month == 0 || weekOrQuarter_) return false;
  month_ = month;
  if (length < 4)
    Reshape(kTimeMonthAbbrev, 3);
  else
    Reshape(kTimeMonthFull, 4);
  return true;
}

bool Matcher::ReadDateField(INT4 kind, INT4 width, const char* field) {
  const size_t length = strlen(field);
  int64_t v = 0;
  switch (kind) {
    case kTimeYear:
      return ReadYear(width, field);
    case kTimeQuarter:
    case kTimeQuarterFirst:
      if (!Number(field, &v) || v < 1 || v > 4) return false;
      // The first month of the quarter: 3 gives 3 * 2 + 1 = 7, so July.
      month_ = 3 * static_cast<INT4>(v - 1) + 1;
      day_ = 1;
      weekOrQuarter_ = true;
      Reshape(kind, 1);
      return true;
    case kTimeMonth:
      if (length > 2) r_->definite = false;
      if (!Number(field, &v) || weekOrQuarter_ || v < 1 || v > 12) return false;
      month_ = static_cast<INT4>(v);
      // The width is 1 whatever was typed, so "05/03/99" under "mm/dd/yy" leaves the format
      // "m/d/yy".
      Reshape(kTimeMonth, 1);
      return true;
    case kTimeMonthAbbrev:
    case kTimeMonthFull:
      return ReadMonthName(field);
    case kTimeWeek:
    case kTimeWeekFirst:
      if (!Number(field, &v) || v < 1 || v > 53) return false;
      week_ = static_cast<INT4>(v);
      weekOrQuarter_ = true;
      Reshape(kind, 2);
      return true;
    case kTimeDay:
      if (length > 2) r_->definite = false;
      // Here 31 is the limit for all months; ReadDate checks the real length of the month at the
      // end.
      if (!Number(field, &v) || weekOrQuarter_ || v < 1 || v > 31) return false;
      day_ = static_cast<INT4>(v);
      dayRead_ = true;
      Reshape(kTimeDay, 1);
      return true;
    default:
      return false;
  }
}

bool Matcher::ReadTime(char* part) {
  // The same rule as for format texts, where a quarter or week cannot stand with a time.
  if (weekOrQuarter_) return false;
  char* fields[kMaxTimeFields];
  INT4 count = 0;
  if (!CutFields(part, f_.timeSeparator, fields, kMaxTimeFields, &count)) return false;
  INT4 timeKinds[kTimeMaxComponents];
  INT4 timeCount = 0;
  for (INT4 i = 0; i < f_.componentCount; ++i)
    if (f_.components[i].kind >= kTimeHour) timeKinds[timeCount++] = f_.components[i].kind;
  // This is also the way out when a format without a time meets a text with one: timeCount is 0,
  // and a fallback format may fit.
  if (count > timeCount) {
    r_->definite = false;
    return false;
  }
  for (INT4 i = 0; i < count; ++i)
    if (!ReadTimeField(timeKinds[i], fields[i])) return false;
  return true;
}

// Exactly two digits in 0..max.
bool TwoDigits(const char* field, INT4 max, INT4* value) {
  int64_t v = 0;
  if (strlen(field) != 2 || !ReadInteger(field, &v) || v < 0 || v > max) return false;
  *value = static_cast<INT4>(v);
  return true;
}

bool Matcher::ReadTimeField(INT4 kind, char* field) {
  int64_t v = 0;
  switch (kind) {
    case kTimeHour:
      if (!ReadInteger(field, &v)) return false;
      // With AM/PM the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
      // The range is tested first, so "0 PM" and "13 PM" are refused.
      if (amPm_) {
        if (v < 1 || v > 12) return false;
        if (amPm_ == 'A' && v == 12) v = 0;
        if (amPm_ == 'P' && v < 12) v += 12;
      } else if (v < 0 || v > 23) {
        return false;
      }
      hour_ = static_cast<INT4>(v);
      Reshape(kTimeHour, 1);
      return true;
    case kTimeMinute:
      if (!TwoDigits(field, 59, &minute_)) return false;
      Reshape(kTimeMinute, 2);
      return true;
    case kTimeSecond: {
      // Hundredths are not parted by the time separator, so they arrive inside the seconds field:
      // "30.25" gives 30 seconds and 25 hundredths. They are accepted even if the format has no
      // hundredths, and the shape then gains that component.
      char* fraction = strchr(field, mGetOutputDecimal());
      if (fraction) *fraction++ = '\0';
      if (!TwoDigits(field, 59, &second_)) return false;
      Reshape(kTimeSecond, 2);
      if (!fraction) return true;
      if (!TwoDigits(fraction, 99, &hundredth_)) return false;
      hundredthRead_ = true;
      Reshape(kTimeHundredth, 2);
      return true;
    }
    case kTimeHundredth:
      // Hundredths already read after the seconds: a second reading is no match.
      if (hundredthRead_ || !TwoDigits(field, 99, &hundredth_)) return false;
      hundredthRead_ = true;
      Reshape(kTimeHundredth, 2);
      return true;
    default:
      return false;
  }
}

}  // namespace

INT4 mTimeCls::Parse(char* text, double* value) {
  *value = kMissingValue;
  if (!text) return 0;
  mStripLeadingBlanks(text);
  mTrim(text);
  // An empty text or a single "*" is a successful entry of the missing value, and the current
  // format is not touched.
  if (text[0] == '\0' || strcmp(text, "*") == 0) return 1;
  // ReadInteger accepts a sign, so a signed text has to be turned away here before any format is
  // tried.
  if (text[0] == '+' || text[0] == '-') return 0;

  char saved[kTimeFormatTextMax + 1];
  // Each attempt makes another format current and overwrites formatText, so the user's own format
  // is kept aside.
  strcpy(saved, formatText);
  for (INT4 attempt = 0; attempt <= defaultFormatCount && attempt <= kTimeDefaultFormatMax; ++attempt) {
    // The current format first, then each fallback format, each made current.
    if (!SetFormat(attempt == 0 ? saved : defaultFormats[attempt - 1])) continue;
    Match match;
    Matcher(*this, &match).Run(text);
    if (match.matched) {
      char reshaped[kTimeTextMax + 1];
      CanonicalText(match.shape, reshaped);
      // The next reading and display follow what was typed: "5/3" under "d/m/yy h:mm" leaves the
      // format "d/m".
      SetFormat(reshaped);
      *value = Combine(match.day, match.hundredths);
      return 1;
    }
    // The text was plainly meant for this format but holds a bad value, such as 31 April. Trying
    // further formats could turn it into a different date.
    if (match.definite) break;
  }
  // After a failure the format is the one from before the call, and the value remains the missing
  // value set at the start.
  SetFormat(saved);
  return 0;
}
