// mTimeCls: reading format texts, the canonical format text, the display width and
// the packed three-word form.
#include <cstring>

#include "qvxbase.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"

namespace {

// The kind constants must run in order: date kinds from kTimeYear to kTimeDay, time kinds from
// kTimeHour to kTimeHundredth. A new kind has to be placed inside the right range, or the date and
// time tests here and in the text reading go wrong.
bool IsDateKind(INT4 kind) { return kind >= kTimeYear && kind <= kTimeDay; }
bool IsTimeKind(INT4 kind) { return kind >= kTimeHour && kind <= kTimeHundredth; }
// Year, month (any form) or day.
bool IsYmdKind(INT4 kind) {
  return kind == kTimeYear || kind == kTimeMonth || kind == kTimeMonthAbbrev || kind == kTimeMonthFull ||
         kind == kTimeDay;
}
bool IsQuarterOrWeek(INT4 kind) {
  return kind == kTimeQuarter || kind == kTimeQuarterFirst || kind == kTimeWeek || kind == kTimeWeekFirst;
}

// Separator characters of a format text. A comma is no separator at all when the
// decimal separator for input is a full stop: it is skipped.
bool CommaSkipped() { return mGetInputDecimal() == '.'; }
bool IsSeparatorChar(char c) {
  return c == '-' || c == '.' || c == '/' || c == ':' || (c == ',' && !CommaSkipped());
}

bool SameTextIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (mToUpper(*a) != mToUpper(*b)) return false;
  // At least one text has ended here, so equality means both have: "Wk" against "W" compares 'k'
  // with the terminator and gives false.
  return *a == *b;
}

// A date separator that only marks a quarter or a week and is not written between
// date components.
bool IsMarkSeparator(const char* separator) {
  return SameTextIgnoringCase(separator, "Q") || SameTextIgnoringCase(separator, "Wk");
}

// One pass over a format text, cut into runs of one repeated character.
class FormatReader {
 public:
  // Keeps the pointers without copying, so both texts and the fields must outlive the reader. The
  // two texts must agree position by position: matching is done on the capitals, and the original
  // serves just to tell "Qq" from "qQ". The fields must start without components, because Add
  // appends to them.
  FormatReader(const char* original, const char* capitals, TimeFormatFields* fields)
      : orig_(original), up_(capitals), n_(static_cast<INT4>(strlen(capitals))), f_(fields) {}

  // A handler that reports success has moved i_ past what it read; one that did not would keep
  // this loop running for ever. Skipped blanks leave lastKind_ alone, so in "h: mm" the second run
  // still counts as minutes.
  bool ReadRuns() {
    while (i_ < n_) {
      const char c = up_[i_];
      if (c == ' ' || (c == ',' && CommaSkipped())) {
        ++i_;
        continue;
      }
      if (!ReadRun(c)) return false;
    }
    return true;
  }
  bool AmPmSeen() const { return amPm_; }

 private:
  INT4 RunLength(INT4 at) const {
    INT4 length = 0;
    while (at + length < n_ && up_[at + length] == up_[at]) ++length;
    return length;
  }
  bool Has(INT4 kind) const { return f_->HasKind(kind); }
  bool HasMonth() const { return Has(kTimeMonth) || Has(kTimeMonthAbbrev) || Has(kTimeMonthFull); }
  bool HasQuarterOrWeek() const {
    return Has(kTimeQuarter) || Has(kTimeQuarterFirst) || Has(kTimeWeek) || Has(kTimeWeekFirst);
  }
  bool Add(INT4 kind, INT4 width) {
    // A format with too many components is refused as a whole, not cut short.
    if (f_->componentCount >= kTimeMaxComponents) return false;
    f_->components[f_->componentCount++] = {kind, static_cast<INT2>(width)};
    lastKind_ = kind;
    // Forgetting the separator here makes lastSeparator_ mean the one between the last component
    // and the next, which is what Second tests.
    lastSeparator_ = 0;
    return true;
  }

  bool ReadRun(char c) {
    const INT4 run = RunLength(i_);
    switch (c) {
      case 'Y': return Year(run);
      case 'Q': return Quarter(run);
      case 'W': return Week(run);
      case 'M': return MonthOrMinute(run);
      // A day cannot join a quarter or a week. The opposite order is caught in Quarter and Week,
      // which fail when a day has been read already.
      case 'D': return Simple(run, kTimeDay, !HasQuarterOrWeek());
      case 'H': return Simple(run, kTimeHour, true);
      case 'S': return Second(run);
      case 'A':
      case 'P': return AmPm();
      default: return IsSeparatorChar(c) && Separator(run, c);
    }
  }

  bool Year(INT4 run) {
    i_ += run;
    if ((run != 2 && run != 4) || Has(kTimeYear)) return false;
    // A year may stand before "Qq" or "Wkww", as in "yyyyQq", but not directly after them. After
    // the forms "qQ" and "wwWk" it is accepted, as in "qQyyyy".
    if (lastKind_ == kTimeQuarter || lastKind_ == kTimeWeek) return false;
    return Add(kTimeYear, run);
  }

  bool Quarter(INT4 run) {
    // Both letters are the same in capitals and so form one run of two. The case of the first
    // letter alone decides the form, and it must be looked up before i_ moves on.
    const bool capital = orig_[i_] == 'Q';
    i_ += run;
    if (run != 2 || Has(kTimeQuarter) || Has(kTimeQuarterFirst) || HasMonth() || Has(kTimeDay)) return false;
    const INT4 kind = capital ? kTimeQuarter : kTimeQuarterFirst;
    // The quarter-first form has to open the format, so "yyyyqQ" is refused while "yyyyQq" is
    // accepted.
    if (kind == kTimeQuarterFirst && f_->componentCount != 0) return false;
    strcpy(f_->dateSeparator, "Q");
    return Add(kind, 1);
  }

  // wWk / wwWk (week first) or Wkw / Wkww.
  bool Week(INT4 run) {
    const INT4 afterRun = i_ + run;
    // In capitals the week's own letters and the W of the mark run together. "wWk" is a run of 2
    // before the K and has width 1; "wwWk" is a run of 3 and has width 2. In "Wkww" the run before
    // the K is 1, and the width is the length of the run after it.
    if (afterRun >= n_ || up_[afterRun] != 'K') return false;
    if (Has(kTimeWeek) || Has(kTimeWeekFirst) || HasMonth() || Has(kTimeDay)) return false;
    strcpy(f_->dateSeparator, "Wk");
    if (run == 2 || run == 3) {
      i_ = afterRun + 1;
      if (f_->componentCount != 0) return false;
      return Add(kTimeWeekFirst, run - 1);
    }
    if (run != 1) return false;
    const INT4 widthAt = afterRun + 1;
    if (widthAt >= n_ || up_[widthAt] != 'W') return false;
    const INT4 width = RunLength(widthAt);
    i_ = widthAt + width;
    if (width > 2) return false;
    return Add(kTimeWeek, width);
  }

  bool MonthOrMinute(INT4 run) {
    // The letter M is a minute directly after an hour or directly before a colon, otherwise a
    // month. In "m/d h:mm" the first run is a month and the second a minute; in "mm:ss" the colon
    // decides. The test must look at the text behind the run before i_ is moved.
    const bool minute = lastKind_ == kTimeHour || (i_ + run < n_ && up_[i_ + run] == ':');
    i_ += run;
    if (minute) return run == 2 && !Has(kTimeMinute) && Add(kTimeMinute, 2);
    if (HasMonth() || HasQuarterOrWeek()) return false;
    if (run <= 2) return Add(kTimeMonth, run);
    if (run == 3) return Add(kTimeMonthAbbrev, 3);
    if (run == 4) return Add(kTimeMonthFull, 4);
    return false;
  }

  // Day or hour: one or two letters, at most once.
  bool Simple(INT4 run, INT4 kind, bool allowed) {
    i_ += run;
    return allowed && run <= 2 && !Has(kind) && Add(kind, run);
  }

  bool Second(INT4 run) {
    i_ += run;
    if (run != 2) return false;
    // A second "ss" means hundredths, and just when the input decimal separator stands between the
    // two, as in "ss.ss" with a full stop. A third pair fails: lastKind_ is then kTimeHundredth
    // and kTimeSecond is already present.
    if (lastKind_ == kTimeSecond) return lastSeparator_ == mGetInputDecimal() && Add(kTimeHundredth, 2);
    return !Has(kTimeSecond) && Add(kTimeSecond, 2);
  }

  // AM/PM, or AM or PM followed by a blank or the end of the text.
  bool AmPm() {
    // The terminator ends each of these comparisons, so nothing behind it is read: the character
    // at i_ + 2 is looked at when the one before it was an M. The mark is stored in is24Hour and
    // does not become a component.
    if (strncmp(up_ + i_ + 1, "M/PM", 4) == 0) {
      i_ += 5;
    } else if (up_[i_ + 1] == 'M' && (up_[i_ + 2] == ' ' || up_[i_ + 2] == '\0')) {
      i_ += 2;
    } else {
      return false;
    }
    f_->is24Hour = 0;
    amPm_ = true;
    return true;
  }

  bool Separator(INT4 run, char c) {
    i_ += run;
    // A separator must be single and cannot open the format. The next character is tested as well,
    // because "/-" is two runs of length one.
    if (run != 1 || f_->componentCount == 0) return false;
    const char next = up_[i_];
    if (IsSeparatorChar(next)) return false;
    lastSeparator_ = c;
    // Hours and minutes accept a colon alone. After seconds, quarters and weeks a single separator
    // passes here unstored; after seconds, Second then decides whether it was the decimal
    // separator.
    if (lastKind_ == kTimeHour || lastKind_ == kTimeMinute) {
      if (c != ':') return false;
      if (!f_->timeSeparator[0]) f_->timeSeparator[0] = c;
    } else if (IsYmdKind(lastKind_)) {
      // A year, month or day letter must follow at once, so a trailing separator such as the last
      // one in "d.m.yy." makes the format invalid.
      if (c == ':' || (next != 'M' && next != 'D' && next != 'Y')) return false;
      // The first separator found stands for the whole date. "d-m/yy" is accepted, but its
      // canonical text is "d-m-yy".
      if (!f_->dateSeparator[0]) f_->dateSeparator[0] = c;
    }
    return true;
  }

  const char* orig_;
  const char* up_;
  INT4 n_;
  TimeFormatFields* f_;
  INT4 i_ = 0;
  INT4 lastKind_ = 0;
  char lastSeparator_ = 0;
  bool amPm_ = false;
};

// The order rules: no date component after a time component, the clock components
// from coarse to fine, seconds and hundredths only below their coarser neighbour.
bool OrderValid(const TimeFormatFields& f) {
  // The flags tell which components came earlier in the text. Gaps are refused just between
  // neighbours that are both needed: "h:ss" fails because the minute is missing, while "mm:ss" and
  // "ss" alone are valid. Quarters and weeks need no test, since FinishFormat has already refused
  // them together with a time.
  bool time = false, hour = false, minute = false, second = false, hundredth = false;
  for (INT4 i = 0; i < f.componentCount; ++i) {
    const INT4 kind = f.components[i].kind;
    if (IsYmdKind(kind) && time) return false;
    if (kind == kTimeHour && (minute || second || hundredth)) return false;
    if (kind == kTimeMinute && (second || hundredth)) return false;
    if (kind == kTimeSecond && (hundredth || (hour && !minute))) return false;
    if (kind == kTimeHundredth && ((hour && !minute) || (minute && !second))) return false;
    // The flags change after the tests, so a component is judged against those before it and not
    // against itself.
    time = time || IsTimeKind(kind);
    hour = hour || kind == kTimeHour;
    minute = minute || kind == kTimeMinute;
    second = second || kind == kTimeSecond;
    hundredth = hundredth || kind == kTimeHundredth;
  }
  return true;
}

// The checks made once all runs are read.
bool FinishFormat(TimeFormatFields* f, bool amPmSeen) {
  // Reached by a text such as "AM/PM", which reads without error but yields no component.
  if (f->componentCount == 0) return false;
  const bool hasDate = f->HasDate(), hasTime = f->HasTime();
  // The kind is 0 for a date, 1 for a time and 2 for both. NextFormat compares its own argument
  // with these numbers.
  f->formatKind = hasDate && hasTime ? 2 : (hasTime ? 1 : 0);
  bool quarterOrWeek = false;
  INT4 ymd = 0, hms = 0;
  for (INT4 i = 0; i < f->componentCount; ++i) {
    const INT4 kind = f->components[i].kind;
    quarterOrWeek = quarterOrWeek || IsQuarterOrWeek(kind);
    if (IsYmdKind(kind)) ++ymd;
    if (kind == kTimeHour || kind == kTimeMinute || kind == kTimeSecond) ++hms;
  }
  if (quarterOrWeek) {
    f->is24Hour = 1;
    if (hasTime || !IsMarkSeparator(f->dateSeparator)) return false;
  }
  if (!OrderValid(*f)) return false;
  // Two date components need a stored separator, because Parse cuts the typed text at it. "yymm"
  // and "d mmm" are therefore refused: a blank is skipped and does not count as a separator.
  if (ymd >= 2 && !f->dateSeparator[0]) return false;
  // Hundredths are left out of hms because the decimal separator, not the time separator, stands
  // before them.
  if (hms >= 2 && !f->timeSeparator[0]) return false;
  // AM/PM needs an hour (also when a quarter or week has forced the 24-hour clock).
  if (amPmSeen && !f->HasKind(kTimeHour)) return false;
  return true;
}

// The letters must read back to the same kind and width, because Unpack rebuilds a format through
// its text. Their case matters for the quarter, where "Qq" and "qQ" are different kinds.
const char* ComponentLetters(INT4 kind, INT4 width) {
  switch (kind) {
    case kTimeYear: return width < 4 ? "yy" : "yyyy";
    case kTimeQuarter: return "Qq";
    case kTimeQuarterFirst: return "qQ";
    case kTimeMonth: return width == 2 ? "mm" : "m";
    case kTimeMonthAbbrev: return "mmm";
    case kTimeMonthFull: return "mmmm";
    case kTimeWeek: return width == 2 ? "Wkww" : "Wkw";
    case kTimeWeekFirst: return width == 2 ? "wwWk" : "wWk";
    case kTimeDay: return width == 2 ? "dd" : "d";
    case kTimeHour: return width == 2 ? "hh" : "h";
    case kTimeMinute: return "mm";
    case kTimeSecond: return "ss";
    case kTimeHundredth: return "ss";  // after the decimal separator
    default: return "?";               // no format: the text is not read back
  }
}

// Copies the first characters of a terminated text into a buffer, without its
// leading and trailing blanks; false when nothing or more than max characters remain.
bool TrimmedCopy(const char* text, char* buffer, INT4 max) {
  // The buffer must have room for max + 1 characters. Length is measured after trimming, so outer
  // blanks do not count against the limit, and a text of nothing but blanks is refused.
  if (!text) return false;
  while (*text == ' ') ++text;
  size_t length = strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  if (length == 0 || length > static_cast<size_t>(max)) return false;
  memcpy(buffer, text, length);
  buffer[length] = '\0';
  return true;
}

}  // namespace

// ------------------------------------------------------------------ format shape
bool TimeFormatFields::HasKind(INT4 kind) const { return WidthOfKind(kind) != 0; }

// Zero means that the kind is absent. A component stored with width 0 is therefore reported as 1,
// otherwise HasKind would miss it.
INT4 TimeFormatFields::WidthOfKind(INT4 kind) const {
  for (INT4 i = 0; i < componentCount; ++i)
    if (components[i].kind == kind) return components[i].width > 0 ? components[i].width : 1;
  return 0;
}

bool TimeFormatFields::HasDate() const {
  for (INT4 i = 0; i < componentCount; ++i)
    if (IsDateKind(components[i].kind)) return true;
  return false;
}

bool TimeFormatFields::HasTime() const {
  for (INT4 i = 0; i < componentCount; ++i)
    if (IsTimeKind(components[i].kind)) return true;
  return false;
}

// ------------------------------------------------------------- reading a format
bool mTimeCls::ReadFormat(const char* text, TimeFormatFields* fields) {
  char original[kTimeTextMax + 1];
  if (!TrimmedCopy(text, original, kTimeTextMax)) return false;
  char capitals[kTimeTextMax + 1];
  strcpy(capitals, original);
  // Capitals are made character by character, so a position in one text is the same position in
  // the other.
  for (char* p = capitals; *p; ++p) *p = mToUpper(*p);
  // Reading goes into a local object, so the caller's fields stay unchanged when the text is
  // refused.
  TimeFormatFields read;  // separators and AM/PM cleared, 24-hour clock, no components
  FormatReader reader(original, capitals, &read);
  if (!reader.ReadRuns() || !FinishFormat(&read, reader.AmPmSeen())) return false;
  *fields = read;
  return true;
}

// All or nothing: on a refusal the old fields and the old formatText both remain, and 0 is
// returned. Parse and the format list methods build on this.
INT4 mTimeCls::SetFormat(const char* text) {
  char trimmed[kTimeTextMax + 1];
  if (!TrimmedCopy(text, trimmed, kTimeTextMax)) return 0;
  // A valid text longer than formatText holds (possible only with many blanks)
  // could not be read back later: it is refused.
  if (strlen(trimmed) > static_cast<size_t>(kTimeFormatTextMax)) return 0;
  TimeFormatFields read;
  if (!ReadFormat(trimmed, &read)) return 0;
  // Assigns the format part of the object alone; the reference day, the default formats and the
  // other members are not touched.
  static_cast<TimeFormatFields&>(*this) = read;
  // Stores the text as it was typed, trimmed, and not the canonical form. Reading it again gives
  // the same fields.
  strcpy(formatText, trimmed);
  return 1;
}

// ------------------------------------------------------- canonical text, layout
void mTimeCls::CanonicalText(const TimeFormatFields& f, char* text) {
  text[0] = '\0';
  const char decimal[2] = {mGetOutputDecimal(), '\0'};
  for (INT4 i = 0; i < f.componentCount && i < kTimeMaxComponents; ++i) {
    const INT4 kind = f.components[i].kind;
    if (i > 0) {
      const INT4 previous = f.components[i - 1].kind;
      // A blank parts the date from the time, and the time separator stands between clock
      // components. Day, month, year, hour and minute with '/' give "d/m/yy h:mm". With a quarter
      // or week no date separator is written, because the component letters contain the mark
      // already: "yyyyQq".
      if (IsTimeKind(kind)) {
        if (IsDateKind(previous))
          strcat(text, " ");
        else if (kind != kTimeHundredth)
          strcat(text, f.timeSeparator);
      } else if (IsDateKind(previous) && !IsMarkSeparator(f.dateSeparator)) {
        strcat(text, f.dateSeparator);
      }
    }
    if (kind == kTimeHundredth) strcat(text, decimal);
    strcat(text, ComponentLetters(kind, f.components[i].width));
  }
  if (f.HasTime() && f.is24Hour == 0) strcat(text, " AM/PM");
}

// The sum starts at -1 because each component adds 1 for the gap in front of it and the first has
// none. A component of width 1 counts as 2, since "d" can show two digits. With abbreviated month
// names of at most 3 characters "d-mmm-yy" gives 2, then 6, then 9, which fits "31-Dec-99".
INT4 mTimeCls::DisplayWidth(const TimeFormatFields& f) {
  INT4 width = -1;
  for (INT4 i = 0; i < f.componentCount; ++i) {
    const INT4 kind = f.components[i].kind;
    const INT4 componentWidth = f.components[i].width;
    // The mark "Wk" takes two characters instead of one. Standing alone, the week adds 3 to make
    // up for the start at -1: "Wkww" gives -1 + 3 + 2 = 4.
    if (kind == kTimeWeek || kind == kTimeWeekFirst)
      width += f.componentCount == 1 ? 3 : 2;
    else
      width += 1;
    if (kind == kTimeMonthAbbrev)
      width += mTimeLongestMonthName(false);
    else if (kind == kTimeMonthFull)
      width += mTimeLongestMonthName(true);
    else
      width += componentWidth + (componentWidth == 1 ? 1 : 0);
  }
  // One blank and the two letters of AM or PM.
  if (f.HasTime() && f.is24Hour == 0) width += 3;
  return width;
}

void mTimeCls::GetLayout(char* text, INT4* width, INT4* hasDate, INT4* hasTime) const {
  // A null pointer means that the caller does not want that result. The text buffer must have room
  // for the longest canonical text.
  if (text) CanonicalText(*this, text);
  if (width) *width = DisplayWidth(*this);
  if (hasDate) *hasDate = HasDate() ? 1 : 0;
  if (hasTime) *hasTime = HasTime() ? 1 : 0;
}

// ------------------------------------------------------------------ pack, unpack
void mTimeCls::Pack(TimeFormatRecord* record) const {
  // Word 0 holds the count in bits 0 to 2, the 24-hour flag in bit 3, and from bit 4 on eight bits
  // per component: four for the kind, four for the width. The second component thus has its kind
  // in bits 12 to 15 and its width in bits 16 to 19. Unpack must keep to the same layout.
  UINT4 words[3] = {0, 0, 0};
  const INT4 count = componentCount < kTimeMaxComponents ? componentCount : kTimeMaxComponents;
  words[0] = static_cast<UINT4>(count) & 7u;
  if (is24Hour == 1) words[0] |= 1u << 3;
  for (INT4 i = 0; i < count; ++i) {
    const UINT4 kind = static_cast<UINT4>(components[i].kind) & 15u;
    const UINT4 width = static_cast<UINT4>(components[i].width) & 15u;
    if (i < 3) {
      words[0] |= kind << (4 + 8 * i) | width << (8 + 8 * i);
    } else if (i == 3) {
      // The fourth component straddles the words: its kind fills the top four bits of word 0 and
      // its width the lowest four of word 1.
      words[0] |= kind << 28;
      words[1] |= width;
    } else {
      words[1] |= kind << (4 + 8 * (i - 4)) | width << (8 + 8 * (i - 4));
    }
  }
  // The casts to unsigned char keep a negative char from being sign-extended over the neighbouring
  // bytes. The date separator needs two bytes because of "Wk".
  words[2] = static_cast<UINT4>(static_cast<unsigned char>(dateSeparator[0])) |
             static_cast<UINT4>(static_cast<unsigned char>(dateSeparator[1])) << 8 |
             static_cast<UINT4>(static_cast<unsigned char>(timeSeparator[0])) << 16;
  for (INT4 w = 0; w < 3; ++w) record->words[w] = words[w];
}

// The record is turned into canonical text and handed to SetFormat, so it has to pass the same
// rules as a typed format. That also derives formatKind, which is not packed. On a refusal the
// result is 0 and the current format stays.
INT4 mTimeCls::Unpack(const TimeFormatRecord* record) {
  if (!record) return 0;
  const UINT4* words = record->words;
  TimeFormatFields f;
  f.componentCount = static_cast<INT2>(words[0] & 7u);
  f.is24Hour = (words[0] >> 3) & 1u;
  for (INT4 i = 0; i < f.componentCount; ++i) {
    UINT4 kind, width;
    if (i < 3) {
      kind = words[0] >> (4 + 8 * i);
      width = words[0] >> (8 + 8 * i);
    } else if (i == 3) {
      kind = words[0] >> 28;
      width = words[1];
    } else {
      kind = words[1] >> (4 + 8 * (i - 4));
      width = words[1] >> (8 + 8 * (i - 4));
    }
    // The shifts above leave higher bits in place, so the masks cut kind and width down to their
    // four bits.
    f.components[i] = {static_cast<INT4>(kind & 15u), static_cast<INT2>(width & 15u)};
    if (f.components[i].kind < kTimeYear || f.components[i].kind > kTimeHundredth) return 0;
  }
  f.dateSeparator[0] = static_cast<char>(words[2] & 0xFFu);
  f.dateSeparator[1] = static_cast<char>((words[2] >> 8) & 0xFFu);
  f.dateSeparator[2] = '\0';
  f.timeSeparator[0] = static_cast<char>((words[2] >> 16) & 0xFFu);
  f.timeSeparator[1] = '\0';
  char text[kTimeTextMax + 1];
  CanonicalText(f, text);
  return SetFormat(text);
}
